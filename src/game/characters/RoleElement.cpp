/*
 * Dresses the hero in the saved skin at creation, keeps him in the static registry while he is
 * enabled, and reports his contacts while he lives. The skin chosen by ApplaySkin decides which
 * animator and rag doll the inherited humanoid code works with.
 */
#include "game/characters/RoleElement.h"

#include "game/play/ElementContact.h"
#include "game/play/ElementEvents.h"
#include "game/shell/GameEntry.h"
#include "game/shell/GameSettingComponent.h"
#include "game/shell/GameSettingData.h"

namespace GameMain {

namespace {

// The saved current skin, counted from 1; 0 when there is no saved record.
int SavedSkin() {
    const GameSettingComponent* setting = GameEntry::GameSetting();
    const GameSettingData* data = setting ? setting->Data() : nullptr;
    return data ? data->CurrentSkin : 0;
}

}  // namespace

void RoleElement::OnCreate() {
    HumanoidElement::OnCreate();
    ApplaySkin();
}

void RoleElement::OnEnable() {
    HumanoidElement::OnEnable();
    s_AllRoles.Add(*this);
}

void RoleElement::OnDisable() {
    HumanoidElement::OnDisable();
    s_AllRoles.Remove(*this);
}

void RoleElement::ApplaySkin() {
    const int skin = SavedSkin();
    for (size_t i = 0; i < m_SkinRoots.size(); ++i) {
        Engine::SceneObject* root = m_SkinRoots[i].Get();
        if (!root) continue;
        // Saved skins count from 1 and roots from 0: skin 3 wears root 2, and a saved 0 matches no
        // root.
        const bool worn = static_cast<int>(i) + 1 == skin;
        root->SetActive(worn);
        if (!worn) continue;
        m_CurrentSkinRoot = root;
        m_RagDollComponent = root->GetComponent<RagDollComponent>();
        m_Animator = root->GetComponent<Engine::Animator>();
        // Has to follow the assignment of m_Animator, which has just changed to the worn skin's.
        ApplayAnimatorRotation();
    }
}

void RoleElement::OnTriggerEnter(Engine::Collider& other) {
    HumanoidElement::OnTriggerEnter(other);
    // Tested after the base call, so a hero who died during it reports nothing.
    if (IsDead()) return;
    ElementContact::Report<RoleElementEventArgs>(*this, other, TagTest::None);
}

}  // namespace GameMain
