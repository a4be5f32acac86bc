/*
 * Plays a tiny real video, and several sources that cannot be played, through the video player
 * while the engine runs frames. The player reports through three events, which the fixture turns
 * into a string of letters, so a test can wait for an event and check the order in one comparison.
 * Pictures arrive in a texture whose version number tells how often it has been filled. Waiting is
 * done with RunFramesUntil, whose result is asserted so that a missing event ends the test.
 */
#include "platform/device/VideoPlayer.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Application.h"
#include "platform/core/Object.h"
#include "support/EngineTest.h"
#include "support/TempDataFolder.h"

namespace {

using stage::NetworkReachability;
using stage::VideoPlayer;

// A second of a 96 x 160 test pattern at 10 pictures a second (MPEG-4 part 2 in an MP4 file).
const std::string TinyVideo = std::string(SKYROPE_FIXTURE_DIR) + "/video/tiny.mp4";

class VideoPlayerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The stream is a temporary, so the file is written and closed by the end of this
        // statement.
        std::ofstream(folder_.File("broken.mp4"), std::ios::binary) << "not a video at all";
    }
    void TearDown() override {
        // Reachability is static state that a case may have switched off, so it is put back for
        // the tests that follow.
        stage::Application::SetInternetReachability(
            NetworkReachability::ReachableViaLocalAreaNetwork);
        EngineTest::TearDown();
    }

    // A player that records what it reports, one letter per event: P prepared, L loop point,
    // E error.
    VideoPlayer& MakePlayer(std::string url) {
        auto& object = stage::Object::Create("Promo");
        auto& player = object.AddComponent<VideoPlayer>();
        // Keeps the player idle until the test calls Prepare or Play, so that no event comes from
        // an automatic start.
        player.SetPlayOnAwake(false);
        player.SetUrl(std::move(url));
        // The handlers write into the fixture, so the player must not report after the fixture is
        // gone.
        player.prepareCompleted.Subscribe([this](VideoPlayer&) { events_ += 'P'; });
        player.loopPointReached.Subscribe([this](VideoPlayer&) { events_ += 'L'; });
        player.errorReceived.Subscribe([this](VideoPlayer&, const std::string& error) {
            events_ += 'E';
            errors_.push_back(error);
        });
        return player;
    }

    TempDataFolder folder_;
    std::string events_;
    std::vector<std::string> errors_;
};

struct SourceCase {
    const char* name;
    std::string url;  // "{folder}" stands for the temporary folder
    NetworkReachability network;
    std::string error;  // the start of the error
    // GoogleTest calls this to show the parameter, which then appears as its name and not as raw
    // bytes.
    friend void PrintTo(const SourceCase& c, std::ostream* out) { *out << c.name; }
};

const SourceCase SourceCases[] = {
    {"MissingFile", "{folder}/gone.mp4", NetworkReachability::ReachableViaLocalAreaNetwork,
     "no video file at {folder}/gone.mp4"},
    {"FolderIsNoFile", "{folder}", NetworkReachability::ReachableViaLocalAreaNetwork,
     "no video file at {folder}"},
    {"StreamWithoutNetwork", "http://cdn.example.com/a.mp4", NetworkReachability::NotReachable,
     "no network to stream http://cdn.example.com/a.mp4"},
    {"OtherScheme", "rtsp://cdn.example.com/a", NetworkReachability::ReachableViaLocalAreaNetwork,
     "cannot play the address rtsp://cdn.example.com/a"},
    {"NoSource", "", NetworkReachability::ReachableViaLocalAreaNetwork, "no video source"},
    {"NotAVideo", "file://{folder}/broken.mp4", NetworkReachability::NotReachable,
     "cannot open {folder}/broken.mp4"},
};

// Uses WithParamInterface because VideoPlayerTest already brings in GoogleTest's Test class.
// TestWithParam would add it a second time.
class VideoSourceTest : public VideoPlayerTest, public ::testing::WithParamInterface<SourceCase> {
protected:
    // Used for both the address and the expected error, as the folder's path is known only at run
    // time. It replaces the first mark and returns text without one unchanged.
    std::string WithFolder(std::string text) const {
        const std::string mark = "{folder}";
        if (const size_t at = text.find(mark); at != std::string::npos) {
            text.replace(at, mark.size(), folder_.Path());
        }
        return text;
    }
};

