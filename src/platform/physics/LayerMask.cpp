/*
 * Turns layer names and JSON values into 32-bit layer masks. Names go through LayerBit, which
 * insists on a known layer, while an integer is taken as the bits themselves.
 */
#include "platform/physics/LayerMask.h"

#include "platform/core/ProjectSettings.h"

namespace stage {
namespace {

uint32_t LayerBit(const nlohmann::json& name) {
    if (!name.is_string()) {
        detail::FieldTypeError("a layer name", name);
    }
    const int layer = Layers::NameToLayer(name.get<std::string>());
    // A shift by a negative count or by 32 and more is undefined for this type, so such a layer is
    // refused before the shift.
    if (layer < 0 || layer >= 32) {
        throw LoadError("no physics layer named '" + name.get<std::string>() + "'");
    }
    return 1u << layer;
}

}  // namespace

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> layerNames) {
    return LayerMask(Layers::GetMask(layerNames));
}

void FieldCodec<LayerMask>::Read(const nlohmann::json& v, LayerMask& out, LoadContext&) {
    if (v.is_number_integer()) {
        // -1 (every layer) is how masks are usually written as numbers.
        out = LayerMask(static_cast<uint32_t>(v.get<int64_t>()));
        return;
    }
    if (v.is_string()) {
        out = LayerMask(LayerBit(v));
        return;
    }
    if (!v.is_array()) {
        detail::FieldTypeError("a layer mask: a number, a layer name or a list of them", v);
    }
    // Names for layers 3 and 5 give 8 | 32 = 40. A repeated name changes nothing, and an empty
    // list leaves 0, a mask that contains no layer.
    uint32_t bits = 0;
    for (const auto& name : v) {
        bits |= LayerBit(name);
    }
    out = LayerMask(bits);
}

}  // namespace stage
