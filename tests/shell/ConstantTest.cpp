/*
 * Names some layers, builds the attack masks from them and checks that layer n stands for bit 1u
 * << n.
 */
#include <gtest/gtest.h>

#include "engine/LayerRegistry.h"
#include "game/shell/Constant.h"

namespace {

using GameMain::Constant;

TEST(ConstantTest, AttackMasksAreBuiltFromTheLayerNames) {
    Engine::LayerRegistry layers;
    layers.SetName(3, "Wall");
    layers.SetName(5, "Bolt");
    layers.SetName(8, "Hard");
    layers.SetName(9, "Stone");
    layers.SetName(10, "Trigger");
    layers.SetName(11, "OnlyPhysics");
    layers.SetName(31, "Coin");
    Constant::Game::BuildLayerMasks(layers);
    // Bits 3, 5, 8 and 9 give 8 + 32 + 256 + 512 = 808; Trigger, OnlyPhysics and Coin stay out.
    EXPECT_EQ(Constant::Game::MonsterCheckAttackLayer(), (1u << 3) | (1u << 5) | (1u << 8) | (1u << 9));
    // Every layer, named or not, except the three.
    EXPECT_EQ(Constant::Game::WeaponCheckAttackLayer(), ~((1u << 10) | (1u << 11) | (1u << 31)));
    EXPECT_EQ(Constant::Game::LaserCheckLayer(), Constant::Game::WeaponCheckAttackLayer());
}

}  // namespace
