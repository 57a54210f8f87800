/*
 * Plays small timelines, written here as JSON text, and checks what their tracks do to other
 * objects in the world. The fixture adds the assets and gives the puppet its Animator, AddPlayer
 * then creates a player with its bindings, and the tests look at the objects, the cues heard or
 * the journal. Two calls look alike: player.Play() starts or resumes the timeline, while the
 * fixture's own Play(seconds) lets time pass.
 */
#include <gtest/gtest.h>

#include <memory>

#include "animator/AnimationFixture.h"
#include "engine/anim/animator/Animator.h"
#include "engine/anim/timeline/TimelinePlayer.h"
#include "framework_scene/LogCapture.h"

using namespace Engine;
using EngineTest::AnimationFixture;

namespace {

constexpr const char* IntroPath = "Assets/Test/Intro.timeline.json";

class TimelinePlayerTest : public AnimationFixture {
protected:
    TimelinePlayerTest() {
        // Over the clip's two seconds Body's x goes from 0 to 4, so x is twice the clip time; the
        // puppet positions expected below rest on this.
        AddAsset("Assets/Test/Slide.clip.json", R"({
            "Duration": 2, "Curves": [{"Path": "Body", "Property": "LocalPosition.x", "Keys": [[0, 0], [2, 4]]}]})");
        // Two seconds: the puppet slides through the second half of its clip at double speed from 0.5 s,
        // the hat shows from 1 to 1.5 s, the mover rises all along, and two cues sound.
        AddAsset(IntroPath, R"({"Tracks": [
            {"Name": "Puppet", "Type": "Animation",
             "Clips": [{"Clip": "Assets/Test/Slide.clip.json", "Start": 0.5, "ClipIn": 1, "Speed": 2}]},
            {"Name": "Hat", "Type": "Activation", "Intervals": [{"Start": 1, "Duration": 0.5}]},
            {"Name": "Mover", "Type": "Transform",
             "Curves": [{"Property": "LocalPosition.y", "Keys": [[0, 0], [2, 4]]}]},
            {"Name": "Late", "Type": "Signal", "Signals": [{"Time": 1.75, "Name": "Cue", "Arg": "b"}]},
            {"Name": "Early", "Type": "Signal", "Signals": [{"Time": 0.25, "Name": "Cue", "Arg": "a"}]}
        ]})");
        // An Animation track binds to an Animator, so the puppet needs one before a player is
        // bound to it; without one the binding reads as null and a warning is logged.
        puppet.AddComponent<Animator>();
    }

    // A player on the director, its tracks bound as the intro's are unless `bindings` are given.
    TimelinePlayer& AddPlayer(const char* asset = IntroPath, bool playOnCreate = false,
                              std::vector<TimelineBinding> bindings = {}) {
        // The fields are filled before AddComponent, because a player with m_PlayOnCreate set is
        // already playing when AddComponent returns. An empty `bindings` means the five default
        // ones, so this helper can't make a player without bindings.
        auto player = std::make_unique<TimelinePlayer>();
        player->m_Asset = asset;
        player->m_PlayOnCreate = playOnCreate;
        player->m_Bindings = bindings.empty() ? std::vector<TimelineBinding>{{"Puppet", &puppet},
                                                                             {"Hat", &hat},
                                                                             {"Mover", &mover},
                                                                             {"Late", &puppet},
                                                                             {"Early", &puppet}}
                                              : std::move(bindings);
        return static_cast<TimelinePlayer&>(director.AddComponent(std::move(player)));
    }
    // Writes "started" and "stopped" into `journal`.
    void Listen(TimelinePlayer& player) {
        player.Started().Add([this](TimelinePlayer&) { journal.push_back("started"); });
        player.Stopped().Add([this](TimelinePlayer&) { journal.push_back("stopped"); });
    }
    float MoverY() const { return mover.GetTransform().LocalPosition().y; }

    SceneObject& director = world.CreateObject("Director");
    SceneObject& mover = world.CreateObject("Mover");
    std::vector<std::string> journal;
};

