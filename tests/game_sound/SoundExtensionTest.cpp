/*
 * Checks the game's helpers for music, sounds and group settings against the shipped tables. Each
 * test first boots the game to its menu, which gives it the resource and setting services, then
 * plays through a sound manager of its own on a silent device. A sound gets its serial id when
 * requested, and Tick then delivers the load and moves the fades on. The id of the current music
 * is kept outside the manager, so tear-down stops the music before the next test.
 */
#include <gtest/gtest.h>

#include "engine/audio/SilentAudioDevice.h"
#include "game/ui/SoundExtension.h"
#include "shell/ShellRig.h"

using GameMain::GameEntry;
using GameMain::SoundExtension;

namespace {

// The shipped tables loaded by a real boot, and a sound manager on the silent device.
class SoundExtensionTest : public ShellTest::ShellRig {
protected:
    void SetUp() override {
        Boot(std::nullopt);
        ASSERT_TRUE(RunUntilIn("GameMain::ProcedureMenu"));
        // Only possible after the boot, since the manager is built on the resource service that
        // GameEntry then holds.
        manager = std::make_unique<Framework::SoundManager>(*GameEntry::Resource(), device);
        Sounds().AddSoundGroup("Music", 1);
        Sounds().AddSoundGroup("Sound", 4);
        Sounds().AddSoundGroup("UISound", 2);
    }
    void TearDown() override {
        // The check is needed because a failed boot leaves SetUp before the manager is made.
        if (manager) SoundExtension::StopMusic(Sounds());
    }
    void Tick() {
        GameEntry::Resource()->Update();
        Sounds().Update(0.1f);
    }

    // Declared before the manager, so it is destroyed after the manager that uses it.
    Engine::SilentAudioDevice device;
    std::unique_ptr<Framework::SoundManager> manager;  // made once the game has booted
    Framework::SoundManager& Sounds() { return *manager; }
};

TEST_F(SoundExtensionTest, PlayMusicWithTheTrackPlayingRestartsIt) {
    std::optional<int> first = SoundExtension::PlayMusic(Sounds(), 1);
    ASSERT_TRUE(first);
    Tick();
    std::optional<int> second = SoundExtension::PlayMusic(Sounds(), 1);
    ASSERT_TRUE(second);
    EXPECT_NE(*first, *second);
    EXPECT_FALSE(Sounds().HasSound(*first)) << "the old track is fading out";
    EXPECT_EQ(SoundExtension::MusicSerialId(), second);
    // Twenty ticks of 0.1 s make 2 s, in which the old track's fade must not take the new one with
    // it.
    for (int i = 0; i < 20; ++i) Tick();
    EXPECT_TRUE(Sounds().HasSound(*second));
}

TEST_F(SoundExtensionTest, AMusicIdWithNoRowStopsTheOldTrackAndPlaysNothing) {
    std::optional<int> first = SoundExtension::PlayMusic(Sounds(), 2);
    Tick();
    PinfallTest::LogCapture log;
    // The old track is stopped even though the new id turns out to have no row, so the music ends
    // in silence and not with the previous track.
    EXPECT_FALSE(SoundExtension::PlayMusic(Sounds(), 99));
    EXPECT_NE(log.Text().find("Can not load music '99' from data table."), std::string::npos);
    EXPECT_FALSE(Sounds().HasSound(*first));
    EXPECT_FALSE(SoundExtension::MusicSerialId());
    SoundExtension::PauseMusic(Sounds());  // nothing playing: nothing happens
    SoundExtension::ResumeMusic(Sounds());
}

TEST_F(SoundExtensionTest, GroupSwitchesAreStoredInTheSettings) {
    SoundExtension::Mute(Sounds(), "Music", true);
    SoundExtension::SetVolume(Sounds(), "Sound", 0.25f);
    EXPECT_TRUE(SoundExtension::IsMuted(Sounds(), "Music"));
    EXPECT_FLOAT_EQ(SoundExtension::GetVolume(Sounds(), "Sound"), 0.25f);
    // The key is built from the group's name: "Music" gives "Setting.MusicMuted". The fallbacks,
    // false and 1, differ from the stored values, so a missing key would fail the test.
    EXPECT_TRUE(GameEntry::Setting()->Get<bool>("Setting.MusicMuted", false));
    EXPECT_FLOAT_EQ(GameEntry::Setting()->Get<float>("Setting.SoundVolume", 1), 0.25f);

    PinfallTest::LogCapture log;
    SoundExtension::Mute(Sounds(), "", true);
    SoundExtension::SetVolume(Sounds(), "Voices", 1);
    EXPECT_NE(log.Text().find("Sound group is invalid."), std::string::npos);
    EXPECT_NE(log.Text().find("Sound group 'Voices' is invalid."), std::string::npos);
}

TEST_F(SoundExtensionTest, SoundsAndInterfaceSoundsPlayByTableRow) {
    std::optional<int> click = SoundExtension::PlayUISound(Sounds(), 1);
    std::optional<int> coin = SoundExtension::PlaySound(Sounds(), 3);
    ASSERT_TRUE(click && coin);
    Tick();
    EXPECT_TRUE(Sounds().HasSound(*coin));
    // A missing row is noticed in the call itself, so no serial id is given and no tick is needed.
    EXPECT_FALSE(SoundExtension::PlaySound(Sounds(), 999));
}

}  // namespace
