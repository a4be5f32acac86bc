#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Application.h"
#include "platform/core/Files.h"
#include "platform/render/AssetPath.h"

namespace {

// The code points of UTF-8 text (the translation table is checked to be valid elsewhere).
std::vector<char32_t> CodePoints(const std::string& text) {
    std::vector<char32_t> points;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t point = length == 1 ? lead : lead & (0x3F >> (length - 1));
        for (int k = 1; k < length && i + k < text.size(); ++k) {
            point = (point << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        }
        points.push_back(point);
        i += length;
    }
    return points;
}

// The bundled fonts are cut down to the characters the game shows: every character of the
// translation table must still be there, Chinese, Japanese and Korean in the wide-script font,
// everything else in both weights of the Latin one.
TEST(ShippedFonts, DrawEveryCharacterOfTheTranslationTable) {
    stage::Application::LocateAssets(nullptr);
    const std::optional<std::string> table =
        stage::ReadWholeFile(stage::AssetFilePath("resources/translations.csv"));
    ASSERT_TRUE(table.has_value());
    ASSERT_EQ(TTF_Init(), 0);
    TTF_Font* wide = TTF_OpenFont(stage::AssetFilePath("fonts/wqy-microhei.ttf").c_str(), 16);
    TTF_Font* regular = TTF_OpenFont(stage::AssetFilePath("fonts/DejaVuSans.ttf").c_str(), 16);
    TTF_Font* bold = TTF_OpenFont(stage::AssetFilePath("fonts/DejaVuSans-Bold.ttf").c_str(), 16);
    ASSERT_TRUE(wide && regular && bold) << TTF_GetError();
    int wideChecked = 0;
    for (const char32_t point : CodePoints(*table)) {
        if (point <= 0x20) {
            continue;
        }
        if (point >= 0x2E80) {
            EXPECT_TRUE(TTF_GlyphIsProvided32(wide, point)) << "U+" << std::hex << uint32_t(point);
            ++wideChecked;
        } else {
            EXPECT_TRUE(TTF_GlyphIsProvided32(regular, point))
                << "U+" << std::hex << uint32_t(point);
            EXPECT_TRUE(TTF_GlyphIsProvided32(bold, point)) << "U+" << std::hex << uint32_t(point);
        }
    }
    EXPECT_GT(wideChecked, 0);
    for (TTF_Font* font : {wide, regular, bold}) {
        TTF_CloseFont(font);
    }
    TTF_Quit();
}

}  // namespace
