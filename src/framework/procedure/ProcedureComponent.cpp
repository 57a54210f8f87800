/*
 * Forwards the frame update and the shutdown to the procedure manager, which holds the state.
 */
#include "framework/procedure/ProcedureComponent.h"

namespace Framework {

void ProcedureComponent::UpdateProcedures(float elapseSeconds, float realElapseSeconds) {
    m_Manager.Update(elapseSeconds, realElapseSeconds);
}

void ProcedureComponent::Shutdown() {
    m_Manager.Shutdown();
}

}  // namespace Framework
