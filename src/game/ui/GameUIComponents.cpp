/*
 * Binds the type names used in form files to their classes, and authored field names to the
 * members that receive the values. It has to run before a form using these types is built.
 */
#include "game/ui/GameUIComponents.h"

#include "engine/TypeRegistry.h"
#include "game/ui/FormGroupHelper.h"
#include "game/ui/RaycastGraphic.h"
#include "game/ui/SceneWaitForm.h"
#include "game/ui/UICanvasAdapter.h"

namespace GameMain {

void RegisterGameUIComponents(Engine::TypeRegistry& types) {
    types.Register<BaseForm>("BaseForm");
    // The line count and both lengths feed the table built in SceneWaitForm::OnInit, so they must
    // be set by then; m_LineSpeed is read during updates.
    types.Register<SceneWaitForm>("SceneWaitForm")
        .Field("m_FadeLineCount", &SceneWaitForm::m_FadeLineCount)
        .Field("m_MinLineLength", &SceneWaitForm::m_MinLineLength)
        .Field("m_MaxLineLength", &SceneWaitForm::m_MaxLineLength)
        .Field("m_LineSpeed", &SceneWaitForm::m_LineSpeed)
        .Field("m_EffectImage", &SceneWaitForm::m_EffectImage);
    types.Register<FormGroupHelper>("FormGroupHelper");
    types.Register<UICanvasAdapter>("UICanvasAdapter")
        .Field("m_CanvasScaler", &UICanvasAdapter::m_CanvasScaler);
    types.Register<RaycastGraphic>("RaycastGraphic").Inherit("Graphic");
}

}  // namespace GameMain
