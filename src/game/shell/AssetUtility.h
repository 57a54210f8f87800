// Turns the short asset names of the tables and the code into asset paths under "Assets/GameMain".
// Stateless; scene files and object templates are JSON files.
#pragma once

#include <string>
#include <string_view>

namespace GameMain {

class AssetUtility {
public:
    static constexpr std::string_view SceneExtension = ".json";
    static constexpr std::string_view TemplateExtension = ".json";

    static std::string GetLevelSceneAsset(std::string_view assetName);
    static std::string GetElementAsset(std::string_view assetName);
    // ".bytes" for the binary form of a table, ".txt" for the text form.
    static std::string GetDataTableAsset(std::string_view assetName, bool fromBytes);
    static std::string GetMusicAsset(std::string_view assetName);
    static std::string GetSoundAsset(std::string_view assetName);
    static std::string GetUISoundAsset(std::string_view assetName);
    static std::string GetUIFormAsset(std::string_view assetName);
    static std::string GetEntityAsset(std::string_view assetName);
};

}  // namespace GameMain
