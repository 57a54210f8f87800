// The logic of an entity: a component on the root of an entity template that the entity manager tells when
// it shows and hides the entity. Derive one per kind of entity; owned by its object like any component.
#pragma once

#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/TypeRegistry.h"
#include "framework/resource/UserData.h"

namespace Framework {

class EntityManager;

class EntityLogic : public Engine::Component {
public:
    // The id, asset and group of the show that is using this instance (kept while it waits in a pool).
    int SerialId() const { return m_SerialId; }
    const std::string& EntityAssetName() const { return m_EntityAssetName; }
    const std::string& EntityGroupName() const { return m_EntityGroupName; }
    // Between OnShow and OnHide.
    bool IsShown() const { return m_Shown; }

    // Hides this entity through its manager, as HideEntity(SerialId()) would; false when it is not shown.
    bool Hide();

    std::string_view TypeName() const override { return "EntityLogic"; }

protected:
    // The entity is live and active, at the origin of the world; userData is what the show was given.
    virtual void OnShow(UserData /*userData*/) {}
    // The entity is still active and is deactivated right after; userData is what its show was given, so a
    // logic can give back what it was lent.
    virtual void OnHide(UserData /*userData*/) {}

private:
    friend class EntityManager;

    EntityManager* m_Manager = nullptr;  // cleared when the manager dies
    int m_SerialId = 0;
    std::string m_EntityAssetName;
    std::string m_EntityGroupName;
    UserData m_UserData;
    bool m_Shown = false;
};

// Registers "EntityLogic", the logic of entities that need none of their own (a plain picture).
void RegisterEntityComponents(Engine::TypeRegistry& types);

}  // namespace Framework
