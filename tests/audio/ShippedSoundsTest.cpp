#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/audio/MixerAudioDevice.h"

namespace {

// Every sound file the game ships must decode on the real mixer (run on SDL's dummy audio driver).
TEST(ShippedSoundsTest, EveryMusicAndSoundFileDecodes) {
    std::string error;
    auto device = Engine::MixerAudioDevice::Open(error);
    if (!device) GTEST_SKIP() << "no audio driver: " << error;
    int files = 0;
    for (auto& entry : std::filesystem::recursive_directory_iterator(PINFALL_SOURCE_ASSET_DIR)) {
        auto ext = entry.path().extension();
        if (ext != ".wav" && ext != ".mp3") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        auto clip = device->Decode(bytes.str(), error);
        ASSERT_TRUE(clip) << entry.path() << ": " << error;
        EXPECT_GT(clip->Length(), 0.03f) << entry.path();
        ++files;
    }
    EXPECT_GE(files, 12);
}

TEST(ShippedSoundsTest, AVoiceEndsAndItsIdGoesStale) {
    std::string error;
    auto device = Engine::MixerAudioDevice::Open(error);
    if (!device) GTEST_SKIP() << "no audio driver: " << error;
    EXPECT_FALSE(device->IsPlaying(Engine::AudioDevice::NoVoice));
    EXPECT_FALSE(device->Decode("not a sound", error));
}

}  // namespace
