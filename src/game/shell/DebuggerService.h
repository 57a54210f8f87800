// The framework's on-screen debugger window as the game sees it: whether the window is open (the in-game
// form shows its developer button then). Owned by GameApplication; the window itself sets the flag.
#pragma once

namespace GameMain {

class DebuggerService {
public:
    bool ActiveWindow() const { return m_ActiveWindow; }
    void SetActiveWindow(bool active) { m_ActiveWindow = active; }

private:
    bool m_ActiveWindow = false;
};

}  // namespace GameMain
