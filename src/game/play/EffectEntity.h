// The logic of a one-shot visual effect (the smoke): placed where its EffectEntityData says when shown,
// and giving the data back to its pool when hidden. Effects stay until the level procedure hides every
// entity on leaving. Owned by its entity object, which the entity manager shows and hides.
#pragma once

#include "framework/entity/EntityLogic.h"

namespace GameMain {

class EffectEntity final : public Framework::EntityLogic {
public:
    std::string_view TypeName() const override { return "EffectEntity"; }

protected:
    void OnShow(Framework::UserData userData) override;
    void OnHide(Framework::UserData userData) override;
};

}  // namespace GameMain
