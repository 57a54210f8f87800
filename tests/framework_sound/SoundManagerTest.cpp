/*
 * Drives a sound manager on a silent device, frame by frame, and checks when sounds load, fade,
 * pause, end and give way to others. The fixture writes two generated WAV files and sets up a
 * music group with one place and an effects group with two. Play only requests a file the first
 * time; Frame lets the resource manager deliver it and then advances the sounds by dt. Tests call
 * Frame(0) to finish loading without letting time pass.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/audio/SilentAudioDevice.h"
#include "framework/sound/SoundManager.h"
#include "framework_support/TempDirectory.h"

using namespace Framework;

namespace {

// A silent mono 8-bit WAV file of `seconds` at 1000 Hz.
std::string MakeWav(float seconds) {
    const std::uint32_t rate = 1000, samples = static_cast<std::uint32_t>(seconds * rate);
    std::string wav;
    auto put32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) wav.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    auto put16 = [&](std::uint16_t v) {
        wav.push_back(static_cast<char>(v & 0xFF));
        wav.push_back(static_cast<char>(v >> 8));
    };
    wav += "RIFF";
    // The RIFF size counts everything after its own first 8 bytes: 44 bytes of headers less 8 is
    // 36, plus one byte per sample. Half a second gives 500 samples and a size of 536.
    put32(36 + samples);
    wav += "WAVEfmt ";
    put32(16);
    put16(1), put16(1), put32(rate), put32(rate), put16(1), put16(8);
    wav += "data";
    put32(samples);
    // 8-bit WAV samples are unsigned, so silence is the midpoint 128 and not 0.
    wav.append(samples, static_cast<char>(128));
    return wav;
}

struct SoundManagerTest : testing::Test {
    FrameworkTest::TempDirectory dir;
    ResourceManager resources{AssetRoot(dir.Path())};
    Engine::SilentAudioDevice device;
    SoundManager sounds{resources, device};
    SoundGroup& music = sounds.AddSoundGroup("Music", 1);
    SoundGroup& effects = sounds.AddSoundGroup("Sound", 2);

    SoundManagerTest() {
        // Play asks for these files with a leading Assets/, which the path below the test's folder
        // does not have.
        dir.Write("GameMain/Musics/Menu.wav", MakeWav(10));
        dir.Write("GameMain/Sounds/Click.wav", MakeWav(0.5f));
    }
    // One frame: the resource manager answers, then the sound manager moves on by dt.
    void Frame(float dt = 0.1f) {
        resources.Update();
        sounds.Update(dt);
    }
    int Play(const char* path, const char* group, PlaySoundParams params = {}) {
        return sounds.PlaySound(path, group, 0, params).value_or(-1);
    }
};

TEST_F(SoundManagerTest, PlaysOnceLoadedAndEndsByItself) {
    int id = Play("Assets/GameMain/Sounds/Click.wav", "Sound");
    EXPECT_TRUE(sounds.IsLoadingSound(id)) << "files are read on a later frame";
    Frame(0);
    EXPECT_TRUE(sounds.HasSound(id));
    EXPECT_FALSE(sounds.IsLoadingSound(id));
    // Six frames of 0.1 are 0.6 seconds, just past the 0.5 seconds of the clip.
    for (int i = 0; i < 6; ++i) Frame();
    EXPECT_FALSE(sounds.HasSound(id)) << "half a second later it has ended";
}

TEST_F(SoundManagerTest, MissingFileAndUnknownGroupPlayNothing) {
    int id = Play("Assets/GameMain/Sounds/Nope.wav", "Sound");
    Frame();
    EXPECT_FALSE(sounds.HasSound(id));
    EXPECT_EQ(Play("Assets/GameMain/Sounds/Click.wav", "Voices"), -1);
}

TEST_F(SoundManagerTest, FadesInAndStopsAfterItsFadeOut) {
    int id = Play("Assets/GameMain/Musics/Menu.wav", "Music", {.Loop = true, .FadeInSeconds = 1});
    Frame(0);
    EXPECT_FLOAT_EQ(sounds.CurrentVolume(id), 0);
    Frame(0.5f);
    EXPECT_NEAR(sounds.CurrentVolume(id), 0.5f, 1e-5);
    sounds.StopSound(id, 1);
    EXPECT_FALSE(sounds.HasSound(id)) << "a sound fading out is no longer counted";
    int again = Play("Assets/GameMain/Musics/Menu.wav", "Music", {.Loop = true});
    EXPECT_TRUE(sounds.HasSound(again)) << "decoded once, the file plays at once";
    // Twelve frames are 1.2 seconds, longer than the 1-second fade-out. When the old sound ends it
    // must not take the new one with it, though the group has only one place.
    for (int i = 0; i < 12; ++i) Frame();
    EXPECT_TRUE(sounds.HasSound(again));
}

TEST_F(SoundManagerTest, PauseAndResumeKeepTheSound) {
    int id = Play("Assets/GameMain/Sounds/Click.wav", "Sound");
    Frame(0);
    sounds.PauseSound(id, 0.2f);
    // Two seconds pass here, four times the length of the clip.
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_TRUE(sounds.HasSound(id)) << "a paused sound does not run out";
    sounds.ResumeSound(id, 0);
    for (int i = 0; i < 6; ++i) Frame();
    EXPECT_FALSE(sounds.HasSound(id));
}

TEST_F(SoundManagerTest, AFullGroupGivesWayOnlyToEqualOrHigherPriority) {
    int low = Play("Assets/GameMain/Sounds/Click.wav", "Sound", {.Priority = 10});
    int mid = Play("Assets/GameMain/Sounds/Click.wav", "Sound", {.Priority = 20});
    Frame(0);
    // Priorities 10 and 20 fill the group's two places. 5 is below both and gets none, while 30
    // takes the place of the lowest, 10. No Frame is needed in between, as the file is already
    // loaded.
    int lower = Play("Assets/GameMain/Sounds/Click.wav", "Sound", {.Priority = 5});
    EXPECT_FALSE(sounds.HasSound(lower));
    int high = Play("Assets/GameMain/Sounds/Click.wav", "Sound", {.Priority = 30});
    EXPECT_FALSE(sounds.HasSound(low));
    EXPECT_TRUE(sounds.HasSound(mid));
    EXPECT_TRUE(sounds.HasSound(high));
}

TEST_F(SoundManagerTest, AMutedGroupIsSilentAndComesBackAtItsVolume) {
    int id = Play("Assets/GameMain/Musics/Menu.wav", "Music", {.Loop = true, .VolumeInSoundGroup = 0.5f});
    Frame(0);
    EXPECT_FLOAT_EQ(sounds.CurrentVolume(id), 0.5f);
    music.SetMute(true);
    sounds.RefreshGroup(music);
    EXPECT_FLOAT_EQ(sounds.CurrentVolume(id), 0);
    music.SetMute(false);
    music.SetVolume(0.5f);
    // Called after the group has changed, to bring a sound already playing to the new volume: 0.5
    // of its own times 0.5 of the group is 0.25.
    sounds.RefreshGroup(music);
    EXPECT_FLOAT_EQ(sounds.CurrentVolume(id), 0.25f);
}

TEST_F(SoundManagerTest, AStreamedGroupPlaysItsFilesAsStreams) {
    // The last argument makes the group stream its files. The effect played first shows that the
    // device reports no stream for a group added without it.
    SoundGroup& streamed = sounds.AddSoundGroup("Streamed", 1, true);
    int effect = Play("Assets/GameMain/Sounds/Click.wav", "Sound");
    Frame(0);
    EXPECT_FALSE(device.PlayingStream()) << "an effect is decoded whole";
    int id = Play("Assets/GameMain/Musics/Menu.wav", "Streamed", {.Loop = true, .VolumeInSoundGroup = 0.5f});
    Frame(0);
    EXPECT_TRUE(device.PlayingStream());
    EXPECT_TRUE(sounds.HasSound(effect));
    streamed.SetMute(true);
    sounds.RefreshGroup(streamed);
    EXPECT_FLOAT_EQ(sounds.CurrentVolume(id), 0) << "a stream keeps its group's mute";
    sounds.StopSound(id);
    EXPECT_FALSE(device.PlayingStream());
}

}  // namespace
