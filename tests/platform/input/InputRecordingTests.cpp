/*
 * Checks that an input recording survives being written as text and read back, that bad recordings
 * are refused with a precise message, and that a replay shows the game what it saw live. The
 * format tests need only strings: a header line with the seed, then one line per frame. The record
 * and replay test goes through the engine instead: events are fed to the static Input, a frame is
 * run, and what the game could query is noted. The same file is then read and replayed from a
 * reset state, and the two lists of notes must be equal.
 */
#include "platform/input/InputRecording.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/input/InputRecorder.h"
#include "platform/input/InputReplayer.h"
#include "support/EngineTest.h"
#include "support/TempDataFolder.h"

namespace {

using stage::InputEvent;
using stage::InputFrame;
using stage::InputRecording;
using stage::InputRecordingFormat;
using stage::TouchPhase;
using stage::Vector2;

// One of each event kind, with positions that do not print short.
InputRecording SampleRecording() {
    InputRecording recording;
    // The largest 32-bit unsigned value, so a parser that went through a signed int would not give
    // it back.
    recording.seed = 4294967295u;
    // The middle frame has no events and a time of zero, and must still come back as a frame. The
    // text holds a two-byte UTF-8 letter, a quote and a newline; the newline has to be escaped,
    // because a frame takes exactly one line.
    recording.frames = {
        {0.016666668f,
         {stage::TouchSupportEvent{true}, stage::MousePositionEvent{Vector2(270.1f, 1e-7f)},
          stage::MouseButtonEvent{0, true}}},
        {0.0f, {}},
        {0.1f,
         {stage::TouchEvent{2, Vector2(-3.3f, 960.0f), TouchPhase::Canceled},
          stage::KeyEvent{stage::KeyCode::F1, false}, stage::TextEvent{"h\xc3\xa9\"\n"}}},
    };
    return recording;
}

// Builds the text in the order Parse expects, header first and then the frames, each ended by a
// newline.
std::string Format(const InputRecording& recording) {
    std::string text = InputRecordingFormat::HeaderLine(recording.seed) + "\n";
    for (const InputFrame& frame : recording.frames) {
        text += InputRecordingFormat::FrameLine(frame) + "\n";
    }
    return text;
}

TEST(InputRecordingFormatTest, TextRoundTripIsExact) {
    const InputRecording recording = SampleRecording();
    std::string error;
    const auto parsed = InputRecordingFormat::Parse(Format(recording), "rec", error);
    ASSERT_TRUE(parsed) << error;
    // Compares without a tolerance, so each float must be written with enough digits to read back
    // as the same value.
    EXPECT_EQ(*parsed, recording);
}

// One bad text and how its refusal must begin: error is compared as a prefix, so it may stop
// before the message does.
struct MalformedCase {
    const char* name;
    std::string text;
    std::string error;
};

// Must stay above the table below, which concatenates it: globals in one source file are
// initialised in the order they are defined.
const std::string Header = R"({"format":"skyrope-input","version":1,"seed":7})";

const MalformedCase MalformedCases[] = {
    {"Empty", "\n\n", "rec: empty, not an input recording"},
    {"NotJson", "hello\n", "rec:1: not a JSON object"},
    {"OtherFormat", R"({"format":"save","version":1,"seed":1})", "rec:1: not an input recording"},
    {"NewerVersion", R"({"format":"skyrope-input","version":2,"seed":1})",
     "rec:1: unsupported version"},
    {"NegativeSeed", R"({"format":"skyrope-input","version":1,"seed":-1})",
     "rec:1: \"seed\" must be a whole number"},
    {"TruncatedFrame", Header + "\n{\"dt\":0.02,\"ev", "rec:2: not a JSON object"},
    {"MissingDt", Header + "\n\n{\"events\":[]}", "rec:3: missing \"dt\""},
    {"NegativeDt", Header + "\n{\"dt\":-1,\"events\":[]}", "rec:2: \"dt\" must not be negative"},
    {"HugeDt", Header + "\n{\"dt\":1e300,\"events\":[]}", "rec:2: \"dt\" must be a finite"},
    {"EventsNotAList", Header + "\n{\"dt\":0,\"events\":{}}", "rec:2: \"events\" must be a list"},
    {"UnknownType", Header + "\n{\"dt\":0,\"events\":[{\"type\":\"gamepad\"}]}",
     "rec:2: event 0: unknown event type \"gamepad\""},
    {"UnknownKey", Header + "\n{\"dt\":0,\"events\":[{\"type\":\"key\",\"key\":\"Q\",\"down\":1}]}",
     "rec:2: event 0: unknown key \"Q\""},
    {"BadButton",
     Header + "\n{\"dt\":0,\"events\":[{\"type\":\"mouseButton\",\"button\":9,\"down\":true}]}",
     "rec:2: event 0: mouse button 9 is not 0 to 4"},
    {"BadPhase",
     Header + "\n{\"dt\":0,\"events\":[{\"type\":\"touch\",\"finger\":0,\"position\":[1,2]," +
         "\"phase\":\"Lifted\"}]}",
     "rec:2: event 0: unknown touch phase \"Lifted\""},
    {"ShortPosition",
     Header + "\n{\"dt\":0,\"events\":[{\"type\":\"mousePosition\",\"position\":[1]}]}",
     "rec:2: event 0: \"position\" must be [x, y]"},
    {"DownNotABool",
     Header + "\n{\"dt\":0,\"events\":[{\"type\":\"mouseButton\",\"button\":0,\"down\":1}]}",
     "rec:2: event 0: \"down\" must be true or false"},
};

class MalformedRecordingTest : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedRecordingTest, IsRefusedWithItsLineAndReason) {
    std::string error;
    EXPECT_FALSE(InputRecordingFormat::Parse(GetParam().text, "rec", error));
    // Searching backwards from position 0 can match only at the start, so this is a "starts with"
    // test.
    EXPECT_EQ(error.rfind(GetParam().error, 0), 0u) << error;
}

// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, MalformedRecordingTest, ::testing::ValuesIn(MalformedCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(InputRecordingFormatTest, MissingFileIsRefused) {
    std::string error;
    EXPECT_FALSE(InputRecordingFormat::ReadFile("/nonexistent/rec.jsonl", error));
    // A file that cannot be opened has no line to blame, so the message carries only the path.
    EXPECT_EQ(error, "/nonexistent/rec.jsonl: cannot be read");
}

class RecordReplayTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Input is static and outlives a test, so it is cleared here and again in TearDown, before
        // the engine is taken down.
        stage::Input::Reset();
        stage::InstallInput();
    }
    void TearDown() override {
        stage::Input::Reset();
        EngineTest::TearDown();
    }

    // What the game saw in the frame just run.
    static std::string Seen() {
        // After the first recorded frame this gives "11 10.000000 t1 0": left button pressed and
        // held, mouse x, one touch, and its phase as a number.
        std::string seen = std::to_string(stage::Input::GetMouseButtonDown(0)) +
                           std::to_string(stage::Input::GetMouseButton(0)) + " " +
                           std::to_string(stage::Input::mousePosition().x) + " t" +
                           std::to_string(stage::Input::touchCount());
        for (int i = 0; i < stage::Input::touchCount(); ++i) {
            seen += " " + std::to_string(static_cast<int>(stage::Input::GetTouch(i).phase));
        }
        return seen;
    }
};

TEST_F(RecordReplayTest, ReplayFeedsTheSameFramesAndTheGameSeesTheSame) {
    TempDataFolder folder;
    const std::string path = folder.File("session.jsonl");
    const std::vector<float> frameTimes = {0.016f, 0.02f, 0.033f, 0.016f};

    std::vector<std::string> seenWhileRecording;
    {
        // The recorder lives only in this block; leaving it ends the recording before the file is
        // read below.
        stage::InputRecorder recorder;
        ASSERT_TRUE(recorder.Start(path, 99));
        stage::Input::FeedMousePosition({10, 20});
        stage::Input::FeedMouseButton(0, true);
        stage::Input::FeedTouch(0, {1, 1}, TouchPhase::Began);
        // The finger goes down and up before one frame. The game sees Began in the first frame and
        // Ended in the second, so the replay has to reproduce state that carries over between
        // frames.
        stage::Input::FeedTouch(0, {1, 1}, TouchPhase::Ended);
        stage::Engine::RunFrame(frameTimes[0]);
        seenWhileRecording.push_back(Seen());
        stage::Engine::RunFrame(frameTimes[1]);
        seenWhileRecording.push_back(Seen());
        stage::Input::FeedMousePosition({30, 20});
        stage::Input::FeedMouseButton(0, false);
        stage::Engine::RunFrame(frameTimes[2]);
        seenWhileRecording.push_back(Seen());
        stage::Engine::RunFrame(frameTimes[3]);
        seenWhileRecording.push_back(Seen());
    }
    stage::Engine::RunFrame(0.02f);  // the recorder is gone: nothing more is written

    std::string error;
    auto recording = InputRecordingFormat::ReadFile(path, error);
    ASSERT_TRUE(recording) << error;
    EXPECT_EQ(recording->seed, 99u);
    // Stops the test on a wrong count, since the lines below index the frames directly and the
    // replay loop indexes frameTimes.
    ASSERT_EQ(recording->frames.size(), frameTimes.size());
    // Position, button and both touch events: the lift is stored with the frame it was fed before,
    // even though its phase shows one frame later.
    EXPECT_EQ(recording->frames[0].events.size(), 4u);
    EXPECT_TRUE(recording->frames[1].events.empty());

    // Clears what the live session left behind, such as the mouse at x 30, so that whatever the
    // replay shows comes from the recording alone.
    stage::Engine::Reset();
    stage::Input::Reset();
    stage::InputReplayer replay(std::move(*recording));
    std::vector<std::string> seenInReplay;
    float dt = 0;
    size_t frame = 0;
    // Each call feeds one frame's events and sets dt to its recorded time, so it has to come
    // before RunFrame; it returns false once no frame is left.
    while (replay.FeedNextFrame(dt)) {
        EXPECT_EQ(dt, frameTimes[frame++]);
        stage::Engine::RunFrame(dt);
        seenInReplay.push_back(Seen());
    }
    EXPECT_TRUE(replay.finished());
    EXPECT_EQ(seenInReplay, seenWhileRecording);
}

TEST(InputRecorderTest, UnwritablePathIsRefusedWithAMessage) {
    std::string logged;
    // The listener writes to a local variable, so it must be removed before the test returns. It
    // keeps only the last message.
    const int listener = stage::Log::AddListener(
        [&](stage::LogLevel, std::string_view message) { logged = std::string(message); });
    // Quiet mode is global and is switched back below; the listener still has to receive the
    // message while it is on.
    stage::Log::SetQuiet(true);
    stage::InputRecorder recorder;
    EXPECT_FALSE(recorder.Start("/nonexistent-folder/rec.jsonl", 1));
    stage::Log::SetQuiet(false);
    stage::Log::RemoveListener(listener);
    EXPECT_FALSE(recorder.isOpen());
    EXPECT_EQ(logged,
              "Cannot record input to /nonexistent-folder/rec.jsonl: the file cannot be written");
}

}  // namespace
