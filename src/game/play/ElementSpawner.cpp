#include "game/play/ElementSpawner.h"

#include <memory>

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "framework/event/EventPool.h"
#include "framework/procedure/ProcedureComponent.h"
#include "framework/scene/SceneManager.h"
#include "game/shell/AssetUtility.h"
#include "game/shell/GameEntry.h"
#include "game/shell/ProcedureChangeScene.h"

namespace GameMain {

namespace {

// Gives the info back to its pool however the placing ends: placed, stopped with the level, or failed.
struct InfoRelease {
    void operator()(const NewElementInfo* info) const { NewElementInfo::Release(*info); }
};
using HeldInfo = std::unique_ptr<const NewElementInfo, InfoRelease>;

// The scene id of the level being played; 0 when none is loaded.
int LevelSceneId(const Framework::SceneManager& scenes) {
    Framework::ProcedureComponent* host = GameEntry::Procedure();
    const auto* change = host ? host->Manager().Get<ProcedureChangeScene>() : nullptr;
    return change ? scenes.GetSceneId(change->LevelSceneName()) : 0;
}

void Place(const std::string& templatePath, const NewElementInfo& info) {
    Engine::Transform* target = info.Target();
    Framework::SceneManager* scenes = GameEntry::Scene();
    // A target gone with its object leaves no place to put the element in.
    if (!target || !scenes) return;
    if (info.Disappear()) target->Owner().SetActive(false);
    // In the level scene even beside a root target, so that the copy goes when the level does.
    scenes->Instantiate(templatePath, target->Parent(), target->Position(), target->Rotation(),
                        LevelSceneId(*scenes));
}

Engine::Sequence InstantiateElement(std::string templatePath, HeldInfo info, float delay) {
    co_await Engine::Seconds(delay);
    Place(templatePath, *info);
}

}  // namespace

ElementSpawner::ElementSpawner() {
    m_LoadAssetCallbacks.Success = [this](std::string_view assetPath, std::string_view,
                                          Framework::UserData userData) {
        LoadElementAssetSuccessCallback(assetPath, userData);
    };
    m_LoadAssetCallbacks.Failure = [this](std::string_view, std::string_view message,
                                          Framework::UserData userData) {
        LoadElementAssetFailureCallback(message, userData);
    };
}

void ElementSpawner::ShowNewElement(std::string_view elementName, NewElementInfo& newElementInfo) {
    Framework::ResourceManager* resources = GameEntry::Resource();
    if (!resources) return NewElementInfo::Release(newElementInfo);
    // The request outlives this call; it goes back to its pool when its one answer comes.
    Request& request = Framework::EventPool<Request>::Instance().Take();
    request = Request{&newElementInfo, m_Run};
    resources->LoadAsset(AssetUtility::GetElementAsset(elementName), 0, m_LoadAssetCallbacks.Success,
                         m_LoadAssetCallbacks.Failure, &request);
}

const NewElementInfo* ElementSpawner::TakeRequest(Framework::UserData userData) {
    const Request* request = userData.As<Request>();
    if (!request) return nullptr;
    const Request answered = *request;
    // The pool handed the request out mutable; the load carried it as a const note.
    Framework::EventPool<Request>::Instance().Return(const_cast<Request&>(*request));
    if (answered.Run == m_Run) return answered.Info;
    NewElementInfo::Release(*answered.Info);
    return nullptr;
}

void ElementSpawner::LoadElementAssetSuccessCallback(std::string_view assetPath,
                                                     Framework::UserData userData) {
    HeldInfo info(TakeRequest(userData));
    Framework::ProcedureComponent* host = GameEntry::Procedure();
    if (!info || !host) return;
    const float delay = host->GetWorld().GetRandom().Range(MinDelay, MaxDelay);
    host->StartSequence(InstantiateElement(std::string(assetPath), std::move(info), delay));
}

void ElementSpawner::LoadElementAssetFailureCallback(std::string_view message, Framework::UserData userData) {
    Engine::Log::Error("{0}", message);
    HeldInfo info(TakeRequest(userData));
}

}  // namespace GameMain
