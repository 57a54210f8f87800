#include "game/ui/forms/RoleForm.h"

#include "framework/datatable/DataTableManager.h"
#include "game/datatables/DRSkin.h"
#include "game/shell/GameEntry.h"
#include "game/shell/GameSettingComponent.h"

namespace GameMain {

void RoleForm::OnInit(Framework::UserData userData) {
    BaseForm::OnInit(userData);
    Handlers().Add("OnClickCloseButton", [this] { OnClickCloseButton(); });
    const Framework::DataTableManager* tables = GameEntry::DataTable();
    const auto* skins = tables ? tables->GetDataTable<DRSkin>() : nullptr;
    if (!m_ScrollList) return;
    m_ScrollList->SetTotalCount(skins ? skins->Count() : 0);
    m_ScrollList->RefillCells(0);
}

void RoleForm::OnOpen(Framework::UserData userData) {
    BaseForm::OnOpen(userData);
    // A reused form keeps its cards; skins unlocked or won since it last closed show at once.
    if (m_ScrollList) m_ScrollList->RefreshCells();
}

void RoleForm::OnClickCloseButton() {
    Close();
}

void RoleForm::OnClickItem(int id) {
    GameSettingComponent* setting = GameEntry::GameSetting();
    if (!setting || !setting->Data()) return;
    setting->Data()->CurrentSkin = id;
    if (m_ScrollList) m_ScrollList->RefreshCells();
}

}  // namespace GameMain
