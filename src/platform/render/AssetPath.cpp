#include "platform/render/AssetPath.h"

#include "platform/core/Application.h"
#include "platform/core/Files.h"
#include "platform/core/Resources.h"

namespace stage {

bool IsSafeAssetPath(std::string_view path) {
    // The same rules as resource names: relative, no empty, "." or ".." parts.
    return Resources::IsSafeName(path);
}

std::string AssetFilePath(std::string_view path) {
    return JoinPath(Application::AssetsPath(), path);
}

}  // namespace stage
