/*
 * Turns text identifiers into the player's language. Load parses the text resource into the table
 * lookUp_, which GetText has filled on the first request and then searches under the code from
 * LanguageCode. That code comes from the save store, with the device's language, mapped by
 * GetLanguageCode, as the default. ScriptFont uses the same code to decide whether the wide script
 * face is needed.
 */
#include "services/Localizer.h"

#include <algorithm>

#include "framework/MorDataManager.h"
#include "platform/core/Application.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"

namespace {
const std::string LanguageCodeKey = "language_code";
constexpr std::string_view Parameter = "%s";
}  // namespace

const std::vector<std::string>& Localizer::LanguageCodes() {
    static const std::vector<std::string> codes{English,  Turkish, Spanish, Portuguse,
                                                French,   German,  Chinese, Korean,
                                                Japanese, Arabic,  Russian, Italian};
    return codes;
}

void Localizer::Fields(stage::FieldVisitor& f) {
    f("textAsset", textAsset);
    f("wideScriptFont", wideScriptFont);
    f("wideScriptLanguages", wideScriptLanguages);
}

void Localizer::Load() {
    Localizer* localizer = Instance();
    if (localizer == nullptr) {
        return;
    }
    stage::Log::Info("Localizer is Loading");
    // A resource that gives no text still leads to a table, so lookUp_ is set and GetText does not
    // repeat the read on every request.
    const std::optional<std::string> text = stage::Resources::LoadText(localizer->textAsset);
    localizer->lookUp_ =
        TranslationTable::Parse(text.value_or(""), localizer->textAsset, LanguageCodes());
}

std::string Localizer::GetText(std::string_view textId,
                               const std::vector<std::string>& parameters) {
    Localizer* localizer = Instance();
    if (localizer != nullptr && !localizer->lookUp_) {
        Load();
    }
    std::string missing = "[W]" + std::string(textId);
    if (localizer == nullptr) {
        return missing;
    }
    const TranslationTable& table = *localizer->lookUp_;
    std::string code = LanguageCode();
    // Only this lookup turns to English; the stored code stays as it is.
    if (!table.HasLanguage(code)) {
        code = English;  // reported once, when the table was read
    }
    std::optional<std::string> text = table.Find(code, textId);
    if (!text) {
        return missing;
    }
    // Searching on after each inserted parameter keeps a "%s" inside a parameter as it is.
    size_t from = 0;
    // With "%s of %s" and the parameters 3 and 5, the first pass gives "3 of %s" and from = 1, the
    // second "3 of 5". Spare parameters are dropped, and spare markers stay in the text.
    for (const std::string& parameter : parameters) {
        const size_t at = text->find(Parameter, from);
        if (at == std::string::npos) {
            break;
        }
        text->replace(at, Parameter.size(), parameter);
        from = at + parameter.size();
    }
    return *text;
}

// The match is exact: "de" gives "de", while "de-DE" gives "en".
std::string Localizer::GetLanguageCode(std::string_view systemLanguage) {
    const auto& codes = LanguageCodes();
    const auto found = std::find(codes.begin(), codes.end(), systemLanguage);
    return found != codes.end() ? *found : English;
}

std::string Localizer::LanguageCode() {
    return Morva::MorDataManager::GetString(LanguageCodeKey,
                                            GetLanguageCode(stage::Application::SystemLanguage()));
}

// LanguageCode reads the store on each call and the table was parsed for all the codes, so a
// change needs no reload.
void Localizer::SetLanguageCode(const std::string& code) {
    Morva::MorDataManager::SetString(LanguageCodeKey, code);
}

std::optional<stage::Font> Localizer::ScriptFont() {
    const Localizer* localizer = Instance();
    if (localizer == nullptr) {
        return std::nullopt;
    }
    const auto& languages = localizer->wideScriptLanguages;
    if (std::find(languages.begin(), languages.end(), LanguageCode()) == languages.end()) {
        return std::nullopt;
    }
    return localizer->wideScriptFont;
}
