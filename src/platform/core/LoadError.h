#pragma once

#include <stdexcept>
#include <string>

namespace stage {

// Thrown inside loading only, and caught by the loader, which prefixes the file, object and
// component and logs one error. Nothing outside a loader sees it.
class LoadError : public std::runtime_error {
public:
    explicit LoadError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace stage
