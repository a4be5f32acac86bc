#pragma once

#include <string>

#include "platform/core/FieldVisitor.h"
#include "platform/core/Resources.h"

namespace stage {

class Object;
class Transform;

// A field that holds an object template by its resource name (fields named "...Template").
class Template {
public:
    Template() = default;
    explicit Template(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    bool IsSet() const { return !name_.empty(); }

    // A new copy under `parent`; null (with a logged error) when the template cannot be made.
    Object* Instantiate(Transform* parent = nullptr) const;

private:
    std::string name_;
};

template <>
struct FieldCodec<Template> {
    static void Read(const nlohmann::json& v, Template& out, LoadContext& context);
};

// A data asset by its resource name.
template <typename T>
struct FieldCodec<std::shared_ptr<T>, std::enable_if_t<std::is_base_of_v<ScriptableObject, T>>> {
    static void Read(const nlohmann::json& v, std::shared_ptr<T>& out, LoadContext&) {
        if (v.is_null()) {
            out = nullptr;
            return;
        }
        if (!v.is_string()) {
            detail::FieldTypeError("the name of a data asset", v);
        }
        out = Resources::LoadAsset<T>(v.get<std::string>());
        if (!out) {
            throw LoadError("no data asset '" + v.get<std::string>() + "' of the right type");
        }
    }
};

}  // namespace stage
