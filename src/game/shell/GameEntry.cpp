/*
 * Holds one process-wide registry that Collect fills, Clear resets and the accessors read. Plain
 * services come back as the raw pointers given to Collect, so they must stay alive until Clear.
 * The four components go through Refs instead, because the World can destroy them while the
 * registry is still filled. Before Collect and after Clear every accessor returns null.
 */
#include "game/shell/GameEntry.h"

#include "engine/Ref.h"
#include "framework/procedure/ProcedureComponent.h"
#include "game/platform/PlatformComponent.h"
#include "game/shell/GameDataTableComponent.h"
#include "game/shell/GameSettingComponent.h"

namespace GameMain {
namespace {

// Plain services are kept as given; components may be destroyed first, so they are held by Ref.
struct Registry {
    // Also contains raw pointers to the four components, but the accessors do not read those.
    GameEntry::Services Services;
    Engine::Ref<Framework::ProcedureComponent> Procedure;
    Engine::Ref<GameSettingComponent> GameSetting;
    Engine::Ref<GameDataTableComponent> GameDataTable;
    Engine::Ref<PlatformComponent> Platform;
};

// A function-local static is built on first use, so the registry is ready however early an
// accessor is called.
Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

const GameEntry::Services& Entries() {
    return TheRegistry().Services;
}

}  // namespace

// Replaces the Refs together with the plain entries, so none is left from an earlier Collect; a
// new component entry has to be added here as well as in Services.
void GameEntry::Collect(const Services& services) {
    Registry& registry = TheRegistry();
    registry.Services = services;
    registry.Procedure = services.Procedure;
    registry.GameSetting = services.GameSetting;
    registry.GameDataTable = services.GameDataTable;
    registry.Platform = services.Platform;
}

void GameEntry::Clear() {
    // Assigning a fresh registry resets the Refs along with the raw pointers.
    TheRegistry() = Registry{};
}

BaseService* GameEntry::Base() {
    return Entries().Base;
}
ConfigService* GameEntry::Config() {
    return Entries().Config;
}
Framework::DataNode* GameEntry::DataNode() {
    return Entries().DataNode;
}
Framework::DataTableManager* GameEntry::DataTable() {
    return Entries().DataTable;
}
DebuggerService* GameEntry::Debugger() {
    return Entries().Debugger;
}
DownloadService* GameEntry::Download() {
    return Entries().Download;
}
Framework::EntityManager* GameEntry::Entity() {
    return Entries().Entity;
}
Framework::EventBus* GameEntry::Event() {
    return Entries().Event;
}
FileSystemService* GameEntry::FileSystem() {
    return Entries().FileSystem;
}
FsmService* GameEntry::Fsm() {
    return Entries().Fsm;
}
LocalizationService* GameEntry::Localization() {
    return Entries().Localization;
}
NetworkService* GameEntry::Network() {
    return Entries().Network;
}
ObjectPoolService* GameEntry::ObjectPool() {
    return Entries().ObjectPool;
}
// Read from the Ref, not from Services, whose pointer would dangle once the component is
// destroyed. GameSetting, GameDataTable and Platform do the same.
Framework::ProcedureComponent* GameEntry::Procedure() {
    return TheRegistry().Procedure.Get();
}
Framework::ResourceManager* GameEntry::Resource() {
    return Entries().Resource;
}
Framework::SceneManager* GameEntry::Scene() {
    return Entries().Scene;
}
Framework::SettingStore* GameEntry::Setting() {
    return Entries().Setting;
}
ISoundService* GameEntry::Sound() {
    return Entries().Sound;
}
IFormService* GameEntry::UI() {
    return Entries().UI;
}
WebRequestService* GameEntry::WebRequest() {
    return Entries().WebRequest;
}
GameSettingComponent* GameEntry::GameSetting() {
    return TheRegistry().GameSetting.Get();
}
GameDataTableComponent* GameEntry::GameDataTable() {
    return TheRegistry().GameDataTable.Get();
}
PlatformComponent* GameEntry::Platform() {
    return TheRegistry().Platform.Get();
}

}  // namespace GameMain
