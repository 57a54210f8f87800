// A clip whose curves are resolved against one animated object: each curve's object is found once by
// its path (and its renderer, for the renderer's properties), so playing it only samples and writes.
// Also keeps the pose a cross-fade starts from. Owned by the animator or timeline track that plays it.
#pragma once

#include <memory>
#include <vector>

#include "engine/SceneObject.h"
#include "engine/anim/animator/AnimationClip.h"
#include "engine/anim/animator/PropertyTarget.h"

namespace Engine {

class BoundClip {
public:
    // Resolves every curve of `clip` below `root`. A curve whose object or renderer is missing is left
    // out with a warning naming the clip, the path and the root.
    void Bind(std::shared_ptr<const AnimationClip> clip, SceneObject& root);
    const std::shared_ptr<const AnimationClip>& Clip() const { return m_Clip; }

    // Writes every bound property's value at `clipTime` seconds into the clip.
    void Apply(float clipTime) const;
    // Remembers the present value of every bound property: the pose a blend starts from.
    void CaptureBlendStart();
    // Writes the mix of the remembered pose and the clip at `clipTime`, at weight w (1 = the clip).
    void ApplyBlended(float clipTime, float w) const;

private:
    struct Binding {
        const AnimationCurve* Curve;
        PropertyTarget Target;
    };

    std::shared_ptr<const AnimationClip> m_Clip;
    std::vector<Binding> m_Bindings;
    std::vector<CurveValue> m_BlendStart;  // one per binding
    std::vector<bool> m_HasBlendStart;     // false where the target was gone when captured
};

}  // namespace Engine
