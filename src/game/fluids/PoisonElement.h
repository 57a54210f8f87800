// A poison-water molecule: it reports nothing itself; whatever touches it reports the contact. Its kind
// (0) is no column of the interaction tables, so those contacts change nothing. Owned by its SceneObject.
#pragma once

#include <string_view>

#include "game/fluids/BaseFluidElement.h"

namespace GameMain {

class PoisonElement final : public BaseFluidElement {
public:
    std::string_view TypeName() const override { return "PoisonElement"; }
    GameMain::ElementId ElementId() const override { return ElementId::Poison; }
};

}  // namespace GameMain
