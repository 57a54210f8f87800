/*
 * Checks what PlatformComponent does on top of its back-end: formatting events, repeating the
 * banner refresh, keeping one reward request, receiving host messages and passing on the back key.
 * Most tests plug in a RecordingPlatform, which writes the calls it gets into a vector, and drive
 * time with world frames; the others use the desktop back-end and compare its log. A reward
 * travels as a named message to the Platform object, either sent at once or posted for the next
 * update. Pausing and resuming the music is recorded by the rig, so the tests can check it along
 * with the actions run.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "datatables/TableTestSupport.h"
#include "engine/World.h"
#include "engine/input/Input.h"
#include "game/platform/PlatformComponent.h"
#include "game/platform/PlatformEditor.h"
#include "platform/PlatformRig.h"

namespace {

using GameMain::EventValue;
using GameMain::PlatformComponent;
using GameMain::PlatformEditor;
using PinfallTest::PlatformRig;
using PinfallTest::RecordingPlatform;
using testing::ElementsAre;

struct TrackCase {
    const char* Name;
    // A plain function pointer, so the lambdas in the table can't capture anything; each picks one
    // TrackEvent overload by the arguments it passes.
    void (*Track)(PlatformComponent&);
    const char* Line;
};

void PrintTo(const TrackCase& c, std::ostream* out) {
    *out << c.Name;
}

class TrackEventTest : public testing::TestWithParam<TrackCase> {};

TEST_P(TrackEventTest, TheDesktopBackEndLogsOneLinePerEvent) {
    Engine::World world;
    // Added without a back-end, the component uses the desktop one, which writes events to the
    // log.
    auto& platform = world.CreateObject("Platform").AddComponent<PlatformComponent>();
    PinfallTest::LogCapture log;
    GetParam().Track(platform);
    EXPECT_EQ(log.Text(), std::string("info: ") + GetParam().Line + "\n");
}

// Each part of a line, the event name included, is followed by a comma and a space, even the last.
// An event without pairs therefore still ends in ", ".
INSTANTIATE_TEST_SUITE_P(
    Overloads, TrackEventTest,
    testing::Values(
        TrackCase{"OnePair", [](PlatformComponent& p) { p.TrackEvent("zk_test", "level_id_new", 4); },
                  "EventName:zk_test, level_id_new:4, "},
        TrackCase{"TwoPairsOfALevelStart",
                  [](PlatformComponent& p) {
                      p.TrackEvent("zk_level_start", "level_id_new", 12, "start_type", "restart");
                  },
                  "EventName:zk_level_start, level_id_new:12, start_type:restart, "},
        TrackCase{"ThreePairsInOrder",
                  [](PlatformComponent& p) {
                      p.TrackEvent("zk_skin", "skin_id_new", 3, "get_way", "coin", "skin_num_new", 2);
                  },
                  "EventName:zk_skin, skin_id_new:3, get_way:coin, skin_num_new:2, "},
        TrackCase{"ThreePairsOfALevelEnd",
                  [](PlatformComponent& p) {
                      p.TrackEvent("zk_level_end", "level_id_new", 5, "start_type", "tip", "level_result",
                                   "success");
                  },
                  "EventName:zk_level_end, level_id_new:5, start_type:tip, level_result:success, "},
        TrackCase{
            "FlatList",
            [](PlatformComponent& p) {
                // A flat list alternates names and values: eight entries give four pairs, logged
                // in the order given.
                const std::array<EventValue, 8> params{"level_id_new", 7,     "ad_type",        "rewarded",
                                                       "ad_pos",       "tip", "ad_success_new", "false"};
                p.TrackEvent("zk_ad_show", params);
            },
            "EventName:zk_ad_show, level_id_new:7, ad_type:rewarded, ad_pos:tip, ad_success_new:false, "},
        TrackCase{"CallerDictionary",
                  [](PlatformComponent& p) {
                      p.TrackEvent("zk_end", GameMain::EventProperties{{"result", "success"}});
                  },
                  "EventName:zk_end, result:success, "},
        TrackCase{"NoPairs",
                  [](PlatformComponent& p) { p.TrackEvent("zk_empty", GameMain::EventProperties{}); },
                  "EventName:zk_empty, "}),
    [](const testing::TestParamInfo<TrackCase>& info) { return info.param.Name; });

TEST(PlatformComponentTest, ScratchPairsDoNotCarryOverToTheNextEvent) {
    Engine::World world;
    auto& platform = world.CreateObject("Platform").AddComponent<PlatformComponent>();
    PinfallTest::LogCapture log;
    // Three pairs first, then one: if the storage were not emptied in between, b or c would turn
    // up in the second line.
    platform.TrackEvent("first", "a", 1, "b", 2, "c", 3);
    platform.TrackEvent("second", "d", 4);
    EXPECT_THAT(log.Text(), testing::EndsWith("\ninfo: EventName:second, d:4, \n"));
}

TEST(PlatformComponentTest, BannerRefreshesEveryMinuteWithoutStacking) {
    Engine::World world;
    std::vector<std::string> calls;
    auto& platform = world.CreateObject("Platform")
                         .AddComponent<PlatformComponent>(std::make_unique<RecordingPlatform>(&calls));
    auto shows = [&] { return std::count(calls.begin(), calls.end(), "ShowBannerAd"); };
    // Asked for twice on purpose. Over the 59 + 62 = 121 seconds below, one schedule shows the
    // banner at 60 and 120; two stacked ones would show it four times.
    platform.RepeateRefreshBannerAd();
    platform.RepeateRefreshBannerAd();
    // One second short of the first refresh, so nothing may have been shown yet.
    for (int second = 0; second < 59; ++second) world.Frame(1.0f);
    EXPECT_EQ(shows(), 0);
    for (int second = 0; second < 62; ++second) world.Frame(1.0f);
    EXPECT_EQ(shows(), 2);
}

// Ten minutes of play with a level entered every 45 s (which shows the banner only when it is down); the
// seconds at which the schedule showed the banner.
std::vector<int> RefreshSeconds(bool bannerUp, std::vector<int> rearmSeconds) {
    PlatformRig rig;
    std::vector<std::string> calls;
    auto& platform = rig.AddPlatform(std::make_unique<RecordingPlatform>(&calls, bannerUp));
    platform.RepeateRefreshBannerAd();
    std::vector<int> shown;
    // Counting starts at 1, so the number of a second is also the number of frames run once its
    // frame is over.
    for (int second = 1; second <= 600; ++second) {
        if (second % 45 == 0 && !platform.BannerAdIsShow()) platform.ShowBannerAd();
        // The request comes before this second's frame, so the new minute counts from the frame
        // before. Asked in second 91, after 90 frames, it makes the next refresh fall in frame 90
        // + 60 = 150. std::erase returns how many entries it removed, and that also uses up the
        // request.
        if (std::erase(rearmSeconds, second) > 0) platform.RepeateRefreshBannerAd();
        // Forgets what the level entry and the request have just recorded, so that only a banner
        // shown by the frame itself is counted.
        calls.clear();
        rig.World.Frame(1.0f);
        if (std::erase(calls, "ShowBannerAd") > 0) shown.push_back(second);
    }
    return shown;
}

TEST(PlatformComponentTest, BannerScheduleKeepsOneRefreshAMinuteOverManyMinutes) {
    EXPECT_THAT(RefreshSeconds(true, {}), ElementsAre(60, 120, 180, 240, 300, 360, 420, 480, 540, 600));
    // Asking again starts the minute over instead of adding a second schedule.
    EXPECT_THAT(RefreshSeconds(true, {90, 90, 91}), ElementsAre(60, 150, 210, 270, 330, 390, 450, 510, 570));
    // A banner that is down is left to the level entries.
    EXPECT_THAT(RefreshSeconds(false, {}), ElementsAre());
}

TEST(PlatformEditorTest, RewardsArriveBeforeTheRequestReturns) {
    std::vector<std::string> messages;
    // The sender receives string views, so their text is copied into the stored message.
    PlatformEditor editor([&](std::string_view object, std::string_view method, std::string_view argument) {
        messages.push_back(std::string(object) + "." + std::string(method) + "(" + std::string(argument) +
                           ")");
    });
    editor.Init();
    editor.ShowRewardAd("Tip");
    // The message is already there although no frame has run, and Init added none of its own.
    EXPECT_THAT(messages, ElementsAre("Platform.OnRewardAdSuccessCallBack(Tip)"));
    EXPECT_TRUE(editor.CanShowRewardAd());
    EXPECT_FALSE(editor.BannerAdIsShow());
}

class RewardTest : public testing::Test {
protected:
    PlatformRig m_Rig;
    std::vector<std::string> m_Calls;
    std::vector<std::string> m_Ran;
    // Members are initialised in the order they are declared, and this one uses m_Rig and m_Calls,
    // so it must stay below them.
    PlatformComponent& m_Platform = m_Rig.AddPlatform(std::make_unique<RecordingPlatform>(&m_Calls));

    std::function<void()> Action(std::string name) {
        // The name is copied into the action, which may run long after Action has returned; the
        // fixture is reached through this and has to outlive it.
        return [this, name] { m_Ran.push_back(name); };
    }
};

TEST_F(RewardTest, OnlyTheLastRequestsActionRunsAndOnlyOnce) {
    m_Platform.ShowRewardAd(Action("coin"), "CoinAd");
    // Replaces the pending action. A reward tagged CoinAd therefore runs "tip", and the second
    // reward finds no action left.
    m_Platform.ShowRewardAd(Action("tip"), "Tip");
    PinfallTest::LogCapture log;
    m_Rig.SendReward("CoinAd");  // the tag is only logged
    m_Rig.SendReward("CoinAd");
    EXPECT_THAT(m_Ran, ElementsAre("tip"));
    EXPECT_THAT(m_Calls, ElementsAre("Init", "ShowRewardAd(CoinAd)", "ShowRewardAd(Tip)"));
    // Each request pauses and each reward resumes, even the reward that has nothing to run.
    EXPECT_THAT(m_Rig.Music.Calls, ElementsAre("Pause", "Pause", "Resume", "Resume"));
    EXPECT_EQ(log.Text(), "info: RewardAdSuccessCallBack:CoinAd\ninfo: RewardAdSuccessCallBack:CoinAd\n");
}

// A screen asks whether its request still waits, so that its button asks for one video at a time.
TEST_F(RewardTest, ARequestWaitsUntilItsRewardALaterRequestOrThePlayersReturn) {
    // Runs s seconds in frames of 0.1. Adding up 0.1 isn't exact: ten additions give slightly less
    // than 1. The 1e-9 keeps such a shortfall from adding one more frame.
    auto seconds = [this](double s) {
        for (double t = 0; t < s - 1e-9; t += 0.1) m_Rig.World.Frame(0.1f);
    };
    // The returned value identifies this one request, so a screen can go on asking about its own
    // after another has replaced it.
    const auto first = m_Platform.ShowRewardAd(Action("coin"), "CoinAd");
    EXPECT_TRUE(m_Platform.IsRewardAdPending(first));
    const auto second = m_Platform.ShowRewardAd(Action("tip"), "Tip");
    EXPECT_FALSE(m_Platform.IsRewardAdPending(first)) << "replaced";
    EXPECT_TRUE(m_Platform.IsRewardAdPending(second));
    m_Platform.OnApplicationPause(true);
    // Time spent paused doesn't end the wait; returning to the game does.
    seconds(30);
    EXPECT_TRUE(m_Platform.IsRewardAdPending(second)) << "the video covers the game";
    m_Platform.OnApplicationPause(false);
    EXPECT_FALSE(m_Platform.IsRewardAdPending(second)) << "back from the video unpaid";
    PinfallTest::LogCapture log;
    // Waiting and paying are separate: the request no longer counts as pending, but its action is
    // kept, so a late reward still runs it.
    m_Rig.SendReward("Tip");
    EXPECT_THAT(m_Ran, ElementsAre("tip")) << "a reward on its way still pays";

    const auto third = m_Platform.ShowRewardAd(Action("coin"), "CoinAd");
    // Stops 0.2 s before the limit, and the next call ends 0.2 s after it. Two frames of margin on
    // either side keep rounding from deciding the result. The game isn't paused here, which is how
    // a video that never came up looks to the component.
    seconds(PlatformComponent::RewardAdShowSeconds - 0.2);
    EXPECT_TRUE(m_Platform.IsRewardAdPending(third)) << "the video may still come up";
    seconds(0.4);
    EXPECT_FALSE(m_Platform.IsRewardAdPending(third)) << "no video came up";

    const auto fourth = m_Platform.ShowRewardAd(Action("coin"), "CoinAd");
    m_Rig.SendReward("CoinAd");
    EXPECT_FALSE(m_Platform.IsRewardAdPending(fourth)) << "paid";
    EXPECT_FALSE(m_Platform.IsRewardAdPending(0)) << "no request";
}

TEST_F(RewardTest, ARewardWithNothingPendingOnlyResumesTheMusicAndLogs) {
    PinfallTest::LogCapture log;
    m_Rig.SendReward("Tip");
    EXPECT_TRUE(m_Ran.empty());
    // No request came before, so there is no Pause; the Resume doesn't depend on a pending action.
    EXPECT_THAT(m_Rig.Music.Calls, ElementsAre("Resume"));
    EXPECT_EQ(log.Text(), "info: RewardAdSuccessCallBack:Tip\n");
}

TEST_F(RewardTest, AnActionThatAsksForTheNextRewardKeepsItPending) {
    m_Platform.ShowRewardAd(
        [this] {
            m_Ran.emplace_back("first");
            // Asks again while the first action is still running. If the component cleared its
            // stored action after the call instead of before it, this new request would be lost
            // and the second reward would run nothing.
            m_Platform.ShowRewardAd(Action("second"), "CoinAd");
        },
        "CoinAd");
    m_Rig.SendReward("CoinAd");
    m_Rig.SendReward("CoinAd");
    EXPECT_THAT(m_Ran, ElementsAre("first", "second"));
}

TEST_F(RewardTest, PostedRewardsWaitForTheNextUpdateAndKeepTheirOrder) {
    m_Platform.ShowRewardAd(Action("tip"), "Tip");
    // The returned sender may be called from another thread: it only queues the message, and the
    // component's next update delivers it.
    GameMain::MessageSender post = m_Platform.PostForUpdate();
    std::thread host([&] {
        post("Platform", "OnRewardAdSuccessCallBack", "Tip");
        post("Platform", "OnRewardAdSuccessCallBack", "CoinAd");
    });
    // Once joined, both messages have certainly been posted, so an empty m_Ran shows that posting
    // ran nothing, not that the thread was slow.
    host.join();
    EXPECT_TRUE(m_Ran.empty());
    PinfallTest::LogCapture log;
    m_Rig.World.Frame(1.0f / 60);
    // The first message uses up the only action; the second is still delivered and logged, and the
    // log shows that the order was kept.
    EXPECT_THAT(m_Ran, ElementsAre("tip"));
    EXPECT_EQ(log.Text(), "info: RewardAdSuccessCallBack:Tip\ninfo: RewardAdSuccessCallBack:CoinAd\n");
}

struct StrayMessage {
    const char* Name;
    const char* Object;
    const char* Method;
};

void PrintTo(const StrayMessage& c, std::ostream* out) {
    *out << c.Name;
}

class StrayMessageTest : public testing::TestWithParam<StrayMessage> {};

TEST_P(StrayMessageTest, IsReportedAndChangesNothing) {
    PlatformRig rig;
    std::vector<std::string> calls;
    std::vector<std::string> ran;
    auto& platform = rig.AddPlatform(std::make_unique<RecordingPlatform>(&calls));
    // Leaves an action pending, so that a message wrongly taken for a reward would show in ran.
    platform.ShowRewardAd([&] { ran.emplace_back("action"); }, "Tip");
    PinfallTest::LogCapture log;
    // Send returns false when nobody took the message. The warning is the same whether the object
    // or the method is unknown.
    EXPECT_FALSE(GameMain::HostMessages::Send(rig.World, GetParam().Object, GetParam().Method, "Tip"));
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(log.Text(), fmt::format("warning: Message '{0}' to '{1}' found no receiver.\n",
                                      GetParam().Method, GetParam().Object));
}

// One case for each way to miss: an object that isn't there, a method the Platform object doesn't
// know, and a name that differs only in its capital letter.
INSTANTIATE_TEST_SUITE_P(
    Messages, StrayMessageTest,
    testing::Values(StrayMessage{"NoSuchObject", "Procedure", "OnRewardAdSuccessCallBack"},
                    StrayMessage{"UnknownMethod", "Platform", "OnRewardAdFailedCallBack"},
                    StrayMessage{"NameCaseMatters", "platform", "OnRewardAdSuccessCallBack"}),
    [](const testing::TestParamInfo<StrayMessage>& info) { return info.param.Name; });

TEST(PlatformComponentTest, TheBackKeyOfAFrameGoesToTheHostOnce) {
    PlatformRig rig;
    std::vector<std::string> calls;
    auto& platform = rig.AddPlatform(std::make_unique<RecordingPlatform>(&calls));
    Engine::Input input;
    input.BeginFrame();
    input.HandleEvent(Engine::PlatformEvent::Of(Engine::PlatformEventType::Back));
    // Back is waiting in the input, but the component hasn't been given that input yet, so the
    // frame must not call the back-end.
    rig.World.Frame(1.0f / 60);
    EXPECT_THAT(calls, ElementsAre("Init")) << "no input given, no back key";
    // No BeginFrame has come in between, so the same press is still current and the next frame
    // passes it on. The BeginFrame after that ends it, and the last frame adds no second call.
    platform.SetInput(&input);
    rig.World.Frame(1.0f / 60);
    input.BeginFrame();
    rig.World.Frame(1.0f / 60);
    EXPECT_THAT(calls, ElementsAre("Init", "OnPressEscape"));
}

// What a hint button does with the desktop back-end: reports the request, asks for the video, and on the
// reward reports it and starts the hint.
TEST(PlatformComponentTest, DesktopHintRewardRunsAtOnceWithBothAdEventsInOrder) {
    PlatformRig rig;
    auto& platform = rig.AddPlatform();
    bool hintStarted = false;
    // The flag is passed as text, so it is logged exactly as written; the two calls differ in
    // nothing else.
    auto trackAdShow = [&](const char* success) {
        const std::array<EventValue, 8> params{"level_id_new", 3,     "ad_type",        "rewarded",
                                               "ad_pos",       "tip", "ad_success_new", success};
        platform.TrackEvent("zk_ad_show", params);
    };
    PinfallTest::LogCapture log;
    trackAdShow("false");
    // The desktop back-end rewards inside this call, so the action has run by the time it returns,
    // without a frame.
    platform.ShowRewardAd(
        [&] {
            trackAdShow("true");
            hintStarted = true;
        },
        "Tip");
    EXPECT_TRUE(hintStarted);
    // The order matters: the request's event comes first, then the component's own line, and only
    // then the event tracked by the action. The component thus logs a reward before running its
    // action.
    EXPECT_EQ(
        log.Text(),
        "info: EventName:zk_ad_show, level_id_new:3, ad_type:rewarded, ad_pos:tip, ad_success_new:false, \n"
        "info: RewardAdSuccessCallBack:Tip\n"
        "info: EventName:zk_ad_show, level_id_new:3, ad_type:rewarded, ad_pos:tip, ad_success_new:true, \n");
    EXPECT_THAT(rig.Music.Calls, ElementsAre("Pause", "Resume"));
}

}  // namespace
