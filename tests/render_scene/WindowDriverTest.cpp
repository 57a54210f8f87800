// The windowed frame driver: frames of fixed or real time, platform events into the input and the
// host's callbacks, screenshots of the last frame, and a clear refusal where no display exists.
#include <SDL2/SDL.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/render/scene/Camera.h"
#include "engine/render/scene/ShapeRenderer.h"
#include "render/RenderContext.h"
#include "render_scene/DriverSettings.h"

namespace Engine::Testing {
namespace {

constexpr Color Red{1, 0, 0, 1};

class WindowDriverTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_Driver = WindowDriver::Open(m_World, FixedDriverSettings(270, 480));
        ASSERT_TRUE(m_Driver) << "no offscreen GL ES 3.0 window";
        // Opening a window can queue events of its own; they are dropped so that a test meets only
        // the ones it pushes.
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }

    // A camera over a red square in the middle of the view.
    void BuildScene() {
        SceneObject& camera = m_World.CreateObject("Camera");
        camera.AddComponent<Engine::Camera>().SetOrthographicSize(4.8f);
        SceneObject& square = m_World.CreateObject("Square");
        square.AddComponent<ShapeRenderer>().SetStyle(ShapeStyle::Filled(Red));
    }

    static void Push(SDL_Event e) { SDL_PushEvent(&e); }
    static SDL_Event Plain(Uint32 type) {
        SDL_Event e{};
        e.type = type;
        return e;
    }

    World m_World;
    // Declared after m_World so that it is destroyed first, while the World it was opened on still
    // exists.
    std::unique_ptr<WindowDriver> m_Driver;
};

// With fixed time each frame adds FixedFrameTime, however long it really took, so three frames
// give a RealTime known beforehand. The square is the one item the renderer counts.
TEST_F(WindowDriverTest, RunsFixedFramesAndScreenshotsTheLastOne) {
    BuildScene();
    EXPECT_EQ(m_Driver->Run(3), 3);
    EXPECT_EQ(m_World.GetTime().FrameCount, 3u);
    EXPECT_DOUBLE_EQ(m_World.GetTime().RealTime, 3.0 * WindowDriver::FixedFrameTime);
    EXPECT_EQ(m_Driver->GetRenderer().FrameStats().Items, 1);

    std::string path = ::testing::TempDir() + "window-driver-shot.png";
    ASSERT_TRUE(m_Driver->TakeScreenshot(path));
    std::optional<Image> shot = Image::LoadPng(path);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->Width, 270);
    EXPECT_EQ(shot->Height, 480);
    EXPECT_TRUE(ColorNear(shot->At(135, 240), Red));
    EXPECT_FALSE(m_Driver->TakeScreenshot("/nonexistent-folder/shot.png"));
}

// Run without a limit ends here only because of the quit event, which is handled in a frame that
// still finishes and counts, hence 1. The stop request stays, so the later Run(5) runs no frame.
TEST_F(WindowDriverTest, QuitStopsTheLoopAfterItsFrameAndTellsTheHost) {
    int quits = 0;
    m_Driver->SetCallbacks({.Quit = [&] { ++quits; }});
    Push(Plain(SDL_QUIT));
    EXPECT_EQ(m_Driver->Run(std::nullopt), 1);
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(m_Driver->StopRequested());
    EXPECT_EQ(m_Driver->Run(5), 0);
}

// All four events are queued before a single Frame, which must deal with them in the order they
// were pushed.
TEST_F(WindowDriverTest, KeysAndLifetimeChangesReachTheirCallbacksAndTheInput) {
    Input input;
    m_Driver->SetInput(&input);
    std::vector<std::string> calls;
    m_Driver->SetCallbacks({.Back = [&] { calls.push_back("back"); },
                            .ToggleDebugger = [&] { calls.push_back("debugger"); },
                            .EnterBackground = [&] { calls.push_back("background"); },
                            .EnterForeground = [&] { calls.push_back("foreground"); }});
    SDL_Event escape{};
    escape.type = SDL_KEYDOWN;
    escape.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    Push(escape);
    SDL_Event f12 = escape;
    f12.key.keysym.scancode = SDL_SCANCODE_F12;
    Push(f12);
    Push(Plain(SDL_APP_WILLENTERBACKGROUND));
    Push(Plain(SDL_APP_DIDENTERFOREGROUND));
    m_Driver->Frame();
    EXPECT_THAT(calls, ::testing::ElementsAre("back", "debugger", "background", "foreground"));
    EXPECT_TRUE(input.BackPressed());
    EXPECT_TRUE(input.DebuggerToggled());
    m_Driver->Frame();  // a new frame forgets the keys of the last
    EXPECT_FALSE(input.BackPressed());
    // The driver outlives this local Input, so it must let go of the pointer before the test ends.
    m_Driver->SetInput(nullptr);
}

