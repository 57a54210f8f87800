// A world with animation assets served from memory, a small puppet to animate (a root, a drawn body with
// an arm, a hat) and a receiver that writes down the events it hears. Played in frames of a fixed length.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/World.h"
#include "engine/anim/animator/AnimationAssets.h"
#include "engine/anim/animator/AnimationEventReceiver.h"
#include "engine/render/scene/RendererComponent.h"

namespace EngineTest {

class TestRenderer : public Engine::RendererComponent {
public:
    void Draw(Engine::Painter&, const Engine::Mat4&) override {}
};

// Hears events as "name" or "name:arg"; `React` may act on each one.
class EventLog : public Engine::Component, public Engine::AnimationEventReceiver {
public:
    void OnAnimationEvent(std::string_view name, std::string_view arg) override {
        Heard.push_back(arg.empty() ? std::string(name) : std::string(name) + ":" + std::string(arg));
        if (React) React(name);
    }
    std::vector<std::string> Heard;
    std::function<void(std::string_view)> React;
};

class AnimationFixture : public testing::Test {
protected:
    static constexpr float FrameTime = 0.05f;

    AnimationFixture() {
        Engine::AnimationAssets::SetSource(
            [this](std::string_view path, std::string& error) -> const Engine::Json* {
                auto it = m_Assets.find(path);
                if (it != m_Assets.end()) return &it->second;
                error = std::string(path) + ": no such asset";
                return nullptr;
            });
        body.AddComponent<TestRenderer>();
    }
    ~AnimationFixture() override {
        world.Clear();
        Engine::AnimationAssets::SetSource(nullptr);
    }

    void AddAsset(const std::string& path, std::string_view json) {
        m_Assets[path] = Engine::Json::parse(json, nullptr, true, true);
    }
    void RemoveAsset(const std::string& path) { m_Assets.erase(path); }
    // Whole frames for `seconds` of game time.
    void Play(float seconds, float frame = FrameTime) {
        const int frames = static_cast<int>(std::lround(seconds / frame));
        for (int i = 0; i < frames; ++i) world.Frame(frame);
    }
    TestRenderer& BodyRenderer() { return *body.GetComponent<TestRenderer>(); }
    float BodyX() const { return body.GetTransform().LocalPosition().x; }

    Engine::World world;
    Engine::SceneObject& puppet = world.CreateObject("Puppet");
    Engine::SceneObject& body = world.CreateObject("Body", &puppet.GetTransform());
    Engine::SceneObject& arm = world.CreateObject("Arm", &body.GetTransform());
    Engine::SceneObject& hat = world.CreateObject("Hat", &puppet.GetTransform());
    EventLog& events = puppet.AddComponent<EventLog>();

private:
    std::map<std::string, Engine::Json, std::less<>> m_Assets;
};

}  // namespace EngineTest
