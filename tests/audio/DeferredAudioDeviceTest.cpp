/*
 * Proves that the deferred device runs its factory on the first request for a sound, and that
 * later calls reach the device the factory made. The factory counts its runs and hands out a raw
 * pointer to the silent device, so the test can compare what went into the wrapper with what
 * arrived behind it.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/DeferredAudioDevice.h"
#include "engine/audio/SilentAudioDevice.h"

namespace {

TEST(DeferredAudioDeviceTest, OpensOnceOnTheFirstSoundAndNotBefore) {
    int opened = 0;
    Engine::SilentAudioDevice* real = nullptr;
    Engine::DeferredAudioDevice device([&]() -> std::unique_ptr<Engine::AudioDevice> {
        ++opened;
        auto silent = std::make_unique<Engine::SilentAudioDevice>();
        // Taken before the return gives ownership away; the pointer is good only while the wrapper
        // keeps that device.
        real = silent.get();
        return silent;
    });
    // What the sound manager does every frame, and calls on a voice that cannot exist yet.
    device.Update(0.1f);
    device.SetVolume(7, 1);
    device.Pause(7);
    device.Stop(7);
    EXPECT_FALSE(device.IsPlaying(7));
    EXPECT_EQ(opened, 0);
    EXPECT_FALSE(device.IsOpen());

    std::string error;
    auto clip = device.OpenStream("music", error);
    ASSERT_TRUE(clip);
    auto voice = device.Play(clip, true, 0.5f);
    device.SetVolume(voice, 0.25f);
    EXPECT_EQ(opened, 1);
    ASSERT_TRUE(device.IsPlaying(voice));
    EXPECT_FLOAT_EQ(real->VolumeOf(voice), 0.25f) << "calls reach the opened device";
    EXPECT_TRUE(real->PlayingStream());
    device.Stop(voice);
    EXPECT_FALSE(device.IsPlaying(voice));
    EXPECT_TRUE(device.IsSilent());
    EXPECT_EQ(opened, 1);
}

}  // namespace
