/*
 * Converts JSON values into math types and object references, and refuses fields that no component
 * asked for. A value of the wrong kind leaves as a LoadError holding only the local reason; the
 * callers in the header put the list item and field name in front as it passes up. Parsing that
 * needs no template type lives here, so the templates only call into it.
 */
#include "platform/core/FieldVisitor.h"

#include <algorithm>

#include "platform/core/ComponentRegistry.h"

namespace stage {

void FieldVisitor::RefuseUnknownFields(std::initializer_list<std::string_view> reserved) {
    // Fewer fields were asked for than at the last reading. The leftover names must go, or they
    // would still count as known below.
    if (next_ < tape_.fields.size()) {
        tape_.fields.resize(next_);
        tape_.checked = false;
    }
    if (tape_.checked) {
        return;
    }
    std::vector<std::string_view> unknown;
    for (const nlohmann::json* layer : layers_) {
        for (const auto& item : layer->items()) {
            const std::string& key = item.key();
            const auto asked = [&key](const auto& field) { return key == field.first; };
            // A name is known if this reading asked for it, whether or not an entry set it, or if
            // the loader reserves it.
            const bool known = std::any_of(tape_.fields.begin(), tape_.fields.end(), asked) ||
                               std::find(reserved.begin(), reserved.end(), key) != reserved.end();
            if (!known) {
                unknown.push_back(key);
            }
        }
    }
    if (!unknown.empty()) {
        // The first in the order one entry merged from all the layers would list them.
        throw LoadError("unknown field '" +
                        std::string(*std::min_element(unknown.begin(), unknown.end())) + "'");
    }
    // Reached only when nothing was unknown. A refusal leaves it false, so the next reading with
    // this tape checks again.
    tape_.checked = true;
}

namespace detail {

// Lists the accepted names in their declared order, as in "unknown value 'Strat' (one of Start,
// CheckPoint)".
void UnknownEnumName(const std::string& name, const std::vector<std::string_view>& known) {
    std::string names;
    for (const std::string_view each : known) {
        names += (names.empty() ? "" : ", ") + std::string(each);
    }
    throw LoadError("unknown value '" + name + "' (one of " + names + ")");
}

void FieldTypeError(const char* expected, const nlohmann::json& value) {
    std::string shown = value.dump();
    // Keeps a large value from swamping the message: 37 characters and three dots make 40 at most.
    if (shown.size() > 40) {
        shown = shown.substr(0, 37) + "...";
    }
    throw LoadError(std::string("expected ") + expected + ", found " + shown);
}

Object& ResolveObject(const nlohmann::json& value, const LoadContext& context) {
    if (!value.is_string()) {
        FieldTypeError("the id of an object in this file", value);
    }
    const std::string id = value.get<std::string>();
    Object* object = context.FindObject(id);
    if (object == nullptr) {
        throw LoadError("no object with id '" + id + "' in this file");
    }
    return *object;
}

// The caller supplies `cast` because only its template knows the component type. A missing
// component throws, so the result is never null.
Component* ResolveComponent(Object& object, Component* (*cast)(Object&), std::type_index type) {
    Component* component = cast(object);
    if (component == nullptr) {
        throw LoadError("object '" + object.name() + "' has no " + ComponentRegistry::NameOf(type));
    }
    return component;
}

namespace {

float Number(const nlohmann::json& v) {
    if (!v.is_number()) {
        FieldTypeError("a number", v);
    }
    return v.get<float>();
}

// `out` must have room for `max` floats. Entries past the end of a shorter list keep what the
// caller put there, which is how the codecs below supply defaults.
void NumberList(const nlohmann::json& v, size_t min, size_t max, const char* expected, float* out) {
    if (!v.is_array() || v.size() < min || v.size() > max) {
        FieldTypeError(expected, v);
    }
    for (size_t i = 0; i < v.size(); ++i) {
        out[i] = Number(v[i]);
    }
}

}  // namespace
}  // namespace detail

void FieldCodec<Vector2>::Read(const nlohmann::json& v, Vector2& out, LoadContext&) {
    float xyz[3] = {0.0f, 0.0f, 0.0f};
    // A third number is still checked before it is dropped: [1, 2, 3] gives (1, 2), but [1, 2,
    // "a"] is refused.
    detail::NumberList(v, 2, 3, "[x, y]", xyz);
    out = {xyz[0], xyz[1]};
}

void FieldCodec<Vector3>::Read(const nlohmann::json& v, Vector3& out, LoadContext&) {
    float xyz[3] = {0.0f, 0.0f, 0.0f};
    // z may be left out: [4, 5] gives (4, 5, 0).
    detail::NumberList(v, 2, 3, "[x, y, z]", xyz);
    out = {xyz[0], xyz[1], xyz[2]};
}

void FieldCodec<Quaternion>::Read(const nlohmann::json& v, Quaternion& out, LoadContext&) {
    // A plain 90 is the same as [0, 0, 90]. The list form needs all three angles, so [0, 90] is
    // refused.
    if (v.is_number()) {
        out = Quaternion::Euler(0.0f, 0.0f, v.get<float>());
        return;
    }
    float xyz[3] = {0.0f, 0.0f, 0.0f};
    detail::NumberList(v, 3, 3, "euler angles [x, y, z] or an angle about z", xyz);
    out = Quaternion::Euler(xyz[0], xyz[1], xyz[2]);
}

void FieldCodec<Color>::Read(const nlohmann::json& v, Color& out, LoadContext&) {
    if (v.is_string()) {
        const auto color = Color::FromHex(v.get<std::string>());
        if (!color) {
            detail::FieldTypeError("a colour \"#RRGGBB\" or \"#RRGGBBAA\"", v);
        }
        out = *color;
        return;
    }
    // Alpha starts at 1, so [1, 0, 0] is opaque red.
    float rgba[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    detail::NumberList(v, 3, 4, "a colour \"#RRGGBB\" or [r, g, b, a]", rgba);
    out = {rgba[0], rgba[1], rgba[2], rgba[3]};
}

void FieldCodec<Rect>::Read(const nlohmann::json& v, Rect& out, LoadContext&) {
    float r[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    detail::NumberList(v, 4, 4, "[x, y, width, height]", r);
    out = {r[0], r[1], r[2], r[3]};
}

void FieldCodec<Ref<Object>>::Read(const nlohmann::json& v, Ref<Object>& out,
                                   LoadContext& context) {
    // Null clears the reference, unlike a field left out, which keeps its default. In a template
    // instance, a null of its own therefore overrides the template's object.
    if (v.is_null()) {
        out = nullptr;
        return;
    }
    out = &detail::ResolveObject(v, context);
}

}  // namespace stage
