/*
 * Registers the animator under the names scene files use, for its fields and for the values of its
 * update mode.
 */
#include "engine/anim/animator/AnimatorComponents.h"

#include "engine/TypeRegistry.h"
#include "engine/anim/animator/Animator.h"

namespace Engine {

// Stands ahead of the registration because a specialisation must be declared before any use that
// would instantiate the template.
template <>
struct EnumNames<AnimatorUpdateMode> {
    static constexpr std::pair<std::string_view, AnimatorUpdateMode> Values[] = {
        {"Normal", AnimatorUpdateMode::Normal}, {"Physics", AnimatorUpdateMode::Physics}};
};

void RegisterAnimatorComponents(TypeRegistry& types) {
    types.Register<Animator>("Animator")
        .Field("m_Controller", &Animator::m_Controller)
        .Field("m_UpdateMode", &Animator::m_UpdateMode)
        .Field("m_StartAtPlace", &Animator::m_StartAtPlace);
}

}  // namespace Engine
