// Common base of the scene manager's event records: which scene asset, and the note the request carried.
// Derive as `class X final : public SceneEventArgs<X>`; records are pooled and live only while delivered.
#pragma once

#include <string>
#include <string_view>

#include "framework/event/PooledEventArgs.h"
#include "framework/resource/UserData.h"

namespace Framework {

template <class Derived>
class SceneEventArgs : public PooledEventArgs<Derived> {
public:
    static Derived& Create(std::string_view sceneAssetName, UserData userData) {
        Derived& record = PooledEventArgs<Derived>::Take();
        record.m_SceneAssetName = sceneAssetName;
        record.m_UserData = userData;
        return record;
    }

    // The asset path the scene was asked for by ("Assets/GameMain/Scenes/Levels/Level1.json").
    const std::string& SceneAssetName() const { return m_SceneAssetName; }
    UserData GetUserData() const { return m_UserData; }

    void Clear() override {
        m_SceneAssetName.clear();
        m_UserData = {};
    }

private:
    std::string m_SceneAssetName;
    UserData m_UserData;
};

}  // namespace Framework
