// A picture or a plain flat shape filling its rectangle ("Image" in form files): a PNG drawn simple
// (stretched) or 9-sliced, or a colour with rounded corners, an optional outline, soft shadow or ring shape;
// any of them may be filled only partly (horizontally, vertically, or radially for plain shapes). A component
// of UI objects. A plain shape may draw with a material of its own (m_Material), which the effects use.
#pragma once

#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/ImageFill.h"
#include "engine/ui/UIMaterial.h"

namespace Engine {

struct Sprite;

enum class ImageType { Simple, Sliced, Filled };

class UIImage final : public Graphic {
public:
    UIImage() : Graphic(true) {}

    const std::string& SpriteName() const { return m_Sprite; }
    void SetSprite(std::string name) { m_Sprite = std::move(name); }
    ImageType Type() const { return m_Type; }
    void SetType(ImageType type) { m_Type = type; }
    FillMethod GetFillMethod() const { return m_FillMethod; }
    void SetFillMethod(FillMethod method) { m_FillMethod = method; }
    void SetFillOrigin(int origin) { m_FillOrigin = origin; }
    void SetFillClockwise(bool clockwise) { m_FillClockwise = clockwise; }
    float FillAmount() const { return m_FillAmount; }
    void SetFillAmount(float amount) { m_FillAmount = Clamp01(amount); }
    void SetCornerRadius(float radius) { m_CornerRadius = radius; }
    void SetRingWidth(float width) { m_RingWidth = width; }
    void SetOutline(Color color, float width) { m_OutlineColor = color, m_OutlineWidth = width; }
    // The material a plain shape draws with; its shader name is authored.
    UIMaterial& Material() { return m_Material; }
    const UIMaterial& Material() const { return m_Material; }

    void Draw(UIDrawContext& context, const UIFrame& frame, float alpha, DrawOrder order) override;

    std::string_view TypeName() const override { return "Image"; }

private:
    friend void RegisterUIComponents(TypeRegistry& types);

    bool IsFilled(FillMethod method) const { return m_Type == ImageType::Filled && m_FillMethod == method; }
    void DrawPicture(UIDrawContext& context, const UIFrame& frame, const Sprite& sprite, Color color,
                     DrawOrder order);
    void DrawShape(UIDrawContext& context, const UIFrame& frame, float alpha, DrawOrder order);
    void DrawRadialShape(Painter& painter, const Mat4& toScreen, Rect rect, Color color, DrawOrder order);
    void DrawRing(Painter& painter, const Mat4& toScreen, Rect rect, Color color, DrawOrder order);

    std::string m_Sprite;  // a PNG asset path ("Assets/GameMain/UI/UISprites/Play.png"); none: a plain shape
    ImageType m_Type = ImageType::Simple;
    FillMethod m_FillMethod = FillMethod::Horizontal;
    int m_FillOrigin = 0;
    bool m_FillClockwise = true;
    float m_FillAmount = 1;
    Vec4 m_Border;              // 9-slice borders in texels: left, bottom, right, top
    float m_PixelsPerUnit = 1;  // texels per canvas unit for sliced borders
    float m_CornerRadius = 0;   // plain shapes; half the shorter side or more makes a pill or a circle
    float m_RingWidth = 0;      // plain shapes; above 0 draws only a ring of that width along the edge
    Color m_OutlineColor = Color::Black();
    float m_OutlineWidth = 0;
    Color m_ShadowColor = Color::Clear();  // a soft shadow under plain shapes when not clear
    Vec2 m_ShadowOffset{0, -10};
    float m_ShadowSoftness = 14;
    UIMaterial m_Material;
    bool m_WarnedRadialPicture = false;
};

}  // namespace Engine
