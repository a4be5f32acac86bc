/*
 * Feeds project files with one bad setting each to the loader and checks that the load still
 * succeeds. The fault costs one error line naming the file and the setting, while the step and the
 * layer names set beforehand stay in force.
 */
#include "platform/core/ProjectSettings.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/Files.h"
#include "platform/core/Time.h"
#include "support/LogCapture.h"
#include "support/TempDataFolder.h"

namespace {

struct BadSetting {
    const char* name;
    const char* settings;
    const char* error;  // part of the one error
};

void PrintTo(const BadSetting& bad, std::ostream* out) {
    *out << bad.name;
}

class BadProjectSetting : public ::testing::TestWithParam<BadSetting> {};

// Where the expected text ends in a semicolon, the number must be printed exactly: "not 0;" would
// not match "not 0.5;".
const BadSetting BadSettings[] = {
    {"TinyStep", R"({"time": {"fixedDeltaTime": 1e-9}})", "time.fixedDeltaTime must be a number"},
    {"ZeroStep", R"({"time": {"fixedDeltaTime": 0}})", "from 0.001 to 0.1, not 0;"},
    {"NegativeStep", R"({"time": {"fixedDeltaTime": -0.02}})", "not -0.02;"},
    {"StepAsText", R"({"time": {"fixedDeltaTime": "fast"}})", "not \"fast\""},
    {"HugeIterations", R"({"physics": {"velocityIterations": 1000000000}})",
     "physics.velocityIterations must be a whole number from 1 to 100, not 1000000000"},
    {"NegativeIterations", R"({"physics": {"positionIterations": -3}})", "not -3"},
    {"FractionalIterations", R"({"physics": {"velocityIterations": 2.5}})", "not 2.5"},
    {"LayersOfNumbers", R"({"layers": ["Default", 7]})", "\"layers\" must be a list"},
    {"LayersNotAList", R"({"layers": "Default"})", "\"layers\" must be a list"},
};

TEST_P(BadProjectSetting, IsRefusedNamingTheFileAndTheDefaultHolds) {
    const TempDataFolder folder;
    const std::string path = folder.File("project.json");
    ASSERT_TRUE(stage::WriteFileAtomically(path, GetParam().settings));
    // Time and Layers are static state that other tests may change, so known values are set before
    // the load. Shape2D must still be layer 1 afterwards: a list with one wrong item, such as
    // ["Default", 7], is refused whole, not taken in part.
    stage::Time::SetFixedDeltaTime(0.02f);
    stage::Layers::SetNames({"Default", "Shape2D"});
    LogCapture log;
    EXPECT_TRUE(stage::ProjectSettings::Load(path));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find(path + ": "), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[0].find(GetParam().error), std::string::npos) << log.lines[0];
    EXPECT_EQ(stage::Time::fixedDeltaTime(), 0.02f);
    EXPECT_EQ(stage::Layers::NameToLayer("Shape2D"), 1);
    // A refused iteration count must not stay in the section, where later readers would find it.
    EXPECT_FALSE(stage::ProjectSettings::Section("physics").contains("velocityIterations"));
}

INSTANTIATE_TEST_SUITE_P(ProjectSettings, BadProjectSetting, ::testing::ValuesIn(BadSettings),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
