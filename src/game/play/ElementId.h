// The element kinds: the row ids of the interaction matrix and the keys of its columns. 10 names no kind;
// Poison (0) is no key of the matrix at all, so contacts with it resolve to nothing.
#pragma once

#include <cstdint>

namespace GameMain {

enum class ElementId : std::int32_t {
    Poison = 0,
    Role = 1,
    Water = 2,
    Magma = 3,
    Monster = 4,
    Woman = 5,
    Treasure = 6,
    Weapon = 7,
    Stone = 8,
    Rock = 9,
    End = 11,
    Coin = 12,
    PoisonGas = 13,
    Cage = 14,
    Laser = 15,
    Mirror = 16,
    Rope = 17,
};

}  // namespace GameMain
