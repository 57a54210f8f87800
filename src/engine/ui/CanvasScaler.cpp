#include "engine/ui/CanvasScaler.h"

#include <cmath>

namespace Engine {

float CanvasScaler::ScaleFactor(Vec2 screenSize) const {
    if (m_ReferenceResolution.x <= 0 || m_ReferenceResolution.y <= 0 || screenSize.x <= 0 ||
        screenSize.y <= 0)
        return 1;
    // Blending in log space keeps a half-way match fair to both axes.
    float byWidth = std::log2(screenSize.x / m_ReferenceResolution.x);
    float byHeight = std::log2(screenSize.y / m_ReferenceResolution.y);
    return std::exp2(Lerp(byWidth, byHeight, Clamp01(m_MatchWidthOrHeight)));
}

}  // namespace Engine
