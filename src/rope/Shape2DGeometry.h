#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math/Vector2.h"
#include "rope/ShapePose.h"

// The outline of one solid level polygon: the corners the rope wraps and the path along which the
// hook slides around it. Everything works in the shape's local space except GetInputPath, which
// takes and returns world points through the pose it is given. A geometry only exists validated
// (at least three finite corners, one normal per corner), so the outline walks always end.
class Shape2DGeometry {
public:
    static constexpr float SlideOffset = 0.25f;  // how far off the outline the hook slides

    // Validates a shape from its level data. Without `normals` they are computed (unit, outward,
    // per corner); authored normals are kept as authored. A bad shape is refused with an error
    // naming `owner`, and nothing is returned.
    static std::optional<Shape2DGeometry> Create(
        std::string_view owner, std::vector<stage::Vector2> localPoints,
        std::optional<std::vector<stage::Vector2>> normals);

    // Why these corners and normals cannot make a shape (as Create checks them); empty when they
    // can. Loaders use it to refuse a shape with their own message.
    static std::string Fault(std::span<const stage::Vector2> localPoints,
                             const std::optional<std::vector<stage::Vector2>>& normals);

    // Unit outward corner normals: the bisector of the two outward edge normals. Needs at least
    // three corners enclosing some area (Create checks both).
    static std::vector<stage::Vector2> ComputeNormals(std::span<const stage::Vector2> localPoints);

    const std::vector<stage::Vector2>& LocalPoints() const { return localPoints; }
    const std::vector<stage::Vector2>& Normals() const { return normals; }

    // The closest outline point to `pos` and the corners of its edge; the lower edge wins a tie.
    stage::Vector2 GetClosestPointOnSurface(stage::Vector2 pos, int& closestP1,
                                            int& closestP2) const;

    // The cost of walking the outline from one outline point to another in one direction: the sum
    // of the squared lengths of the walk's pieces (not of their lengths).
    float GetPathLength(stage::Vector2 currentClosest, stage::Vector2 destinationClosest,
                        int currentClosestP1, int currentClosestP2, int destinationClosestP1,
                        int destinationClosestP2, bool increase) const;

    // Appends the world path that slides the hook around this shape, SlideOffset off its outline,
    // from near `currentPos` to near `destination` (world points), along the cheaper side.
    void GetInputPath(stage::Vector2 currentPos, stage::Vector2 destination,
                      std::vector<stage::Vector2>& path, const ShapePose& pose) const;

private:
    Shape2DGeometry(std::vector<stage::Vector2> points, std::vector<stage::Vector2> cornerNormals);

    stage::Vector2 EdgeNormal(int p1, int p2) const;

    std::vector<stage::Vector2> localPoints;       // corners in order around the outline
    std::vector<stage::Vector2> normals;           // one per corner, local space
    mutable std::vector<stage::Vector2> pathTemp;  // scratch of GetPathLength, kept to not allocate
};
