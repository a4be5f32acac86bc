#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "platform/core/FieldVisitor.h"

namespace stage {

// A set of physics layers, one bit per layer number. Authored as a number, a layer name or a list
// of layer names: "shapeMask": ["Shape2D"].
struct LayerMask {
    uint32_t value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(uint32_t bits) : value(bits) {}
    constexpr operator uint32_t() const { return value; }

    static LayerMask GetMask(std::initializer_list<std::string_view> layerNames);
    constexpr bool Contains(int layer) const {
        return layer >= 0 && layer < 32 && (value & (1u << layer)) != 0;
    }
};

template <>
struct FieldCodec<LayerMask> {
    static void Read(const nlohmann::json& v, LayerMask& out, LoadContext& context);
};

}  // namespace stage
