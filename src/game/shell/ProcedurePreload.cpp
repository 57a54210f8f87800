/*
 * Requests every table in DataTableNames on entry, marks each one as its success event arrives,
 * and changes to the menu from the first update that finds them all marked. m_LoadedFlag links the
 * steps: LoadDataTable adds a false entry per asset path, the success handler turns it true and
 * AllLoaded reads it. The event handlers only mark or log; the change of procedure is made in
 * OnUpdate.
 */
#include "game/shell/ProcedurePreload.h"

#include <algorithm>

#include "engine/Log.h"
#include "framework/datatable/DataTableManager.h"
#include "framework/datatable/LoadDataTableFailureEventArgs.h"
#include "framework/datatable/LoadDataTableSuccessEventArgs.h"
#include "game/datatables/DataTableExtension.h"
#include "game/shell/AssetUtility.h"
#include "game/shell/GameDataTableComponent.h"
#include "game/shell/GameEntry.h"
#include "game/shell/GameSettingComponent.h"
#include "game/shell/ProcedureMenu.h"

namespace GameMain {

using Framework::LoadDataTableFailureEventArgs;
using Framework::LoadDataTableSuccessEventArgs;

void ProcedurePreload::OnEnter(Framework::ProcedureComponent* owner) {
    ProcedureBase::OnEnter(owner);
    // Listening starts before the first request, so a result raised while a request is still being
    // made would be heard too.
    ListenToTables(true);
    m_LoadedFlag.clear();
    GameEntry::GameSetting()->Load();
    for (std::string_view name : DataTableNames) LoadDataTable(name);
}

void ProcedurePreload::OnUpdate(Framework::ProcedureComponent* owner, float elapseSeconds,
                                float realElapseSeconds) {
    ProcedureBase::OnUpdate(owner, elapseSeconds, realElapseSeconds);
    if (!AllLoaded()) return;
    GameEntry::GameDataTable()->Init();
    GameEntry::GameSetting()->FitToTables();
    ChangeState<ProcedureMenu>();
}

void ProcedurePreload::OnLeave(Framework::ProcedureComponent* owner, bool isShutdown) {
    ListenToTables(false);
    ProcedureBase::OnLeave(owner, isShutdown);
}

void ProcedurePreload::ListenToTables(bool listen) {
    Listen<LoadDataTableSuccessEventArgs, &ProcedurePreload::OnLoadDataTableSuccess>(this, listen);
    Listen<LoadDataTableFailureEventArgs, &ProcedurePreload::OnLoadDataTableFailure>(this, listen);
}

void ProcedurePreload::LoadDataTable(std::string_view dataTableName) {
    std::string path = AssetUtility::GetDataTableAsset(dataTableName, false);
    // The entry goes in before the request: written afterwards, it could overwrite a true already
    // set by the success handler, and AllLoaded would then stay false.
    m_LoadedFlag[path] = false;
    DataTableExtension::LoadDataTable(*GameEntry::DataTable(), dataTableName, path,
                                      Framework::UserData(this));
}

void ProcedurePreload::OnLoadDataTableSuccess(Framework::EventSender, const Framework::EventArgs& e) {
    const auto* loaded = dynamic_cast<const LoadDataTableSuccessEventArgs*>(&e);
    // The user data set in LoadDataTable marks this procedure's own requests; results of loads
    // asked for elsewhere are dropped here.
    if (!loaded || !loaded->GetUserData().Is(this)) return;
    auto flag = m_LoadedFlag.find(loaded->DataTableAssetName());
    // find rather than operator[], so a path that was never requested adds no entry.
    if (flag != m_LoadedFlag.end()) flag->second = true;
    Engine::Log::Info("Load data table '{0}' OK.", loaded->DataTableAssetName());
}

void ProcedurePreload::OnLoadDataTableFailure(Framework::EventSender, const Framework::EventArgs& e) {
    const auto* failed = dynamic_cast<const LoadDataTableFailureEventArgs*>(&e);
    if (!failed || !failed->GetUserData().Is(this)) return;
    Engine::Log::Error("Can not load data table '{0}' from '{1}' with error message '{2}'.",
                       failed->DataTableAssetName(), failed->DataTableAssetName(), failed->ErrorMessage());
}

// An empty map would count as all loaded, since all_of is true for an empty range; OnEnter fills
// the map first.
bool ProcedurePreload::AllLoaded() const {
    return std::all_of(m_LoadedFlag.begin(), m_LoadedFlag.end(),
                       [](const auto& entry) { return entry.second; });
}

}  // namespace GameMain
