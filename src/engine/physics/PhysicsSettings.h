// The physics settings of a game: gravity, solver iterations, the 32 layer names and which layers ignore
// each other. Read once from "Settings/Physics.json"; a plain value copied into the PhysicsWorld.
#pragma once

#include <array>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/Math.h"

namespace Engine {

using Json = nlohmann::json;

struct PhysicsSettings {
    static constexpr int LayerCount = 32;

    Vec2 Gravity{0, -9.81f};     // world units per second squared
    int VelocityIterations = 8;  // solver passes per sub-step
    int PositionIterations = 3;
    int SubSteps = 1;  // Box2D steps per physics step; more keep long rope chains stiff
    // A kinematic body whose object moved farther than this in one step is placed, not swept there.
    float KinematicTeleportDistance = 5;
    std::array<std::string, LayerCount> LayerNames{"Default"};
    // Bit j of entry i: layer i collides with layer j. Always symmetric.
    std::array<std::uint32_t, LayerCount> CollisionMasks;

    PhysicsSettings() { CollisionMasks.fill(~0u); }

    bool LayersIgnore(int a, int b) const { return (CollisionMasks[Index(a)] & (1u << Index(b))) == 0; }
    void SetLayersIgnore(int a, int b, bool ignore);
    // -1 when no layer has this name.
    int NameToLayer(const std::string& name) const;

    // {"gravity": [x, y], "velocityIterations": n, "positionIterations": n, "subSteps": n,
    //  "kinematicTeleportDistance": d, "layers": [name, ...] (index = layer), "ignore": [[a, b], ...]}.
    // A bad file throws SceneFileError naming the file, the JSON path and what is wrong.
    static PhysicsSettings FromJson(const Json& j, const std::string& file);
    static PhysicsSettings Load(const std::string& path);

private:
    static std::size_t Index(int layer) { return static_cast<std::size_t>(layer) & 31u; }
};

}  // namespace Engine
