// The form manager: loading on a later frame, lookups by serial id and asset, reuse of closed instances,
// the order of the hooks as forms stack and unstack, depth changes, cancelled loads and group settings.
#include <gmock/gmock.h>

#include "engine/ui/CanvasScaler.h"
#include "framework_scene/LogCapture.h"
#include "framework_ui/FormRig.h"

namespace FrameworkTest {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class UIManagerTest : public FormRig {};

TEST_F(UIManagerTest, AFormLoadsOnALaterFrameAndIsFoundBySerialAndAsset) {
    std::optional<int> serial = Open("A");
    // The serial id is handed out before the file is read, so a caller can ask about the form, or
    // cancel it, while it loads.
    ASSERT_TRUE(serial);
    EXPECT_TRUE(m_Manager.IsLoadingUIForm(*serial));
    EXPECT_TRUE(m_Manager.IsLoadingUIForm(PathOf("A")));
    EXPECT_FALSE(m_Manager.HasUIForm(*serial));
    Frame();
    EXPECT_FALSE(m_Manager.IsLoadingUIForm(*serial));
    Framework::UIFormLogic* form = m_Manager.GetUIForm(*serial);
    ASSERT_TRUE(form);
    EXPECT_EQ(m_Manager.GetUIForm(PathOf("A")), form);
    EXPECT_EQ(form->SerialId(), *serial);
    EXPECT_EQ(form->Name(), "A");
    EXPECT_TRUE(form->Available());
    EXPECT_TRUE(form->Visible());
    EXPECT_EQ(form->GetUIGroup(), m_Manager.GetUIGroup("Default"));
    // Depth is told after opening and as a pair: the group's depth, 0 for "Default", then the
    // place in the group's stack, which counts from 1.
    EXPECT_THAT(m_Journal, ElementsAre("A.Init", "A.Open", "A.Depth(0,1)"));
    EXPECT_THAT(m_Manager.GetAllLoadedUIForms(), ElementsAre(form));
}

TEST_F(UIManagerTest, AMissingTemplateOrGroupOpensNothingAndSaysWhy) {
    LogCapture log;
    // An unknown group is refused in the call itself, with no serial id. A missing file shows up
    // only when the load runs, so the next request does get an id, which then comes to nothing
    // after the frame.
    EXPECT_FALSE(m_Manager.OpenUIForm(PathOf("A"), "Nowhere"));
    std::optional<int> serial = Open("Missing");
    ASSERT_TRUE(serial);
    Frame();
    EXPECT_FALSE(m_Manager.IsLoadingUIForm(*serial));
    EXPECT_FALSE(m_Manager.HasUIForm(*serial));
    EXPECT_THAT(log.Lines(), ElementsAre(HasSubstr("UI group 'Nowhere' is not exist"),
                                         HasSubstr("Assets/GameMain/UI/UIForms/Missing.json")));
    // This file exists and parses but lists no form logic component, so the failure comes a step
    // later, once the template has been read.
    m_Assets.Write("GameMain/UI/UIForms/NoLogic.json", R"({"name": "NoLogic"})");
    serial = Open("NoLogic");
    Frame();
    EXPECT_FALSE(m_Manager.HasUIForm(*serial));
    EXPECT_THAT(log.Lines().back(), HasSubstr("has no form logic"));
}

TEST_F(UIManagerTest, AClosedInstanceIsHiddenPooledAndReusedAtOnce) {
    JournalForm& first = OpenNow("A");
    // Closing deactivates the object and keeps it in a pool counted by asset path, so the
    // reference stays usable below and can be compared with the reopened form.
    m_Manager.CloseUIForm(first);
    EXPECT_FALSE(first.Available());
    EXPECT_FALSE(first.Owner().ActiveSelf());
    EXPECT_EQ(m_Manager.PooledCount(PathOf("A")), 1);
    EXPECT_FALSE(m_Manager.HasUIForm(PathOf("A")));
    m_Journal.clear();
    // No frame is stepped before the checks that follow: with an instance in the pool, the form
    // opens inside this call under a new request.
    std::optional<int> again = Open("A");
    EXPECT_FALSE(m_Manager.IsLoadingUIForm(*again)) << "taken from the pool, not read again";
    EXPECT_EQ(m_Manager.GetUIForm(*again), &first);
    EXPECT_NE(first.SerialId(), 0);
    EXPECT_TRUE(first.Owner().ActiveSelf());
    EXPECT_THAT(m_Journal, ElementsAre("A.Open", "A.Depth(0,1)")) << "initialised once per instance";
    EXPECT_EQ(m_Manager.PooledCount(PathOf("A")), 0);
    // The pool is empty again and the first instance is in use, so this request has to load and
    // needs the frame below.
    Open("A");
    Frame();
    EXPECT_EQ(m_Manager.GetAllLoadedUIForms().size(), 2u) << "a second instance while the first is open";
}

TEST_F(UIManagerTest, StackingCoversAndPausesBelowAndUnstackingResumesAndReveals) {
    JournalForm& a = OpenNow("A");
    JournalForm& b = OpenNow("B");
    m_Journal.clear();
    JournalForm& c = OpenNow("C", true);
    // The hooks run from the top of the stack down. C enters at depth 3; B was uncovered, so it
    // gets Cover and then Pause; A was already covered by B, so it gets Pause alone. Depths are
    // told again even where they have not changed.
    EXPECT_THAT(m_Journal, ElementsAre("C.Init", "C.Open", "C.Depth(0,3)", "B.Depth(0,2)", "B.Cover",
                                       "B.Pause", "A.Depth(0,1)", "A.Pause"));
    EXPECT_TRUE(a.IsCovered() && a.IsPaused() && !a.Visible());
    // Earlier frames have already counted updates, so the checks compare against these values and
    // not against zero.
    const int aUpdates = a.m_Updates, cUpdates = c.m_Updates;
    Frame();
    EXPECT_EQ(a.m_Updates, aUpdates) << "paused forms are not updated";
    EXPECT_EQ(c.m_Updates, cUpdates + 1);

    m_Journal.clear();
    m_Manager.CloseUIForm(c);
    // C is covered and paused before it closes, so a form's hooks stay paired. Then the rest is
    // walked from the top: B resumes and is revealed, while A resumes but gets no Reveal, because
    // B still lies over it.
    EXPECT_THAT(m_Journal, ElementsAre("C.Cover", "C.Pause", "C.Close", "C.Recycle", "B.Depth(0,2)",
                                       "B.Resume", "B.Reveal", "A.Depth(0,1)", "A.Resume"));
    EXPECT_TRUE(b.Visible() && !b.IsCovered());
    EXPECT_TRUE(a.Visible() && a.IsCovered());

    m_Journal.clear();
    m_Manager.RefocusUIForm(a);
    // A moves from depth 1 to 2 and B drops to 1. Refocus comes last, so the form hears of it once
    // the stack has settled.
    EXPECT_THAT(m_Journal, ElementsAre("A.Depth(0,2)", "A.Reveal", "B.Depth(0,1)", "B.Cover", "A.Refocus"));
}

TEST_F(UIManagerTest, GroupsKeepTheirOwnStacksAndTellTheirFormsOfADepthChange) {
    OpenNow("A");
    OpenNow("B", false, "Top");
    m_Journal.clear();
    // Only the forms of the changed group are told, so A gets no entry from this call. B was
    // opened second but has depth 1, since each group counts its own stack.
    m_Manager.GetUIGroup("Top")->SetDepth(5);
    // Pausing a whole group covers and pauses even its top form, which has nothing above it.
    m_Manager.GetUIGroup("Default")->SetPause(true);
    EXPECT_THAT(m_Journal, ElementsAre("B.Depth(5,1)", "A.Depth(0,1)", "A.Cover", "A.Pause"));
}

TEST_F(UIManagerTest, FormsClosedWhileLoadingNeverOpen) {
    std::optional<int> a = Open("A");
    std::optional<int> b = Open("B");
    // Cancels one load by its serial id and must leave B's alone; the call for all loads then
    // cancels B.
    m_Manager.CloseUIForm(*a);
    EXPECT_FALSE(m_Manager.IsLoadingUIForm(*a));
    EXPECT_TRUE(m_Manager.IsLoadingUIForm(*b));
    m_Manager.CloseAllLoadingUIForms();
    // The frame in which the files would have arrived. The journal staying empty shows that not
    // even Init ran.
    Frame();
    EXPECT_TRUE(m_Manager.GetAllLoadedUIForms().empty());
    EXPECT_TRUE(m_Journal.empty());
}

TEST_F(UIManagerTest, ClosingEverythingAndShuttingDownCloseEachFormOnce) {
    OpenNow("A");
    OpenNow("B", false, "Top");
    m_Manager.CloseAllLoadedUIForms();
    EXPECT_TRUE(m_Manager.GetAllLoadedUIForms().empty());
    // A is left open in the first manager, so the empty space for it in the journal below shows
    // that shutting down one manager does not touch another's forms in the same world.
    OpenNow("A");
    m_Journal.clear();
    {
        Framework::UIManager second(m_World, m_Types, m_Resource);
        second.AddUIGroup("Default");
        second.OpenUIForm(PathOf("C"), "Default");
        // Updating the resources is enough to open C; the second manager is never updated. It is
        // destroyed at the end of this block, which closes the form.
        m_Resource.Update();
    }
    EXPECT_THAT(m_Journal, ElementsAre("C.Init", "C.Open", "C.Depth(0,1)", "C.Cover", "C.Pause",
                                       "C.Close(shutdown)", "C.Recycle"));
}

TEST_F(UIManagerTest, GroupSettingsComeFromOneDocumentOrNotAtAll) {
    Framework::UIManager manager(m_World, m_Types, m_Resource);
    std::string error;
    // The first group is valid and the second is not. The count of 0 below shows that the document
    // is checked as a whole before a group is added. The error gives the place as a path with
    // indexes from 0, so "/groups/1" is the second entry.
    EXPECT_FALSE(manager.LoadUIGroups(
        nlohmann::json::parse(R"({"groups": [{"name": "Default"}, {"name": 3}]})"), error));
    EXPECT_THAT(error, HasSubstr("/groups/1/name: expected a string"));
    EXPECT_EQ(manager.UIGroupCount(), 0);
    EXPECT_FALSE(
        manager.LoadUIGroups(nlohmann::json::parse(R"({"groups": [{"name": "X"}, {"name": "X"}]})"), error));
    EXPECT_THAT(error, HasSubstr("named twice"));
    ASSERT_TRUE(manager.LoadUIGroups(nlohmann::json::parse(R"({"groups": [{"name": "Default", "depth": 0},
        {"name": "Top", "depth": 1}], "matchWidthOrHeight": 1})"),
                                     error))
        << error;
    EXPECT_EQ(manager.GetUIGroup("Top")->Depth(), 1);
    // The scaling setting sits beside the groups in the same document and ends up on the canvas
    // scaler of the root that holds the instances.
    EXPECT_EQ(manager.InstanceRoot().GetComponent<Engine::CanvasScaler>()->MatchWidthOrHeight(), 1);
}

}  // namespace
}  // namespace FrameworkTest

namespace FrameworkTest {
namespace {

TEST_F(UIManagerTest, TemplatesForCellsAreMadeAtOnceOrRefusedWithTheReason) {
    LogCapture log;
    Engine::Transform& parent = m_Manager.InstanceRoot().GetTransform();
    // The template is named by its short path, without the "Assets/GameMain/" and ".json" that
    // PathOf adds. No frame is stepped, so the file is read and the object built within the call.
    Engine::SceneObject* cell = m_Manager.InstantiateTemplate("UI/UIForms/B", parent);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->Name(), "B");
    EXPECT_EQ(cell->Parent(), &m_Manager.InstanceRoot());
    EXPECT_FALSE(m_Manager.InstantiateTemplate("UI/UIForms/Nothing", parent));
    // Exactly one line: the refused template is logged and the one that was made adds nothing.
    EXPECT_THAT(log.Lines(), ElementsAre(HasSubstr("Can not instantiate template 'UI/UIForms/Nothing'")));
}

}  // namespace
}  // namespace FrameworkTest
