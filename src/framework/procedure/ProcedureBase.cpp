/*
 * Passes a procedure's change request to the manager that took it; without a manager nothing
 * happens.
 */
#include "framework/procedure/ProcedureBase.h"

#include "framework/procedure/ProcedureManager.h"

namespace Framework {

void ProcedureBase::ChangeState(std::type_index next) {
    if (m_Manager) m_Manager->Change(*this, next);
}

}  // namespace Framework
