#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/SceneLoader.h"
#include "support/LogCapture.h"
#include "ui/PopupScene.h"

namespace {

class BrokenPopupTemplateTest : public PopupSceneTest {};

// The component entry of `type` anywhere in a template's objects, or null.
nlohmann::json* FindComponent(nlohmann::json& objects, const std::string& type) {
    for (nlohmann::json& object : objects) {
        if (object.contains("components")) {
            for (nlohmann::json& component : object["components"]) {
                if (component.value("type", "") == type) {
                    return &component;
                }
            }
        }
        if (object.contains("children")) {
            if (nlohmann::json* found = FindComponent(object["children"], type)) {
                return found;
            }
        }
    }
    return nullptr;
}

// The game's own popup templates, each with one button the level wires left out or emptied: the
// load refuses the template with one line naming the file, the component and the field, and
// makes nothing, where the level would otherwise crash on the first press.
TEST_F(BrokenPopupTemplateTest, APopupWithoutAButtonTheLevelWiresIsRefusedAtLoad) {
    const struct {
        const char* templateName;
        const char* component;
        const char* field;
        bool setToNull;  // otherwise left out
    } cases[] = {
        {"GameOverPopup", "GameOverPopup", "restartButton", false},
        {"RestartPopup", "RestartPopup", "restartFromCheckPointButton", false},
        {"RestartPopup", "RestartPopup", "restartFromStartButton", true},
        {"PausePopup", "PausePopup", "resumeButton", false},
        {"PausePopup", "PausePopup", "levelMenuButton", true},
        {"PausePopup", "PausePopup", "mainMenuButton", false},
        {"LevelCompletePopup", "LevelCompletePopup", "continueButton", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.templateName) + " without " + c.field);
        std::ifstream file(std::string(SKYROPE_SOURCE_DIR) + "/assets/resources/templates/" +
                           c.templateName + ".json");
        nlohmann::json document = nlohmann::json::parse(file);
        nlohmann::json* component = FindComponent(document["objects"], c.component);
        ASSERT_NE(component, nullptr);
        ASSERT_TRUE(component->contains(c.field)) << "the shipped template sets it";
        if (c.setToNull) {
            (*component)[c.field] = nullptr;
        } else {
            component->erase(c.field);
        }

        LogCapture log;
        const std::string label = std::string("templates/") + c.templateName;
        EXPECT_FALSE(stage::SceneLoader::Load(document, label).has_value());
        ASSERT_EQ(log.lines.size(), 1u);
        const std::string& line = log.lines.front();
        EXPECT_NE(line.find(label + ": object '"), std::string::npos) << line;
        EXPECT_NE(line.find(std::string("component '") + c.component + "'"), std::string::npos)
            << line;
        EXPECT_NE(line.find(std::string("field '") + c.field + "': required"), std::string::npos)
            << line;
    }
}

}  // namespace
