// The names and numbers that several parts of the game must spell alike: data-node keys, settings keys,
// the authored screen ratio, the physics masks of the attack checks and the load priorities. Static only;
// the masks are built once at start-up from the World's layer names.
#pragma once

#include <cstdint>
#include <string_view>

namespace Engine {
class LayerRegistry;
}

namespace GameMain {

class Constant {
public:
    class Game {
    public:
        static constexpr std::string_view NeedPlayMainFormAnimation = "Game.NeedPlayMainFormAnimation";
        static constexpr std::string_view CurrentLevelNeedTip = "Game.CurrentLevelNeedTip";
        static constexpr std::string_view CurrentLevelIsRestart = "Game.CurrentLevelIsRestart";
        static constexpr std::string_view CoinRoleInteractiveCount = "Game.CoinRoleInteractiveCount";
        static constexpr std::string_view CoinMagmaInteractiveCount = "Game.CoinMagmaInteractiveCount";

        // The authored screen is 9:16; height over width.
        static constexpr float StandardScreenRatio = 16.0f / 9.0f;

        // The link behind the chat buttons, a setting of the build.
        static const std::string_view QQGroupURL;

        // Builds the three masks from the layer names; before that they are 0.
        static void BuildLayerMasks(const Engine::LayerRegistry& layers);
        // "Wall", "Bolt", "Hard" and "Stone".
        static std::uint32_t MonsterCheckAttackLayer() { return s_MonsterCheckAttackLayer; }
        // Every layer but "Trigger", "OnlyPhysics" and "Coin".
        static std::uint32_t WeaponCheckAttackLayer() { return s_WeaponCheckAttackLayer; }
        static std::uint32_t LaserCheckLayer() { return s_WeaponCheckAttackLayer; }

    private:
        static inline std::uint32_t s_MonsterCheckAttackLayer = 0;
        static inline std::uint32_t s_WeaponCheckAttackLayer = 0;
    };

    class Setting {
    public:
        static constexpr std::string_view GameData = "Setting.GameData";
        // {0}: the sound group's name.
        static constexpr std::string_view SoundGroupMuted = "Setting.{0}Muted";
        static constexpr std::string_view SoundGroupVolume = "Setting.{0}Volume";
    };

    // Passed with the game's resource requests; higher loads first.
    class AssetPriority {
    public:
        static constexpr int DataTableAsset = 100;
        static constexpr int UIFormAsset = 50;
        static constexpr int SoundAsset = 30;
        static constexpr int UISoundAsset = 30;
        static constexpr int MusicAsset = 20;
    };
};

}  // namespace GameMain
