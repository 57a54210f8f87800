/*
 * Builds the framework services, then registers component types, opens the settings, sets up sound
 * groups and creates the persistent objects. Start publishes all of these through GameEntry and
 * enters ProcedureLaunch; from the constructor on, FrameUpdate is a subsystem of the World and
 * drives procedures, forms, events and managers in a fixed order. The form service, sound service
 * and level procedure are read once, in Start, so they have to be set before it. Shutdown empties
 * GameEntry last, so code that runs while objects are destroyed can still reach the services.
 */
#include "game/shell/GameApplication.h"

#include <fmt/format.h>

#include <optional>
#include <string>
#include <typeindex>
#include <typeinfo>

#include "engine/Log.h"
#include "engine/Subsystem.h"
#include "engine/behaviour/BehaviourTree.h"
#include "framework/entity/EntityLogic.h"
#include "game/platform/PlatformComponent.h"
#include "game/platform/PlatformComponents.h"
#include "game/shell/Constant.h"
#include "game/shell/GameDataTableComponent.h"
#include "game/shell/GameEntry.h"
#include "game/shell/GameSettingComponent.h"
#include "game/shell/GoToLevelEventArgs.h"
#include "game/shell/ISoundService.h"
#include "game/shell/ProcedureChangeScene.h"
#include "game/shell/ProcedureLaunch.h"
#include "game/shell/ProcedureMenu.h"
#include "game/shell/ProcedurePreload.h"
#include "game/shell/ProcedurePreset.h"
#include "game/shell/ShellComponents.h"

namespace GameMain {

// The framework services' share of the frame, before the components' updates.
class GameApplication::FrameUpdate final : public Engine::Subsystem {
public:
    explicit FrameUpdate(GameApplication& application) : m_Application(application) {}

