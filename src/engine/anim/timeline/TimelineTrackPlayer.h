// The live side of one timeline track: the object bound to it (the Animator, for an animation track),
// the track's clips or curves bound below that object once per binding, and the object's active flag
// from before playing, for an activation track that reverts it. Owned by its TimelinePlayer.
#pragma once

#include <vector>

#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/anim/animator/Animator.h"
#include "engine/anim/animator/BoundClip.h"
#include "engine/anim/timeline/TimelineTrack.h"

namespace Engine {

class TimelineTrackPlayer {
public:
    explicit TimelineTrackPlayer(const TimelineTrack& track) : m_Track(&track) {}

    const TimelineTrack& Track() const { return *m_Track; }
    // Binds the track to `target`: a scene object, or a component standing for its object. An animation
    // track takes the Animator given, else the one on the object; without one it does nothing (warned).
    // While the timeline plays, an activation track remembers the new object's flag for its revert.
    void Bind(Object* target, bool playing);
    // The Animator of an animation track, the object of any other; none when unbound.
    Object* Binding() const;
    SceneObject* BoundObject() const { return m_Object.Get(); }

    void BeginPlay();
    // Shows the track at timeline time `time`.
    void Apply(double time) const;
    // Leaves an activation track's object as the track asks.
    void EndPlay() const;

private:
    void BindAnimator(Object* target);
    void ApplyAnimation(double time) const;

    const TimelineTrack* m_Track;
    Ref<SceneObject> m_Object;
    Ref<Animator> m_Animator;
    std::vector<BoundClip> m_Clips;  // animation: one per clip; transform: its curves
    bool m_WasActive = true;
};

}  // namespace Engine
