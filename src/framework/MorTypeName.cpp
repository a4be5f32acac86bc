#include "framework/MorTypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Morva {

std::string MorTypeName(const std::type_info& type) {
    int status = 0;
    const std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // Drop the namespaces of the type itself, not those inside its template arguments.
    const size_t arguments = name.find('<');
    const size_t lastScope = name.rfind("::", arguments);
    if (lastScope != std::string::npos) {
        name.erase(0, lastScope + 2);
    }
    return name;
}

}  // namespace Morva
