/*
 * Fills a chapter card from the saved progress and answers taps on its slots. ScrollCellIndex sets
 * the card's chapter, which the level tap later uses to find its row, so a card must be filled
 * before it is tapped. Slots are counted from 0 when they are drawn, but the buttons pass ids
 * counted from 1. A level tap fires an event that asks for the level; a tap on a lock only plays a
 * sound and a shake.
 */
#include "game/ui/forms/ChapterItem.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/anim/tween/TweenManager.h"
#include "framework/datatable/DataTableManager.h"
#include "framework/event/EventBus.h"
#include "game/datatables/DRChapter.h"
#include "game/shell/GameEntry.h"
#include "game/shell/GameSettingComponent.h"
#include "game/shell/GoToLevelEventArgs.h"
#include "game/ui/BaseForm.h"

namespace GameMain {

namespace {
void SetActive(const Engine::Ref<Engine::SceneObject>& object, bool active) {
    if (object) object->SetActive(active);
}
}  // namespace

// Rounds the division up: level 8 gives 2, and level 9 gives 2 + 1 = 3.
int ChapterItem::ChapterOfLevel(int level) {
    return level / LevelsPerChapter + (level % LevelsPerChapter != 0 ? 1 : 0);
}

const DRChapter* ChapterItem::FindChapter(int id) {
    const Framework::DataTableManager* tables = GameEntry::DataTable();
    const auto* chapters = tables ? tables->GetDataTable<DRChapter>() : nullptr;
    return chapters ? chapters->GetDataRow(id) : nullptr;
}

// The handler names are the strings the buttons refer to, and the argument is the slot's id, so
// neither can be changed here alone.
void ChapterItem::OnCreate() {
    m_Handlers.AddWithArgument("OnClickLevelItem", [this](int id) { OnClickLevelItem(id); });
    m_Handlers.AddWithArgument("OnClickLockedItem", [this](int id) { OnClickLockedItem(id); });
}

// The shortest of the four arrays sets the count, so a slot index below it is valid in each of
// them.
int ChapterItem::SlotCount() const {
    return static_cast<int>(
        std::min({m_LevelTexts.size(), m_LevelImages.size(), m_UnlockedItems.size(), m_LockedItems.size()}));
}

// The list reuses cards, so one may still show another chapter. Each of the three cases below
// therefore sets the title and background looks and both states of each slot, not just what
// differs.
void ChapterItem::ScrollCellIndex(int index) {
    m_SelfChapter = index + 1;
    const DRChapter* row = FindChapter(m_SelfChapter);
    const GameSettingComponent* setting = GameEntry::GameSetting();
    if (!row || !setting || !setting->Data()) {
        Engine::Log::Warning("Chapter card {0} has no chapter row to show.", m_SelfChapter);
        return;
    }
    m_CurrentLevel = setting->Data()->FinishedLevel + 1;
    m_CurrentChapter = ChapterOfLevel(m_CurrentLevel);
    if (m_TitleText) m_TitleText->SetText(row->Title());

    const int slots = SlotCount();
    if (m_SelfChapter < m_CurrentChapter) {
        ShowReachable(true);
        for (int k = 0; k < slots; ++k) ShowOpenSlot(k, *row, m_PassedLevelBg);
    } else if (m_SelfChapter == m_CurrentChapter) {
        ShowReachable(true);
        // The slot of the next level to play. With 9 levels finished the current level is 10, in
        // chapter 3; if that row's first level is 9, this is 1, so slot 0 shows as passed, slot 1
        // as current and the rest as locked.
        const int current = m_CurrentLevel - row->FirstLevel();
        for (int k = 0; k < slots; ++k) {
            if (k < current)
                ShowOpenSlot(k, *row, m_PassedLevelBg);
            else if (k == current)
                ShowOpenSlot(k, *row, m_CurLevelBg);
            else
                ShowLockedSlot(k);
        }
    } else {
        ShowReachable(false);
        for (int k = 0; k < slots; ++k) ShowLockedSlot(k);
    }
}

void ChapterItem::ShowReachable(bool reachable) {
    if (m_TitleImage) (reachable ? m_UnlockedTitle : m_LockedTitle).ApplyTo(*m_TitleImage);
    if (m_BgImage) (reachable ? m_UnlockedBg : m_LockedBg).ApplyTo(*m_BgImage);
}

void ChapterItem::ShowOpenSlot(int slot, const DRChapter& row, const ImageLook& background) {
    const auto k = static_cast<size_t>(slot);
    SetActive(m_UnlockedItems[k], true);
    SetActive(m_LockedItems[k], false);
    if (m_LevelTexts[k]) m_LevelTexts[k]->SetText(std::to_string(row.FirstLevel() + slot));
    if (m_LevelImages[k]) background.ApplyTo(*m_LevelImages[k]);
}

// The slot's text and background stay as they were: the lock covers them.
void ChapterItem::ShowLockedSlot(int slot) {
    const auto k = static_cast<size_t>(slot);
    SetActive(m_UnlockedItems[k], false);
    SetActive(m_LockedItems[k], true);
}

// Row and event bus are checked before the claim, so a tap that can't fire doesn't use up the
// form's one scene change. Slot id 3 of a chapter whose first level is 9 asks for level 9 + 3 - 1
// = 11.
void ChapterItem::OnClickLevelItem(int id) {
    const DRChapter* row = FindChapter(m_SelfChapter);
    Framework::EventBus* events = GameEntry::Event();
    if (!row || !events) return;
    // The list's form changes the scene once, whichever card is tapped next.
    BaseForm* form = GetComponentInParent<BaseForm>();
    if (form && !form->ClaimSceneChange()) return;
    events->Fire(nullptr, GoToLevelEventArgs::Create(row->FirstLevel() + id - 1));
}

void ChapterItem::OnClickLockedItem(int id) {
    // The id comes from the button's argument and indexes the array below, so it must lie within 1
    // to SlotCount.
    if (id < 1 || id > SlotCount()) return;
    const Engine::Ref<Engine::SceneObject>& lock = m_LockedItems[static_cast<size_t>(id - 1)];
    // An open slot's lock is inactive, so a tap for it ends here without sound or shake.
    if (!lock || !lock->ActiveInHierarchy()) return;
    if (BaseForm* form = GetComponentInParent<BaseForm>()) form->PlayUISound(m_LockedSound);
    Engine::TweenManager* tweens = Engine::TweenManager::Find(GetWorld());
    if (!tweens) return;
    Engine::Transform& transform = lock->GetTransform();
    // A second tap starts the shake again from upright.
    tweens->Kill(transform);
    tweens
        ->Value(0.0f, 1.0f, ShakeSeconds,
                [&transform](float t) {
                    // Three full swings whose size shrinks as t goes from 0 to 1. At t = 1/12 the
                    // sine is 1 and the angle about 14 * 11/12 = 12.8 degrees; at t = 1 the factor
                    // 1 - t is 0, which leaves the lock upright. The transform is held by
                    // reference and must outlive the tween; making it the tween's target is what
                    // lets the Kill above find a running shake.
                    const float swing = std::sin(t * 3 * 2 * std::numbers::pi_v<float>) * (1 - t);
                    transform.SetLocalRotation(Engine::Quat::FromZ(ShakeDegrees * swing));
                })
        .SetEase(Engine::Ease::Linear)
        .SetTarget(transform);
}

}  // namespace GameMain
