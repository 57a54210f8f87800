/*
 * Ties the names used in form and template files to the toolkit's C++ types, enum values and
 * private members. The EnumNames tables spell the values of enum fields, and RegisterUIComponents
 * hands the registry a name for each component type along with pointers to its authored members. A
 * quoted name is independent of the C++ identifier: a member can be renamed without touching any
 * file, while changing a string changes what files have to say.
 */
#include "engine/ui/UIComponents.h"

#include "engine/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UISway.h"

namespace Engine {

// Names for UIImage's m_Type. Strings and enumerators are paired explicitly, so reordering
// ImageType does not change what a name means. An enumerator added later has no name until it gets
// a row here.
template <>
struct EnumNames<ImageType> {
    static constexpr std::pair<std::string_view, ImageType> Values[] = {
        {"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced}, {"Filled", ImageType::Filled}};
};

// Names for UIImage's m_FillMethod, which drawing looks at only while m_Type is Filled.
template <>
struct EnumNames<FillMethod> {
    static constexpr std::pair<std::string_view, FillMethod> Values[] = {
        {"Horizontal", FillMethod::Horizontal},
        {"Vertical", FillMethod::Vertical},
        {"Radial360", FillMethod::Radial360}};
};

// These pairs do not depend on the order of the enumerators, but Text::Draw does: it takes the
// value modulo 3 as the column and divided by 3 as the row. A value inserted in the middle of
// TextAnchor would shift the alignments after it.
template <>
struct EnumNames<TextAnchor> {
    static constexpr std::pair<std::string_view, TextAnchor> Values[] = {
        {"UpperLeft", TextAnchor::UpperLeft},       {"UpperCenter", TextAnchor::UpperCenter},
        {"UpperRight", TextAnchor::UpperRight},     {"MiddleLeft", TextAnchor::MiddleLeft},
        {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
        {"LowerLeft", TextAnchor::LowerLeft},       {"LowerCenter", TextAnchor::LowerCenter},
        {"LowerRight", TextAnchor::LowerRight}};
};

// One declarative list, since only this function may name the fields.
void RegisterUIComponents(TypeRegistry& types) {
    types.Register<RectTransform>("RectTransform")
        .Field("m_AnchorMin", &RectTransform::m_AnchorMin)
        .Field("m_AnchorMax", &RectTransform::m_AnchorMax)
        .Field("m_Pivot", &RectTransform::m_Pivot)
        .Field("m_AnchoredPosition", &RectTransform::m_AnchoredPosition)
        .Field("m_SizeDelta", &RectTransform::m_SizeDelta);
    types.Register<Canvas>("Canvas")
        .Field("m_OverrideSorting", &Canvas::m_OverrideSorting)
        .Field("m_SortingOrder", &Canvas::m_SortingOrder);
    types.Register<CanvasScaler>("CanvasScaler")
        .Field("m_ReferenceResolution", &CanvasScaler::m_ReferenceResolution)
        .Field("m_MatchWidthOrHeight", &CanvasScaler::m_MatchWidthOrHeight);
    types.Register<CanvasGroup>("CanvasGroup")
        .Field("m_Alpha", &CanvasGroup::m_Alpha)
        .Field("m_Interactable", &CanvasGroup::m_Interactable)
        .Field("m_BlocksRaycasts", &CanvasGroup::m_BlocksRaycasts);
    // This type and RectMask list no fields; registering them lets files add the component by
    // name.
    types.Register<GraphicRaycaster>("GraphicRaycaster");
    types.Register<RectMask>("RectMask");
    // m_Phase is a share of the period, not a time: with m_Period 8, a phase of 0.25 starts the
    // sway at 2 seconds, which is full swing. The rest position is not a field, since OnEnable
    // takes it from the RectTransform.
    types.Register<UISway>("UISway")
        .Field("m_Offset", &UISway::m_Offset)
        .Field("m_Period", &UISway::m_Period)
        .Field("m_Phase", &UISway::m_Phase);
    // Holds the fields that Image and Text take over below through Inherit, which refers to this
    // entry by its string.
    types.Register<Graphic>("Graphic")
        .Field("m_Color", &Graphic::m_Color)
        .Field("m_RaycastTarget", &Graphic::m_RaycastTarget);
    // Files say "Image", the same string UIImage::TypeName returns, and not the class name. Fields
    // are given as member pointers, so an authored m_FillAmount does not pass through the clamp in
    // SetFillAmount.
    types.Register<UIImage>("Image")
        .Inherit("Graphic")
        .Field("m_Sprite", &UIImage::m_Sprite)
        .Field("m_Type", &UIImage::m_Type)
        .Field("m_FillMethod", &UIImage::m_FillMethod)
        .Field("m_FillOrigin", &UIImage::m_FillOrigin)
        .Field("m_FillClockwise", &UIImage::m_FillClockwise)
        .Field("m_FillAmount", &UIImage::m_FillAmount)
        .Field("m_Border", &UIImage::m_Border)
        .Field("m_PixelsPerUnit", &UIImage::m_PixelsPerUnit)
        .Field("m_CornerRadius", &UIImage::m_CornerRadius)
        .Field("m_RingWidth", &UIImage::m_RingWidth)
        .Field("m_OutlineColor", &UIImage::m_OutlineColor)
        .Field("m_OutlineWidth", &UIImage::m_OutlineWidth)
        .Field("m_ShadowColor", &UIImage::m_ShadowColor)
        .Field("m_ShadowOffset", &UIImage::m_ShadowOffset)
        .Field("m_ShadowSoftness", &UIImage::m_ShadowSoftness)
        .Field("m_Material", &UIImage::m_Material,
               [](const Json& j, UIMaterial& material, const FieldContext& ctx) {
                   // In a file the material is just its shader name. Floats and tables are set
                   // from code through UIMaterial, and the material itself is made when the image
                   // is drawn.
                   FieldCodec<std::string>::Read(j, material.m_ShaderName, ctx);
               });
    // The wrap cache is not listed. It needs no reset after loading, because Draw compares the
    // text it was made from with m_Text.
    types.Register<Text>("Text")
        .Inherit("Graphic")
        .Field("m_Text", &Text::m_Text)
        .Field("m_FontSize", &Text::m_FontSize)
        .Field("m_Alignment", &Text::m_Alignment)
        .Field("m_LineSpacing", &Text::m_LineSpacing)
        .Field("m_ShrinkToFit", &Text::m_ShrinkToFit)
        .Field("m_Wrap", &Text::m_Wrap);
    types.Register<Button>("Button")
        .Field("m_Interactable", &Button::m_Interactable)
        .Field("m_OnClick", &Button::m_OnClick)
        .Field("m_Argument", &Button::m_Argument)
        .Field("m_TargetGraphic", &Button::m_TargetGraphic)
        .Field("m_PressedScale", &Button::m_PressedScale)
        .Field("m_PressedTint", &Button::m_PressedTint)
        .Field("m_DisabledTint", &Button::m_DisabledTint);
    // Only the layout and feel of the list are authored, plus a starting row count. Offset,
    // velocity and live cells are running state, and a cell factory can only be set from code.
    types.Register<ScrollList>("ScrollList")
        .Field("m_CellTemplate", &ScrollList::m_CellTemplate)
        .Field("m_CellHeight", &ScrollList::m_CellHeight)
        .Field("m_Spacing", &ScrollList::m_Spacing)
        .Field("m_PaddingTop", &ScrollList::m_PaddingTop)
        .Field("m_PaddingBottom", &ScrollList::m_PaddingBottom)
        .Field("m_Inertia", &ScrollList::m_Inertia)
        .Field("m_DecelerationRate", &ScrollList::m_DecelerationRate)
        .Field("m_WheelStep", &ScrollList::m_WheelStep)
        .Field("m_TotalCount", &ScrollList::m_TotalCount);
}

}  // namespace Engine
