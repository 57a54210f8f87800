// The sliding pin of a parallel bolt: its trigger shape sits on its own moving body, so the contacts it
// meets are passed up to the BoltParallelElement above it. Owned by the pin's SceneObject.
#pragma once

#include <string_view>

#include "engine/Component.h"

namespace GameMain {

class BoltParallelPin final : public Engine::Component {
public:
    std::string_view TypeName() const override { return "BoltParallelPin"; }
    void OnTriggerEnter(Engine::Collider& other) override;
};

}  // namespace GameMain
