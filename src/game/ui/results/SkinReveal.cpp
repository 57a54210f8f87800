/*
 * Swaps the objects in the covers list for the picture and name of one skin, and swaps them back.
 * Show fills in the content, activates the object and only then starts the tweens, so without a
 * tween manager the reveal still appears, just without motion.
 */
#include "game/ui/results/SkinReveal.h"

#include <fmt/format.h>

#include "engine/SceneObject.h"
#include "engine/anim/tween/TweenManager.h"
#include "framework/datatable/DataTableManager.h"
#include "game/datatables/DRSkin.h"
#include "game/shell/GameEntry.h"

namespace GameMain {

void SkinReveal::Show(int skinId, bool owned) {
    const Framework::DataTableManager* tables = GameEntry::DataTable();
    const auto* skins = tables ? tables->GetDataTable<DRSkin>() : nullptr;
    const DRSkin* row = skins ? skins->GetDataRow(skinId) : nullptr;
    // An unknown skin leaves before anything is touched: the covers stay visible and the shown id
    // keeps its value.
    if (!row) return;
    m_ShownSkin = skinId;
    for (const Engine::Ref<Engine::SceneObject>& cover : m_Covers)
        if (cover) cover->SetActive(false);
    if (m_Picture) m_Picture->SetSprite(fmt::format(fmt::runtime(m_PictureFormat), row->Image()));
    if (m_Name)
        m_Name->SetText(fmt::format(fmt::runtime(owned ? m_OwnedFormat : m_UnlockedFormat), row->Name()));
    Owner().SetActive(true);

    Engine::TweenManager* tweens = Engine::TweenManager::Find(GetWorld());
    if (!tweens) return;
    Engine::Transform& pop = GetTransform();
    // Show can run twice in one opening, first as unlocked and then as owned; the earlier pop must
    // not go on scaling the same transform.
    tweens->Kill(pop);
    pop.SetLocalScale({0.2f, 0.2f, 1});
    tweens->Scale(pop, 1, PopSeconds).SetEase(Engine::Ease::OutBack);
    // The turn loops without end, so a repeated Show keeps the running one rather than adding a
    // second.
    if (m_Rays && !tweens->IsTweening(m_Rays->GetTransform()))
        tweens->LocalRotateZ(m_Rays->GetTransform(), -360, RaySeconds)
            .SetRelative()
            .SetEase(Engine::Ease::Linear)
            .SetLoops(-1);
}

void SkinReveal::Hide() {
    m_ShownSkin = 0;
    if (Engine::TweenManager* tweens = Engine::TweenManager::Find(GetWorld())) {
        tweens->Kill(GetTransform());
        if (m_Rays) tweens->Kill(m_Rays->GetTransform());
    }
    Owner().SetActive(false);
    for (const Engine::Ref<Engine::SceneObject>& cover : m_Covers)
        if (cover) cover->SetActive(true);
}

}  // namespace GameMain
