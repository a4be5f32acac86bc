#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace stage {

class Object;
class Transform;

// Builds objects from a scene or template document:
//
//   {"objects": [
//     {"id": "rock", "name": "Rock", "layer": "Shape2D", "active": true,
//      "position": [0, 1], "rotation": 30, "scale": [1, 1],
//      "components": [{"type": "Shape2D", "corners": [[0, 0], [1, 0], [0, 1]]}],
//      "children": [ ...objects... ]},
//     {"id": "start", "template": "templates/CheckPoint", "position": [0, -3],
//      "components": [{"type": "CheckPoint", "requiredDudeNumber": 3}],
//      "overrides": {"lock": {"active": false}}}
//   ]}
//
// A template instance copies the template's single root object; its own keys and components
// override the root's, and "overrides" reach the template's inner objects by id. Inside the
// instance those objects are "start/lock". A reference field names an object id and is looked up
// in its own template first, then outwards.
//
// All objects are made and all fields read before any component wakes. On any error nothing is
// left behind and one error names the file, the object, the component and the field.
//
// A document is checked and laid out into a plan first: every object with its name, transform
// and components, and for each component the entries its fields are read from, where they lie
// (an instance's entry over its template's, never a merged copy). Templates and scene files keep
// their plans, so making them again reads no JSON but the fields. The objects inside a template
// are planned once for all its instances.
class SceneLoader {
public:
    // A scene file, parsed once; its plan is made at its first load.
    class SceneFile;

    static std::optional<std::vector<Object*>> Load(const nlohmann::json& document,
                                                    const std::string& fileLabel,
                                                    Transform* parent = nullptr);
    static std::optional<std::vector<Object*>> LoadFile(const std::string& path,
                                                        Transform* parent = nullptr);
    static Object* InstantiateTemplate(const std::string& templateName,
                                       Transform* parent = nullptr);

    // The scene file at `path`, read again only when its text changed since; null (with the
    // reader's error logged) when it cannot be read or parsed.
    static std::shared_ptr<SceneFile> ReadSceneFile(const std::string& path);
    static std::optional<std::vector<Object*>> LoadScene(SceneFile& file,
                                                         Transform* parent = nullptr);

    // Forgets every plan, with the template documents they point into.
    static void ForgetPlans();
};

}  // namespace stage
