/*
 * Writes small SVG files into a temporary assets folder and loads them as sprites to pin the size
 * limit: 4096 pixels a side still loads, while more on either side comes back as missing. The
 * assets path is shared by the whole program, so the old one is kept first and put back at the
 * end.
 */
#include "platform/render/Sprite.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/core/Application.h"
#include "platform/core/Files.h"
#include "support/LogCapture.h"
#include "support/TempDataFolder.h"

namespace {

// Drawn, a picture declaring 100,000 pixels a side took 19 GB; it shows as the placeholder.
TEST(Sprite, APictureDeclaringMoreThan4096PixelsASideIsRefused) {
    const TempDataFolder assets;
    const std::string before = stage::Application::AssetsPath();
    stage::Application::SetAssetsPath(assets.Path());
    std::filesystem::create_directory(assets.File("sprites"));
    const char* const svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s"/>)";
    const auto write = [&](const char* name, const char* width, const char* height) {
        char text[256];
        std::snprintf(text, sizeof text, svg, width, height);
        ASSERT_TRUE(stage::WriteFileAtomically(assets.File(std::string("sprites/") + name), text));
    };
    write("huge.svg", "100000", "100000");
    // One side a single pixel over the limit is enough, however small the other is.
    write("tall.svg", "10", "4097");
    write("largest.svg", "4096", "4096");
    LogCapture log;
    EXPECT_TRUE(stage::Sprite::Load("sprites/huge.svg").isMissing());
    EXPECT_TRUE(stage::Sprite::Load("sprites/tall.svg").isMissing());
    EXPECT_FALSE(stage::Sprite::Load("sprites/largest.svg").isMissing());
    // One line for each refused file; the one exactly at the limit adds none.
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_NE(log.lines[0].find("sprites/huge.svg declares 100000 x 100000 pixels"),
              std::string::npos)
        << log.lines[0];
    stage::Application::SetAssetsPath(before);
}

}  // namespace
