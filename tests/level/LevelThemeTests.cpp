/*
 * Loads a themed level and compares colours on the live scene objects with those held by the theme
 * that LevelTheme points to, so the expectations follow the theme's data instead of fixed colour
 * values.
 */
#include "level/LevelTheme.h"

#include "level/LevelSceneTest.h"
#include "platform/render/PolygonRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "rope/Shape2D.h"

namespace {

using LevelThemeTest = LevelSceneTest;

// NightRock: TwoDecks with a triangular rock and the night theme.
TEST_F(LevelThemeTest, TheLevelWearsItsThemesSkyRocksAndCounts) {
    LoadLevel("NightRock");
    const CustomTheme& night = *stage::FindObjectOfType<LevelTheme>()->theme;
    EXPECT_EQ(stage::Camera::main()->backgroundColor, night.skyColor);
    const auto* rock =
        stage::FindObjectOfType<Shape2D>()->object().GetComponent<stage::PolygonRenderer>();
    EXPECT_EQ(rock->color, night.shapeMaterial->color());
    EXPECT_EQ(rock->outlineColor, night.shapeMaterial->GetColor("_OutlineColor"));
    for (const CheckPoint* checkPoint : stage::FindObjectsOfType<CheckPoint>()) {
        EXPECT_EQ(checkPoint->remainingDudeNumberText->color, night.countColor);
    }
    // Counts the matching sprites because the loop checks nothing when no sprite is on the
    // Background layer; the final expectation keeps that case from passing unnoticed.
    int clouds = 0;
    for (const stage::SpriteRenderer* sprite : stage::FindObjectsOfType<stage::SpriteRenderer>()) {
        if (sprite->sortingLayerName() == "Background") {
            EXPECT_EQ(sprite->color, night.cloudColor);
            ++clouds;
        }
    }
    EXPECT_GT(clouds, 0);
}

}  // namespace