TEST_P(VideoSourceTest, AnUnplayableSourceSaysWhy) {
    const SourceCase& c = GetParam();
    stage::Application::SetInternetReachability(c.network);
    VideoPlayer& player = MakePlayer(WithFolder(c.url));
    player.Play();
    ASSERT_TRUE(RunFramesUntil([&] { return !events_.empty(); }));
    EXPECT_EQ(events_, "E");
    ASSERT_EQ(errors_.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The rest of the message is left open.
    EXPECT_EQ(errors_[0].rfind(WithFolder(c.error), 0), 0u) << errors_[0];
    EXPECT_FALSE(player.isPrepared());
    // Version 0 means that no picture was ever put into the texture.
    EXPECT_EQ(player.texture()->version(), 0u);
}

// The case's name becomes part of the test's name, so it must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Cases, VideoSourceTest, ::testing::ValuesIn(SourceCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// The colour of one pixel of the texture, near what the pattern shows there (the video is
// compressed with loss).
void ExpectPixelNear(const stage::PictureTexture& texture, int x, int y,
                     std::array<int, 3> expected) {
    // Rows follow one another with four bytes a pixel: in a picture 96 wide, pixel (40, 5) starts
    // at (5 * 96 + 40) * 4 = 2080.
    const size_t at =
        (static_cast<size_t>(y) * static_cast<size_t>(texture.width()) + static_cast<size_t>(x)) *
        4u;
    for (size_t c = 0; c < 3; ++c) {
        EXPECT_NEAR(texture.rgba()[at + c], expected[c], 24) << x << "," << y << " channel " << c;
    }
    // Alpha does not come from the lossy picture, so it has to be exact.
    EXPECT_EQ(texture.rgba()[at + 3], 255);
}

TEST_F(VideoPlayerTest, PreparingDecodesTheFirstPictureIntoTheTexture) {
    VideoPlayer& player = MakePlayer(TinyVideo);
    player.Prepare();
    ASSERT_TRUE(RunFramesUntil([&] { return !events_.empty(); }));
    EXPECT_EQ(events_, "P");
    EXPECT_TRUE(player.isPrepared());
    EXPECT_FALSE(player.isPlaying()) << "preparing does not start playback";
    const stage::PictureTexture& texture = *player.texture();
    ASSERT_EQ(texture.width(), 96);
    ASSERT_EQ(texture.height(), 160);
    EXPECT_EQ(texture.version(), 1u);
    ExpectPixelNear(texture, 5, 5, {0, 0, 0});         // the pattern's black corner
    ExpectPixelNear(texture, 40, 5, {248, 255, 0});    // a yellow bar
    ExpectPixelNear(texture, 90, 5, {255, 255, 255});  // a white bar
}

TEST_F(VideoPlayerTest, PlaysEveryPictureThenReachesTheLoopPointAndCanPlayAgain) {
    VideoPlayer& player = MakePlayer("file://" + TinyVideo);
    player.Play();  // prepares first
    ASSERT_TRUE(RunFramesUntil([&] { return events_.find('L') != std::string::npos; }));
    EXPECT_EQ(events_, "PL");
    EXPECT_FALSE(player.isPlaying());
    EXPECT_TRUE(player.isPrepared());
    // At ten pictures a second the last of the ten is due at 0.9 s.
    EXPECT_GE(player.time(), 0.9);
    // Asks for five of the ten pictures, which leaves room for some to be skipped when frames run
    // slowly.
    EXPECT_GE(player.texture()->version(), 5u) << "pictures were shown as their time came";

    // The player is still prepared, so playback restarts from 0 at once and no second P is
    // recorded.
    player.Play();
    EXPECT_TRUE(player.isPlaying());
    EXPECT_EQ(player.time(), 0.0);
    ASSERT_TRUE(RunFramesUntil([&] { return events_ == "PLL"; }));
}

TEST_F(VideoPlayerTest, ALoopingVideoStartsOverAtItsEnd) {
    VideoPlayer& player = MakePlayer(TinyVideo);
    player.SetLooping(true);
    player.Play();
    // The loop point is reported at the end of every round, while preparation is reported once.
    ASSERT_TRUE(RunFramesUntil([&] { return events_ == "PLL"; }));
    EXPECT_TRUE(player.isPlaying());
    EXPECT_LT(player.time(), 1.0);
}

TEST_F(VideoPlayerTest, StopAndANewSourceUnprepare) {
    VideoPlayer& player = MakePlayer(TinyVideo);
    player.Play();
    ASSERT_TRUE(RunFramesUntil([&] { return player.isPlaying(); }));
    player.Stop();
    EXPECT_FALSE(player.isPrepared());
    EXPECT_EQ(player.time(), 0.0);
    // Stop gave up the preparation, so this has to prepare again before it can play.
    player.Play();
    ASSERT_TRUE(RunFramesUntil([&] { return player.isPlaying(); }));
    // Changing the source during playback drops the old preparation at once, before the new
    // address is tried.
    player.SetUrl(folder_.File("gone.mp4"));
    EXPECT_FALSE(player.isPrepared());
    player.object().SetActive(false);  // the reader's thread goes with it
}

}  // namespace
