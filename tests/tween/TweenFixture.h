// A world with a tween manager and one object to animate, played in frames of a fixed length.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/World.h"
#include "engine/anim/tween/TweenManager.h"

namespace Engine::Testing {

class TweenFixture : public ::testing::Test {
protected:
    static constexpr float FrameTime = 0.05f;

    // Plays whole frames for `seconds` of real time.
    void Play(float seconds) {
        const int frames = static_cast<int>(std::lround(seconds / FrameTime));
        for (int i = 0; i < frames; ++i) world.Frame(FrameTime);
    }
    float X() const { return transform.Position().x; }

    World world;
    TweenManager tweens{world};
    SceneObject& object = world.CreateObject("Mover");
    Transform& transform = object.GetTransform();
    std::vector<std::string> calls;  // callbacks in the order they ran
};

}  // namespace Engine::Testing
