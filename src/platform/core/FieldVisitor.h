#pragma once

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/core/LoadError.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/math/Color.h"
#include "platform/core/math/Quaternion.h"
#include "platform/core/math/Rect.h"
#include "platform/core/math/Vector2.h"
#include "platform/core/math/Vector3.h"

namespace stage {

class Object;
class Component;

// What a field reader may ask of the file being loaded: objects by their id in the file.
class LoadContext {
public:
    virtual ~LoadContext() = default;
    virtual Object* FindObject(std::string_view id) const = 0;
    virtual const std::string& FileLabel() const = 0;
};

// How one type of authored field is read from JSON. Layers add specialisations for their asset
// types (sprites, clips, fonts). Read throws LoadError with a short reason.
template <typename T, typename Enable = void>
struct FieldCodec;

// Marks a field the component cannot work without: `fields("restartButton", restartButton,
// stage::Required)`. A file that leaves it out, or sets it to null, is refused at load.
struct RequiredField {};
inline constexpr RequiredField Required{};

// What a component's Fields asked for when it was last read from the same entries: each field's
// name (the literal at its call) and the entry that set it, if any. A component read again from
// those entries replays it instead of looking each field up, and is not checked again for unknown
// fields once it passed.
struct FieldTape {
    std::vector<std::pair<std::string_view, const nlohmann::json*>> fields;
    bool checked = false;  // every name in the entries was asked for
};

// Hands a component's authored fields to the loader: `fields("speed", speed)` for each field, in
// the component's Fields function. A field the file leaves out keeps its default.
class FieldVisitor {
public:
    FieldVisitor(const nlohmann::json& fields, LoadContext& context)
        : single_(&fields), layers_(&single_, 1), tape_(ownTape_), context_(context) {}
    // Entries laid over each other, the first that has a field setting it: a template instance's
    // own entry over its template's, read where they lie. The tape is kept with the entries.
    FieldVisitor(std::span<const nlohmann::json* const> layers, LoadContext& context,
                 FieldTape& tape)
        : layers_(layers), tape_(tape), context_(context) {}
    FieldVisitor(const FieldVisitor&) = delete;
    FieldVisitor& operator=(const FieldVisitor&) = delete;

    template <typename T>
    void operator()(const char* name, T& value) {
        Read(name, Look(name), value);
    }

    // A number that must lie from `min` to `max`: one past them is refused, naming the range, so a
    // slip of the author's hand cannot hang or flood the game.
    template <typename T>
    void operator()(const char* name, T& value, T min, T max) {
        (*this)(name, value);
        if (value < min || value > max) {
            throw LoadError(std::string("field '") + name + "': must be from " +
                            std::to_string(min) + " to " + std::to_string(max) + ", not " +
                            std::to_string(value));
        }
    }

    template <typename T>
    void operator()(const char* name, T& value, RequiredField /*required*/) {
        const nlohmann::json* field = Look(name);
        if (field == nullptr || field->is_null()) {
            throw LoadError(std::string("field '") + name + "': required, but not set");
        }
        Read(name, field, value);
    }

    // Refuses a name present in the entries that no Fields call asked for (a typo, a stale field),
    // once the Fields function has run; `reserved` names are the loader's own.
    void RefuseUnknownFields(std::initializer_list<std::string_view> reserved);

private:
    template <typename T>
    void Read(const char* name, const nlohmann::json* field, T& value) {
        if (field == nullptr) {
            return;
        }
        try {
            FieldCodec<T>::Read(*field, value, context_);
        } catch (const LoadError& error) {
            throw LoadError(std::string("field '") + name + "': " + error.what());
        }
    }

    // The entry setting `name`: the tape's while the fields come in the order they came before.
    const nlohmann::json* Look(const char* name) {
        auto& fields = tape_.fields;
        if (next_ < fields.size()) {
            if (fields[next_].first.data() == name) {
                return fields[next_++].second;
            }
            fields.resize(next_);
        }
        tape_.checked = false;
        const nlohmann::json* field = Find(name);
        fields.emplace_back(name, field);
        ++next_;
        return field;
    }

    const nlohmann::json* Find(const char* name) const {
        for (const nlohmann::json* layer : layers_) {
            if (const auto it = layer->find(name); it != layer->end()) {
                return &*it;
            }
        }
        return nullptr;
    }

    const nlohmann::json* single_ = nullptr;
    std::span<const nlohmann::json* const> layers_;
    FieldTape ownTape_;
    FieldTape& tape_;
    size_t next_ = 0;  // the tape's next field
    LoadContext& context_;
};

namespace detail {
[[noreturn]] void FieldTypeError(const char* expected, const nlohmann::json& value);
Object& ResolveObject(const nlohmann::json& value, const LoadContext& context);
Component* ResolveComponent(Object& object, Component* (*cast)(Object&), std::type_index type);
}  // namespace detail

template <>
struct FieldCodec<bool> {
    static void Read(const nlohmann::json& v, bool& out, LoadContext&) {
        if (!v.is_boolean()) {
            detail::FieldTypeError("true or false", v);
        }
        out = v.get<bool>();
    }
};

template <typename T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static void Read(const nlohmann::json& v, T& out, LoadContext&) {
        if (!v.is_number_integer()) {
            detail::FieldTypeError("a whole number", v);
        }
        out = v.get<T>();
    }
};

