// A weapon of a level (thorns, and later saws and the arrow trap): reports what its contact volume
// touches, skipping shapes on its own layer, on a layer its layer never meets, or with its own tag; every
// accepted contact first calls OnWeaponTrigger. Owned by its SceneObject; abstract.
#pragma once

#include <string_view>

#include "game/play/AnimatorElement.h"

namespace GameMain {

class WeaponElement : public AnimatorElement {
public:
    GameMain::ElementId ElementId() const override { return ElementId::Weapon; }

    void OnTriggerEnter(Engine::Collider& other) override;

protected:
    WeaponElement() = default;

    // Called on every accepted contact, before its target is looked up; nothing in the base.
    virtual void OnWeaponTrigger() {}

private:
    bool Accepts(const Engine::Collider& other) const;
};

}  // namespace GameMain
