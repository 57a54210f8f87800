// The game's form layer, installed into a GameApplication before it starts: the UI toolkit's component
// types and the game's form types, the screen-space UI system, the form manager with the groups of
// "Assets/GameMain/Settings/UIGroups.json" and FormGroupHelper bands, the canvas adapter, and GameEntry.UI
// with its frame update, and the back key's answer beside the platform component. Owned by the host; made
// after the application and destroyed after its Shutdown.
#pragma once

#include "engine/ui/GestureDispatcher.h"
#include "engine/ui/UISystem.h"
#include "framework/ui/UIManager.h"
#include "game/ui/FormService.h"

namespace Engine {
class Input;
class RenderSystem;
}  // namespace Engine

namespace GameMain {

class GameApplication;

class GameUI {
public:
    static constexpr std::string_view GroupsAsset = "Assets/GameMain/Settings/UIGroups.json";

    // Registers the types and hands the application its form service; call before app.Start().
    explicit GameUI(GameApplication& app);
    ~GameUI();
    GameUI(const GameUI&) = delete;
    GameUI& operator=(const GameUI&) = delete;

    // Forms catch the pointer before the level does; every gesture goes out through the dispatcher, which
    // becomes the input's listener. The input must outlive this or be detached first.
    void AttachInput(Engine::Input& input);
    void DetachInput();
    // Forms draw over the world cameras of that render system.
    void AttachTo(Engine::RenderSystem& renders) { m_System.AttachTo(renders); }
    // The view and its safe area in pixels; the canvas adapts to it.
    void SetScreen(Engine::Vec2 size, Engine::Rect safeArea);

    Engine::UISystem& System() { return m_System; }
    Framework::UIManager& Manager() { return m_Manager; }
    FormService& Service() { return m_Service; }
    Engine::GestureDispatcher& Dispatcher() { return m_Dispatcher; }

private:
    void LoadGroups(Framework::ResourceManager& resource);

    Engine::UISystem m_System;
    Framework::UIManager m_Manager;
    FormService m_Service;
    Engine::GestureDispatcher m_Dispatcher;
    Engine::Input* m_Input = nullptr;
};

}  // namespace GameMain
