// Base of everything a canvas draws (images, texts, invisible hit areas): a colour, whether the pointer can
// hit it, and a tint that button feedback multiplies in. A component of UI objects, drawn by the UISystem.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/render/DrawOrder.h"
#include "engine/ui/UILayout.h"

namespace Engine {

class Font;
class Painter;
class TypeRegistry;
class RenderAssets;

// What a graphic draws with during a UI pass.
struct UIDrawContext {
    Painter& Draw;
    Font* TextFont;        // none: texts draw nothing
    RenderAssets* Assets;  // where pictures are loaded; none: pictures draw nothing
};

class Graphic : public Component {
public:
    Color GetColor() const { return m_Color; }
    void SetColor(Color color) { m_Color = color; }
    void SetAlpha(float alpha) { m_Color.a = alpha; }
    bool RaycastTarget() const { return m_RaycastTarget; }
    void SetRaycastTarget(bool target) { m_RaycastTarget = target; }
    void SetFeedbackTint(Color tint) { m_FeedbackTint = tint; }

    // `alpha` is what the canvas groups above leave of it.
    virtual void Draw(UIDrawContext& context, const UIFrame& frame, float alpha, DrawOrder order) = 0;
    // Whether a point in the element's own frame touches it.
    virtual bool Hits(Vec2 local, const Rect& rect) const { return rect.Contains(local); }

    std::string_view TypeName() const override { return "Graphic"; }

protected:
    explicit Graphic(bool raycastTarget) : m_RaycastTarget(raycastTarget) {}
    // The colour to draw: own colour, feedback tint, then the groups' alpha.
    Color DrawColor(float alpha) const;

private:
    friend void RegisterUIComponents(TypeRegistry& types);

    Color m_Color = Color::White();
    bool m_RaycastTarget;
    Color m_FeedbackTint = Color::White();
};

}  // namespace Engine
