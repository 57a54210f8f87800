// Buttons: a tap through the real input path calls the named handler nearest above the button, with its
// argument; inert buttons and buttons under inert groups do nothing; a press shows and then clears.
#include <gmock/gmock.h>

#include <vector>

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/ButtonHandlers.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GestureDispatcher.h"
#include "engine/ui/Text.h"
#include "framework_scene/LogCapture.h"
#include "ui/UIScene.h"

namespace Engine::UITest {
namespace {

// Offers handlers that write what they were called with.
class HandlerOwner : public Component, public IButtonHandlerOwner {
public:
    // The list is held by reference, so it must outlive every handler call. The label is copied
    // into each handler and tells which owner was reached.
    explicit HandlerOwner(std::vector<std::string>& calls, std::string label) {
        m_Handlers.Add("OnClickPlay", [&calls, label] { calls.push_back(label + ":Play"); });
        m_Handlers.AddWithArgument("OnClickLevel", [&calls, label](int n) {
            calls.push_back(label + ":Level" + std::to_string(n));
        });
    }
    const ButtonHandlers& ClickHandlers() const override { return m_Handlers; }

private:
    ButtonHandlers m_Handlers;
};

class ButtonTest : public UIScene {
protected:
    // Nests form, cell, button and label, each centred on the one above. Form and cell offer the
    // same handler names, so the recorded label shows which was found first on the way up. The
    // text covers the whole button and is a raycast target, so a tap in the middle meets the label
    // and has to find its way to the button above it.
    ButtonTest() {
        SceneObject& root = RootCanvas("Root");
        m_Form = &Element(root, "Form", {0, 0}, {1080, 1920});
        m_Form->AddComponent<HandlerOwner>(m_Calls, "form");
        SceneObject& cell = Element(*m_Form, "Cell", {0, 0}, {800, 400});
        cell.AddComponent<HandlerOwner>(m_Calls, "cell");
        m_ButtonObject = &Element(cell, "Button", {0, 0}, {300, 120});
        m_ButtonObject->AddComponent<UIImage>();
        m_Button = &m_ButtonObject->AddComponent<Button>();
        SceneObject& label = Element(*m_ButtonObject, "Label", {0, 0}, {300, 120});
        label.AddComponent<Text>().SetRaycastTarget(true);
        m_UI.AttachRaycaster(m_Input.Raycasters());
        m_Input.SetListener(&m_Dispatcher);
        Frame();
    }
    // Detached here because m_Input, a member of this class, is destroyed before the base class
    // and its m_UI.
    ~ButtonTest() override { m_UI.DetachRaycaster(); }
    // Down and up at the same point, 0.1 s apart. The clock keeps the added time, so a later tap
    // does not start before the earlier one ended.
    void Tap(Vec2 at) {
        m_Input.HandleEvent(PlatformEvent::Pointer(PlatformEventType::PointerDown, at, Screen, m_Clock));
        m_Input.HandleEvent(PlatformEvent::Pointer(PlatformEventType::PointerUp, at, Screen, m_Clock += 0.1));
    }

    std::vector<std::string> m_Calls;
    // The scene's objects are referred to here, not owned.
    SceneObject* m_Form;
    SceneObject* m_ButtonObject;
    Button* m_Button;
    Input m_Input;
    GestureDispatcher m_Dispatcher;
    double m_Clock = 1;
};

TEST_F(ButtonTest, ATapOnTheLabelCallsTheNearestHandlerOfThatName) {
    m_Button->SetOnClick("OnClickPlay");
    Tap({540, 960});
    m_Button->SetOnClick("OnClickLevel", 3);
    Tap({540, 960});
    // The button reaches from y 900 to 1020, so 1260 misses it and the list stays at two entries.
    // The second SetOnClick has replaced the first, or Play would appear again.
    Tap({540, 960 + 300});  // beside the button
    EXPECT_EQ(m_Calls, (std::vector<std::string>{"cell:Play", "cell:Level3"}));
}

TEST_F(ButtonTest, InertButtonsAndButtonsUnderInertGroupsDoNothing) {
    m_Button->SetOnClick("OnClickPlay");
    m_Button->SetInteractable(false);
    Tap({540, 960});
    // Enabled again first, so that the next tap can be stopped by the group alone. The last tap
    // then proves that the wiring worked all along.
    m_Button->SetInteractable(true);
    CanvasGroup& group = m_Form->AddComponent<CanvasGroup>();
    group.SetInteractable(false);
    Tap({540, 960});
    EXPECT_TRUE(m_Calls.empty());
    group.SetInteractable(true);
    Tap({540, 960});
    EXPECT_EQ(m_Calls.size(), 1u);
}

TEST_F(ButtonTest, AHandlerNobodyOffersIsReportedNotCalled) {
    m_Button->SetOnClick("OnClickNothing");
    FrameworkTest::LogCapture log;
    // Clicked directly, without a pointer, because just the search for the handler matters. The
    // capture has to exist before this call to see the warning.
    m_Button->Click();
    EXPECT_TRUE(m_Calls.empty());
    EXPECT_THAT(log.Lines(), testing::Contains(
                                 "warning: Button 'Button': no handler 'OnClickNothing' on it or above it."));
}

TEST_F(ButtonTest, APressShrinksTheButtonUntilThePointerLifts) {
    RectTransform& rect = *m_ButtonObject->GetComponent<RectTransform>();
    m_Input.HandleEvent(PlatformEvent::Pointer(PlatformEventType::PointerDown, {540, 960}, Screen, m_Clock));
    // No frame runs between the events, so the shrink has to show as soon as the press is handled,
    // and lifting has to restore the scale to exactly 1.
    EXPECT_LT(rect.FeedbackScale(), 1);
    m_Input.HandleEvent(
        PlatformEvent::Pointer(PlatformEventType::PointerUp, {540, 960}, Screen, m_Clock + 0.1));
    EXPECT_EQ(rect.FeedbackScale(), 1);
}

}  // namespace
}  // namespace Engine::UITest