TEST_F(TimelinePlayerTest, TracksDriveTheirBoundObjectsAtTheirTimes) {
    struct Row {
        float Time;
        float PuppetX;
        bool HatActive;
        float MoverY;
    };
    // The puppet's clip time is 1 + (t - 0.5) * 2. At 0.75 s that is 1.5, so x is 3; at 1.25 s it
    // would be 2.5, past the clip's end at 2, so x stays 4. The mover's y is twice the time, and
    // of these times only 1.25 s lies in the hat's interval.
    const Row rows[] = {
        {0.25f, 0.0f, false, 0.5f},  // before its clip the puppet is left alone
        {0.75f, 3.0f, false, 1.5f},
        {1.25f, 4.0f, true, 2.5f},
        {1.75f, 4.0f, false, 3.5f},  // the clip holds its end
    };
    TimelinePlayer& player = AddPlayer();
    // The asset gives no duration, so it follows from the content: the mover's last key at 2 s
    // lies beyond the clip, the hat's interval and both cues.
    EXPECT_DOUBLE_EQ(player.Duration(), 2);
    player.Play();
    EXPECT_FALSE(hat.ActiveSelf());  // time 0 is shown at once
    float played = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Time);
        Play(row.Time - played);
        played = row.Time;
        EXPECT_NEAR(player.Time(), row.Time, 1e-4);
        EXPECT_NEAR(BodyX(), row.PuppetX, 1e-4f);
        EXPECT_EQ(hat.ActiveSelf(), row.HatActive);
        EXPECT_NEAR(MoverY(), row.MoverY, 1e-4f);
    }
    // Takes the time from 1.75 to 2 s, the end, where the player stops. The hat gets its old state
    // back, but the mover keeps the last value written.
    Play(0.25f);
    EXPECT_EQ(player.State(), TimelineState::Stopped);
    EXPECT_TRUE(hat.ActiveSelf());  // put back as it was before playing
    EXPECT_NEAR(MoverY(), 4, 1e-4f);
}

TEST_F(TimelinePlayerTest, TellsListenersWhenItStartsAndStops) {
    TimelinePlayer& player = AddPlayer();
    Listen(player);
    player.Play();
    player.Play();  // already playing
    EXPECT_EQ(journal, (std::vector<std::string>{"started"}));

    player.Pause();
    Play(1);
    EXPECT_EQ(player.State(), TimelineState::Paused);
    EXPECT_DOUBLE_EQ(player.Time(), 0);
    player.Play();  // resumes, no second start
    Play(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"started"}));
    // One second is already played, so 1.5 more passes the end at 2 s; the stop is told once and
    // the time goes back to 0.
    Play(1.5f);
    EXPECT_EQ(journal, (std::vector<std::string>{"started", "stopped"}));  // at the end, once
    EXPECT_DOUBLE_EQ(player.Time(), 0);

    player.Play();
    Play(0.5f);
    player.Stop();
    player.Stop();  // already stopped
    EXPECT_EQ(journal, (std::vector<std::string>{"started", "stopped", "started", "stopped"}));
}

TEST_F(TimelinePlayerTest, SignalsSoundOncePerPassInTimeOrder) {
    struct Case {
        TimelineWrapMode Wrap;
        float Frame;
        float Seconds;
        std::vector<std::string> Heard;
        TimelineState After;
    };
    const std::vector<std::string> once = {"Cue:a", "Cue:b"};
    // Over 4.5 s of looping, the cues fall at 0.25, 1.75, 2.25, 3.75 and 4.25 s. The single frame
    // of 5 s covers two and a half passes and must give the same five, as the next is due at 5.75
    // s. Late stands before Early in the asset, so the order heard comes from the times, not from
    // the tracks.
    const Case cases[] = {
        {TimelineWrapMode::None, 0.05f, 3.0f, once, TimelineState::Stopped},
        {TimelineWrapMode::None, 1.5f, 3.0f, once, TimelineState::Stopped},  // a frame jumps over the end
        {TimelineWrapMode::Hold, 0.05f, 3.0f, once, TimelineState::Playing},
        {TimelineWrapMode::Loop,
         0.05f,
         4.5f,
         {"Cue:a", "Cue:b", "Cue:a", "Cue:b", "Cue:a"},
         TimelineState::Playing},
        {TimelineWrapMode::Loop,
         5.0f,
         5.0f,
         {"Cue:a", "Cue:b", "Cue:a", "Cue:b", "Cue:a"},
         TimelineState::Playing},
    };
    TimelinePlayer& player = AddPlayer();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "wrap " << static_cast<int>(c.Wrap) << ", frames of " << c.Frame);
        // The row before may have left the player playing, as Hold and Loop do, and Play() on a
        // playing player doesn't start it again; the stop makes each row begin at time 0.
        player.Stop();
        events.Heard.clear();
        player.m_WrapMode = c.Wrap;
        player.Play();
        Play(c.Seconds, c.Frame);
        EXPECT_EQ(events.Heard, c.Heard);
        EXPECT_EQ(player.State(), c.After);
    }
}

