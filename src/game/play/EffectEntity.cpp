/*
 * Places an effect at the position its data record carries, hides it at once when shown without
 * one, and releases the record on hiding.
 */
#include "game/play/EffectEntity.h"

#include "engine/Transform.h"
#include "game/play/EffectEntityData.h"

namespace GameMain {

void EffectEntity::OnShow(Framework::UserData userData) {
    EntityLogic::OnShow(userData);
    if (const auto* data = userData.As<EffectEntityData>())
        GetTransform().SetPosition(data->Position());
    else
        Hide();
}

void EffectEntity::OnHide(Framework::UserData userData) {
    if (const auto* data = userData.As<EffectEntityData>()) EffectEntityData::Release(*data);
    EntityLogic::OnHide(userData);
}

}  // namespace GameMain
