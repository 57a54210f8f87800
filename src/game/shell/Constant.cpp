/*
 * Defines the chat link and turns layer names into attack masks.
 */
#include "game/shell/Constant.h"

#include "engine/LayerRegistry.h"

namespace GameMain {

const std::string_view Constant::Game::QQGroupURL = PINFALL_CHAT_GROUP_URL;

void Constant::Game::BuildLayerMasks(const Engine::LayerRegistry& layers) {
    s_MonsterCheckAttackLayer = layers.GetMask({"Wall", "Bolt", "Hard", "Stone"});
    // Inverted: bits of layers not named here are set too.
    s_WeaponCheckAttackLayer = ~layers.GetMask({"Trigger", "OnlyPhysics", "Coin"});
}

}  // namespace GameMain
