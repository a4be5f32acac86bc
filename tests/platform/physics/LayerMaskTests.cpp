/*
 * Checks how a layer mask is read from JSON. A number is taken as the raw bits, a name or a list
 * of names sets one bit per layer, and an unknown name or a boolean throws a LoadError.
 */
#include <gtest/gtest.h>

#include "platform/core/LoadError.h"
#include "platform/core/ProjectSettings.h"
#include "platform/physics/LayerMask.h"

namespace {

class NoObjects : public stage::LoadContext {
public:
    stage::Object* FindObject(std::string_view) const override { return nullptr; }
    const std::string& FileLabel() const override { return label; }
    std::string label = "test";
};

TEST(LayerMask, IsAuthoredAsANumberALayerNameOrAListOfNames) {
    // A name's place in this list is its bit number: "Shape2D" is bit 1 and "Dude" bit 2, so the
    // two together give 2 + 4 = 6.
    stage::Layers::SetNames({"Default", "Shape2D", "Dude"});
    NoObjects context;
    struct Case {
        nlohmann::json authored;
        uint32_t bits;
    };
    const Case cases[] = {
        {6, 6u},
        {-1, 0xFFFFFFFFu},
        {"Dude", 4u},
        {{"Shape2D", "Dude"}, 6u},
        {nlohmann::json::array(), 0u},
    };
    for (const Case& c : cases) {
        stage::LayerMask mask;
        stage::FieldCodec<stage::LayerMask>::Read(c.authored, mask, context);
        EXPECT_EQ(mask.value, c.bits) << c.authored.dump();
    }
    stage::LayerMask mask;
    EXPECT_THROW(stage::FieldCodec<stage::LayerMask>::Read({"Shape2D", "Nope"}, mask, context),
                 stage::LoadError);
    EXPECT_THROW(stage::FieldCodec<stage::LayerMask>::Read(true, mask, context), stage::LoadError);
    EXPECT_TRUE(stage::LayerMask::GetMask({"Dude"}).Contains(2));
    EXPECT_FALSE(stage::LayerMask(6).Contains(0));
}

}  // namespace
