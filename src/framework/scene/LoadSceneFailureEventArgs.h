// Published by the scene manager when a scene could not be loaded (unreadable or bad file, or unloaded
// before it arrived); nothing of it is in the World. A pooled record of the event bus.
#pragma once

#include <string>
#include <string_view>

#include "framework/scene/SceneEventArgs.h"

namespace Framework {

class LoadSceneFailureEventArgs final : public SceneEventArgs<LoadSceneFailureEventArgs> {
public:
    static LoadSceneFailureEventArgs& Create(std::string_view sceneAssetName, std::string_view errorMessage,
                                             UserData userData) {
        LoadSceneFailureEventArgs& record = SceneEventArgs::Create(sceneAssetName, userData);
        record.m_ErrorMessage = errorMessage;
        return record;
    }

    // Names the file and, for a bad file, the JSON path and what is wrong there.
    const std::string& ErrorMessage() const { return m_ErrorMessage; }

    void Clear() override {
        SceneEventArgs::Clear();
        m_ErrorMessage.clear();
    }

private:
    std::string m_ErrorMessage;
};

}  // namespace Framework
