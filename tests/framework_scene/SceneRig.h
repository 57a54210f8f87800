// The services a scene or entity test runs on, wired as the game wires them, with a frame that runs them in
// the game's order; and Marker, a component that counts its creations and destructions.
#pragma once

#include <filesystem>
#include <string_view>

#include "engine/World.h"
#include "framework/event/EventBus.h"
#include "framework/resource/ResourceManager.h"
#include "framework/scene/SceneManager.h"

namespace FrameworkTest {

struct Marker : Engine::Component {
    float m_Speed = 0;
    static inline int Created = 0;
    static inline int Destroyed = 0;

    std::string_view TypeName() const override { return "Marker"; }

protected:
    void OnCreate() override { ++Created; }
    void OnDestroy() override { ++Destroyed; }
};

struct SceneRig {
    explicit SceneRig(const std::filesystem::path& assets) : resource(Framework::AssetRoot(assets)) {
        types.Register<Marker>("Marker").Field("m_Speed", &Marker::m_Speed);
        Marker::Created = Marker::Destroyed = 0;
    }

    // Services first, then the World's own frame (which frees what was destroyed).
    void Frame() {
        events.Update();
        resource.Update();
        scenes.Update();
        world.Frame(1.0f / 60);
    }

    Engine::World world;
    Engine::TypeRegistry types;
    Framework::ResourceManager resource;
    Framework::EventBus events;
    Framework::SceneManager scenes{world, types, resource, events};
};

}  // namespace FrameworkTest
