/*
 * Runs the program with the screenshot option and checks both refusal and success. TakeScreenshot
 * renders two steps of the sprites testbed through RunApp and returns the exit status with the
 * captured error text. The caller owns the data folder, so it outlives the run.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/App.h"
#include "app/CommandLine.h"
#include "platform/core/Log.h"
#include "support/TempDataFolder.h"

namespace {

struct ProgramRun {
    int status = 0;
    std::string errors;  // standard error
};

ProgramRun TakeScreenshot(const std::string& path, const TempDataFolder& data) {
    CommandLine options;
    options.screenshot = path;
    options.testbed = "sprites";
    options.steps = 2;
    options.dataDir = data.Path();
    testing::internal::CaptureStderr();
    ProgramRun run;
    run.status = RunApp(options, nullptr);
    run.errors = testing::internal::GetCapturedStderr();
    stage::Log::OpenFile("");  // the data folder goes when the test ends
    return run;
}

TEST(ScreenshotOption, RefusesAPathThatCannotBeWritten) {
    const TempDataFolder data;
    struct Case {
        std::string path;
        std::string reason;
    };
    // One path lies in a folder that does not exist; the other is itself an existing folder, the
    // data folder of this test.
    const Case cases[] = {
        {"/no-such-folder/shot.png", "the folder /no-such-folder does not exist"},
        {data.Path(), data.Path() + " is a folder"},
    };
    for (const Case& c : cases) {
        const ProgramRun run = TakeScreenshot(c.path, data);
        EXPECT_EQ(run.status, 1) << c.path;
        EXPECT_NE(run.errors.find("skyrope: cannot write the screenshot: " + c.reason),
                  std::string::npos)
            << run.errors;
    }
}

TEST(ScreenshotOption, WritesAPngOfTheTestbed) {
    const TempDataFolder data;
    const std::string path = data.File("shot.png");
    const ProgramRun run = TakeScreenshot(path, data);
    // Stops here on failure, as there would be no picture to read.
    ASSERT_EQ(run.status, 0) << run.errors;
    std::ifstream file(path, std::ios::binary);
    // Starts as eight zero bytes, so a missing or shorter file leaves some in place and fails the
    // comparison with the PNG signature. Binary mode keeps its line-ending bytes unchanged.
    std::string signature(8, '\0');
    file.read(signature.data(), 8);
    EXPECT_EQ(signature, "\x89PNG\r\n\x1a\n");
}

}  // namespace
