/*
 * Asks the form service for the main form on each late update; m_Seen latches at the first sight
 * of it, so stop is called at most once.
 */
#include "app/MenuWatch.h"

#include "game/shell/GameEntry.h"
#include "game/shell/IFormService.h"

namespace App {

MenuWatch::MenuWatch(Engine::World& world, std::function<void()> stop) : m_World(world), m_Stop(std::move(stop)) {
    m_World.AddSubsystem(*this);
}

MenuWatch::~MenuWatch() {
    m_World.RemoveSubsystem(*this);
}

void MenuWatch::OnLateUpdate(float) {
    if (m_Seen) return;
    const GameMain::IFormService* ui = GameMain::GameEntry::UI();
    m_Seen = ui && ui->HasUIForm(GameMain::UIFormId::Main);
    if (m_Seen && m_Stop) m_Stop();
}

}  // namespace App
