#pragma once

#include <string>
#include <string_view>

// The build's fixed texts (store identifiers, page addresses) from the "build" section of the
// project settings, so that none of them is a literal in code.
class BuildSettings {
public:
    static constexpr std::string_view SupportLink = "SupportLink";
    static constexpr std::string_view PrivacyPolicyLink = "PrivacyPolicyLink";
    static constexpr std::string_view TermsAndConditionsLink = "TermsAndConditionsLink";
    static constexpr std::string_view AndroidPackageName = "AndroidPackageName";
    static constexpr std::string_view IosAppId = "IosAppId";
    static constexpr std::string_view RemoteConfigUrl = "RemoteConfigUrl";
    static constexpr std::string_view AnalyticsCollectorUrl = "AnalyticsCollectorUrl";

    // The setting's text; empty, with a logged error, when the build lacks it.
    static std::string Text(std::string_view key);
    // The same for a setting a build may leave out: empty, and nothing logged, when it is absent.
    static std::string OptionalText(std::string_view key);
};
