// The debugger's state, reached as GameEntry.Debugger: whether its window is open, the switches it offers
// and the frame times and costs it shows. Plain state, no drawing; owned by the game's services.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace Framework {

// What the last frame cost, as the host measured it, for designers to see.
struct FrameCost {
    int DrawCalls = 0;
    int Items = 0;                       // shapes, sprites and glyphs submitted
    float PhysicsStepMilliseconds = 0;   // the physics library's last step
    int Bodies = 0;
    int Contacts = 0;
    std::optional<std::uint64_t> Allocations;      // heap allocations in the frame; none when not counted
    std::optional<std::uint64_t> GameAllocations;  // the part the game's own code made
};

class Debugger {
public:
    static constexpr std::size_t FrameHistory = 120;

    bool IsOpen() const { return m_Open; }
    void SetOpen(bool open) { m_Open = open; }
    void Toggle() { m_Open = !m_Open; }

    // Shapes, triggers and rays of the physics world drawn over the level.
    bool PhysicsDebugDraw() const { return m_PhysicsDebugDraw; }
    void SetPhysicsDebugDraw(bool on) { m_PhysicsDebugDraw = on; }
    bool* PhysicsDebugDrawSwitch() { return &m_PhysicsDebugDraw; }

    // Records one frame's real duration in seconds.
    void RecordFrame(float seconds);
    // Milliseconds of the recorded frames, oldest first, for a plot.
    const std::array<float, FrameHistory>& FrameTimes() const { return m_Frames; }
    std::size_t NextFrameSlot() const { return m_Next; }
    float AverageFrameMilliseconds() const;

    void SetCost(const FrameCost& cost) { m_Cost = cost; }
    const FrameCost& Cost() const { return m_Cost; }

private:
    bool m_Open = false;
    FrameCost m_Cost;
    bool m_PhysicsDebugDraw = false;
    std::array<float, FrameHistory> m_Frames{};
    std::size_t m_Next = 0;
    std::size_t m_Recorded = 0;
};

}  // namespace Framework
