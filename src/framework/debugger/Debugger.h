// The debugger's state, reached as GameEntry.Debugger: whether its window is open, the switches it offers
// and the frame times it shows. Plain state, no drawing; owned by the game's services.
#pragma once

#include <array>
#include <cstddef>

namespace Framework {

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

private:
    bool m_Open = false;
    bool m_PhysicsDebugDraw = false;
    std::array<float, FrameHistory> m_Frames{};
    std::size_t m_Next = 0;
    std::size_t m_Recorded = 0;
};

}  // namespace Framework
