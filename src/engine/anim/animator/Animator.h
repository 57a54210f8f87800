// An animation state machine on a scene object: a controller asset of named states, each a clip whose
// curves move the object's children and renderers. Plays a state, cross-fades to another over a fixed
// time from the pose it shows, sends the clips' events to the receivers on its object, and lets its
// controller be detached (a cutscene drives the object meanwhile, the pose stays as it was) and attached
// again or swapped. Advances in the frame, or in the physics step when asked; while disabled it keeps its
// state and pose. Owned by its SceneObject; the controller is shared with every animator that uses it.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/anim/animator/AnimatorController.h"
#include "engine/anim/animator/BoundClip.h"

namespace Engine {

enum class AnimatorUpdateMode { Normal, Physics };

class Animator : public Component {
public:
    std::string_view TypeName() const override { return "Animator"; }

    // Switches to `state` at its start, at once. False without a controller, and (warned) for a state the
    // controller lacks.
    bool Play(std::string_view state);
    // Starts `state` from its beginning and blends the pose shown now into it over `fixedSeconds`.
    // Asking for the state that plays restarts it: callers that must not restart it ask by name first.
    bool CrossFade(std::string_view state, float fixedSeconds);
    bool HasState(std::string_view state) const;

    // The state playing (the target of a running cross-fade); empty without one.
    std::string_view CurrentStateName() const;
    // Seconds into the state over the clip's length; grows past 1 while a looping state repeats.
    float NormalizedTime() const;
    // A state is current and has not reached the end of a clip that does not loop.
    bool IsPlaying() const;
    bool IsInTransition() const { return m_FadeLength > 0; }
    // Cross-fades started since creation, for the debugger and tests.
    int CrossFadeCount() const { return m_CrossFades; }

    const std::shared_ptr<const AnimatorController>& Controller() const { return m_Attached; }
    // Takes the controller away and returns it; the animator then writes nothing, so the pose stays as
    // it is until something else moves it.
    std::shared_ptr<const AnimatorController> DetachController();
    // Binds `controller` to this object's hierarchy (once, here: attach again after changing the
    // hierarchy) and enters its default state; none detaches. The pose changes at the next update, so a
    // cross-fade asked now blends from the pose left by whatever drove the object meanwhile.
    void AttachController(std::shared_ptr<const AnimatorController> controller);

    // Authored: the controller's asset path, loaded at creation; empty for none.
    std::string m_Controller;
    AnimatorUpdateMode m_UpdateMode = AnimatorUpdateMode::Normal;
    // Authored: the default state starts at a point of its clip picked from where the object stands, so
    // copies of one template in a scene (torches) do not move in step, and a scene looks the same each
    // time it loads.
    bool m_StartAtPlace = false;

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnFixedUpdate() override;

private:
    const AnimatorState& Current() const { return m_Attached->States()[static_cast<size_t>(m_State)]; }
    int FindOrWarn(std::string_view state) const;
    void Enter(int state, float fadeSeconds);
    void Advance(float dt);
    void FireEvents(const AnimatorState& state, double from, double to);

    std::shared_ptr<const AnimatorController> m_Attached;
    std::vector<BoundClip> m_States;  // one per state of the controller, bound at attach
    int m_State = -1;
    double m_Time = 0;  // seconds into the state's clip, not wrapped
    float m_FadeLength = 0;
    float m_FadeTime = 0;
    int m_CrossFades = 0;
    unsigned m_Entries = 0;  // counts state changes, so a receiver that changes the state ends the events
};

}  // namespace Engine
