// Thorns: spikes that hurt whatever walks or falls on them; they add nothing to the weapon's own
// reporting. The harm itself is the toucher's interaction result. Owned by its SceneObject.
#pragma once

#include <string_view>

#include "game/mechanisms/WeaponElement.h"

namespace GameMain {

class ThornElement final : public WeaponElement {
public:
    std::string_view TypeName() const override { return "ThornElement"; }
};

}  // namespace GameMain
