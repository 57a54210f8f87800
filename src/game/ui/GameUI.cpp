#include "game/ui/GameUI.h"

#include "engine/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/UIComponents.h"
#include "game/platform/PlatformComponent.h"
#include "game/shell/GameApplication.h"
#include "game/ui/BackKey.h"
#include "game/ui/FormGroupHelper.h"
#include "game/ui/GameUIComponents.h"
#include "game/ui/UICanvasAdapter.h"

namespace GameMain {

namespace {
// The types go in before the manager exists, so that it never builds a form with a registry half-filled.
Engine::TypeRegistry& WithUITypes(GameApplication& app) {
    Engine::RegisterUIComponents(app.ComponentTypes());
    RegisterGameUIComponents(app.ComponentTypes());
    return app.ComponentTypes();
}
}  // namespace

GameUI::GameUI(GameApplication& app)
    : m_System(app.World()), m_Manager(app.World(), WithUITypes(app), app.Resources()), m_Service(m_Manager) {
    m_Manager.SetGroupHelperFactory([](Engine::SceneObject& group) -> Framework::IUIGroupHelper& {
        return group.AddComponent<FormGroupHelper>();
    });
    m_System.SetTemplateSource([this](std::string_view name, Engine::Transform& parent) {
        return m_Manager.InstantiateTemplate(name, parent);
    });
    LoadGroups(app.Resources());
    // After the settings, whose scaler values it overrules for the screen at hand.
    m_Manager.InstanceRoot().AddComponent<UICanvasAdapter>();
    // Where a host hands the back key back to the game, the forms answer it.
    if (Engine::SceneObject* platform = app.World().FindRoot(PlatformComponent::ObjectName))
        platform->AddComponent<BackKey>(m_Manager);
    app.SetFormService(&m_Service);
    app.SetFormUpdate([this](float elapse, float realElapse) { m_Manager.Update(elapse, realElapse); });
}

GameUI::~GameUI() {
    DetachInput();
}

void GameUI::LoadGroups(Framework::ResourceManager& resource) {
    std::string error;
    const nlohmann::json* settings = resource.LoadJsonNow(GroupsAsset, error);
    if (!settings || !m_Manager.LoadUIGroups(*settings, error))
        Engine::Log::Error("Can not load UI groups from '{0}': {1}", GroupsAsset, error);
}

void GameUI::AttachInput(Engine::Input& input) {
    DetachInput();
    m_Input = &input;
    m_System.AttachRaycaster(input.Raycasters());
    input.SetListener(&m_Dispatcher);
}

void GameUI::DetachInput() {
    if (!m_Input) return;
    m_System.DetachRaycaster();
    m_Input->SetListener(nullptr);
    m_Input = nullptr;
}

void GameUI::SetScreen(Engine::Vec2 size, Engine::Rect safeArea) {
    m_System.SetScreen(size, safeArea);
    if (auto* adapter = m_Manager.InstanceRoot().GetComponent<UICanvasAdapter>()) adapter->Adapt();
}

}  // namespace GameMain