    // The order matters: the start level is checked right after the procedures, so it goes out in
    // the same frame the menu becomes current, and procedures and forms both run ahead of the
    // event bus and the managers.
    void OnUpdate(float dt, float realDt) override {
        GameApplication& app = m_Application;
        // Empty once the component has been destroyed; the other services are still updated then.
        if (Framework::ProcedureComponent* procedure = app.m_Procedure.Get())
            procedure->UpdateProcedures(dt, realDt);
        app.PublishStartLevel();
        if (app.m_FormUpdate) app.m_FormUpdate(dt, realDt);
        app.m_Event.Update();
        app.m_Entity.Update();
        app.m_Resource.Update();
        app.m_Scene.Update();
        // Takes only the real time, so sound does not follow dt.
        app.m_SoundManager.Update(realDt);
    }

private:
    GameApplication& m_Application;
};

// Members are built in the order the header declares them. m_Options comes first because the
// others read it after the parameter has been moved from; m_FrameUpdate only stores its reference
// to this, so it can be made before the object is complete.
GameApplication::GameApplication(Options options)
    : m_Options(std::move(options)),
      m_Resource(m_Options.AssetDir.empty() ? Framework::AssetRoot::FindDefault()
                                            : Framework::AssetRoot(m_Options.AssetDir)),
      m_DataTable(m_Resource, m_Event),
      m_Scene(m_World, m_Types, m_Resource, m_Event),
      m_Entity(m_Scene, m_Resource, m_Event),
      m_Audio(Engine::AudioDevice::Open(m_Options.SilentAudio)),
      m_SoundManager(m_Resource, *m_Audio),
      m_Base(m_World),
      m_FrameUpdate(std::make_unique<FrameUpdate>(*this)),
      m_StartLevel(m_Options.StartLevel) {
    // Seeded before any object is created, so whatever they draw follows from the seed.
    m_World.GetRandom().Seed(m_Options.Seed);
    Framework::RegisterEntityComponents(m_Types);
    Engine::RegisterBehaviourComponents(m_Types, m_Tasks);
    RegisterShellComponents(m_Types);
    RegisterPlatformComponents(m_Types);
    // Has to come before AddSoundGroups, which reads each group's mute and volume from the store.
    OpenSettings();
    AddSoundGroups();
    m_World.AddSubsystem(*m_FrameUpdate);
    CreatePersistentObjects();
}

GameApplication::~GameApplication() {
    Shutdown();
}

// Runs once: the destructor calls it again after a host that has already done so, and the flag
// turns that second call into nothing.
void GameApplication::Shutdown() {
    if (m_ShutDown) return;
    m_ShutDown = true;
    // m_FrameUpdate is destroyed before m_World, so the World must let go of it here.
    m_World.RemoveSubsystem(*m_FrameUpdate);
    // Procedures leave while their component and the objects they use still exist; Clear destroys
    // both.
    if (m_Procedure) m_Procedure->Shutdown();
    m_World.Clear();
    GameEntry::Clear();
}

void GameApplication::AddSoundGroups() {
    // One music track at a time, streamed (decoding it whole held up the menu's first frames); effects
    // and interface sounds may overlap.
    struct GroupSetup {
        const char* Name;
        int Voices;
        bool Streamed;
    };
    for (auto [name, voices, streamed] :
         {GroupSetup{"Music", 1, true}, GroupSetup{"Sound", 8, false}, GroupSetup{"UISound", 4, false}}) {
        Framework::SoundGroup& group = m_SoundManager.AddSoundGroup(name, voices, streamed);
        // The setting's key is the pattern with the group's name put in. A group with nothing
        // stored starts unmuted at full volume, 1.0.
        group.SetMute(
            m_Setting.Get<bool>(fmt::format(fmt::runtime(Constant::Setting::SoundGroupMuted), name), false));
        group.SetVolume(
            m_Setting.Get<float>(fmt::format(fmt::runtime(Constant::Setting::SoundGroupVolume), name), 1.0f));
    }
}

void GameApplication::OpenSettings() {
    std::string error;
    if (!m_Options.Paths.Create(error)) {
        Engine::Log::Error("{0}; settings are kept in memory only.", error);
        return;
    }
    m_Setting.Open(m_Options.Paths.Data / Framework::SettingStore::FileName);
}

// The World owns these objects; the members are Refs, which read as empty after Clear, hence the
// checks before they are used later.
void GameApplication::CreatePersistentObjects() {
    m_Procedure = m_World.CreateObject("Procedure").AddComponent<Framework::ProcedureComponent>();
    m_GameSetting = m_World.CreateObject("GameSetting").AddComponent<GameSettingComponent>();
    m_GameDataTable = m_World.CreateObject("GameDataTable").AddComponent<GameDataTableComponent>();
    Engine::SceneObject& platform = m_World.CreateObject(std::string(PlatformComponent::ObjectName));
    m_Platform = m_Options.MakePlatform ? platform.AddComponent<PlatformComponent>(m_Options.MakePlatform)
                                        : platform.AddComponent<PlatformComponent>();
}

void GameApplication::Start() {
    // A second run would add the procedures again, with m_LevelProcedure already moved away.
    if (m_Started) {
        Engine::Log::Warning("The game has already started.");
        return;
    }
    m_Started = true;
    m_Platform->SetMusic(m_Sound);
    // Filled before the first procedure is entered, so procedures find the services in GameEntry.
    CollectGameEntry();
    Constant::Game::BuildLayerMasks(m_World.Layers());
    AddProcedures();
    m_Procedure->StartProcedure<ProcedureLaunch>();
}

void GameApplication::CollectGameEntry() {
    GameEntry::Services services;
    services.Base = &m_Base;
    services.Config = &m_Config;
    services.DataNode = &m_DataNode;
    services.DataTable = &m_DataTable;
    services.Debugger = &m_Debugger;
    services.Download = &m_Download;
    services.Entity = &m_Entity;
    services.Event = &m_Event;
    services.FileSystem = &m_FileSystem;
    services.Fsm = &m_Fsm;
    services.Localization = &m_Localization;
    services.Network = &m_Network;
    services.ObjectPool = &m_ObjectPool;
    services.Procedure = m_Procedure.Get();
    services.Resource = &m_Resource;
    services.Scene = &m_Scene;
    services.Setting = &m_Setting;
    services.Sound = m_Sound;
    services.UI = m_Forms;
    services.WebRequest = &m_WebRequest;
    services.GameSetting = m_GameSetting.Get();
    services.GameDataTable = m_GameDataTable.Get();
    services.Platform = m_Platform.Get();
    GameEntry::Collect(services);
}

void GameApplication::AddProcedures() {
    m_Procedure->AddProcedure(std::make_unique<ProcedureLaunch>());
    m_Procedure->AddProcedure(std::make_unique<ProcedurePreset>());
    m_Procedure->AddProcedure(std::make_unique<ProcedurePreload>());
    m_Procedure->AddProcedure(std::make_unique<ProcedureMenu>());
    std::optional<std::type_index> levelProcedure;
    // Taken before the move below, which leaves m_LevelProcedure null. typeid on the dereferenced
    // pointer gives the concrete type, which ProcedureChangeScene needs to find the level
    // procedure.
    if (m_LevelProcedure) levelProcedure = std::type_index(typeid(*m_LevelProcedure));
    m_Procedure->AddProcedure(std::make_unique<ProcedureChangeScene>(levelProcedure));
    if (m_LevelProcedure) m_Procedure->AddProcedure(std::move(m_LevelProcedure));
}

// With StartLevel 5, nothing happens until the menu is current; then one event for level 5 is
// fired and the request is cleared, so later returns to the menu stay there.
void GameApplication::PublishStartLevel() {
    if (!m_StartLevel || !m_Procedure || !m_Procedure->IsCurrent<ProcedureMenu>()) return;
    m_Event.Fire(nullptr, GoToLevelEventArgs::Create(*m_StartLevel));
    m_StartLevel.reset();
}

void GameApplication::OnApplicationPause(bool paused) {
    if (m_GameSetting) m_GameSetting->OnApplicationPause(paused);
    if (m_Platform) m_Platform->OnApplicationPause(paused);
}

// Must come before Shutdown: afterwards the component is gone and nothing would be saved.
void GameApplication::OnApplicationQuit() {
    if (m_GameSetting) m_GameSetting->OnApplicationQuit();
}

}  // namespace GameMain
