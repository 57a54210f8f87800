#include <GLES3/gl3.h>
#include <gtest/gtest.h>
#include <imgui.h>

#include "engine/platform/Window.h"
#include "framework/debugger/Debugger.h"
#include "framework/debugger/DebuggerWindow.h"
#include "framework/log/LogRing.h"

namespace {

TEST(DebuggerTest, AveragesOnlyTheFramesRecorded) {
    Framework::Debugger debugger;
    EXPECT_EQ(debugger.AverageFrameMilliseconds(), 0);
    debugger.RecordFrame(0.010f);
    debugger.RecordFrame(0.020f);
    EXPECT_NEAR(debugger.AverageFrameMilliseconds(), 15, 1e-4);
    for (size_t i = 0; i < Framework::Debugger::FrameHistory; ++i) debugger.RecordFrame(0.004f);
    EXPECT_NEAR(debugger.AverageFrameMilliseconds(), 4, 1e-4) << "old frames roll out";
}

// The window draws over the frame only while open (offscreen GL, as CI has it).
TEST(DebuggerWindowTest, DrawsOnlyWhileOpen) {
    auto window = Engine::Window::Open(Engine::WindowSettings::Exact(360, 640));
    if (!window) GTEST_SKIP() << "no GL context here";
    auto debuggerWindow = Framework::DebuggerWindow::Create(window->Handle(), window->GlContext(), {}, {});
    ASSERT_TRUE(debuggerWindow);
    Framework::Debugger state;
    Framework::LogRing log;

    auto pixelAfterDraw = [&] {
        glViewport(0, 0, 360, 640);
        glClearColor(0, 0, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        debuggerWindow->Draw(state, &log, "ProcedureMenu");
        unsigned char rgba[4] = {};
        glReadPixels(60, 640 - 60, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);  // inside the debugger window
        return std::array<int, 3>{rgba[0], rgba[1], rgba[2]};
    };
    EXPECT_EQ(pixelAfterDraw(), (std::array<int, 3>{0, 0, 255}));
    state.Toggle();
    pixelAfterDraw();  // the first frame lays the window out
    EXPECT_NE(pixelAfterDraw(), (std::array<int, 3>{0, 0, 255}));
}

// The log holds the game's Chinese lines ("第1关", the scene-wait form's timings); the window's font has
// their characters from the game's own cut faces, read only once the window opens.
TEST(DebuggerWindowTest, TheLogShowsChineseText) {
    auto window = Engine::Window::Open(Engine::WindowSettings::Exact(360, 640));
    if (!window) GTEST_SKIP() << "no GL context here";
    const std::string fonts = PINFALL_BUILD_FONT_DIR;
    auto debuggerWindow = Framework::DebuggerWindow::Create(
        window->Handle(), window->GlContext(), fonts + "/DejaVuSans.ttf", fonts + "/DroidSansFallback.ttf");
    ASSERT_TRUE(debuggerWindow);
    EXPECT_EQ(ImGui::GetIO().Fonts->Fonts.Size, 0) << "nothing read before the window opens";
    Framework::Debugger state;
    Framework::LogRing log;
    state.Toggle();
    debuggerWindow->Draw(state, &log, "ProcedureMenu");
    ASSERT_EQ(ImGui::GetIO().Fonts->Fonts.Size, 1);
    const ImFont& font = *ImGui::GetIO().Fonts->Fonts[0];
    for (ImWchar c : {u'第', u'关', u'界', u'：', u'A', u'7'})
        EXPECT_NE(font.FindGlyphNoFallback(c), nullptr) << c;
}

}  // namespace
