#pragma once

#include <string>
#include <string_view>

// Opens the game's page in the platform's store.
class ShareAndRate {
public:
    // The store page of `androidPackageName`, as the store's own link with the name as its id
    // (the web form of that page on a desktop); `iosAppId` is not used. A name with characters no
    // package name has is refused, so that it cannot change the link.
    static void GoToAppPage(std::string_view iosAppId, std::string_view androidPackageName);
    // The link GoToAppPage opens; empty for a name it refuses.
    static std::string AppPageLink(std::string_view androidPackageName);
};
