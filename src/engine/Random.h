// The world's seeded random source: a headless run with a given seed is repeatable.
#pragma once

#include <cstdint>
#include <random>

namespace Engine {

class Random {
public:
    explicit Random(std::uint32_t seed = 1) : m_Engine(seed) {}
    void Seed(std::uint32_t seed) { m_Engine.seed(seed); }
    // Uniform in [min, max).
    float Range(float min, float max) { return std::uniform_real_distribution<float>(min, max)(m_Engine); }
    // Uniform in [min, max), like an index.
    int Range(int min, int max) {
        return max <= min ? min : std::uniform_int_distribution<int>(min, max - 1)(m_Engine);
    }
    float Value() { return Range(0.0f, 1.0f); }

private:
    std::mt19937 m_Engine;
};

}  // namespace Engine
