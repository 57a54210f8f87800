/*
 * Ties the type and field names that data files use to the C++ classes and members behind them.
 * HumanoidElement is entered before the role, woman and monster types, which name it as their
 * parent and so list no more than the fields they add. Its own parent, "AnimatorElement", is not
 * entered here and has to come from another registration.
 */
#include "game/characters/CharacterComponents.h"

#include "engine/TypeRegistry.h"
#include "game/characters/LadderElement.h"
#include "game/characters/LadderTrigger.h"
#include "game/characters/MonsterElement.h"
#include "game/characters/PuppetRig.h"
#include "game/characters/RagDollComponent.h"
#include "game/characters/RoleElement.h"
#include "game/characters/WomanElement.h"

namespace GameMain {

void RegisterCharacterComponents(Engine::TypeRegistry& types) {
    using H = HumanoidElement;
    types.Register<HumanoidElement>("HumanoidElement")
        .Inherit("AnimatorElement")
        .Field("m_OffsetRotation", &H::m_OffsetRotation)
        .Field("m_RagDollTriggerTime", &H::m_RagDollTriggerTime)
        .Field("m_RagDollComponent", &H::m_RagDollComponent);
    types.Register<RoleElement>("RoleElement")
        .Inherit("HumanoidElement")
        .Field("m_SkinRoots", &RoleElement::m_SkinRoots);
    types.Register<WomanElement>("WomanElement").Inherit("HumanoidElement");
    types.Register<MonsterElement>("MonsterElement")
        .Inherit("HumanoidElement")
        .Field("m_MonsterTypeId", &MonsterElement::m_MonsterTypeId);
    using L = LadderElement;
    // The strings are what authored files refer to: a member can be renamed freely while its
    // string stays, but changing a string cuts off the files that use it.
    types.Register<LadderElement>("LadderElement")
        .Field("m_LadderUp", &L::m_LadderUp)
        .Field("m_LadderUpExit", &L::m_LadderUpExit)
        .Field("m_LadderUpTrigger", &L::m_LadderUpTrigger)
        .Field("m_LadderDown", &L::m_LadderDown)
        .Field("m_LadderDownExit", &L::m_LadderDownExit)
        .Field("m_LadderDownTrigger", &L::m_LadderDownTrigger);
    types.Register<LadderTrigger>("LadderTrigger");
    types.Register<RagDollComponent>("RagDollComponent");
    types.Register<PuppetRig>("PuppetRig");
}

}  // namespace GameMain