// The names an enumeration's values are written by in files ("checkPointType": "Start").
// Specialise it beside the component that reads the field, before its Fields function:
//   template <>
//   struct stage::EnumNames<CheckPoint::Type> {
//       static constexpr std::pair<std::string_view, CheckPoint::Type> values[] = {
//           {"Start", CheckPoint::Type::Start}, {"CheckPoint", CheckPoint::Type::CheckPoint}};
//   };
// Numbers are read too, so older files keep loading.
template <typename T>
struct EnumNames {};

namespace detail {
template <typename T, typename = void>
struct HasEnumNames : std::false_type {};
template <typename T>
struct HasEnumNames<T, std::void_t<decltype(EnumNames<T>::values)>> : std::true_type {};
[[noreturn]] void UnknownEnumName(const std::string& name,
                                  const std::vector<std::string_view>& known);
}  // namespace detail

template <typename T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
    static void Read(const nlohmann::json& v, T& out, LoadContext&) {
        if constexpr (detail::HasEnumNames<T>::value) {
            if (v.is_string()) {
                const std::string name = v.get<std::string>();
                std::vector<std::string_view> known;
                for (const auto& [valueName, value] : EnumNames<T>::values) {
                    if (valueName == name) {
                        out = value;
                        return;
                    }
                    known.push_back(valueName);
                }
                detail::UnknownEnumName(name, known);
            }
        }
        if (!v.is_number_integer()) {
            detail::FieldTypeError(detail::HasEnumNames<T>::value
                                       ? "the name or number of an enumeration value"
                                       : "the number of an enumeration value",
                                   v);
        }
        out = static_cast<T>(v.get<std::underlying_type_t<T>>());
    }
};

template <typename T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static void Read(const nlohmann::json& v, T& out, LoadContext&) {
        if (!v.is_number()) {
            detail::FieldTypeError("a number", v);
        }
        out = v.get<T>();
    }
};

template <>
struct FieldCodec<std::string> {
    static void Read(const nlohmann::json& v, std::string& out, LoadContext&) {
        if (!v.is_string()) {
            detail::FieldTypeError("a text", v);
        }
        out = v.get<std::string>();
    }
};

// Vectors are [x, y] or [x, y, z]; a 2D vector read from three numbers drops z.
template <>
struct FieldCodec<Vector2> {
    static void Read(const nlohmann::json& v, Vector2& out, LoadContext& context);
};
template <>
struct FieldCodec<Vector3> {
    static void Read(const nlohmann::json& v, Vector3& out, LoadContext& context);
};
// Euler angles in degrees [x, y, z], or one number for the angle about z.
template <>
struct FieldCodec<Quaternion> {
    static void Read(const nlohmann::json& v, Quaternion& out, LoadContext& context);
};
// "#RRGGBB", "#RRGGBBAA" or [r, g, b(, a)] with channels in [0, 1].
template <>
struct FieldCodec<Color> {
    static void Read(const nlohmann::json& v, Color& out, LoadContext& context);
};
// [x, y, width, height]
template <>
struct FieldCodec<Rect> {
    static void Read(const nlohmann::json& v, Rect& out, LoadContext& context);
};

template <typename T>
struct FieldCodec<std::vector<T>> {
    static void Read(const nlohmann::json& v, std::vector<T>& out, LoadContext& context) {
        if (!v.is_array()) {
            detail::FieldTypeError("a list", v);
        }
        std::vector<T> items(v.size());
        for (size_t i = 0; i < v.size(); ++i) {
            try {
                FieldCodec<T>::Read(v[i], items[i], context);
            } catch (const LoadError& error) {
                throw LoadError("item " + std::to_string(i) + ": " + error.what());
            }
        }
        out = std::move(items);
    }
};

// An object of the same file, by its id ("cabin", or "checkpoint1/cabin" inside a template
// instance); null leaves the reference empty.
template <>
struct FieldCodec<Ref<Object>> {
    static void Read(const nlohmann::json& v, Ref<Object>& out, LoadContext& context);
};

// A component of an object of the same file, by the object's id: the first component of that type
// on it.
template <typename T>
struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static void Read(const nlohmann::json& v, Ref<T>& out, LoadContext& context) {
        if (v.is_null()) {
            out = nullptr;
            return;
        }
        Object& object = detail::ResolveObject(v, context);
        auto cast = [](Object& o) -> Component* { return o.GetComponent<T>(); };
        out = Ref<T>(static_cast<T*>(detail::ResolveComponent(object, cast, typeid(T))));
    }
};

}  // namespace stage
