// Serves "Assets/GameMain/..." to the animation assets from the checkout's assets folder, as the resource
// manager does in the game, for as long as it lives.
#pragma once

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "engine/anim/animator/AnimationAssets.h"

namespace EngineTest {

class ShippedAssets {
public:
    ShippedAssets() {
        Engine::AnimationAssets::SetSource(
            [this](std::string_view path, std::string& error) { return Read(path, error); });
    }
    ~ShippedAssets() { Engine::AnimationAssets::SetSource(nullptr); }
    ShippedAssets(const ShippedAssets&) = delete;
    ShippedAssets& operator=(const ShippedAssets&) = delete;

    static std::string Folder(const std::string& assetFolder) {
        return std::string(PINFALL_SOURCE_ASSET_DIR) + "/" + assetFolder.substr(7);
    }

private:
    const Engine::Json* Read(std::string_view path, std::string& error) {
        auto it = m_Files.find(path);
        if (it != m_Files.end()) return &it->second;
        std::ifstream in(Folder(std::string(path)));
        if (!in) {
            error = std::string(path) + ": cannot be read";
            return nullptr;
        }
        std::stringstream text;
        text << in.rdbuf();
        auto parsed = Engine::Json::parse(text.str(), nullptr, true, true);
        return &m_Files.emplace(std::string(path), std::move(parsed)).first->second;
    }

    std::map<std::string, Engine::Json, std::less<>> m_Files;
};

}  // namespace EngineTest
