// Plays levels by themselves through the real pointer path: each gesture of the plan is pressed at its
// start point, dragged and released at its end point as pointer events in view pixels, injected into the
// host's Input first thing in a frame, as a finger on the screen would make them. The plan is the hint
// (every gesture the hand shows, once, as it shows it) or the level's authored wrong move. A World
// subsystem; owned by the host, which must keep the World and the Input alive longer.
#pragma once

#include <cstddef>
#include <optional>
#include <utility>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Subsystem.h"
#include "engine/World.h"
#include "engine/input/Input.h"
#include "game/hints/TipController.h"
#include "game/hints/WrongMove.h"

namespace App {

class Autoplay final : public Engine::Subsystem {
public:
    enum class Plan { Hint, WrongMove };

    // Pointer moves from the press to the release of one gesture, one per frame.
    static constexpr int GestureMoves = 10;

    Autoplay(Engine::World& world, Engine::Input& input, Plan plan);
    ~Autoplay() override;
    Autoplay(const Autoplay&) = delete;
    Autoplay& operator=(const Autoplay&) = delete;

    void OnFrameBegin() override;

private:
    // Where a gesture starts and ends, in world units.
    using Ends = std::pair<Engine::Vec3, Engine::Vec3>;
    // A gesture under way, in view pixels of the level camera at its start: pressed at From, released at
    // To after GestureMoves moves.
    struct Gesture {
        Engine::Vec2 From;
        Engine::Vec2 To;
        Engine::Vec2 ViewSize;
        int Moves = 0;
    };

    // Starts over when a new level (a new hint player) is there.
    void FollowLevel(GameMain::TipController* tip);
    std::optional<Ends> NextHintGesture(const GameMain::TipController& tip);
    std::optional<Ends> NextWrongGesture();
    static std::optional<Gesture> OnScreen(const Ends& ends);
    // Sends this frame's pointer events of the gesture; false once it has been released.
    bool Step(Gesture& gesture);
    bool FormUnder(Engine::Vec2 point);
    void Send(Engine::PlatformEventType type, const Gesture& gesture, Engine::Vec2 at);

    Engine::World& m_World;
    Engine::Input& m_Input;
    const Plan m_Plan;
    Engine::Ref<GameMain::TipController> m_Level;  // the hint player of the level followed now
    std::optional<Gesture> m_Gesture;
    double m_LastShownAt = -1;  // when the hint began to show the gesture played last
    Engine::Ref<GameMain::WrongMove> m_WrongMove;
    std::size_t m_WrongStep = 0;
    double m_WrongStepAt = 0;  // game time from which the next wrong step may be worked
};

}  // namespace App
