// For a handle that can be worked again and again (a rotary switch, a parallel bolt): one press of the
// pointer, from down to up, starts at most one move. A slow swipe goes on sending drags after the move it
// started has ended, and each would start another (a second turn raises the bridge again under the hero).
// A mix-in of the handle's element; the level camera's pointer ray caster tells it of the press and the
// release.
#pragma once

#include "engine/PointerHandlers.h"

namespace GameMain {

class OneMovePerPress : public Engine::IPointerDownHandler, public Engine::IPointerUpHandler {
public:
    void OnPointerDown(const Engine::PointerEventData&) override { m_Spent = false; }
    // The release frees it too, so a later press whose down never reached it (input was off) still works it.
    void OnPointerUp(const Engine::PointerEventData&) override { m_Spent = false; }

protected:
    // This press has already started a move.
    bool PressSpent() const { return m_Spent; }
    void SpendPress() { m_Spent = true; }

private:
    bool m_Spent = false;
};

}  // namespace GameMain
