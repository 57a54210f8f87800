/*
 * Runs the main menu: it picks the level for Play, opens the other forms and decides what the menu
 * shows on each opening. OnInit binds the handler names, then OnOpen plays or settles the entrance
 * animation and updates the save notice. The entrance ends through OnAnimationEvent, which moves
 * the animator to the rest state.
 */
#include "game/ui/forms/MainForm.h"

#include "framework/datanode/DataNode.h"
#include "framework/datatable/DataTableManager.h"
#include "framework/event/EventBus.h"
#include "game/datatables/DRLevel.h"
#include "game/platform/Opener.h"
#include "game/shell/Constant.h"
#include "game/shell/GameEntry.h"
#include "game/shell/GameSettingComponent.h"
#include "game/shell/GoToLevelEventArgs.h"
#include "game/ui/UIExtension.h"

namespace GameMain {

namespace {
void Open(UIFormId id) {
    if (Framework::UIManager* ui = UIExtension::FormManager()) UIExtension::OpenUIForm(*ui, id);
}
}  // namespace

// With 10 levels, finished 4 gives 5. With all 10 finished, current 3 gives 3, while current 10 or
// 0 gives 10.
int MainForm::ChoosePlayLevel(int finishedLevel, int currentLevel, int maxLevel) {
    if (finishedLevel + 1 <= maxLevel) return finishedLevel + 1;
    // A record that never chose a level (0) would start no level at all.
    return currentLevel >= 1 && currentLevel < maxLevel ? currentLevel : maxLevel;
}

void MainForm::OnInit(Framework::UserData userData) {
    BaseForm::OnInit(userData);
    Handlers().Add("OnClickPlayButton", [this] { OnClickPlayButton(); });
    Handlers().Add("OnClickChapterFormButton", [this] { OnClickChapterFormButton(); });
    Handlers().Add("OnClickRoleFormButton", [this] { OnClickRoleFormButton(); });
    Handlers().Add("OnClickStoryButton", [this] { OnClickStoryButton(); });
    Handlers().Add("OnClickQQButton", [this] { OnClickQQButton(); });
    // Fills in the default only when no opener is set, so one supplied before OnInit is kept.
    if (!m_LinkOpener) m_LinkOpener = [](std::string_view address) { return Opener::OpenURL(address); };
}

void MainForm::OnOpen(Framework::UserData userData) {
    BaseForm::OnOpen(userData);
    PlayEntranceOnce();
    ShowSaveNotice();
}

void MainForm::ShowSaveNotice() {
    GameSettingComponent* setting = GameEntry::GameSetting();
    // The failure notice is taken only when there is an object to show it on. On an opening with
    // nothing to take, the same call hides the notice again.
    if (m_SaveNotice) m_SaveNotice->SetActive(setting && setting->TakeSaveFailureNotice());
}

void MainForm::PlayEntranceOnce() {
    Framework::DataNode* node = GameEntry::DataNode();
    if (node && node->Get<bool>(Constant::Game::NeedPlayMainFormAnimation, false)) {
        // Cleared as the entrance starts, so later openings skip this branch; a missing flag
        // counts as false.
        node->Set(Constant::Game::NeedPlayMainFormAnimation, false);
        if (m_Animator) m_Animator->Play(EntranceState);
        return;
    }
    // An entrance cut short by leaving the menu must not finish on the way back.
    if (m_Animator && m_Animator->IsPlaying() && m_Animator->CurrentStateName() == EntranceState)
        m_Animator->Play(RestState);
}

void MainForm::OnAnimationEvent(std::string_view name, std::string_view) {
    // Events with other names are ignored, so only the entrance's end switches to the rest state.
    if (name == EntranceEndEvent && m_Animator) m_Animator->Play(RestState);
}

void MainForm::OnClickPlayButton() {
    Framework::EventBus* events = GameEntry::Event();
    const Framework::DataTableManager* tables = GameEntry::DataTable();
    const GameSettingComponent* setting = GameEntry::GameSetting();
    const auto* levels = tables ? tables->GetDataTable<DRLevel>() : nullptr;
    // The highest row id serves as the number of the last level, so table ids have to be level
    // numbers.
    const DRLevel* last = levels ? levels->GetMaxIdDataRow() : nullptr;
    // The claim is tested last: a press that fails for want of the event bus, level table or saved
    // data does not use it up.
    if (!events || !last || !setting || !setting->Data() || !ClaimSceneChange()) return;
    const GameSettingData& data = *setting->Data();
    events->Fire(nullptr, GoToLevelEventArgs::Create(
                              ChoosePlayLevel(data.FinishedLevel, data.CurrentLevel, last->Id())));
}

void MainForm::OnClickChapterFormButton() {
    Open(UIFormId::Chapter);
}

void MainForm::OnClickRoleFormButton() {
    Open(UIFormId::Role);
}

void MainForm::OnClickStoryButton() {
    Open(UIFormId::Story);
}

bool MainForm::OnBackKey() {
    Open(UIFormId::Quit);
    return true;
}

void MainForm::OnClickQQButton() {
    if (m_LinkOpener) m_LinkOpener(Constant::Game::QQGroupURL);
}

}  // namespace GameMain
