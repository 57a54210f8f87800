// Holds the pointer whenever the game moves to another screen (another procedure: the menu, a scene
// change, a level): presses are dropped until the pointer has rested (no press) for RestSeconds of real
// time, so a burst of taps begun on the earlier screen (a player tapping Next as fast as they can) cannot
// work the pins or buttons that appear where the finger was. Counted in frames, not by the events' clocks,
// which bunch the presses queued while a frame stalls (a level loading). A World subsystem, owned by the
// host, which must keep the World and the Input alive longer.
#pragma once

#include "engine/Subsystem.h"
#include "engine/World.h"
#include "engine/input/Input.h"

namespace Framework {
class ProcedureBase;
class ProcedureComponent;
}  // namespace Framework

namespace App {

class ScreenChangeHold final : public Engine::Subsystem {
public:
    // Longer than the gap between two taps of a fast burst, shorter than a player's look at a new screen.
    static constexpr double RestSeconds = 0.3;
    static constexpr float MaxQuietStep = 0.05f;

    ScreenChangeHold(Engine::World& world, Engine::Input& input);
    ~ScreenChangeHold() override;
    ScreenChangeHold(const ScreenChangeHold&) = delete;
    ScreenChangeHold& operator=(const ScreenChangeHold&) = delete;

    // The procedures to watch; none (the default) watches nothing. Not owned; cleared before it goes.
    void Watch(const Framework::ProcedureComponent* procedures) { m_Procedures = procedures; }
    // The screen changed: hold the pointer until it rests.
    void Hold();
    bool Holding() const { return m_Holding; }

    void OnLateUpdate(float dt) override;

private:
    Engine::World& m_World;
    Engine::Input& m_Input;
    const Framework::ProcedureComponent* m_Procedures = nullptr;
    const Framework::ProcedureBase* m_Screen = nullptr;
    bool m_Holding = false;
    long m_Presses = 0;  // the Input's count when last seen
    double m_Quiet = 0;  // real seconds since the last press while holding
};

}  // namespace App
