/*
 * Sets up the chapter list once when the form is created and refills it at each opening, from the
 * cell that OpeningCell works out from the saved level.
 */
#include "game/ui/forms/ChapterForm.h"

#include <algorithm>

#include "game/datatables/DRChapter.h"
#include "game/shell/GameEntry.h"
#include "game/shell/GameSettingComponent.h"
#include "game/ui/forms/TableList.h"

namespace GameMain {

// Integer division: level 17 gives 4 - 2 = 2, the third card, while its own chapter 5 is cell 4.
// Levels up to 11 give 0 or less and open at the first card.
int ChapterForm::OpeningCell(int currentLevel) {
    return std::max(0, currentLevel / 4 - 2);
}

void ChapterForm::OnInit(Framework::UserData userData) {
    BaseForm::OnInit(userData);
    Handlers().Add("OnClickCloseButton", [this] { OnClickCloseButton(); });
    ListTableRows<DRChapter>(m_ScrollList.Get());
}

void ChapterForm::OnOpen(Framework::UserData userData) {
    BaseForm::OnOpen(userData);
    const GameSettingComponent* setting = GameEntry::GameSetting();
    if (!m_ScrollList || !setting || !setting->Data()) return;
    // A reused form keeps its cards; refilling them shows the progress made since it last closed.
    m_ScrollList->RefillCells(OpeningCell(setting->Data()->CurrentLevel));
}

void ChapterForm::OnClickCloseButton() {
    Close();
}

}  // namespace GameMain
