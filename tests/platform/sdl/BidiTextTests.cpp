/*
 * Draws Arabic, Hebrew and mixed texts with a real font and compares the pixels with what SDL_ttf
 * draws for plain pieces of the same text. The fixture opens the face anew for each test, and
 * InkedColumns reduces a surface to the columns that hold ink, so shapes and places can be
 * compared without stored pictures. The tests free the surfaces they are given.
 */
#include "platform/sdl/BidiText.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Application.h"
#include "platform/render/AssetPath.h"

namespace {

class BidiTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The built game's fonts, copied beside the program.
        stage::Application::LocateAssets(nullptr);
        ASSERT_EQ(TTF_Init(), 0);
        face = TTF_OpenFont(stage::AssetFilePath("fonts/DejaVuSans-Bold.ttf").c_str(), 32);
        ASSERT_NE(face, nullptr) << TTF_GetError();
    }
    void TearDown() override {
        // TearDown runs even when SetUp stopped at a failed assertion, so there may be no face. An
        // open one has to be closed before TTF_Quit.
        if (face != nullptr) {
            TTF_CloseFont(face);
        }
        TTF_Quit();
    }

    // Columns of the band of rows [top, bottom) that hold any ink.
    static std::vector<int> InkedColumns(SDL_Surface* surface, int top, int bottom) {
        std::vector<int> columns;
        for (int x = 0; x < surface->w; ++x) {
            for (int y = top; y < bottom; ++y) {
                // The pitch is a row's length in bytes and can be more than 4 * w, so the row is
                // found in bytes before its pixels are read as 32-bit values.
                const auto* row = reinterpret_cast<const Uint32*>(
                    static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
                // The top byte is the alpha of SDL_ttf's blended surfaces. Faint edge pixels, at
                // 128 or less, do not count as ink.
                if ((row[x] >> 24) > 128) {
                    columns.push_back(x);
                    // One inked pixel is enough. Each column is listed once and in rising order,
                    // which lets callers take front() and back() as the leftmost and rightmost
                    // ink.
                    break;
                }
            }
        }
        return columns;
    }

    TTF_Font* face = nullptr;
};

TEST_F(BidiTextTest, ArabicLettersJoinAndTheFaceIsLeftShapingLeftToRight) {
    const SDL_Color white{255, 255, 255, 255};
    // The same Latin text is drawn before and after the Arabic one: a direction or script left set
    // on the shared face would show as different columns.
    SDL_Surface* latinBefore = TTF_RenderUTF8_Blended(face, "ok 12", white);
    SDL_Surface* apart = TTF_RenderUTF8_Blended(face, "موافق", white);
    SDL_Surface* joined = stage::RenderBidiText(face, "موافق", 0, stage::TextAlignment::Left);
    SDL_Surface* latinAfter = TTF_RenderUTF8_Blended(face, "ok 12", white);
    ASSERT_TRUE(latinBefore && apart && joined && latinAfter);

    // Joined letters sit closer than the same letters drawn one by one.
    EXPECT_LT(joined->w, apart->w);
    EXPECT_EQ(InkedColumns(latinAfter, 0, latinAfter->h),
              InkedColumns(latinBefore, 0, latinBefore->h));
    for (SDL_Surface* surface : {latinBefore, apart, joined, latinAfter}) {
        SDL_FreeSurface(surface);
    }
}

TEST_F(BidiTextTest, WrappedLinesBreakBetweenWordsAndLineUpAsAsked) {
    const int lineSkip = TTF_FontLineSkip(face);
    SDL_Surface* word = stage::RenderBidiText(face, "موافق", 0, stage::TextAlignment::Left);
    ASSERT_NE(word, nullptr);
    // For a word 100 pixels wide this gives 250: two words take 200 and a space, three take at
    // least 300.
    const int wrap = word->w * 2 + word->w / 2;  // two words and their space fit, three do not
    SDL_FreeSurface(word);

    struct Case {
        stage::TextAlignment alignment;
        bool lastLineOnTheRight;
    };
    for (const Case& c :
         {Case{stage::TextAlignment::Right, true}, Case{stage::TextAlignment::Left, false}}) {
        SDL_Surface* text = stage::RenderBidiText(face, "موافق موافق موافق", wrap, c.alignment);
        ASSERT_NE(text, nullptr);
        EXPECT_LE(text->w, wrap);
        EXPECT_EQ(text->h, lineSkip + TTF_FontHeight(face));  // two lines
        // The rows from lineSkip down are the second line, which holds the one word left over.
        const std::vector<int> last = InkedColumns(text, lineSkip, text->h);
        ASSERT_FALSE(last.empty());
        if (c.lastLineOnTheRight) {
            // With words of 100 pixels the text is a little over 200 wide. On the right the last
            // word starts past 100, beyond a third (about 70); on the left it ends near 100,
            // before two thirds (about 140).
            EXPECT_GT(last.front(), text->w / 3);
        } else {
            EXPECT_LT(last.back(), text->w * 2 / 3);
        }
        SDL_FreeSurface(text);
    }
}

TEST_F(BidiTextTest, ALatinWordInArabicKeepsItsLettersInOrder) {
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* alone = TTF_RenderUTF8_Blended(face, "Skyrope", white);
    // The Latin run comes first on screen, after the question mark, and reads as it does alone.
    SDL_Surface* mixed = stage::RenderBidiText(face, "بـ Skyrope؟", 0, stage::TextAlignment::Left);
    SDL_Surface* mark = stage::RenderBidiText(face, "؟", 0, stage::TextAlignment::Left);
    ASSERT_TRUE(alone && mixed && mark);
    std::vector<int> inLine;
    for (const int x : InkedColumns(mixed, 0, mixed->h)) {
        // Cuts out the stretch right after the question mark, as wide as the word alone, and
        // shifts it to start at 0 so that both column lists compare directly.
        if (x >= mark->w && x < mark->w + alone->w) {
            inLine.push_back(x - mark->w);
        }
    }
    EXPECT_EQ(inLine, InkedColumns(alone, 0, alone->h));
    for (SDL_Surface* surface : {alone, mixed, mark}) {
        SDL_FreeSurface(surface);
    }
}

TEST_F(BidiTextTest, AHebrewLineSetsItsNumberOnTheRightWhereItsReadingStarts) {
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* number = TTF_RenderUTF8_Blended(face, "123", white);
    SDL_Surface* mixed = stage::RenderBidiText(face, "123 שלום", 0, stage::TextAlignment::Left);
    ASSERT_TRUE(number && mixed);
    const int offset = mixed->w - number->w;
    std::vector<int> inLine;
    for (const int x : InkedColumns(mixed, 0, mixed->h)) {
        if (x >= offset) {
            inLine.push_back(x - offset);
        }
    }
    EXPECT_EQ(inLine, InkedColumns(number, 0, number->h));
    for (SDL_Surface* surface : {number, mixed}) {
        SDL_FreeSurface(surface);
    }
}

}  // namespace
