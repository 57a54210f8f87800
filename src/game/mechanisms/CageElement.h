// A cage: solid bars around a character that keep out what hunts it; reports what touches it, skipping
// shapes of its own tag. What a touch means is table content. Owned by its SceneObject.
#pragma once

#include <string_view>

#include "game/play/BaseInteractionElement.h"

namespace GameMain {

class CageElement final : public BaseInteractionElement {
public:
    std::string_view TypeName() const override { return "CageElement"; }
    GameMain::ElementId ElementId() const override { return ElementId::Cage; }

    void OnTriggerEnter(Engine::Collider& other) override;
};

}  // namespace GameMain
