/*
 * Checks how PlatformComponent turns the forms of TrackEvent into one log line, how it repeats the
 * banner refresh, and how PlatformEditor answers reward requests. The tracking tests use the
 * component's default back-end and read the captured log, while the banner test passes in BannerUp
 * and counts its calls. Time passes only through World::Frame, so the banner test covers two
 * minutes without waiting.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "datatables/TableTestSupport.h"
#include "engine/World.h"
#include "game/platform/PlatformComponent.h"
#include "game/platform/PlatformEditor.h"

namespace {

using GameMain::EventValue;
using GameMain::PlatformComponent;
using GameMain::PlatformEditor;
using testing::HasSubstr;

// A back-end whose banner is up, counting the shows.
class BannerUp final : public GameMain::IPlatform {
public:
    // Points at a counter in the test, because the back-end itself is handed over to the component
    // as a unique_ptr.
    int* Shows;
    explicit BannerUp(int* shows) : Shows(shows) {}
    void Init() override {}
    void ShowRewardAd(const std::string&) override {}
    bool CanShowRewardAd() override { return false; }
    void ShowInteractionAd() override {}
    bool BannerAdIsShow() override { return true; }
    void ShowBannerAd() override { ++*Shows; }
    void OnPressEscape() override {}
    void TrackEvent(std::string_view, const GameMain::EventProperties&) override {}
};

struct TrackCase {
    const char* Name;
    // A plain function pointer, so the lambdas in the table can't capture anything.
    void (*Track)(PlatformComponent&);
    const char* Line;
};

void PrintTo(const TrackCase& c, std::ostream* out) {
    *out << c.Name;
}

class TrackEventTest : public testing::TestWithParam<TrackCase> {};

TEST_P(TrackEventTest, TheDesktopBackEndLogsOneLinePerEvent) {
    Engine::World world;
    auto& platform = world.CreateObject("Platform").AddComponent<PlatformComponent>();
    // Capturing starts once the component exists, since the check below compares the whole text
    // and would fail on any earlier line.
    PinfallTest::LogCapture log;
    GetParam().Track(platform);
    EXPECT_EQ(log.Text(), std::string("info: ") + GetParam().Line + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Overloads, TrackEventTest,
    testing::Values(
        TrackCase{"OnePair", [](PlatformComponent& p) { p.TrackEvent("zk_test", "level_id_new", 4); },
                  "EventName:zk_test, level_id_new:4, "},
        TrackCase{"ThreePairsInOrder",
                  [](PlatformComponent& p) {
                      p.TrackEvent("zk_skin", "skin_id_new", 3, "get_way", "coin", "skin_num_new", 2);
                  },
                  "EventName:zk_skin, skin_id_new:3, get_way:coin, skin_num_new:2, "},
        TrackCase{
            "FlatList",
            [](PlatformComponent& p) {
                // Names and values alternate, so these eight entries make four pairs.
                const std::array<EventValue, 8> params{"level_id_new", 7,     "ad_type",        "rewarded",
                                                       "ad_pos",       "tip", "ad_success_new", "false"};
                p.TrackEvent("zk_ad_show", params);
            },
            "EventName:zk_ad_show, level_id_new:7, ad_type:rewarded, ad_pos:tip, ad_success_new:false, "},
        TrackCase{"CallerDictionary",
                  [](PlatformComponent& p) {
                      p.TrackEvent("zk_end", GameMain::EventProperties{{"result", "success"}});
                  },
                  "EventName:zk_end, result:success, "}),
    [](const testing::TestParamInfo<TrackCase>& info) { return info.param.Name; });

TEST(PlatformComponentTest, ScratchPairsDoNotCarryOverToTheNextEvent) {
    Engine::World world;
    auto& platform = world.CreateObject("Platform").AddComponent<PlatformComponent>();
    PinfallTest::LogCapture log;
    // Three pairs first, then one: a pair left over from this call would show up in the second
    // line.
    platform.TrackEvent("first", "a", 1, "b", 2, "c", 3);
    platform.TrackEvent("second", "d", 4);
    // The leading line break ties the match to a whole line, so the second event must carry d:4
    // and nothing else.
    EXPECT_THAT(log.Text(), testing::EndsWith("\ninfo: EventName:second, d:4, \n"));
}

TEST(PlatformComponentTest, BannerRefreshesEveryMinuteWithoutStacking) {
    Engine::World world;
    int shows = 0;
    auto& platform =
        world.CreateObject("Platform").AddComponent<PlatformComponent>(std::make_unique<BannerUp>(&shows));
    platform.RepeateRefreshBannerAd();
    // The second call must not add a second repetition.
    platform.RepeateRefreshBannerAd();
    for (int second = 0; second < 59; ++second) world.Frame(1.0f);
    EXPECT_EQ(shows, 0);
    // 59 seconds have passed without a show; 62 more make 121, which crosses the marks at 60 and
    // 120 and gives two shows. Two stacked repetitions would give four.
    for (int second = 0; second < 62; ++second) world.Frame(1.0f);
    EXPECT_EQ(shows, 2);
}

TEST(PlatformEditorTest, RewardsArriveBeforeTheRequestReturns) {
    std::vector<std::string> rewards;
    PlatformEditor editor([&](const std::string& tag) { rewards.push_back(tag); });
    editor.Init();
    editor.ShowRewardAd("Tip");
    // Checked directly after the request with no frame in between, so the callback must have run
    // inside ShowRewardAd.
    EXPECT_EQ(rewards, std::vector<std::string>{"Tip"});
    EXPECT_TRUE(editor.CanShowRewardAd());
    EXPECT_FALSE(editor.BannerAdIsShow());
}

}  // namespace
