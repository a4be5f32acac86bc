#include "platform/device/VideoPlayer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/core/Application.h"
#include "platform/core/Object.h"
#include "support/EngineTest.h"
#include "support/TempDataFolder.h"

namespace {

using stage::NetworkReachability;
using stage::VideoPlayer;

constexpr float Frame = 0.125f;  // exact in binary

class VideoPlayerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        std::ofstream(folder_.File("promo.mp4"), std::ios::binary) << "not decoded";
    }
    void TearDown() override {
        stage::Application::SetInternetReachability(
            NetworkReachability::ReachableViaLocalAreaNetwork);
        EngineTest::TearDown();
    }

    // A player that records what it reports, one letter per event: P prepared, L loop point,
    // E error.
    VideoPlayer& MakePlayer(std::string url, float length = 0.5f) {
        auto& object = stage::Object::Create("Promo");
        auto& player = object.AddComponent<VideoPlayer>();
        player.SetPlayOnAwake(false);
        player.SetUrl(std::move(url));
        player.SetLength(length);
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
    std::string error;  // empty: it prepares
};

const SourceCase SourceCases[] = {
    {"LocalFile", "{folder}/promo.mp4", NetworkReachability::NotReachable, ""},
    {"FileAddress", "file://{folder}/promo.mp4", NetworkReachability::NotReachable, ""},
    {"MissingFile", "{folder}/gone.mp4", NetworkReachability::ReachableViaLocalAreaNetwork,
     "no video file at {folder}/gone.mp4"},
    {"FolderIsNoFile", "{folder}", NetworkReachability::ReachableViaLocalAreaNetwork,
     "no video file at {folder}"},
    {"StreamWithNetwork", "https://cdn.example.com/a.mp4",
     NetworkReachability::ReachableViaCarrierDataNetwork, ""},
    {"StreamWithoutNetwork", "http://cdn.example.com/a.mp4", NetworkReachability::NotReachable,
     "no network to stream http://cdn.example.com/a.mp4"},
    {"OtherScheme", "rtsp://cdn.example.com/a", NetworkReachability::ReachableViaLocalAreaNetwork,
     "cannot play the address rtsp://cdn.example.com/a"},
    {"NoSource", "", NetworkReachability::ReachableViaLocalAreaNetwork, "no video source"},
};

class VideoSourceTest : public VideoPlayerTest, public ::testing::WithParamInterface<SourceCase> {
protected:
    std::string WithFolder(std::string text) const {
        const std::string mark = "{folder}";
        if (const size_t at = text.find(mark); at != std::string::npos) {
            text.replace(at, mark.size(), folder_.Path());
        }
        return text;
    }
};

TEST_P(VideoSourceTest, PreparesInTheNextFrameOrSaysWhyNot) {
    const SourceCase& c = GetParam();
    stage::Application::SetInternetReachability(c.network);
    VideoPlayer& player = MakePlayer(WithFolder(c.url));
    player.Prepare();
    EXPECT_FALSE(player.isPrepared());
    RunFrames(1, Frame);
    if (c.error.empty()) {
        EXPECT_TRUE(player.isPrepared());
        EXPECT_EQ(events_, "P");
    } else {
        EXPECT_FALSE(player.isPrepared());
        EXPECT_EQ(events_, "E");
        EXPECT_EQ(errors_, std::vector<std::string>{WithFolder(c.error)});
    }
    EXPECT_FALSE(player.isPlaying()) << "preparing does not start playback";
}

INSTANTIATE_TEST_SUITE_P(Cases, VideoSourceTest, ::testing::ValuesIn(SourceCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(VideoPlayerTest, PlaysForItsLengthThenReachesTheLoopPoint) {
    VideoPlayer& player = MakePlayer(folder_.File("promo.mp4"));
    player.Play();  // prepares first
    std::string playing;
    for (int i = 0; i < 6; ++i) {
        RunFrames(1, Frame);
        playing += player.isPlaying() ? '1' : '0';
    }
    EXPECT_EQ(playing, "111100");
    EXPECT_EQ(events_, "PL");
    EXPECT_TRUE(player.isPrepared());

    player.Play();  // from the start again
    RunFrames(1, Frame);
    EXPECT_TRUE(player.isPlaying());
    EXPECT_DOUBLE_EQ(player.time(), Frame);
}

TEST_F(VideoPlayerTest, LoopingKeepsPlayingAndStopOrDisableRewinds) {
    VideoPlayer& player = MakePlayer(folder_.File("promo.mp4"));
    player.SetLooping(true);
    player.Play();
    RunFrames(10, Frame);  // prepared in the first, then 9 frames of play
    EXPECT_TRUE(player.isPlaying());
    EXPECT_EQ(events_, "PLL");
    EXPECT_DOUBLE_EQ(player.time(), 0.125);

    player.Stop();
    EXPECT_FALSE(player.isPrepared());
    EXPECT_DOUBLE_EQ(player.time(), 0.0);

    player.Play();
    RunFrames(2, Frame);
    player.object().SetActive(false);
    EXPECT_FALSE(player.isPlaying());
    EXPECT_FALSE(player.isPrepared());
}

}  // namespace
