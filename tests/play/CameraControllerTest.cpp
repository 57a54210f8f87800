/*
 * Checks how the camera controller fits the view to the screen's shape, pans to a point while
 * input is off, and behaves when disabled or destroyed. The fixture builds a world with its tween
 * manager and UI system, then MakeCamera sets the screen and attaches a camera carrying the
 * controller and the input switch. Time passes only through Frame and RunSeconds, in steps of 1/60
 * second, so each expectation holds for a known moment.
 */
#include <gtest/gtest.h>

#include "engine/World.h"
#include "engine/anim/tween/TweenManager.h"
#include "engine/physics/PhysicsPointerRaycaster.h"
#include "engine/render/scene/Camera.h"
#include "engine/ui/UISystem.h"
#include "game/play/CameraController.h"
#include "game/play/InputController.h"

namespace {

using GameMain::CameraController;
using GameMain::InputController;

constexpr float AuthoredSize = 8;

// A level camera on a screen of the given safe area, with the level's input switch beside it.
class CameraControllerTest : public testing::Test {
protected:
    // The body runs before the members are destroyed, so the world's objects go while the tween
    // manager and the UI system still exist.
    ~CameraControllerTest() override { m_World.Clear(); }

    // The screen is set first and the authored size before the object joins the world, so the
    // controller's first fit works from 8 and the right shape.
    CameraController& MakeCamera(float width, float height) {
        m_UI.SetScreen({width, height}, {0, 0, width, height});
        auto detached = m_World.CreateDetached("Camera");
        detached->AddComponent<Engine::Camera>().SetOrthographicSize(AuthoredSize);
        detached->AddComponent<Engine::PhysicsPointerRaycaster>();
        detached->AddComponent<InputController>();
        detached->AddComponent<CameraController>();
        Engine::SceneObject& camera = m_World.Attach(std::move(detached));
        return *camera.GetComponent<CameraController>();
    }
    void Frame() { m_World.Frame(1.0f / 60); }
    void RunSeconds(float seconds) {
        // The float sum may fall just short of the limit and run one frame more: half a second is
        // 30 or 31 frames.
        for (float t = 0; t < seconds; t += 1.0f / 60) Frame();
    }

    // Declared first because the two systems below take it when they are constructed.
    Engine::World m_World;
    Engine::TweenManager m_Tweens{m_World};
    Engine::UISystem m_UI{m_World};
};

struct FitCase {
    const char* Name;
    float Width, Height;
    float SizeAtCreation;
    float SizeAfterCutsceneSetsTen;  // someone sets the authored 10 later
};

TEST_F(CameraControllerTest, TallerScreensWidenTheViewAtCreationAndAfterEveryResize) {
    // The factor is 19.5/16 = 1.21875, so the authored 8 becomes 9.75 and a later 10 becomes
    // 12.1875.
    constexpr float Tall = (19.5f / 9) / (16.0f / 9);
    const FitCase cases[] = {
        {"9:16 keeps the authored size", 1080, 1920, AuthoredSize, 10},
        {"a wider screen keeps it too", 1200, 1920, AuthoredSize, 10},
        {"9:19.5 widens by 19.5/16", 1080, 2340, AuthoredSize * Tall, 10 * Tall},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.Name);
        CameraController& controller = MakeCamera(c.Width, c.Height);
        Engine::Camera& camera = *controller.Camera();
        EXPECT_FLOAT_EQ(camera.OrthographicSize(), c.SizeAtCreation);
        // A frame with nothing changed must leave the size alone; a controller that took its own
        // 9.75 for a new size would widen it again on every frame.
        Frame();
        EXPECT_FLOAT_EQ(camera.OrthographicSize(), c.SizeAtCreation) << "its own fit is no resize";
        camera.SetOrthographicSize(10);
        Frame();
        EXPECT_FLOAT_EQ(camera.OrthographicSize(), c.SizeAfterCutsceneSetsTen);
        // The old camera goes before the next case makes its own, as the controller is reached
        // through a single Instance.
        m_World.Destroy(controller.Owner());
        Frame();
    }
}

