// A player's click on the centre of a part of an open form, handed to the desktop host's input as the
// window's event pump would hand it in.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "app/GameHost.h"
#include "engine/platform/PlatformEvent.h"
#include "engine/ui/UILayout.h"
#include "game/ui/BaseForm.h"

namespace AppTest {

inline void TapFormPart(App::GameHost& host, GameMain::BaseForm* form, std::string_view path, double now) {
    ASSERT_NE(form, nullptr);
    Engine::Transform* part = form->Owner().GetTransform().Find(path);
    ASSERT_NE(part, nullptr) << path;
    const Engine::Vec2 screen = host.UI().System().ScreenSize();
    const std::optional<Engine::UIFrame> frame = Engine::UILayout::Resolve(part->Owner(), screen);
    ASSERT_TRUE(frame);
    const Engine::Vec3 centre = frame->ToScreen.TransformPoint(Engine::Vec3(frame->Local.Center(), 0));
    for (auto type : {Engine::PlatformEventType::PointerDown, Engine::PlatformEventType::PointerUp})
        host.Input().HandleEvent(Engine::PlatformEvent::Pointer(type, {centre.x, centre.y}, screen, now));
}

}  // namespace AppTest