TEST_F(TimelinePlayerTest, ASignalThatStopsThePlayerEndsItsPass) {
    TimelinePlayer& player = AddPlayer();
    Listen(player);
    // The single 2 s frame spans both cues and the end. Stopping at the first cue must drop the
    // second, and must not lead to another "stopped" for reaching the end.
    events.React = [&](std::string_view) { player.Stop(); };
    player.Play();
    Play(2, 2);
    EXPECT_EQ(events.Heard, std::vector<std::string>{"Cue:a"});
    EXPECT_EQ(journal, (std::vector<std::string>{"started", "stopped"}));
}

TEST_F(TimelinePlayerTest, BindingsNameTheAnimatorOfAnAnimationTrackAndTheObjectOfOthers) {
    TimelinePlayer& player = AddPlayer();
    // AddPlayer bound the track to the puppet object, yet the binding reads back as its Animator;
    // the hat's track gives back the object itself. A name without a track reads as null, and
    // binding it returns false.
    EXPECT_EQ(player.GetBinding("Puppet"), puppet.GetComponent<Animator>());
    EXPECT_EQ(player.GetBinding("Hat"), &hat);
    EXPECT_EQ(player.GetBinding("Nothing"), nullptr);
    EXPECT_FALSE(player.SetBinding("Nothing", &hat));

    SceneObject& twin = world.CreateObject("Twin");
    world.CreateObject("Body", &twin.GetTransform());
    Animator& twinAnimator = twin.AddComponent<Animator>();
    EXPECT_TRUE(player.SetBinding("Puppet", &twin));  // the object's animator
    EXPECT_EQ(player.GetBinding("Puppet"), &twinAnimator);

    // Captured only from here, so the one line expected belongs to the hat. The track exists, so
    // SetBinding returns true, but the hat has no Animator and the binding becomes null.
    FrameworkTest::LogCapture log;
    EXPECT_TRUE(player.SetBinding("Puppet", &hat));
    EXPECT_EQ(player.GetBinding("Puppet"), nullptr);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("no Animator"), std::string::npos);
}

TEST_F(TimelinePlayerTest, RebindingATrackMovesItsEffectToTheNewObject) {
    SceneObject& twin = world.CreateObject("Twin");
    SceneObject& twinBody = world.CreateObject("Body", &twin.GetTransform());
    Animator& twinAnimator = twin.AddComponent<Animator>();
    SceneObject& lift = world.CreateObject("Lift");

    TimelinePlayer& player = AddPlayer();
    player.Play();
    Play(0.75f);
    ASSERT_NEAR(MoverY(), 1.5f, 1e-4f);
    ASSERT_NEAR(BodyX(), 3, 1e-4f);

    // At 0.75 s the tracks change hands in mid-play. Half a second later, at 1.25 s, the new
    // objects show the values of that time, 2.5 and 4, while the old ones keep 1.5 and 3.
    player.SetBinding("Mover", &lift);
    player.SetBinding("Puppet", &twinAnimator);
    player.SetBinding("Early", &twin);
    Play(0.5f);
    EXPECT_NEAR(MoverY(), 1.5f, 1e-4f);  // left where it was
    EXPECT_NEAR(lift.GetTransform().LocalPosition().y, 2.5f, 1e-4f);
    EXPECT_NEAR(BodyX(), 3, 1e-4f);
    EXPECT_NEAR(twinBody.GetTransform().LocalPosition().x, 4, 1e-4f);
}

