/*
 * Makes objects from a template held by name alone, and reads that name from JSON, where null
 * gives an unset template.
 */
#include "platform/core/Template.h"

#include "platform/core/Resources.h"
#include "platform/core/SceneLoader.h"

namespace stage {

Object* Template::Instantiate(Transform* parent) const {
    return SceneLoader::InstantiateTemplate(name_, parent);
}

void FieldCodec<Template>::Read(const nlohmann::json& v, Template& out, LoadContext&) {
    if (v.is_null()) {
        out = Template();
        return;
    }
    if (!v.is_string()) {
        detail::FieldTypeError("the name of a template", v);
    }
    const std::string name = v.get<std::string>();
    // Looked up here only so a missing template fails during loading, not at Instantiate.
    if (Resources::LoadTemplate(name) == nullptr) {
        throw LoadError("missing template '" + name + "'");
    }
    out = Template(name);
}

}  // namespace stage
