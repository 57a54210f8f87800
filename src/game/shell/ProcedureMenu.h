// The main menu: plays the menu music, opens the main form, unloads the level scene it came back from, and
// on a GoToLevelEventArgs sets the current level and moves to the scene change. Owned by the procedure
// manager.
#pragma once

#include "framework/event/EventHandler.h"
#include "game/shell/ProcedureBase.h"

namespace GameMain {

class ProcedureMenu final : public ProcedureBase {
public:
    static constexpr int MenuMusicId = 1;

protected:
    void OnEnter(Framework::ProcedureComponent* owner) override;
    void OnUpdate(Framework::ProcedureComponent* owner, float elapseSeconds,
                  float realElapseSeconds) override;
    void OnLeave(Framework::ProcedureComponent* owner, bool isShutdown) override;

private:
    void OnGoToLevel(Framework::EventSender sender, const Framework::EventArgs& e);
    static void UnloadLevelScene();

    bool m_GoToLevel = false;
};

}  // namespace GameMain
