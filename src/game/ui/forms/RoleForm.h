// The skin list: every skin of the skin table as a card in a recycling scroll list. A card is locked until
// the skin is unlocked, then priced until it is bought with coins, then worn by a tap. The form logic on
// the root of the "RoleForm" asset; the cards are RoleItem cells of its list.
#pragma once

#include "engine/Ref.h"
#include "engine/ui/ScrollList.h"
#include "game/ui/BaseForm.h"
#include "game/ui/forms/RoleFormSprites.h"

namespace Engine {
class TypeRegistry;
}

namespace GameMain {

class RoleForm final : public BaseForm {
public:
    // Closes with the fade.
    void OnClickCloseButton();
    // Back closes the form as its close button does.
    bool OnBackKey() override {
        OnClickCloseButton();
        return true;
    }
    // Wears skin `id` and refills the visible cards, so the shining base and the frame move to it.
    void OnClickItem(int id);

    const RoleFormSprites* GetRoleFormSprites() const { return m_RoleFormSprites.Get(); }
    Engine::ScrollList* ScrollList() const { return m_ScrollList.Get(); }

    std::string_view TypeName() const override { return "RoleForm"; }

protected:
    void OnInit(Framework::UserData userData) override;
    void OnOpen(Framework::UserData userData) override;

private:
    friend void RegisterGameForms(Engine::TypeRegistry& types);

    Engine::Ref<Engine::ScrollList> m_ScrollList;
    Engine::Ref<RoleFormSprites> m_RoleFormSprites;
};

}  // namespace GameMain
