// A pressure plate: every solid contact that starts on it tells its OnOpen listeners and flips it, every
// release tells its OnClose listeners and flips it again. A release comes at once, or 1 s after the
// contact ended when m_CloseDelayTime is positive (whatever its value); a new contact start or end
// cancels a pending one. Shows the pressed or the released picture. Owned by its SceneObject, which
// carries the solid shape that bodies press.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/Ref.h"
#include "engine/Transform.h"
#include "game/play/BaseElement.h"

namespace GameMain {

// Listeners called without arguments, each under the object that added it (which removes it by the same).
class SwitcherNotification {
public:
    void Add(const Engine::Object& listener, std::function<void()> call) {
        m_Listeners.push_back({&listener, std::move(call)});
    }
    void Remove(const Engine::Object& listener) {
        std::erase_if(m_Listeners, [&](const Listener& l) { return l.Owner == &listener; });
    }
    void Invoke() const {
        for (const Listener& l : m_Listeners) l.Call();
    }

private:
    struct Listener {
        const Engine::Object* Owner;
        std::function<void()> Call;
    };
    std::vector<Listener> m_Listeners;
};

class SwitcherElement final : public BaseElement {
public:
    // The fixed wait of a delayed release, in seconds.
    static constexpr float CloseDelay = 1;

    std::string_view TypeName() const override { return "SwitcherElement"; }

    bool IsPressed() const { return m_IsPressed; }
    void Set(bool isPressed);

    void OnCollisionEnter(const Engine::Collision& collision) override;
    void OnCollisionExit(const Engine::Collision& collision) override;

    SwitcherNotification OnOpen;
    SwitcherNotification OnClose;

    // Authored in the level scene: the pictures shown while pressed and while released, and the release
    // delay switch.
    Engine::Ref<Engine::Transform> m_Open;
    Engine::Ref<Engine::Transform> m_Close;
    float m_CloseDelayTime = 0;

protected:
    void OnCreate() override;

private:
    void DelayClose();

    bool m_IsPressed = false;
};

}  // namespace GameMain
