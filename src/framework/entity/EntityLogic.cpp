/*
 * Lets a shown entity hide itself through its manager, and registers the base logic by name.
 */
#include "framework/entity/EntityLogic.h"

#include "framework/entity/EntityManager.h"

namespace Framework {

bool EntityLogic::Hide() {
    return m_Shown && m_Manager && m_Manager->HideEntity(m_SerialId);
}

void RegisterEntityComponents(Engine::TypeRegistry& types) {
    types.Register<EntityLogic>("EntityLogic");
}

}  // namespace Framework
