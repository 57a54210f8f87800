/*
 * Shows one story row at a time on a resting page and uses a second, turning page for the
 * animation between two rows. A click changes m_CurrentStoryId at once, makes both arrows inert
 * and starts the turn. The animation's end event then runs OnTurnPageEnd, which hides the turning
 * page and redraws the resting page and arrows from the id.
 */
#include "game/ui/forms/StoryForm.h"

#include <fmt/format.h>

#include "framework/datatable/DataTableManager.h"
#include "game/datatables/DRStory.h"
#include "game/shell/GameEntry.h"
#include "game/shell/GameSettingComponent.h"

namespace GameMain {

namespace {
const Framework::DataTable<DRStory>* Stories() {
    const Framework::DataTableManager* tables = GameEntry::DataTable();
    return tables ? tables->GetDataTable<DRStory>() : nullptr;
}

const DRStory* FindStory(int id) {
    const auto* stories = Stories();
    return stories ? stories->GetDataRow(id) : nullptr;
}

void SetText(const Engine::Ref<Engine::Text>& text, std::string value) {
    if (text) text->SetText(std::move(value));
}

// The texts of one page: title, text and its number among all pages.
void ShowPage(const DRStory& row, const Engine::Ref<Engine::Text>& title,
              const Engine::Ref<Engine::Text>& content, const Engine::Ref<Engine::Text>& page) {
    SetText(title, row.Title());
    SetText(content, row.Detail());
    // The total counts locked rows too: with 12 rows, the row with id 3 reads "3/12". The row came
    // from this same table, so Stories() is not null here.
    SetText(page, fmt::format("{0}/{1}", row.Id(), Stories()->Count()));
}
}  // namespace

int StoryForm::GetNewestStoryId(int finishedLevel) {
    const auto* stories = Stories();
    int newest = 1;
    if (!stories) return newest;
    for (const DRStory& row : stories->GetAllDataRows()) {
        // With unlock levels 0, 5 and 10 and finishedLevel 7, the third row stops the loop and the
        // second row's id is returned.
        if (row.UnlockLevel() > finishedLevel) break;
        newest = row.Id();
    }
    return newest;
}

void StoryForm::OnInit(Framework::UserData userData) {
    BaseForm::OnInit(userData);
    Handlers().Add("OnClickLeftButton", [this] { OnClickLeftButton(); });
    Handlers().Add("OnClickRightButton", [this] { OnClickRightButton(); });
    Handlers().Add("OnClickCloseButton", [this] { OnClickCloseButton(); });
    // Both directions share one handler, because the click has already moved m_CurrentStoryId.
    if (m_TurnPageEvent) {
        m_TurnPageEvent->RightAction = [this] { OnTurnPageEnd(); };
        m_TurnPageEvent->LeftAction = [this] { OnTurnPageEnd(); };
    }
}

void StoryForm::OnOpen(Framework::UserData userData) {
    BaseForm::OnOpen(userData);
    const GameSettingComponent* setting = GameEntry::GameSetting();
    const int finished = setting && setting->Data() ? setting->Data()->FinishedLevel : 0;
    m_NewestStoryId = m_CurrentStoryId = GetNewestStoryId(finished);
    if (m_TurnPageObj) m_TurnPageObj->SetActive(false);
    RefreshPage(m_CurrentStoryId);
}

void StoryForm::RefreshPage(int storyId) {
    const DRStory* row = FindStory(storyId);
    if (!row) {
        Close(true);
        return;
    }
    ShowPage(*row, m_TitleText, m_ContentText, m_PageText);
    // With 5 as the newest page, page 1 allows only right, page 5 only left and page 3 both.
    SetButtonsInteractable(storyId > 1, storyId < m_NewestStoryId);
}

bool StoryForm::RefreshTurnPage(int storyId) {
    const DRStory* row = FindStory(storyId);
    if (!row) return false;
    ShowPage(*row, m_TurnTitleText, m_TurnContentText, m_TurnPageText);
    return true;
}

void StoryForm::SetButtonsInteractable(bool left, bool right) {
    if (m_LeftButton) m_LeftButton->SetInteractable(left);
    if (m_RightButton) m_RightButton->SetInteractable(right);
}

// The old page turns away and uncovers the previous one, already on the resting page.
void StoryForm::OnClickLeftButton() {
    // Must run before the id changes: the turning page carries the texts of the page being left.
    RefreshTurnPage(m_CurrentStoryId);
    m_CurrentStoryId -= 1;
    const DRStory* row = FindStory(m_CurrentStoryId);
    if (!row) {
        Close(true);
        return;
    }
    ShowPage(*row, m_TitleText, m_ContentText, m_PageText);
    StartTurn(TurnLeftState);
}

// The new page turns in over the old one; the resting page changes when it has landed.
void StoryForm::OnClickRightButton() {
    // The upper bound is kept by RefreshPage, which leaves the right arrow inert on the newest
    // page.
    m_CurrentStoryId += 1;
    RefreshTurnPage(m_CurrentStoryId);
    StartTurn(TurnRightState);
}

void StoryForm::StartTurn(std::string_view state) {
    // A second click in mid-turn would move the id again under the running animation.
    SetButtonsInteractable(false, false);
    if (m_TurnPageObj) m_TurnPageObj->SetActive(true);
    if (m_Animator) m_Animator->CrossFade(state, 0);
}

void StoryForm::OnTurnPageEnd() {
    if (m_TurnPageObj) m_TurnPageObj->SetActive(false);
    RefreshPage(m_CurrentStoryId);
}

void StoryForm::OnClickCloseButton() {
    Close();
}

}  // namespace GameMain
