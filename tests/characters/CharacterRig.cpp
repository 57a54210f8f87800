/*
 * Builds a small world on the shipped assets, so that character tests run with the real tables,
 * templates and physics settings. The constructor sets up the world's systems, registers the
 * component types and publishes the services through GameEntry; after that Load and LoadStanding
 * place objects, and Steps, Frames and Seconds move time on. GameEntry and AnimationAssets keep
 * what they are given outside the rig, so the destructor has to take it back.
 */
#include "characters/CharacterRig.h"

#include <fmt/format.h>

#include <cmath>
#include <span>
#include <stdexcept>

#include "engine/HeadlessDriver.h"
#include "engine/anim/animator/AnimationAssets.h"
#include "engine/anim/animator/AnimatorComponents.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/scene/RenderComponents.h"
#include "game/characters/CharacterComponents.h"
#include "game/play/PlayComponents.h"
#include "game/datatables/DRMonsterAttackTarget.h"
#include "game/shell/Constant.h"
#include "game/shell/GameEntry.h"

namespace CharacterTest {

CharacterRig::CharacterRig()
    : m_Resource(Framework::AssetRoot(PINFALL_SOURCE_ASSET_DIR)), m_Tables(m_Resource, m_Event) {
    m_Physics = std::make_unique<Engine::PhysicsWorld>(
        m_World, Engine::PhysicsSettings::Load(std::string(PINFALL_SOURCE_ASSET_DIR) +
                                               "/GameMain/Settings/Physics.json"));
    m_Tweens = std::make_unique<Engine::TweenManager>(m_World);
    // The lambda holds this rig's address, so the source must be removed before the rig goes away.
    Engine::AnimationAssets::SetSource(
        [this](std::string_view path, std::string& error) { return m_Resource.LoadJsonNow(path, error); });
    LoadTable<GameMain::DRConstant>("Constant");
    LoadTable<GameMain::DRSkin>("Skin");
    LoadTable<GameMain::DRMonsterAttackTarget>("MonsterAttackTarget");
    GameMain::Constant::Game::BuildLayerMasks(m_World.Layers());

    Engine::RegisterPhysicsComponents(m_Types);
    Engine::RegisterRenderComponents(m_Types);
    Engine::RegisterAnimatorComponents(m_Types);
    GameMain::RegisterPlayComponents(m_Types);
    GameMain::RegisterCharacterComponents(m_Types);
    m_Types.Register<ProbeElement>("ProbeElement").Inherit("BaseInteractionElement");
    // A template name is a path below GameMain without its extension: "ElementTemplates/X" is read
    // from "Assets/GameMain/ElementTemplates/X.json". The callback returns a reference and so
    // cannot report a missing file with null; it throws the loader's message instead.
    m_Loader = std::make_unique<Engine::SceneLoader>(
        m_World, m_Types, [this](std::string_view name) -> const Engine::Json& {
            std::string error;
            const Engine::Json* json =
                m_Resource.LoadJsonNow(fmt::format("Assets/GameMain/{0}.json", name), error);
            if (!json) throw std::runtime_error(error);
            return *json;
        });

    // The saved record stays as the test leaves it: the component never starts, so it never reloads.
    m_GameSetting = &m_World.CreateObject("GameSetting").AddComponent<GameMain::GameSettingComponent>();
    m_GameSetting->SetEnabled(false);
    m_GameDataTable = &m_World.CreateObject("GameDataTable").AddComponent<GameMain::GameDataTableComponent>();
    GameMain::GameEntry::Services services;
    services.Event = &m_Event;
    services.DataTable = &m_Tables;
    services.Resource = &m_Resource;
    services.GameSetting = m_GameSetting;
    services.GameDataTable = m_GameDataTable;
    GameMain::GameEntry::Collect(services);
    m_GameSetting->Load();
    m_GameDataTable->Init();
}

CharacterRig::~CharacterRig() {
    // Objects go first, while the tweens, physics and services their components may still use
    // exist. GameEntry is cleared after that, since it holds raw pointers to the rig's members and
    // to components of this world.
    m_World.Clear();
    m_Tweens.reset();
    m_Physics.reset();
    GameMain::GameEntry::Clear();
    Engine::AnimationAssets::SetSource(nullptr);
}

Engine::SceneObject& CharacterRig::Load(std::string_view sceneText) {
    // The running number gives each load its own file name and scene number, so several fixtures
    // can share one world. Only the first root is returned; the others have to be looked up with
    // Find.
    const std::string file = fmt::format("Fixture{0}.json", m_NextScene);
    std::vector<Engine::SceneObject*> roots =
        m_Loader->LoadScene(Engine::SceneLoader::Parse(sceneText, file), file, m_NextScene++);
    if (roots.empty()) throw std::runtime_error("the fixture has no objects");
    return *roots.front();
}

// Sets the instance at height 0 on a floor whose top is also 0, reaching ten units to each side:
// for x = 5 it runs from -5 to 15. The floor is named after the instance, so several can be told
// apart.
void CharacterRig::LoadStanding(std::string_view templateName, std::string_view name, float x) {
    Load(fmt::format(R"({{"objects": [{0}, {1}]}})", Floor(std::string(name) + "Floor", x - 10, x + 10, 0),
                     Instance(name, templateName, x, 0)));
}

// Throws on a missing object, so callers can use the result without a null check.
Engine::SceneObject& CharacterRig::Find(std::string_view path) const {
    Engine::SceneObject* object = m_World.Find(path);
    if (!object) throw std::runtime_error("no object at " + std::string(path));
    return *object;
}

// Parses the raw bytes of the table file in place. The view passed on points into the local
// string, which lives only until this method returns.
void CharacterRig::ReadTable(Framework::DataTableBase& table, std::string_view file) const {
    std::string bytes, error;
    const std::string path = fmt::format("Assets/GameMain/DataTables/{0}.txt", file);
    if (!m_Resource.ReadAssetNow(path, bytes, error)) throw std::runtime_error(error);
    table.ParseData(path, {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
}

// Runs fixed steps alone; unlike Frames it does not update the event manager, so events waiting
// there stay queued.
void CharacterRig::Steps(int count) {
    for (int i = 0; i < count; ++i) m_World.FixedStep();
}

void CharacterRig::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        m_World.Frame(Engine::HeadlessDriver::FrameTime);
        // Comes after the frame, so events queued during it are handled before the next one
        // begins.
        m_Event.Update();
    }
}

void CharacterRig::Seconds(float seconds) {
    // Rounds to the nearest frame, since a float quotient such as 29.9999 would lose a frame if it
    // were cut off.
    Frames(static_cast<int>(std::lround(seconds / Engine::HeadlessDriver::FrameTime)));
}

// Takes edges, while the collider wants a centre and a size. The box is one unit high, so its
// centre lies half a unit below the top: left 0, right 20 and top 0 give a centre of (10, -0.5)
// and a size of 20 by 1. Doubled braces are fmt's way to write a single one. The names go into the
// JSON unescaped, so they must not contain quotes or backslashes.
std::string Floor(std::string_view name, float left, float right, float top, std::string_view tag) {
    return fmt::format(
        R"({{"name": "{0}", "tag": "{4}", "layer": "Wall", "position": [{1}, {2}],
             "components": [{{"type": "BoxCollider", "m_Size": [{3}, 1]}}]}})",
        name, (left + right) / 2, top - 0.5f, right - left, tag);
}

// Gives one entry for the "objects" array, not a whole scene; the caller has to wrap it as
// LoadStanding does.
std::string Instance(std::string_view name, std::string_view templateName, float x, float y) {
    return fmt::format(R"({{"name": "{0}", "template": "ElementTemplates/{1}", "position": [{2}, {3}]}})",
                       name, templateName, x, y);
}

}  // namespace CharacterTest
