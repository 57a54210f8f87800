#include "game/ui/forms/RoleForm.h"

#include "game/datatables/DRSkin.h"
#include "game/shell/GameEntry.h"
#include "game/shell/GameSettingComponent.h"
#include "game/ui/forms/TableList.h"

namespace GameMain {

void RoleForm::OnInit(Framework::UserData userData) {
    BaseForm::OnInit(userData);
    Handlers().Add("OnClickCloseButton", [this] { OnClickCloseButton(); });
    ListTableRows<DRSkin>(m_ScrollList.Get());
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
