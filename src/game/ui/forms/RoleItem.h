// One card of the skin list: the skin's picture on a base that shines under the worn skin, the selection
// frame, the lock cover of a skin not yet unlocked, and either the skin's name or, while it is unlocked but
// not owned, the buy button with its price. Tapping an owned card wears the skin; the buy button spends the
// coins. The component on the root of the "UI/UIItems/RoleItem" cell.
#pragma once

#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/ButtonHandlers.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"

namespace Engine {
class TypeRegistry;
}

namespace GameMain {

class DRSkin;
class RoleForm;

class RoleItem final : public Engine::Component,
                       public Engine::IScrollCell,
                       public Engine::IButtonHandlerOwner {
public:
    // Shows skin index + 1 (index counted from 0).
    void ScrollCellIndex(int index) override;
    // The card's tap: wears this skin through the form.
    void OnClick();
    // Buys this skin when it is unlocked, not owned and the purse holds its price; reports "zk_skin".
    void OnClickCoinButton();

    int Id() const { return m_Id; }

    const Engine::ButtonHandlers& ClickHandlers() const override { return m_Handlers; }

    std::string_view TypeName() const override { return "RoleItem"; }

protected:
    void OnCreate() override;

private:
    friend void RegisterGameForms(Engine::TypeRegistry& types);

    static const DRSkin* FindSkin(int id);
    void ShowName(const DRSkin& row);
    void ShowPrice(const DRSkin& row);
    void SetTappable(bool tappable);

    Engine::Ref<RoleForm> m_RoleForm;
    Engine::Ref<Engine::UIImage> m_RoleImage;
    Engine::Ref<Engine::Text> m_RoleText;
    Engine::Ref<Engine::UIImage> m_BaseImage;
    Engine::Ref<Engine::SceneObject> m_FrameObj;
    Engine::Ref<Engine::SceneObject> m_MaskObj;
    Engine::Ref<Engine::Button> m_Button;
    Engine::Ref<Engine::SceneObject> m_CoinButtonObj;
    Engine::Ref<Engine::Text> m_PriceText;
    int m_Id = 0;

    Engine::ButtonHandlers m_Handlers;
};

}  // namespace GameMain
