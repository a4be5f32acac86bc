#pragma once

#include <string>
#include <typeinfo>

namespace Morva {

// The plain name of a type as its source spells it, without namespaces ("MaxSDKManager"): the
// name singletons give their objects and their messages.
std::string MorTypeName(const std::type_info& type);

template <typename T>
std::string MorTypeName() {
    return MorTypeName(typeid(T));
}

}  // namespace Morva
