/*
 * Checks the order in which the procedures open, close and wait for forms around a scene change,
 * and which music they ask for. FakeForms stands in for the form service and for the scene-wait
 * form at once: it journals the requests, and its flags let a test hold back or finish the
 * covering and uncovering effects. The fakes are passed to Boot, and the tests then run frames and
 * compare the journal with the current procedure.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "framework/scene/SceneManager.h"
#include "game/shell/GameStageEventArgs.h"
#include "game/shell/IFormService.h"
#include "game/shell/ISoundService.h"
#include "shell/ShellRig.h"

namespace {

using GameMain::GameEntry;
using GameMain::ISceneWaitForm;
using GameMain::UIFormId;
using testing::ElementsAre;

// Forms that open at once and journal what the procedures ask; the scene-wait form's effect is steered by
// the test.
class FakeForms final : public GameMain::IFormService, public ISceneWaitForm {
public:
    std::vector<std::string> Journal;
    // Mutable because the const query counts it down. With 3 it answers true three times, then
    // false from 0 downwards.
    mutable int WaitFormLoadingFrames = 0;  // IsLoadingUIForm answers true this many times
    bool WaitFormHasRow = true;             // else opening it opens nothing
    bool FadeOver = false;
    bool RevealTakesUntilReleased = true;  // EffectClose starts an effect the test must end

    std::optional<int> OpenUIForm(UIFormId id) override {
        Journal.push_back("open " + std::to_string(static_cast<int>(id)));
        // The request is journaled before it is refused, so "open 8" appears even when no form
        // opens; no serial number is used up.
        if (id == UIFormId::SceneWait && !WaitFormHasRow) return std::nullopt;
        m_Open.insert(id);
        // Taken before the return statement raises the counter, so it equals the serial the caller
        // receives.
        if (id == UIFormId::SceneWait) m_WaitSerial = m_NextSerial;
        return m_NextSerial++;
    }
    bool HasUIForm(UIFormId id) const override { return m_Open.contains(id); }
    void CloseUIForm(UIFormId id) override {
        Journal.push_back("close " + std::to_string(static_cast<int>(id)));
        m_Open.erase(id);
    }
    bool IsLoadingUIForm(int) const override { return WaitFormLoadingFrames-- > 0; }
    ISceneWaitForm* GetSceneWaitForm(int serialId) override {
        return serialId == m_WaitSerial && m_Open.contains(UIFormId::SceneWait) ? this : nullptr;
    }
    void CloseAllLoadedUIForms(std::optional<int> except) override {
        Journal.push_back("close all but " + (except ? std::to_string(*except) : std::string("none")));
        // Only the wait form can be spared; an exception naming another serial closes everything.
        const bool keepWaitForm = except && *except == m_WaitSerial;
        std::erase_if(m_Open, [&](UIFormId id) { return !(keepWaitForm && id == UIFormId::SceneWait); });
    }
    void CloseAllLoadingUIForms() override { Journal.push_back("close loading"); }

    bool EffectFadeIsOver() const override { return FadeOver; }
    void EffectClose() override {
        Journal.push_back("reveal");
        // One flag serves both effects: it is set for the finished cover, and drops back to false
        // here until the test ends the reveal.
        FadeOver = !RevealTakesUntilReleased;
    }

    bool Has(const std::string& entry) const { return std::ranges::find(Journal, entry) != Journal.end(); }
    std::optional<int> WaitSerial() const { return m_WaitSerial; }

private:
    std::set<UIFormId> m_Open;
    std::optional<int> m_WaitSerial;
    int m_NextSerial = 1;
};

class FakeSound final : public GameMain::ISoundService {
public:
    std::vector<int> Played;
    std::optional<int> PlayMusic(int musicId) override {
        Played.push_back(musicId);
        return musicId;
    }
    void StopMusic() override {}
    void PauseMusic() override {}
    void ResumeMusic() override {}
};

// Members of this class are destroyed before the base destructor runs, so the EndGame in ShellRig
// would come too late for the fakes; its second call finds no game and does nothing.
class SceneChangeFormsTest : public ShellTest::ShellRig {
protected:
    // The game leaves its procedures, closing forms, before the fakes go.
    ~SceneChangeFormsTest() override { EndGame(); }

    // Loading counts as well as loaded, so a request is noticed from its start.
    bool LevelSceneAsked() const {
        return GameEntry::Scene()->SceneIsLoading(ShellTest::Level1Scene) || LevelSceneIsLoaded();
    }

    FakeForms m_Forms;
    FakeSound m_Sound;
};

TEST_F(SceneChangeFormsTest, TheLevelSceneChangesBehindTheWaitForm) {
    m_Forms.WaitFormLoadingFrames = 3;
    Boot(1, &m_Forms, &m_Sound);
    ASSERT_TRUE(RunUntilIn("GameMain::ProcedureChangeScene"));
    EXPECT_TRUE(m_Forms.Has("open 6"));  // the main form, from the menu
    EXPECT_THAT(m_Sound.Played, ElementsAre(1));

    // The wait form still closes in over the menu: the old scene stays and the new one is not asked for.
    RunFrames(30);
    EXPECT_FALSE(LevelSceneAsked());
    m_Forms.FadeOver = true;
    ASSERT_TRUE(RunUntil([&] { return m_Forms.Has("reveal"); }));
    EXPECT_TRUE(LevelSceneIsLoaded());
    EXPECT_THAT(m_Sound.Played, ElementsAre(1, 2));
    // The main form took serial 1 and the wait form serial 2, so the entry reads "close all but
    // 2".
    const std::string spare = "close all but " + std::to_string(*m_Forms.WaitSerial());
    EXPECT_THAT(m_Forms.Journal, ElementsAre("open 6", "open 8", spare, "close loading", "reveal"));

    // Uncovering the level is still under way: the level does not start yet.
    RunFrames(60);
    EXPECT_EQ(Current(), "GameMain::ProcedureChangeScene");
    m_Forms.FadeOver = true;
    // Two frames at most, so the level must start right after the reveal ends and not after a
    // further wait.
    ASSERT_TRUE(RunUntilIn("GameMain::ProcedureGame", 2));
    EXPECT_EQ(m_Forms.Journal.back(), "open 4");  // the in-game form
}

TEST_F(SceneChangeFormsTest, TheLevelStartsThreeTenthsOfASecondAfterTheReveal) {
    m_Forms.FadeOver = true;
    m_Forms.RevealTakesUntilReleased = false;
    Boot(1, &m_Forms, &m_Sound);
    ASSERT_TRUE(RunUntil([&] { return m_Forms.Has("reveal"); }));
    int frames = 0;
    // The comma expression counts a frame for each check that still finds another procedure and
    // then yields false. The last check short-circuits, so the frame of arrival adds nothing.
    ASSERT_TRUE(RunUntil([&] { return Current() == "GameMain::ProcedureGame" || (++frames, false); }));
    // At 60 frames a second, 0.3 seconds are 18 frames; one frame either way is allowed for
    // rounding.
    EXPECT_GE(frames, 17);
    EXPECT_LE(frames, 19);
}

TEST_F(SceneChangeFormsTest, WithoutAWaitFormTheSceneStillChangesAndNoFormIsSpared) {
    // Without a wait form there is nothing to uncover, so the expected journal has no "reveal" and
    // the test never sets FadeOver.
    m_Forms.WaitFormHasRow = false;
    Boot(1, &m_Forms, &m_Sound);
    ASSERT_TRUE(RunUntilIn("GameMain::ProcedureGame"));
    EXPECT_THAT(m_Forms.Journal,
                ElementsAre("open 6", "open 8", "close all but none", "close loading", "open 4"));
    EXPECT_THAT(m_Sound.Played, ElementsAre(1, 2));
}

TEST_F(SceneChangeFormsTest, LeavingTheLevelClosesItsForms) {
    m_Forms.FadeOver = true;
    m_Forms.RevealTakesUntilReleased = false;
    Boot(1, &m_Forms, &m_Sound);
    ASSERT_TRUE(RunUntilIn("GameMain::ProcedureGame"));
    // Opened by the test itself, so its closing shows that leaving the level also clears forms the
    // procedure did not open.
    m_Forms.OpenUIForm(UIFormId::Success);
    Publish(GameMain::GameStageEventArgs::Create(GameMain::GameStage::Menu));
    ASSERT_TRUE(RunUntilIn("GameMain::ProcedureMenu"));
    EXPECT_FALSE(m_Forms.HasUIForm(UIFormId::Success));
    EXPECT_FALSE(m_Forms.HasUIForm(UIFormId::Game));
    EXPECT_TRUE(m_Forms.HasUIForm(UIFormId::Main));
}

}  // namespace
