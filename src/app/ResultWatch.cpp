#include "app/ResultWatch.h"

#include "framework/procedure/ProcedureComponent.h"
#include "game/play/level/ProcedureGame.h"
#include "game/shell/GameEntry.h"
#include "game/shell/IFormService.h"

namespace App {

ResultWatch::ResultWatch(Engine::World& world, double limitSeconds, std::function<void()> stop,
                         std::function<bool()> winRecorded)
    : m_World(world),
      m_Deadline(world.GetTime().GameTime + limitSeconds),
      m_Stop(std::move(stop)),
      m_WinRecorded(std::move(winRecorded)) {
    m_World.AddSubsystem(*this);
}

ResultWatch::~ResultWatch() {
    m_World.RemoveSubsystem(*this);
}

void ResultWatch::OnLateUpdate(float) {
    if (m_Seen != Result::None || m_TimedOut) return;
    const Result pending = PendingForm();
    // A result form opens only for an outcome the level waits on; only then is it worth asking the forms.
    if (pending != Result::None || m_Pending != Result::None) m_Seen = OpenForm();
    // The level stopped waiting for a form that never opened: it has gone on by itself.
    if (m_Seen == Result::None && pending == Result::None && m_Pending != Result::None) {
        m_Seen = m_Pending;
        m_StoodIn = true;
    }
    m_Pending = pending;
    m_TimedOut = m_Seen == Result::None && m_World.GetTime().GameTime >= m_Deadline;
    if ((m_Seen != Result::None || m_TimedOut) && m_Stop) m_Stop();
}

ResultWatch::Result ResultWatch::OpenForm() const {
    const GameMain::IFormService* ui = GameMain::GameEntry::UI();
    if (!ui) return Result::None;
    if (ui->HasUIForm(GameMain::UIFormId::Success))
        return !m_WinRecorded || m_WinRecorded() ? Result::Success : Result::None;
    if (ui->HasUIForm(GameMain::UIFormId::Fail)) return Result::Fail;
    return Result::None;
}

ResultWatch::Result ResultWatch::PendingForm() {
    Framework::ProcedureComponent* procedures = GameMain::GameEntry::Procedure();
    if (!procedures || !procedures->IsCurrent<GameMain::ProcedureGame>()) return Result::None;
    GameMain::ProcedureGame* level = procedures->Manager().Get<GameMain::ProcedureGame>();
    // A failure stops a success that still waits, so a pending failure is the outcome.
    if (level->Outcome().FailPending()) return Result::Fail;
    if (level->Outcome().SuccessPending()) return Result::Success;
    return Result::None;
}

}  // namespace App
