/*
 * Builds a store link from a package name and hands it to the platform to open, after checking
 * that the name is fit to stand in a link.
 */
#include "services/ShareAndRate.h"

#include <algorithm>

#include "platform/core/Application.h"
#include "platform/core/Log.h"

namespace {
bool IsPackageName(std::string_view name) {
    // An empty name fails too. A name such as "game&x=1" is refused because its "&" would start
    // another parameter.
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '.' || c == '_';
    });
}
}  // namespace

std::string ShareAndRate::AppPageLink(std::string_view androidPackageName) {
    if (!IsPackageName(androidPackageName)) {
        return {};
    }
    // Both forms end in "id=", so the checked name can simply be appended.
    const std::string store = stage::Application::Platform() == "Android"
                                  ? "market://details?id="
                                  : "https://play.google.com/store/apps/details?id=";
    return store + std::string(androidPackageName);
}

void ShareAndRate::GoToAppPage(std::string_view, std::string_view androidPackageName) {
    const std::string link = AppPageLink(androidPackageName);
    if (link.empty()) {
        stage::Log::Error("Not a store package name: '" + std::string(androidPackageName) + "'");
        return;
    }
    stage::Application::OpenURL(link);
}
