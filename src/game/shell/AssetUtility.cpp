/*
 * Builds each path from a fixed folder, the given name and an extension. Names are inserted as
 * they are, with no check that the asset exists, so callers pass them without folder or extension.
 */
#include "game/shell/AssetUtility.h"

#include <fmt/format.h>

namespace GameMain {

// "Level1" gives "Assets/GameMain/Scenes/Levels/Level1.json"; the dot comes from SceneExtension.
std::string AssetUtility::GetLevelSceneAsset(std::string_view assetName) {
    return fmt::format("Assets/GameMain/Scenes/Levels/{0}{1}", assetName, SceneExtension);
}

std::string AssetUtility::GetElementAsset(std::string_view assetName) {
    return fmt::format("Assets/GameMain/ElementTemplates/{0}{1}", assetName, TemplateExtension);
}

// Here the dot stands in the format itself: "Level" with fromBytes true ends in
// "DataTables/Level.bytes", otherwise in "DataTables/Level.txt".
std::string AssetUtility::GetDataTableAsset(std::string_view assetName, bool fromBytes) {
    return fmt::format("Assets/GameMain/DataTables/{0}.{1}", assetName, fromBytes ? "bytes" : "txt");
}

std::string AssetUtility::GetMusicAsset(std::string_view assetName) {
    return fmt::format("Assets/GameMain/Musics/{0}.mp3", assetName);
}

std::string AssetUtility::GetSoundAsset(std::string_view assetName) {
    return fmt::format("Assets/GameMain/Sounds/{0}.wav", assetName);
}

std::string AssetUtility::GetUISoundAsset(std::string_view assetName) {
    return fmt::format("Assets/GameMain/UI/UISounds/{0}.wav", assetName);
}

std::string AssetUtility::GetUIFormAsset(std::string_view assetName) {
    return fmt::format("Assets/GameMain/UI/UIForms/{0}{1}", assetName, TemplateExtension);
}

std::string AssetUtility::GetEntityAsset(std::string_view assetName) {
    return fmt::format("Assets/GameMain/Entities/{0}{1}", assetName, TemplateExtension);
}

}  // namespace GameMain
