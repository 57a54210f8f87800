/*
 * Checks the traffic between PlatformComponent and Java through PlatformAndroid in both
 * directions. Going out, calls on the component become calls on a Java host object or on the
 * static analytics class, and both keep a text record that the tests take and compare. Coming
 * back, a reward earned on the host's side is posted and takes effect in the next world frame. The
 * analytics record and its unreachable switch are static and outlive a test, so SetUp resets them.
 * Java failures are expected as log lines after which the game carries on.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "datatables/TableTestSupport.h"
#include "engine/input/Input.h"
#include "game/platform/PlatformComponent.h"
#include "game/platform/android/PlatformAndroid.h"
#include "platform/PlatformRig.h"
#include "platform/TestJavaVm.h"

namespace {

using GameMain::EventValue;
using GameMain::PlatformAndroid;
using GameMain::PlatformComponent;
using PinfallTest::CallJavaText;
using PinfallTest::CallStaticJavaText;

constexpr const char* TestHostClass = "pinfall/test/TestHost";
constexpr const char* AnalyticsClass = "pinfall/platform/Analytics";

// The phone back-end on a real Java VM, with the test's Java host standing in for the activity.
class PlatformAndroidTest : public testing::Test {
protected:
    void SetUp() override {
        // Native code that never returns to Java doesn't get its local references released for it.
        // The frame collects those a test makes, m_Host among them, until TearDown pops it; 64 is
        // the capacity asked for, not a limit on the test.
        TestJavaEnv().PushLocalFrame(64);
        PinfallTest::SetStaticJavaBoolean(AnalyticsClass, "unreachable", false);
        // Taking the record also empties it, which drops calls left by an earlier test.
        CallStaticJavaText(AnalyticsClass, "takeCalls");
        m_Host = PinfallTest::NewJavaObject(TestHostClass);
    }
    void TearDown() override {
        // The world goes first, so that the back-end is destroyed while the reference to its host
        // is still valid.
        m_Rig.World.Clear();
        TestJavaEnv().PopLocalFrame(nullptr);
    }

    static JNIEnv& TestJavaEnv() { return PinfallTest::TestJavaEnv(); }

    PlatformComponent& AddPlatform(jobject activity) {
        const GameMain::AndroidHost host{&PinfallTest::TestJavaVm(), activity};
        // The back-end needs the component's own message sender, so it can be built only once the
        // component exists; hence a factory. The host is captured by value because the local
        // variable ends with this function.
        return m_Rig.AddPlatform(PlatformComponent::PlatformFactory([host](PlatformComponent& component) {
            return std::make_unique<PlatformAndroid>(host, component.PostForUpdate());
        }));
    }
    std::string HostCalls() { return CallJavaText(m_Host, "takeCalls"); }
    static std::string AnalyticsCalls() { return CallStaticJavaText(AnalyticsClass, "takeCalls"); }

    PinfallTest::PlatformRig m_Rig;
    jobject m_Host = nullptr;
};

TEST_F(PlatformAndroidTest, EachHostMethodIsCalledByNameAndItsAnswerComesBack) {
    PlatformComponent& platform = AddPlatform(m_Host);
    platform.ShowRewardAd([] {}, "CoinAd");
    platform.ShowInteractionAd();
    platform.ShowBannerAd();
    EXPECT_FALSE(platform.CanShowRewardAd());
    EXPECT_FALSE(platform.BannerAdIsShow());
    PinfallTest::SetJavaBoolean(m_Host, "rewardReady", true);
    PinfallTest::SetJavaBoolean(m_Host, "bannerUp", true);
    EXPECT_TRUE(platform.CanShowRewardAd());
    EXPECT_TRUE(platform.BannerAdIsShow());
    // Both queries appear twice, so each answer was asked of the host anew and not remembered from
    // the first time.
    EXPECT_EQ(HostCalls(),
              "ShowRewardAd(CoinAd) ShowInteractionAd() ShowBannerAd() CanShowRewardAd() BannerAdIsShow() "
              "CanShowRewardAd() BannerAdIsShow()");
}

TEST_F(PlatformAndroidTest, TheBackKeyCallsTheHostsOnBackPressed) {
    PlatformComponent& platform = AddPlatform(m_Host);
    Engine::Input input;
    platform.SetInput(&input);
    input.BeginFrame();
    // The event must follow BeginFrame to belong to that input frame. The second BeginFrame brings
    // no new event, so the second world frame must not call the host again.
    input.HandleEvent(Engine::PlatformEvent::Of(Engine::PlatformEventType::Back));
    m_Rig.World.Frame(1.0f / 60);
    input.BeginFrame();
    m_Rig.World.Frame(1.0f / 60);
    EXPECT_EQ(HostCalls(), "onBackPressed()");
}

TEST_F(PlatformAndroidTest, AnalyticsStartsWithTheBuildsIdAndGetsPrefixedNamesAndTypedValues) {
    PlatformComponent& platform = AddPlatform(m_Host);
    // Taking the start record here leaves only the Track calls for the comparison below.
    EXPECT_EQ(AnalyticsCalls(), "Start(" PINFALL_ANALYTICS_APP_ID ", null, null, null)");
    platform.TrackEvent("zk_level_start", "level_id_new", 4, "start_type", "normal");
    // Names and values alternate, so eight entries make four properties. The text "true" stays a
    // String and isn't turned into a Boolean, while 7 arrives as an Integer.
    const std::array<EventValue, 8> adShow{"level_id_new", 7,     "ad_type",        "rewarded",
                                           "ad_pos",       "tip", "ad_success_new", "true"};
    platform.TrackEvent("zk_ad_show", adShow);
    platform.TrackEvent("zk_skin", "skin_id_new", 3);
    EXPECT_EQ(AnalyticsCalls(),
              "Track(#zk_level_start, #level_id_new=Integer:4, #start_type=String:normal) "
              "Track(#zk_ad_show, #level_id_new=Integer:7, #ad_type=String:rewarded, #ad_pos=String:tip, "
              "#ad_success_new=String:true) "
              "Track(#zk_skin, #skin_id_new=Integer:3)");
    EXPECT_EQ(PlatformAndroid::ReviseSymbol("level"), "#level");
}

TEST_F(PlatformAndroidTest, TheRewardFromTheHostsThreadRunsOnTheNextUpdate) {
    PlatformComponent& platform = AddPlatform(m_Host);
    bool rewarded = false;
    platform.ShowRewardAd([&] { rewarded = true; }, "Tip");
    PinfallTest::CallJavaWithText(m_Host, "earnReward", "Tip");
    EXPECT_FALSE(rewarded) << "the host's thread never runs game code";
    // Capturing starts after the reward was earned, so the expected line must come from the frame
    // that delivers it.
    PinfallTest::LogCapture log;
    m_Rig.World.Frame(1.0f / 60);
    EXPECT_TRUE(rewarded);
    EXPECT_EQ(log.Text(), "info: RewardAdSuccessCallBack:Tip\n");
    EXPECT_THAT(m_Rig.Music.Calls, testing::ElementsAre("Pause", "Resume"));
}

TEST_F(PlatformAndroidTest, ARewardAfterTheBackEndIsGoneIsDropped) {
    AddPlatform(m_Host);
    // Destroys the component and its back-end while the Java host lives on and can still call. The
    // empty log shows that the late reward isn't even reported as a message without a receiver.
    m_Rig.World.Clear();
    PinfallTest::LogCapture log;
    PinfallTest::CallJavaWithText(m_Host, "earnReward", "Tip");
    EXPECT_EQ(log.Text(), "");
}

TEST_F(PlatformAndroidTest, AFailingHostCallIsLoggedAndTheNextOneWorks) {
    PlatformComponent& platform = AddPlatform(m_Host);
    PinfallTest::SetJavaBoolean(m_Host, "bannerThrows", true);
    PinfallTest::SetJavaBoolean(m_Host, "bannerUp", true);
    PinfallTest::LogCapture log;
    // The refresh first asks whether the banner is up and then shows it again, and that second
    // call throws. A pending Java exception would spoil the next JNI call, so the successful query
    // afterwards shows that it was cleared.
    platform.RefreshBannerAd();
    EXPECT_EQ(log.Text(), "error: Call java error : java.lang.IllegalStateException: no banner network\n");
    EXPECT_TRUE(platform.BannerAdIsShow());
    EXPECT_EQ(HostCalls(), "BannerAdIsShow() ShowBannerAd() BannerAdIsShow()");
}

struct UnreachableCase {
    const char* Name;
    const char* Host;  // class of the activity, or none
    bool AnalyticsUnreachable;
    const char* StartLog;  // how the one line logged at start begins
    bool AnalyticsStarted;
};

void PrintTo(const UnreachableCase& c, std::ostream* out) {
    *out << c.Name;
}

class PlatformAndroidStartTest : public PlatformAndroidTest,
                                 public testing::WithParamInterface<UnreachableCase> {};

TEST_P(PlatformAndroidStartTest, WhatCannotBeReachedIsLoggedAndStartUpGoesOn) {
    const UnreachableCase& c = GetParam();
    // Must come before AddPlatform, because analytics is started while the platform is being
    // added.
    PinfallTest::SetStaticJavaBoolean(AnalyticsClass, "unreachable", c.AnalyticsUnreachable);
    jobject activity = c.Host ? PinfallTest::NewJavaObject(c.Host) : nullptr;
    std::string startLog;
    PlatformComponent* platform = nullptr;
    {
        // The capture ends with this block, so messages from the later calls don't count towards
        // the start log.
        PinfallTest::LogCapture log;
        platform = &AddPlatform(activity);
        startLog = log.Text();
    }
    EXPECT_THAT(startLog, testing::StartsWith(c.StartLog));
    EXPECT_EQ(std::count(startLog.begin(), startLog.end(), '\n'), 1) << startLog;
    // This check empties the record, so the one after TrackEvent sees that event alone: it gets
    // through only where analytics had started.
    EXPECT_EQ(!AnalyticsCalls().empty(), c.AnalyticsStarted);
    platform->TrackEvent("zk_level_start", "level_id_new", 1);
    EXPECT_EQ(!AnalyticsCalls().empty(), c.AnalyticsStarted);
    EXPECT_FALSE(platform->BannerAdIsShow());
}

// The three cases fail at different points. Without an activity analytics can't start either; a
// host that lacks the message method costs one error while analytics still starts; in the last
// case the host is fine and analytics itself throws. The second StartLog stops after the
// exception's name, leaving the rest of the text open.
INSTANTIATE_TEST_SUITE_P(
    Hosts, PlatformAndroidStartTest,
    testing::Values(UnreachableCase{"NoActivity", nullptr, false,
                                    "error: Call java error : there is no host activity\n", false},
                    UnreachableCase{"HostWithoutTheMessageMethod", "pinfall/test/BareHost", false,
                                    "error: Call java error : java.lang.NoSuchMethodError: ", true},
                    UnreachableCase{
                        "AnalyticsUnreachable", TestHostClass, true,
                        "error: Call java error : java.lang.IllegalStateException: analytics service "
                        "unreachable\n",
                        false}),
    [](const testing::TestParamInfo<UnreachableCase>& info) { return info.param.Name; });

}  // namespace
