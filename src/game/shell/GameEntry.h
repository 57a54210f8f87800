// The registry through which every part of the game reaches the framework's services and the game's own
// persistent components. Filled once at start-up by GameApplication, emptied when it shuts down; nothing
// else writes it. Entries are not owned; a component entry reads as none once its component is destroyed.
#pragma once

#include "game/shell/ReservedService.h"

namespace Framework {
class DataNode;
class DataTableManager;
class EntityManager;
class EventBus;
class ProcedureComponent;
class ResourceManager;
class SceneManager;
class SettingStore;
}  // namespace Framework

namespace GameMain {

class BaseService;
class DebuggerService;
class GameDataTableComponent;
class GameSettingComponent;
class IFormService;
class ISoundService;
class PlatformComponent;

class GameEntry {
public:
    // Everything Collect takes, in the order it is collected: the framework's services, then the game's own
    // components. UI and Sound may be none while the form and sound layers are not installed.
    struct Services {
        BaseService* Base = nullptr;
        ConfigService* Config = nullptr;
        Framework::DataNode* DataNode = nullptr;
        Framework::DataTableManager* DataTable = nullptr;
        DebuggerService* Debugger = nullptr;
        DownloadService* Download = nullptr;
        Framework::EntityManager* Entity = nullptr;
        Framework::EventBus* Event = nullptr;
        FileSystemService* FileSystem = nullptr;
        FsmService* Fsm = nullptr;
        LocalizationService* Localization = nullptr;
        NetworkService* Network = nullptr;
        ObjectPoolService* ObjectPool = nullptr;
        Framework::ProcedureComponent* Procedure = nullptr;
        Framework::ResourceManager* Resource = nullptr;
        Framework::SceneManager* Scene = nullptr;
        Framework::SettingStore* Setting = nullptr;
        ISoundService* Sound = nullptr;
        IFormService* UI = nullptr;
        WebRequestService* WebRequest = nullptr;
        GameSettingComponent* GameSetting = nullptr;
        GameDataTableComponent* GameDataTable = nullptr;
        PlatformComponent* Platform = nullptr;
    };

    // Replaces every entry. The caller keeps the services alive until Clear.
    static void Collect(const Services& services);
    // Every entry reads as none again.
    static void Clear();

    static BaseService* Base();
    static ConfigService* Config();
    static Framework::DataNode* DataNode();
    static Framework::DataTableManager* DataTable();
    static DebuggerService* Debugger();
    static DownloadService* Download();
    static Framework::EntityManager* Entity();
    static Framework::EventBus* Event();
    static FileSystemService* FileSystem();
    static FsmService* Fsm();
    static LocalizationService* Localization();
    static NetworkService* Network();
    static ObjectPoolService* ObjectPool();
    // The procedure host; the game's timed sequences run on it.
    static Framework::ProcedureComponent* Procedure();
    static Framework::ResourceManager* Resource();
    static Framework::SceneManager* Scene();
    static Framework::SettingStore* Setting();
    // None until the sound layer is installed.
    static ISoundService* Sound();
    // None until the form layer is installed.
    static IFormService* UI();
    static WebRequestService* WebRequest();
    static GameSettingComponent* GameSetting();
    static GameDataTableComponent* GameDataTable();
    static PlatformComponent* Platform();
};

}  // namespace GameMain
