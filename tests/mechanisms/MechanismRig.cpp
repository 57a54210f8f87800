/*
 * Builds the world the mechanism tests play in and drives it by frames and pointer gestures. The
 * constructor ties physics, templates, camera and game services together; tests then fill the
 * world with Spawn and Wall, and advance it with Frames. Gestures are given in world units, turned
 * into screen points and stamped with game time, so time passes in a gesture only where frames are
 * played between its moves. Some of the wiring is global, namely GameEntry and the animation
 * source, and the destructor takes it down again.
 */
#include "mechanisms/MechanismRig.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/anim/animator/AnimationAssets.h"
#include "engine/anim/animator/AnimatorComponents.h"
#include "engine/anim/particles/ParticleComponents.h"
#include "engine/behaviour/BehaviourTree.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/RenderComponents.h"
#include "framework/scene/SceneManager.h"
#include "game/characters/CharacterComponents.h"
#include "game/datatables/DRConstant.h"
#include "game/mechanisms/MechanismComponents.h"
#include "game/play/CameraController.h"
#include "game/play/PlayComponents.h"
#include "game/shell/Constant.h"
#include "game/shell/GameEntry.h"

namespace MechanismTest {

namespace {

const std::string AssetDir = PINFALL_SOURCE_ASSET_DIR;

// Keeps the game's own settings except gravity, so that objects stay where a test puts them; a
// test that needs falling sets gravity itself.
PhysicsSettings LevelPhysics() {
    PhysicsSettings settings = PhysicsSettings::Load(AssetDir + "/GameMain/Settings/Physics.json");
    settings.Gravity = {0, 0};
    return settings;
}

}  // namespace

// Delivers the queued element events once per frame, as the game's frame does before the components.
class MechanismRig::BusPump final : public Subsystem {
public:
    explicit BusPump(Framework::EventBus& bus) : m_Bus(bus) {}
    void OnUpdate(float, float) override { m_Bus.Update(); }

private:
    // Only borrowed: the rig declares its pump after the bus, so the pump is destroyed first.
    Framework::EventBus& m_Bus;
};

// Members are initialised in the order the header declares them, so the resources exist before the
// loader that reads through them. The pointer's callback looks up caster when it is called, not
// here, where caster is still null.
MechanismRig::MechanismRig()
    : physics(world, LevelPhysics()),
      resources(Framework::AssetRoot(AssetDir)),
      loader(world, types,
             [this](std::string_view name) -> const Json& {
                 // The callback returns a reference and so cannot report a missing template with
                 // null; it throws the loading error instead, which fails the test with a readable
                 // reason.
                 std::string error;
                 const Json* json =
                     resources.LoadJsonNow(Framework::SceneManager::TemplateAssetPath(name), error);
                 if (!json) throw std::runtime_error(error);
                 return *json;
             }),
      pointer([this](Vec2 p) { return caster->HitTest(p); }),
      m_Pump(std::make_unique<BusPump>(bus)) {
    world.AddSubsystem(*m_Pump);
    // This source is global and captures the rig, so it must be reset before the rig is gone.
    AnimationAssets::SetSource(
        [this](std::string_view path, std::string& error) { return resources.LoadJsonNow(path, error); });
    // Component types have to be registered before the first template or scene is loaded, since
    // both the loader and the scene manager build objects from this registry.
    RegisterPhysicsComponents(types);
    RegisterRenderComponents(types);
    RegisterParticleComponents(types);
    RegisterAnimatorComponents(types);
    RegisterBehaviourComponents(types, tasks);
    GameMain::RegisterPlayComponents(types);
    GameMain::RegisterCharacterComponents(types);
    GameMain::RegisterMechanismComponents(types, tasks);
    GameMain::Constant::Game::BuildLayerMasks(world.Layers());

    SceneObject& camera = world.CreateObject("Camera");
    // The authored 16-unit-high view over the default 960-pixel screen maps as ToScreen does.
    camera.GetTransform().SetPosition({0, 0, -10});
    camera.AddComponent<Camera>().SetOrthographicSize(8);
    camera.AddComponent<GameMain::CameraController>();
    caster = &camera.AddComponent<PhysicsPointerRaycaster>();
    // ToWorld is the exact inverse of ToScreen, so a tap given in world units is hit-tested at
    // that same point.
    caster->SetScreenToWorld(&ToWorld);
    pointer.SetListener(caster);
    constants = &world.CreateObject("GameDataTable").AddComponent<GameMain::GameDataTableComponent>();
    GameMain::GameEntry::Services services;
    services.Event = &bus;
    services.DataTable = &tables;
    services.Scene = &scenes;
    services.GameDataTable = constants;
    GameMain::GameEntry::Collect(services);
    GameMain::Constant::Game::BuildLayerMasks(world.Layers());
    // Must follow the creation of the constants component, which this call uses.
    SetBoltMoveSpeed(10);
}

// The world is cleared first, while the services are still there for components being destroyed.
// The pump leaves the world before its owner frees it.
MechanismRig::~MechanismRig() {
    world.Clear();
    world.RemoveSubsystem(*m_Pump);
    GameMain::GameEntry::Clear();
    AnimationAssets::SetSource(nullptr);
}

// Only null overrides take the direct way; an empty object already goes through a scene with a
// single entry, whose root is returned.
SceneObject& MechanismRig::Spawn(std::string_view name, Vec2 at, float degrees, const Json& overrides) {
    const std::string templateName = "ElementTemplates/" + std::string(name);
    if (overrides.is_null()) return loader.Instantiate(templateName, nullptr, Vec3(at), Quat::FromZ(degrees));
    // An instance with overrides is written as a level file writes it.
    Json scene = {{"objects",
                   {{{"template", templateName},
                     {"position", {at.x, at.y, 0}},
                     {"rotation", degrees},
                     {"overrides", overrides}}}}};
    return *loader.LoadScene(scene, "Fixture.json", 1).front();
}

// The size is the full extent around the centre: a wall at x = 5.5 that is 1 wide spans 5 to 6.
SceneObject& MechanismRig::Wall(std::string name, Vec2 at, Vec2 size, std::string tag) {
    SceneObject& wall = world.CreateObject(std::move(name));
    wall.SetTag(std::move(tag));
    wall.GetTransform().SetPosition(Vec3(at));
    wall.AddComponent<BoxCollider>().SetSize(size);
    return wall;
}

// The old table is dropped so the new one can take its place, and Init then makes the component
// take up the new row. Fields are split by tabs and the row starts with one, so the first field is
// empty and the speed is the fifth.
void MechanismRig::SetBoltMoveSpeed(float speed) {
    tables.DestroyDataTable<GameMain::DRConstant>();
    const std::string row =
        fmt::format("\t1\tTest\t0.15\t{0}\t0.3\t1\t0.5\t0.8\t2\t1\t1\t1.5\t0.6\t2.5\t12\t50", speed);
    tables.CreateDataTable<GameMain::DRConstant>().ParseData(
        "Constant.txt", {reinterpret_cast<const std::uint8_t*>(row.data()), row.size()});
    constants->Init();
}

void MechanismRig::Frames(int count) {
    for (int i = 0; i < count; ++i) world.Frame(FrameTime);
}

// The world origin is the middle of the view: (0, 0) becomes (270, 480), and (1, 2) becomes (330,
// 600).
Vec2 MechanismRig::ToScreen(Vec2 worldPoint) {
    return (worldPoint + Vec2{4.5f, 8}) * PixelsPerUnit;
}

Vec2 MechanismRig::ToWorld(Vec2 screenPoint) {
    return screenPoint / PixelsPerUnit - Vec2{4.5f, 8};
}

void MechanismRig::Tap(Vec2 at) {
    Play({at, {}});
}

// The leg keeps its default of no frames between moves, so the whole drag happens at one moment of
// game time.
void MechanismRig::Drag(Vec2 from, Vec2 to, int moves) {
    Play({from, {{to, moves}}});
}

// Frames are played before each move, so a move carries the time reached after them. From (-1, 2)
// to (1, 2) in 8 moves, the pointer advances 0.25 each time and the last move lands on the leg's
// end.
void MechanismRig::Play(const Swipe& swipe) {
    pointer.Press(ToScreen(swipe.From), Now());
    Vec2 at = swipe.From;
    for (const SwipeLeg& leg : swipe.Legs) {
        for (int i = 1; i <= leg.Moves; ++i) {
            Frames(leg.FramesPerMove);
            pointer.Move(
                ToScreen(Vec2::Lerp(at, leg.To, static_cast<float>(i) / static_cast<float>(leg.Moves))),
                Now());
        }
        // Changed only after the loop, because each move is interpolated from the leg's fixed
        // start. A leg with no moves still shifts the point where the next leg or the release
        // happens.
        at = leg.To;
    }
    pointer.Release(ToScreen(at), Now(), true);
}

// The pause also follows the last swipe, giving its effects time to play out before the test
// checks them.
void MechanismRig::Play(const std::vector<Swipe>& swipes, float pause) {
    for (const Swipe& swipe : swipes) {
        Play(swipe);
        Seconds(pause);
    }
}

}  // namespace MechanismTest