TEST_F(TimelinePlayerTest, ActivationTracksLeaveTheirObjectsAsTheyAskWhenStopped) {
    struct Case {
        const char* PostPlayback;
        bool After;
    };
    // The interval outlasts the timeline, so the hat is on when it ends; it was off before.
    const Case cases[] = {{"Revert", false}, {"Active", true}, {"Inactive", false}, {"LeaveAsIs", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.PostPlayback);
        const std::string path = std::string("Assets/Test/") + c.PostPlayback + ".timeline.json";
        AddAsset(path, std::string(R"({"Duration": 1, "Tracks": [{"Name": "Hat", "Type": "Activation",
            "Intervals": [{"Start": 0, "Duration": 5}], "PostPlayback": ")") +
                           c.PostPlayback + "\"}]}");
        // Each row must begin with the hat off: Active and LeaveAsIs leave it on, and Revert is
        // expected to return to this state.
        hat.SetActive(false);
        TimelinePlayer& player = AddPlayer(path.c_str(), false, {{"Hat", &hat}});
        player.Play();
        EXPECT_TRUE(hat.ActiveSelf());
        Play(1.5f);
        EXPECT_EQ(player.State(), TimelineState::Stopped);
        EXPECT_EQ(hat.ActiveSelf(), c.After);
        world.Destroy(player);
    }
}

TEST_F(TimelinePlayerTest, PlaysOnCreateUnlessSwitchedOff) {
    TimelinePlayer& automatic = AddPlayer(IntroPath, true);
    EXPECT_EQ(automatic.State(), TimelineState::Playing);
    // No frame has been played: the player starts and applies time 0 while it is being added,
    // which hides the hat because its interval begins at 1 s.
    EXPECT_FALSE(hat.ActiveSelf());

    TimelinePlayer& manual = AddPlayer(IntroPath, false);
    EXPECT_EQ(manual.State(), TimelineState::Stopped);
}

TEST_F(TimelinePlayerTest, AnAssetThatCannotBeLoadedLeavesThePlayerIdleWithAWarning) {
    struct Case {
        const char* Timeline;  // none leaves it missing
        std::vector<std::string> Warned;
    };
    const Case cases[] = {
        {nullptr, {"no such asset"}},
        {R"({"Tracks": [{"Name": "A", "Type": "Signal"}, {"Name": "A", "Type": "Signal"}]})",
         {"/Tracks/1/Name", "second track named 'A'"}},
        {R"({"Tracks": [{"Name": "A", "Type": "Dance"}]})", {"/Tracks/0/Type", "Dance"}},
        {R"({"Tracks": [{"Name": "A", "Type": "Animation", "Clips": [{"Clip": "Assets/Test/None.clip.json"}]}]})",
         {"/Tracks/0/Clips/0/Clip", "Assets/Test/None.clip.json: no such asset"}},
        {R"({"Tracks": [{"Name": "A", "Type": "Activation", "Intervals": [{"Start": 1}]}]})",
         {"/Tracks/0/Intervals/0", "\"Duration\""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Timeline ? c.Timeline : "missing");
        c.Timeline ? AddAsset("Assets/Test/Case.timeline.json", c.Timeline)
                   : RemoveAsset("Assets/Test/Case.timeline.json");
        // Set up before the player is added, since with play on create the load can be tried
        // inside AddPlayer already. Listen comes later, so the journal covers the explicit Play()
        // alone.
        FrameworkTest::LogCapture log;
        TimelinePlayer& player = AddPlayer("Assets/Test/Case.timeline.json", true, {{"A", &hat}});
        Listen(player);
        player.Play();
        EXPECT_EQ(player.State(), TimelineState::Stopped);
        EXPECT_TRUE(journal.empty());
        const auto lines = log.Lines();
        ASSERT_GE(lines.size(), 1u);
        EXPECT_NE(lines[0].find("warning: Animation asset 'Assets/Test/Case.timeline.json'"),
                  std::string::npos)
            << lines[0];
        for (const std::string& part : c.Warned)
            EXPECT_NE(lines[0].find(part), std::string::npos) << lines[0];
        world.Destroy(player);
    }
}

}  // namespace
