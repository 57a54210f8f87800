/*
 * Polls the procedures after each update until the start level is settled, one way or the other.
 * Once m_Done is set later updates do nothing, so stop is called at most once.
 */
#include "app/LevelStartWatch.h"

#include "engine/Log.h"
#include "framework/procedure/ProcedureComponent.h"
#include "game/play/level/ProcedureGame.h"
#include "game/shell/GameEntry.h"
#include "game/shell/ProcedureChangeScene.h"

namespace App {

LevelStartWatch::LevelStartWatch(Engine::World& world, int level, std::function<void()> stop)
    : m_World(world), m_Level(level), m_Stop(std::move(stop)) {
    m_World.AddSubsystem(*this);
}

LevelStartWatch::~LevelStartWatch() {
    m_World.RemoveSubsystem(*this);
}

void LevelStartWatch::OnLateUpdate(float) {
    Framework::ProcedureComponent* procedures = GameMain::GameEntry::Procedure();
    if (m_Done || !procedures) return;
    // Reaching ProcedureGame settles the watch; the number of the level being played is not
    // compared.
    if (procedures->IsCurrent<GameMain::ProcedureGame>()) {
        m_Done = true;
        return;
    }
    const auto* change = procedures->Manager().Get<GameMain::ProcedureChangeScene>();
    // Only the watched number counts: when watching 12, an unplayable 7 changes nothing.
    if (!change || change->UnplayableLevel() != m_Level) return;
    m_Done = m_Missing = true;
    Engine::Log::Error("no level {0}", m_Level);
    if (m_Stop) m_Stop();
}

}  // namespace App
