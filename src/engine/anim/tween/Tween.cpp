#include "engine/anim/tween/Tween.h"

#include "engine/anim/tween/TweenAccess.h"
#include "engine/anim/tween/TweenManager.h"

namespace Engine {

Tween& Tween::SetEase(Ease ease) {
    if (TweenRecord* r = Configurable(); r) r->Easing = ease;
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    TweenRecord* r = Configurable();
    if (!r || r->Started || r->Relative == relative) return *this;
    r->Relative = relative;
    // A plain value knows its start already: its end becomes the offset from it now.
    if (r->Captured && relative) r->End = ResolveTweenEnd(*r, r->Start, r->End);
    return *this;
}

Tween& Tween::From() {
    if (TweenRecord* r = Configurable(); r && !r->Started) m_Manager->Playback().MakeFrom(*r);
    return *this;
}

}  // namespace Engine
