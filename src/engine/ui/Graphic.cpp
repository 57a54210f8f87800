/*
 * Multiplies colour and feedback tint channel by channel; `alpha` scales only the alpha channel.
 */
#include "engine/ui/Graphic.h"

namespace Engine {

Color Graphic::DrawColor(float alpha) const {
    return {m_Color.r * m_FeedbackTint.r, m_Color.g * m_FeedbackTint.g, m_Color.b * m_FeedbackTint.b,
            m_Color.a * m_FeedbackTint.a * alpha};
}

}  // namespace Engine
