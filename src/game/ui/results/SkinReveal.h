// The new look a win unlocked, shown on the success form in place of the skin gauge: the skin's picture
// pops in over slowly turning rays, with its name, unlocked or (after the skin video) owned. Hidden again
// whenever the form opens. A component on the reveal's object inside the form.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"

namespace Engine {
class TypeRegistry;
}

namespace GameMain {

class SkinReveal final : public Engine::Component {
public:
    static constexpr float PopSeconds = 0.45f;
    static constexpr float RaySeconds = 8;  // one turn of the rays

    // Shows the skin of that DRSkin row (nothing without the row) as unlocked, or as owned.
    void Show(int skinId, bool owned);
    // Hides the reveal and brings back what it covers.
    void Hide();
    int ShownSkin() const { return m_ShownSkin; }

    std::string_view TypeName() const override { return "SkinReveal"; }

private:
    friend void RegisterResultFormComponents(Engine::TypeRegistry& types);

    // Authored: the picture and its asset path with the skin's picture index for {0}, the name line and
    // its two texts with the skin's name for {0}, the rays, and what the reveal stands in for.
    Engine::Ref<Engine::UIImage> m_Picture;
    std::string m_PictureFormat;
    Engine::Ref<Engine::Text> m_Name;
    std::string m_UnlockedFormat;
    std::string m_OwnedFormat;
    Engine::Ref<Engine::RectTransform> m_Rays;
    std::vector<Engine::Ref<Engine::SceneObject>> m_Covers;

    int m_ShownSkin = 0;
};

}  // namespace GameMain
