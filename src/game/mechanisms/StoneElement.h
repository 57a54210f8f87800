// A stone of a level (lava cooled by water becomes one): a solid body that reports what its contact
// volume touches, skipping shapes of its own tag. Owned by its SceneObject.
#pragma once

#include <string_view>

#include "game/play/BaseInteractionElement.h"

namespace GameMain {

class StoneElement final : public BaseInteractionElement {
public:
    std::string_view TypeName() const override { return "StoneElement"; }
    GameMain::ElementId ElementId() const override { return ElementId::Stone; }

    void OnTriggerEnter(Engine::Collider& other) override;
};

}  // namespace GameMain