TEST_F(WindowDriverTest, PointerPressesReachTheRaycastersInViewPixels) {
    Input input;
    m_Driver->SetInput(&input);
    std::vector<Vec2> asked;
    // Records the point and returns an empty Ref, so the press hits nothing.
    input.Raycasters().Add(0, [&](Vec2 point) {
        asked.push_back(point);
        return Ref<Object>();
    });
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.x = 135;
    press.button.y = 100;  // from the top
    Push(press);
    m_Driver->Frame();
    ASSERT_FALSE(asked.empty());
    // SDL counts y from the top and the view counts it from the bottom: 480 - 100 = 380.
    EXPECT_EQ(asked.front(), (Vec2{135, 380}));
    m_Driver->SetInput(nullptr);
}

TEST_F(WindowDriverTest, DrawsThroughTheWorldsRenderSystemAndLetsGoOfItAndTheWorldAtTheEnd) {
    // The fixture's driver goes first, so that the system made next is the one the new driver
    // finds on the World.
    m_Driver.reset();
    RenderSystem system(m_World);
    WindowDriverSettings settings = FixedDriverSettings(90, 160);
    settings.FixedFrameTime = false;  // real time
    m_Driver = WindowDriver::Open(m_World, settings);
    ASSERT_TRUE(m_Driver);
    EXPECT_EQ(&m_Driver->GetRenderSystem(), &system);
    EXPECT_TRUE(system.IsAttached());
    EXPECT_EQ(system.ViewSize(), (Vec2{90, 160}));
    BuildScene();
    m_Driver->Run(2);
    // Real time has no value known beforehand, so the test can only check that it moved on.
    EXPECT_GT(m_World.GetTime().RealTime, 0.0);
    // Dropped by hand while the local system is still alive, so that its detached state can be
    // looked at.
    m_Driver.reset();
    EXPECT_FALSE(system.IsAttached());
    EXPECT_TRUE(m_World.Roots().empty());  // its pictures went while GL was alive
}

// Sets environment variables for the length of a test, then puts back what was there.
class ScopedEnvironment {
public:
    // The value is copied before unsetenv, which may invalidate the pointer that getenv returned.
    // A name that was not set is kept as nullopt, and the destructor then leaves it alone.
    void Unset(const char* name) {
        const char* value = std::getenv(name);
        m_Saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        unsetenv(name);
    }
    ~ScopedEnvironment() {
        for (auto& [name, value] : m_Saved)
            if (value) setenv(name.c_str(), value->c_str(), 1);
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> m_Saved;
};

TEST(WindowDriverWithoutDisplay, RefusesWithAMessagePointingAtHeadless) {
    // Keeps the last eight log messages. The test holds its own pointer, so they can be read after
    // the sink is taken off the logger.
    auto ring = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(8);
    spdlog::default_logger()->sinks().push_back(ring);
    World world;
    std::unique_ptr<WindowDriver> driver;
    {
        // The block ends, and the environment is put back, before the ASSERT below can leave the
        // test.
        ScopedEnvironment environment;
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) environment.Unset(name);
        EXPECT_FALSE(WindowDriver::HasDisplay());
        driver = WindowDriver::Open(world, {});
    }
    // Takes off the sink pushed above, which must still be the last one in the list.
    spdlog::default_logger()->sinks().pop_back();
    EXPECT_FALSE(driver);
    std::vector<std::string> lines = ring->last_formatted();
    ASSERT_FALSE(lines.empty());
    EXPECT_THAT(lines.back(), ::testing::HasSubstr("--headless"));
    EXPECT_EQ(RenderSystem::Find(world), nullptr);
}

}  // namespace
}  // namespace Engine::Testing
