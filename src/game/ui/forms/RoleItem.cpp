/*
 * Fills a recycled card from the skin table and the saved data, and handles its two taps.
 * ScrollCellIndex sets the id and derives the whole look from it, so it has to run before a click
 * can mean anything. A tap on the card goes to the form, which stores the worn skin and refreshes
 * the cells; a purchase is settled here and updates this card alone.
 */
#include "game/ui/forms/RoleItem.h"

#include <algorithm>
#include <string>

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "framework/datatable/DataTableManager.h"
#include "game/datatables/DRSkin.h"
#include "game/platform/PlatformComponent.h"
#include "game/shell/GameEntry.h"
#include "game/shell/GameSettingComponent.h"
#include "game/ui/forms/RoleForm.h"

namespace GameMain {

namespace {
void SetActive(const Engine::Ref<Engine::SceneObject>& object, bool active) {
    if (object) object->SetActive(active);
}

bool Contains(const std::vector<int>& ids, int id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Points into the live saved data, so writes through it change the save; null when the component
// or its data is missing.
GameSettingData* Saved() {
    GameSettingComponent* setting = GameEntry::GameSetting();
    return setting ? setting->Data() : nullptr;
}
}  // namespace

const DRSkin* RoleItem::FindSkin(int id) {
    const Framework::DataTableManager* tables = GameEntry::DataTable();
    const auto* skins = tables ? tables->GetDataTable<DRSkin>() : nullptr;
    return skins ? skins->GetDataRow(id) : nullptr;
}

void RoleItem::OnCreate() {
    m_Handlers.Add("OnClick", [this] { OnClick(); });
    m_Handlers.Add("OnClickCoinButton", [this] { OnClickCoinButton(); });
}

void RoleItem::ScrollCellIndex(int index) {
    // Index 0 shows skin 1, so the table's ids have to run from 1 without gaps.
    m_Id = index + 1;
    const DRSkin* row = FindSkin(m_Id);
    const GameSettingData* data = Saved();
    // The cell is made from its own file, so the form is found above it rather than authored.
    if (!m_RoleForm) m_RoleForm = GetComponentInParent<RoleForm>();
    const RoleFormSprites* sprites = m_RoleForm ? m_RoleForm->GetRoleFormSprites() : nullptr;
    if (!row || !data || !sprites) {
        Engine::Log::Warning("Skin card {0} has no skin row to show.", m_Id);
        return;
    }
    // Image counts from 1: Image 3 takes entry 2. An Image of 0 gives -1, which becomes a huge
    // size_t, fails the bounds check and leaves the picture unchanged.
    const auto picture = static_cast<size_t>(row->Image() - 1);
    if (m_RoleImage && picture < sprites->RoleSprites().size())
        m_RoleImage->SetSprite(sprites->RoleSprites()[picture]);

    const bool worn = row->Id() == data->CurrentSkin;
    if (m_BaseImage) (worn ? sprites->BaseSpriteShinning() : sprites->BaseSpriteGray()).ApplyTo(*m_BaseImage);
    SetActive(m_FrameObj, worn);

    const bool unlocked = Contains(data->UnlockSkins, m_Id);
    // Ownership counts only together with the unlock, so a skin listed in OwnSkins but not in
    // UnlockSkins still shows as locked.
    const bool owned = unlocked && Contains(data->OwnSkins, m_Id);
    SetActive(m_MaskObj, !unlocked);
    SetTappable(owned);
    // Only an unlocked, unowned skin shows a price; a locked one shows its name with the mask
    // active.
    if (unlocked && !owned)
        ShowPrice(*row);
    else
        ShowName(*row);
}

void RoleItem::ShowName(const DRSkin& row) {
    SetActive(m_CoinButtonObj, false);
    if (m_RoleText) {
        m_RoleText->Owner().SetActive(true);
        m_RoleText->SetText(row.Name());
    }
}

// Name and buy button exclude each other, and since cells are reused, both methods set both
// objects.
void RoleItem::ShowPrice(const DRSkin& row) {
    SetActive(m_CoinButtonObj, true);
    if (m_RoleText) m_RoleText->Owner().SetActive(false);
    if (m_PriceText) m_PriceText->SetText(std::to_string(row.Price()));
}

void RoleItem::SetTappable(bool tappable) {
    if (m_Button) m_Button->SetInteractable(tappable);
}

void RoleItem::OnClick() {
    if (m_RoleForm) m_RoleForm->OnClickItem(m_Id);
}

void RoleItem::OnClickCoinButton() {
    const DRSkin* row = FindSkin(m_Id);
    GameSettingData* data = Saved();
    // Checks the saved data again rather than what the card shows, so a second press after a
    // purchase spends nothing.
    if (!row || !data || Contains(data->OwnSkins, m_Id) || !Contains(data->UnlockSkins, m_Id)) return;
    // The payment comes before the skin is added; if it is refused, the card and the save's skin
    // list stay as they are.
    if (!data->ExpenseCoin(row->Price())) return;
    data->OwnSkins.push_back(m_Id);
    ShowName(*row);
    SetTappable(true);
    // Sent after the push_back, so the reported count includes the new skin: owning 2 and buying
    // one reports 3.
    if (PlatformComponent* platform = GameEntry::Platform())
        platform->TrackEvent("zk_skin", "skin_id_new", m_Id, "get_way", std::string("coin"), "skin_num_new",
                             static_cast<int>(data->OwnSkins.size()));
}

}  // namespace GameMain