// The tall screen matters: at 9:16 the fit changes nothing and both halves would look alike. Here
// 9.75 + 0.009 stays as set, while 9.75 + 0.02 counts as a new size and is widened beyond 9.77.
TEST_F(CameraControllerTest, AChangeOfAHundredthOrLessIsNoResize) {
    Engine::Camera& camera = *MakeCamera(1080, 2340).Camera();
    const float fitted = camera.OrthographicSize();
    camera.SetOrthographicSize(fitted + 0.009f);
    Frame();
    EXPECT_FLOAT_EQ(camera.OrthographicSize(), fitted + 0.009f);
    camera.SetOrthographicSize(fitted + 0.02f);
    Frame();
    EXPECT_GT(camera.OrthographicSize(), fitted + 0.02f);
}

TEST_F(CameraControllerTest, FocusPansLinearlyWithInputOffUntilTheLastPanEnds) {
    CameraController& controller = MakeCamera(1080, 1920);
    InputController& input = *InputController::Instance();
    controller.GetTransform().SetPosition({0, 2, -10});
    controller.Focus(6, 1);
    EXPECT_FALSE(input.CanInput());
    RunSeconds(0.5f);
    // The tolerance covers one extra frame, which moves the pan by 6/60 = 0.1.
    EXPECT_NEAR(controller.GetTransform().Position().x, 3, 0.15f) << "halfway at half time: linear";
    EXPECT_FLOAT_EQ(controller.GetTransform().Position().y, 2);

    controller.Focus(-4, 1);  // the first pan ends here, not at 6
    // 1.1 seconds after the start the first pan's second is over, but the second pan still has
    // about 0.4 to go, so input must stay off.
    RunSeconds(0.6f);
    EXPECT_FALSE(input.CanInput()) << "the first pan's end does not give input back";
    RunSeconds(0.5f);
    EXPECT_TRUE(input.CanInput());
    EXPECT_FLOAT_EQ(controller.GetTransform().Position().x, -4);
    EXPECT_FLOAT_EQ(controller.GetTransform().Position().z, -10);
}

TEST_F(CameraControllerTest, DisablingStopsOnlyTheCamerasTweensAndAPanStillGivesInputBack) {
    CameraController& controller = MakeCamera(1080, 1920);
    Engine::Camera& camera = *controller.Camera();
    // This tween names the camera as its target, which is how disabling the controller finds it;
    // the pan started below must not be caught with it.
    m_Tweens.Value<float>(AuthoredSize, 12, 1, [&camera](float size) { camera.SetOrthographicSize(size); })
        .SetTarget(camera);
    controller.Focus(6, 1);
    RunSeconds(0.5f);
    const float sizeAtDisable = camera.OrthographicSize();
    controller.SetEnabled(false);
    // About 1.2 seconds in all, past the end of both one-second tweens, so a size still at its old
    // value was stopped and not merely unfinished.
    RunSeconds(0.7f);
    EXPECT_FLOAT_EQ(camera.OrthographicSize(), sizeAtDisable) << "the camera's tween stopped";
    EXPECT_FLOAT_EQ(controller.GetTransform().Position().x, 6) << "the pan ran on";
    EXPECT_TRUE(InputController::Instance()->CanInput()) << "and its end gave input back";
}

TEST_F(CameraControllerTest, TheSingletonsReadAsAbsentOnceTheirLevelIsGone) {
    CameraController& controller = MakeCamera(1080, 1920);
    EXPECT_EQ(CameraController::Instance(), &controller);
    m_World.Destroy(controller.Owner());
    Frame();
    EXPECT_EQ(CameraController::Instance(), nullptr);
    EXPECT_EQ(InputController::Instance(), nullptr);
}

}  // namespace
