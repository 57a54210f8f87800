/*
 * Resolves a clip's curves to live objects once, then samples and writes them on every call. The
 * bindings and the two blend arrays run in parallel, so index i means the same curve in all three;
 * a blend reads the values that CaptureBlendStart stored before it.
 */
#include "engine/anim/animator/BoundClip.h"

#include "engine/Log.h"

namespace Engine {

namespace {

// An empty path means the root itself.
SceneObject* FindBelow(SceneObject& root, const std::string& path) {
    if (path.empty()) return &root;
    Transform* found = root.GetTransform().Find(path);
    return found ? &found->Owner() : nullptr;
}

}  // namespace

void BoundClip::Bind(std::shared_ptr<const AnimationClip> clip, SceneObject& root) {
    m_Clip = std::move(clip);
    m_Bindings.clear();
    if (m_Clip) {
        for (const ClipCurve& c : m_Clip->Curves()) {
            SceneObject* object = FindBelow(root, c.Path);
            if (!object) {
                Log::Warning("Clip '{0}' animates '{1}', but '{2}' has no such child", m_Clip->Name(), c.Path,
                             root.Name());
                continue;
            }
            PropertyTarget target{object, nullptr};
            if (c.Curve.Address().NeedsRenderer()) {
                target.Renderer = object->GetComponent<RendererComponent>();
                if (!target.Renderer) {
                    Log::Warning("Clip '{0}' animates a renderer of '{1}', but '{2}' has none",
                                 m_Clip->Name(), c.Path, object->Name());
                    continue;
                }
            }
            // The curve is held by pointer into the clip's own list; the share in m_Clip keeps
            // that list alive as long as the bindings.
            m_Bindings.push_back({&c.Curve, std::move(target)});
        }
    }
    // Sized after the loop, since curves that were skipped have no binding. The false flags make a
    // blend without a capture write the clip's values alone.
    m_BlendStart.assign(m_Bindings.size(), CurveValue{});
    m_HasBlendStart.assign(m_Bindings.size(), false);
}

void BoundClip::Apply(float clipTime) const {
    for (const Binding& b : m_Bindings) b.Target.Write(b.Curve->Address(), b.Curve->Evaluate(clipTime));
}

void BoundClip::CaptureBlendStart() {
    for (size_t i = 0; i < m_Bindings.size(); ++i)
        m_HasBlendStart[i] = m_Bindings[i].Target.Read(m_Bindings[i].Curve->Address(), m_BlendStart[i]);
}

void BoundClip::ApplyBlended(float clipTime, float w) const {
    for (size_t i = 0; i < m_Bindings.size(); ++i) {
        const Binding& b = m_Bindings[i];
        const PropertyAddress& address = b.Curve->Address();
        const CurveValue to = b.Curve->Evaluate(clipTime);
        // A property that could not be read at capture has nothing to mix from, so it takes the
        // clip's value at any weight.
        b.Target.Write(address, m_HasBlendStart[i] ? BlendPose(address, m_BlendStart[i], to, w) : to);
    }
}

}  // namespace Engine
