// The end zone of a level: reports every interaction element that enters it, whatever its tag (two
// characters of one tag are both reported), so the tables can win the level there. Owned by its SceneObject.
#pragma once

#include <string_view>

#include "game/play/BaseInteractionElement.h"

namespace GameMain {

class EndElement final : public BaseInteractionElement {
public:
    std::string_view TypeName() const override { return "EndElement"; }
    GameMain::ElementId ElementId() const override { return ElementId::End; }

    void OnTriggerEnter(Engine::Collider& other) override;
};

}  // namespace GameMain
