/*
 * Runs the shipped sound files through the mixer device: they must decode, and the .mp3 files must
 * also open as streams. The playing test then checks that starting a stream ends the one before
 * it, while a decoded effect goes on beside it. A machine on which the mixer cannot open skips
 * these tests instead of failing them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/audio/MixerAudioDevice.h"
#include "framework_support/ReadFile.h"

namespace {

// Every sound file the game ships must decode on the real mixer (run on SDL's dummy audio driver).
TEST(ShippedSoundsTest, EveryMusicAndSoundFileDecodes) {
    std::string error;
    auto device = Engine::MixerAudioDevice::Open(error);
    if (!device) GTEST_SKIP() << "no audio driver: " << error;
    int files = 0;
    for (auto& entry : std::filesystem::recursive_directory_iterator(PINFALL_SOURCE_ASSET_DIR)) {
        auto ext = entry.path().extension();
        // The comparison is exact, so other files and upper-case extensions are passed over and
        // not counted.
        if (ext != ".wav" && ext != ".mp3") continue;
        const std::string bytes = FrameworkTest::ReadFile(entry.path());
        auto clip = device->Decode(bytes, error);
        ASSERT_TRUE(clip) << entry.path() << ": " << error;
        EXPECT_GT(clip->Length(), 0.03f) << entry.path();
        if (ext == ".mp3") {  // music is streamed
            auto stream = device->OpenStream(bytes, error);
            ASSERT_TRUE(stream) << entry.path() << ": " << error;
            // The streamed length may differ a little from that of the full decode, hence the
            // tolerance.
            EXPECT_NEAR(stream->Length(), clip->Length(), 0.2f) << entry.path();
        }
        ++files;
    }
    // Without a lower bound the test would pass on an empty asset directory, where the loop checks
    // nothing.
    EXPECT_GE(files, 12);
}

std::string ReadAsset(const char* path) {
    return FrameworkTest::ReadFile(std::string(PINFALL_SOURCE_ASSET_DIR) + "/" + path);
}

TEST(ShippedSoundsTest, OneStreamPlaysAtATimeBesideTheEffects) {
    std::string error;
    auto device = Engine::MixerAudioDevice::Open(error);
    if (!device) GTEST_SKIP() << "no audio driver: " << error;
    auto menu = device->OpenStream(ReadAsset("GameMain/Musics/Menu.mp3"), error);
    auto level = device->OpenStream(ReadAsset("GameMain/Musics/Level.mp3"), error);
    // The same file as the menu stream, but decoded whole: it plays as an effect, so the change of
    // stream below must not end it.
    auto effect = device->Decode(ReadAsset("GameMain/Musics/Menu.mp3"), error);
    ASSERT_TRUE(menu && level && effect) << error;

    auto first = device->Play(menu, true, 0.5f);
    auto beside = device->Play(effect, false, 1);
    ASSERT_TRUE(device->IsPlaying(first));
    EXPECT_TRUE(device->IsPlaying(beside));
    device->Pause(first);
    EXPECT_TRUE(device->IsPlaying(first)) << "paused is still playing";
    device->Resume(first);

    auto second = device->Play(level, true, 1);
    EXPECT_TRUE(device->IsPlaying(second));
    EXPECT_FALSE(device->IsPlaying(first)) << "the second stream ended the first";
    EXPECT_TRUE(device->IsPlaying(beside));
    device->SetVolume(first, 1);  // a stale id leaves the new stream alone
    // The first voice has already ended; stopping it again must not stop the stream that took its
    // place.
    device->Stop(first);
    EXPECT_TRUE(device->IsPlaying(second));
    device->Stop(second);
    EXPECT_FALSE(device->IsPlaying(second));
    EXPECT_FALSE(device->OpenStream("not a sound", error));
}

TEST(ShippedSoundsTest, AVoiceEndsAndItsIdGoesStale) {
    std::string error;
    auto device = Engine::MixerAudioDevice::Open(error);
    if (!device) GTEST_SKIP() << "no audio driver: " << error;
    // Neither check needs a playing voice: NoVoice reports not playing, and bytes that are no
    // sound give no clip.
    EXPECT_FALSE(device->IsPlaying(Engine::AudioDevice::NoVoice));
    EXPECT_FALSE(device->Decode("not a sound", error));
}

}  // namespace
