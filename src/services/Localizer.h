#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/StageSingleton.h"
#include "platform/render/Font.h"
#include "services/TranslationTable.h"

// Every text the player reads, by text identifier, in the player's language. The language is
// fixed by the first request: the device's language then (one of the twelve below, else English)
// is stored under "language_code" and kept from then on.
class Localizer : public Morva::StageSingleton<Localizer> {
public:
    static inline const Morva::StageSingletonAttribute Attribute{
        Morva::StageSingletonAttribute::Type::LoadedFromResources, false, "Localizer"};

    static constexpr const char* English = "en";
    static constexpr const char* Turkish = "tr";
    static constexpr const char* Spanish = "es";
    static constexpr const char* Portuguse = "pt";
    static constexpr const char* French = "fr";
    static constexpr const char* German = "de";
    static constexpr const char* Chinese = "zh";
    static constexpr const char* Korean = "ko";
    static constexpr const char* Japanese = "ja";
    static constexpr const char* Arabic = "ar";
    static constexpr const char* Russian = "ru";
    static constexpr const char* Italian = "it";
    // The codes GetLanguageCode can give; the table has a column for each.
    static const std::vector<std::string>& LanguageCodes();

    void Fields(stage::FieldVisitor& f) override;

    // The text in the current language with each "%s" in turn replaced by the next parameter (as
    // plain text); "[W]" followed by the identifier when the table has no such text. A language
    // without a column in the table reads the English column.
    static std::string GetText(std::string_view textId,
                               const std::vector<std::string>& parameters = {});
    // (Re)reads the table from `textAsset`.
    static void Load();
    // The code for a system language (as the device reports it, "de"); "en" for any other.
    static std::string GetLanguageCode(std::string_view systemLanguage);
    static std::string LanguageCode();
    static void SetLanguageCode(const std::string& code);
    // The face that draws the current language when the screens' own face cannot (Chinese,
    // Japanese and Korean); nothing for the languages the screens' face draws.
    static std::optional<stage::Font> ScriptFont();

    std::string textAsset = "translations.csv";    // authored: the table's text resource
    stage::Font wideScriptFont;                    // authored: draws the languages below
    std::vector<std::string> wideScriptLanguages;  // authored: codes the screens' face lacks

private:
    std::optional<TranslationTable> lookUp_;  // absent until the first request
};
