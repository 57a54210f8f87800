// The composition root of the game: builds the World, the framework services and the game's persistent
// objects, registers the component types, fills GameEntry and starts the procedures at ProcedureLaunch; it
// tears everything down in reverse. Owned by the host (main), which runs the World's frames and tells it
// when the application goes to the background or quits.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "engine/Ref.h"
#include "engine/TypeRegistry.h"
#include "engine/World.h"
#include "engine/audio/AudioDevice.h"
#include "engine/behaviour/BehaviourTaskRegistry.h"
#include "framework/datanode/DataNode.h"
#include "framework/datatable/DataTableManager.h"
#include "framework/entity/EntityManager.h"
#include "framework/event/EventBus.h"
#include "framework/log/DataPaths.h"
#include "framework/procedure/ProcedureComponent.h"
#include "framework/resource/ResourceManager.h"
#include "framework/scene/SceneManager.h"
#include "framework/setting/SettingStore.h"
#include "framework/sound/SoundManager.h"
#include "game/platform/PlatformComponent.h"
#include "game/shell/BaseService.h"
#include "game/shell/DebuggerService.h"
#include "game/shell/ReservedService.h"

namespace GameMain {

class GameDataTableComponent;
class GameSettingComponent;
class IFormService;
class ISoundService;
class PlatformComponent;

class GameApplication {
public:
    struct Options {
        Framework::DataPaths Paths;                       // the settings store lives in Paths.Data
        std::filesystem::path AssetDir;                   // empty: the checkout's or the installed assets
        std::uint32_t Seed = 1;                           // the World's random seed
        std::optional<int> StartLevel;                    // play this level as soon as the menu is entered
        bool SilentAudio = true;                          // no sound device (headless runs, tests)
        PlatformComponent::PlatformFactory MakePlatform;  // none: this build's back-end
    };

    explicit GameApplication(Options options);
    ~GameApplication();
    GameApplication(const GameApplication&) = delete;
    GameApplication& operator=(const GameApplication&) = delete;

    // The layers above the shell install themselves before Start: their component and task types, and the
    // form and sound services (not owned; they must outlive this). Without them there are no forms or music.
    Engine::TypeRegistry& ComponentTypes() { return m_Types; }
    Engine::BehaviourTaskRegistry& BehaviourTasks() { return m_Tasks; }
    void SetFormService(IFormService* forms) { m_Forms = forms; }
    void SetSoundService(ISoundService* sound) { m_Sound = sound; }
    // The procedure that plays a loaded level (the play layer's), entered after each scene change.
    // Without one a loaded level leads back to the menu.
    void SetLevelProcedure(std::unique_ptr<Framework::ProcedureBase> procedure) {
        m_LevelProcedure = std::move(procedure);
    }

    // Fills GameEntry and enters ProcedureLaunch. Once.
    void Start();

    Engine::World& World() { return m_World; }
    Framework::ResourceManager& Resources() { return m_Resource; }
    // The sound manager with the groups "Music", "Sound" and "UISound", their stored mute and volume applied.
    Framework::SoundManager& Sound() { return m_SoundManager; }
    Framework::ProcedureComponent& Procedure() { return *m_Procedure; }

    // The form manager's frame update, run after the procedures and before the event queue.
    void SetFormUpdate(std::function<void(float elapse, float realElapse)> update) {
        m_FormUpdate = std::move(update);
    }

    // Procedures leave and every object goes, while the services and GameEntry can still be reached. The
    // host calls it before it tears down what it added to the World (physics, forms); once.
    void Shutdown();

    // From the host: the application went to the background (true) or came back (false); it quits.
    void OnApplicationPause(bool paused);
    void OnApplicationQuit();

private:
    class FrameUpdate;

    void OpenSettings();
    void AddSoundGroups();
    void CreatePersistentObjects();
    void CollectGameEntry();
    void AddProcedures();
    // The --level request: published once the menu is the current procedure.
    void PublishStartLevel();

    Options m_Options;
    Engine::World m_World;
    Engine::TypeRegistry m_Types;
    Engine::BehaviourTaskRegistry m_Tasks;
    Framework::EventBus m_Event;
    Framework::ResourceManager m_Resource;
    Framework::DataNode m_DataNode;
    Framework::DataTableManager m_DataTable;
    Framework::SettingStore m_Setting;
    Framework::SceneManager m_Scene;
    Framework::EntityManager m_Entity;
    std::unique_ptr<Engine::AudioDevice> m_Audio;
    Framework::SoundManager m_SoundManager;
    BaseService m_Base;
    DebuggerService m_Debugger;
    ConfigService m_Config;
    DownloadService m_Download;
    FileSystemService m_FileSystem;
    FsmService m_Fsm;
    LocalizationService m_Localization;
    NetworkService m_Network;
    ObjectPoolService m_ObjectPool;
    WebRequestService m_WebRequest;
    IFormService* m_Forms = nullptr;
    std::unique_ptr<Framework::ProcedureBase> m_LevelProcedure;  // until Start hands it to the manager
    ISoundService* m_Sound = nullptr;
    std::unique_ptr<FrameUpdate> m_FrameUpdate;
    std::function<void(float, float)> m_FormUpdate;
    bool m_ShutDown = false;
    Engine::Ref<Framework::ProcedureComponent> m_Procedure;
    Engine::Ref<GameSettingComponent> m_GameSetting;
    Engine::Ref<GameDataTableComponent> m_GameDataTable;
    Engine::Ref<PlatformComponent> m_Platform;
    std::optional<int> m_StartLevel;
    bool m_Started = false;
};

}  // namespace GameMain
