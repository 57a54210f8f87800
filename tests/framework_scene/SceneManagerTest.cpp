/*
 * Drives the scene manager frame by frame through a rig and checks what is built, announced and
 * logged. LoadScene and UnloadScene merely accept or refuse a request; the work is done on later
 * frames, and the event that reports it is delivered one frame after that, which is why many tests
 * run an extra Frame. The fixture subscribes to the three scene events and records them in heard,
 * with their user data in heardData. The counters in Marker show whether components came to life
 * and were freed again.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LogCapture.h"
#include "SceneRig.h"
#include "framework/scene/LoadSceneFailureEventArgs.h"
#include "framework/scene/LoadSceneSuccessEventArgs.h"
#include "framework/scene/UnloadSceneSuccessEventArgs.h"

namespace {

using Framework::EventHandler;
using Framework::EventSender;
using Framework::LoadSceneFailureEventArgs;
using Framework::LoadSceneSuccessEventArgs;
using Framework::SceneManager;
using Framework::UnloadSceneSuccessEventArgs;
using Framework::UserData;
using FrameworkTest::Marker;
using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Level1 builds two roots, Hero and Bolt1, with one Marker each; Level2 builds Cage and one more
// Marker. The counts of 2 and 3 below come from this.
const std::string Level1 = "Assets/GameMain/Scenes/Levels/Level1.json";
const std::string Level2 = "Assets/GameMain/Scenes/Levels/Level2.json";

std::string LevelPath(const std::string& name) {
    return "Assets/GameMain/Scenes/Levels/" + name + ".json";
}

// What a subscriber heard, in order: "<event> <scene>[: <error>]".
class SceneManagerTest : public testing::Test {
protected:
    // Subscribes before a test can ask for anything, so heard holds every load and unload record
    // delivered during the test.
    SceneManagerTest() {
        rig.events.Subscribe(LoadSceneSuccessEventArgs::EventId(),
                             EventHandler::Bind<&SceneManagerTest::OnLoadSuccess>(this));
        rig.events.Subscribe(LoadSceneFailureEventArgs::EventId(),
                             EventHandler::Bind<&SceneManagerTest::OnLoadFailure>(this));
        rig.events.Subscribe(UnloadSceneSuccessEventArgs::EventId(),
                             EventHandler::Bind<&SceneManagerTest::OnUnloadSuccess>(this));
    }

    void OnLoadSuccess(EventSender, const Framework::EventArgs& e) {
        // The cast holds because this handler is subscribed under this class's event id and no
        // other.
        auto& record = static_cast<const LoadSceneSuccessEventArgs&>(e);
        heard.push_back("loaded " + record.SceneAssetName());
        heardData.push_back(record.GetUserData());
    }
    void OnLoadFailure(EventSender, const Framework::EventArgs& e) {
        auto& record = static_cast<const LoadSceneFailureEventArgs&>(e);
        // Adds the error text behind the path, so a test can check both in one string.
        heard.push_back("failed " + record.SceneAssetName() + ": " + record.ErrorMessage());
        heardData.push_back(record.GetUserData());
    }
    void OnUnloadSuccess(EventSender, const Framework::EventArgs& e) {
        auto& record = static_cast<const UnloadSceneSuccessEventArgs&>(e);
        heard.push_back("unloaded " + record.SceneAssetName());
        heardData.push_back(record.GetUserData());
    }

    // Loads a scene within one frame; its "loaded" record still waits for the next one. A failed
    // ASSERT here returns from this helper only, and the calling test goes on.
    void LoadNow(const std::string& path) {
        ASSERT_TRUE(rig.scenes.LoadScene(path));
        rig.Frame();
        ASSERT_TRUE(rig.scenes.SceneIsLoaded(path));
    }
    // Objects marked for destruction stay among the roots until the end of the frame, so they are
    // left out here.
    std::vector<std::string> RootNames() const {
        std::vector<std::string> names;
        for (auto& root : rig.world.Roots())
            if (!root->IsDestroying()) names.push_back(root->Name());
        return names;
    }

    // Declared before rig, so messages are caught from the rig's construction until after its
    // destruction.
    FrameworkTest::LogCapture log;
    FrameworkTest::SceneRig rig{std::string(PINFALL_TEST_DIR) + "/assets"};
    std::vector<std::string> heard;
    // Runs parallel to heard: entry i is the user data of event i.
    std::vector<UserData> heardData;
};

TEST_F(SceneManagerTest, LoadBuildsTheSceneOnALaterFrameAndAnnouncesIt) {
    const int note = 7;
    // The address of note is sent along and must come back with the event.
    ASSERT_TRUE(rig.scenes.LoadScene(Level1, 0, UserData(&note)));
    EXPECT_TRUE(rig.scenes.SceneIsLoading(Level1));
    EXPECT_FALSE(rig.scenes.SceneIsLoaded(Level1));
    EXPECT_THAT(rig.world.Roots(), IsEmpty());

    rig.Frame();
    EXPECT_FALSE(rig.scenes.SceneIsLoading(Level1));
    EXPECT_TRUE(rig.scenes.SceneIsLoaded(Level1));
    EXPECT_THAT(rig.scenes.GetLoadedSceneAssetNames(), ElementsAre(Level1));
    EXPECT_THAT(RootNames(), ElementsAre("Hero", "Bolt1"));
    EXPECT_EQ(rig.world.Find("Hero")->GetComponent<Marker>()->m_Speed, 2);
    // The bolt came from "ElementTemplates/Bolt", found at its asset path.
    Engine::SceneObject* bolt = rig.world.FindRoot("Bolt1");
    EXPECT_EQ(bolt->Tag(), "Bolt");
    EXPECT_EQ(bolt->GetComponent<Marker>()->m_Speed, 5);
    // Roots carry the id of their scene, which is how an unload can tell its own objects from the
    // others.
    for (auto& root : rig.world.Roots()) EXPECT_EQ(root->SceneId(), rig.scenes.GetSceneId(Level1));
    // Zero is what GetSceneId gives for a scene that is not there, so a loaded one needs another
    // value.
    EXPECT_NE(rig.scenes.GetSceneId(Level1), 0);
    EXPECT_THAT(heard, IsEmpty()) << "the record is queued for the bus's next delivery";

    rig.Frame();
    EXPECT_THAT(heard, ElementsAre("loaded " + Level1));
    EXPECT_TRUE(heardData[0].Is(&note));
}

TEST_F(SceneManagerTest, ScenesLoadSideBySideWithTheirOwnIdsAndUnloadAlone) {
    LoadNow(Level1);
    LoadNow(Level2);
    EXPECT_THAT(rig.scenes.GetLoadedSceneAssetNames(), ElementsAre(Level1, Level2));
    EXPECT_NE(rig.scenes.GetSceneId(Level1), rig.scenes.GetSceneId(Level2));
    // Two from Level1 and one from Level2.
    EXPECT_EQ(Marker::Created, 3);

    const int note = 3;
    ASSERT_TRUE(rig.scenes.UnloadScene(Level1, UserData(&note)));
    EXPECT_TRUE(rig.scenes.SceneIsUnloading(Level1));
    EXPECT_FALSE(rig.scenes.SceneIsLoaded(Level1));
    EXPECT_THAT(rig.scenes.GetLoadedSceneAssetNames(), ElementsAre(Level2));

    rig.Frame();  // the objects are freed at the end of this frame
    // The objects are gone, but the scene counts as unloading until the manager sees this on the
    // next frame.
    EXPECT_TRUE(rig.scenes.SceneIsUnloading(Level1));
    EXPECT_EQ(Marker::Destroyed, 2);
    EXPECT_THAT(RootNames(), ElementsAre("Cage"));

    rig.Frame();
    EXPECT_FALSE(rig.scenes.SceneIsUnloading(Level1));
    EXPECT_EQ(rig.scenes.GetSceneId(Level1), 0);
    // One more frame to deliver the "unloaded" record queued in the frame before.
    rig.Frame();
    EXPECT_THAT(heard, ElementsAre("loaded " + Level1, "loaded " + Level2, "unloaded " + Level1));
    EXPECT_TRUE(heardData.back().Is(&note));

    LoadNow(Level1);  // and it may come back
    // The names are in order of loading, so a scene that returns goes to the end.
    EXPECT_THAT(rig.scenes.GetLoadedSceneAssetNames(), ElementsAre(Level2, Level1));
}

struct BadFileCase {
    // The bare file name, which LevelPath turns into the full asset path.
    const char* Scene;
    std::vector<std::string> MessageNames;  // what the error must name besides the scene's own path
};

void PrintTo(const BadFileCase& c, std::ostream* out) {
    *out << c.Scene;
}

// Uses WithParamInterface because SceneManagerTest is already a testing::Test; TestWithParam would
// bring in a second one.
class BadSceneFileTest : public SceneManagerTest, public testing::WithParamInterface<BadFileCase> {};

TEST_P(BadSceneFileTest, IsRefusedWholeWithTheFaultNamedAndLogged) {
    const std::string path = LevelPath(GetParam().Scene);
    const int note = 1;
    // The request itself is accepted, since the fault shows only once the file has been read.
    ASSERT_TRUE(rig.scenes.LoadScene(path, 0, UserData(&note)));
    rig.Frame();
    // The first frame reads and rejects the file; this one delivers the failure event.
    rig.Frame();

    // One bad object refuses the whole file: the sound ones in it must not appear either.
    EXPECT_THAT(rig.world.Roots(), IsEmpty());
    EXPECT_EQ(Marker::Created, 0) << "no component of a bad file goes live";
    EXPECT_FALSE(rig.scenes.SceneIsLoading(path));
    EXPECT_FALSE(rig.scenes.SceneIsLoaded(path));
    EXPECT_THAT(rig.scenes.GetLoadedSceneAssetNames(), IsEmpty());
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_THAT(heard[0], HasSubstr("failed " + path + ": "));
    for (const std::string& name : GetParam().MessageNames) EXPECT_THAT(heard[0], HasSubstr(name));
    EXPECT_TRUE(heardData[0].Is(&note));
    EXPECT_THAT(log.Lines(), Contains(AllOf(HasSubstr("error: "), HasSubstr(path))));

    EXPECT_TRUE(rig.scenes.LoadScene(path)) << "a failed scene may be asked for again";
}

// Places are given as paths into the JSON with indices from zero, so
// "/objects/1/components/0/m_Speed" is a field of the second object's first component. For a
// broken template the path starts inside the template, and the message names that template as
// well.
INSTANTIATE_TEST_SUITE_P(
    Files, BadSceneFileTest,
    testing::Values(BadFileCase{"BadField", {"/objects/1/components/0/m_Speed", "expected a number"}},
                    BadFileCase{"BadJson", {"not valid JSON"}},
                    BadFileCase{"MissingTemplate",
                                {"/objects/1/template", "Assets/GameMain/ElementTemplates/Nowhere.json"}},
                    BadFileCase{"BadTemplate", {"ElementTemplates/BadBolt", "/components/0/m_Speed"}},
                    BadFileCase{"NoSuchLevel", {"does not exist"}}));

struct RefusalCase {
    const char* Name;
    // Brings the scene into the state in which the request is to be refused.
    void (*Before)(FrameworkTest::SceneRig& rig);
    bool (*Ask)(SceneManager& scenes);
    // The middle of the message: the test puts the quoted scene path before it and a full stop
    // after it.
    const char* Warning;
};

void PrintTo(const RefusalCase& c, std::ostream* out) {
    *out << c.Name;
}

class SceneRefusalTest : public SceneManagerTest, public testing::WithParamInterface<RefusalCase> {};

TEST_P(SceneRefusalTest, IsRefusedWithAWarningAndChangesNothing) {
    GetParam().Before(rig);
    // Read after Before has run, so the checks compare with the state just ahead of the refused
    // request.
    const bool wasLoading = rig.scenes.SceneIsLoading(Level1);
    const bool wasLoaded = rig.scenes.SceneIsLoaded(Level1);
    const bool wasUnloading = rig.scenes.SceneIsUnloading(Level1);

    EXPECT_FALSE(GetParam().Ask(rig.scenes));
    EXPECT_THAT(log.Lines(), Contains("warning: Scene asset '" + Level1 + "' " + GetParam().Warning + "."));
    EXPECT_EQ(rig.scenes.SceneIsLoading(Level1), wasLoading);
    EXPECT_EQ(rig.scenes.SceneIsLoaded(Level1), wasLoaded);
    EXPECT_EQ(rig.scenes.SceneIsUnloading(Level1), wasUnloading);
    rig.Frame();
    // Level1 makes two Markers, so more than two would mean it was built twice. Cases that never
    // load it stay at zero.
    EXPECT_LE(Marker::Created, 2) << "no second copy of the scene was built";
}

void Nothing(FrameworkTest::SceneRig&) {}
void StartLoading(FrameworkTest::SceneRig& rig) {
    rig.scenes.LoadScene(Level1);
}
// The frame completes the load, which sets this apart from StartLoading.
void Load(FrameworkTest::SceneRig& rig) {
    rig.scenes.LoadScene(Level1);
    rig.Frame();
}
// Runs no frame after the request, so the unload is still pending when the test asks again.
void LoadThenUnload(FrameworkTest::SceneRig& rig) {
    Load(rig);
    rig.scenes.UnloadScene(Level1);
}
bool AskLoad(SceneManager& scenes) {
    return scenes.LoadScene(Level1);
}
bool AskUnload(SceneManager& scenes) {
    return scenes.UnloadScene(Level1);
}

INSTANTIATE_TEST_SUITE_P(
    Requests, SceneRefusalTest,
    testing::Values(RefusalCase{"LoadWhileLoading", StartLoading, AskLoad, "is being loaded"},
                    RefusalCase{"LoadWhenLoaded", Load, AskLoad, "is already loaded"},
                    RefusalCase{"LoadWhileUnloading", LoadThenUnload, AskLoad, "is being unloaded"},
                    RefusalCase{"UnloadWhenNotLoaded", Nothing, AskUnload, "is not loaded"},
                    RefusalCase{"UnloadWhileUnloading", LoadThenUnload, AskUnload, "is being unloaded"}),
    [](const auto& info) { return std::string(info.param.Name); });

// Withdrawing a load gives two events, in this order: a failure that answers the load and a
// success that answers the unload.
TEST_F(SceneManagerTest, UnloadWhileLoadingDropsTheFileWhenItArrives) {
    ASSERT_TRUE(rig.scenes.LoadScene(Level1));
    ASSERT_TRUE(rig.scenes.UnloadScene(Level1));
    EXPECT_TRUE(rig.scenes.SceneIsUnloading(Level1));
    EXPECT_FALSE(rig.scenes.SceneIsLoading(Level1));

    rig.Frame();
    rig.Frame();
    EXPECT_THAT(rig.world.Roots(), IsEmpty());
    // The file is dropped before its components come to life, not built and then removed.
    EXPECT_EQ(Marker::Created, 0);
    EXPECT_FALSE(rig.scenes.SceneIsUnloading(Level1));
    EXPECT_THAT(heard,
                ElementsAre("failed " + Level1 + ": The scene was unloaded before it finished loading.",
                            "unloaded " + Level1));
    LoadNow(Level1);
}

TEST_F(SceneManagerTest, SpawnedCopiesLeaveWithTheSceneTheyWereSpawnedInto) {
    LoadNow(Level1);
    const int level = rig.scenes.GetSceneId(Level1);
    Engine::Transform& hero = rig.world.Find("Hero")->GetTransform();

    // No scene id is passed: the copy takes it from the object it is placed under.
    Engine::SceneObject* child =
        rig.scenes.Instantiate("ElementTemplates/Bolt", &hero, {3, 4, 0}, Engine::Quat::FromZ(90));
    ASSERT_TRUE(child);
    EXPECT_EQ(child->Parent(), &hero.Owner());
    EXPECT_EQ(child->SceneId(), level);
    EXPECT_EQ(child->GetTransform().Position(), (Engine::Vec3{3, 4, 0}));
    // Without a parent the scene id has to be given for the copy to leave with that scene.
    Engine::SceneObject* root = rig.scenes.Instantiate("ElementTemplates/Bolt", nullptr, {}, {}, level);
    // With neither a parent nor an id it belongs to no loaded scene, so the unload passes it by.
    Engine::SceneObject* loose =
        rig.scenes.Instantiate("Assets/GameMain/ElementTemplates/Bolt.json", nullptr, {}, {});
    ASSERT_TRUE(root && loose);
    loose->SetName("Loose");

    rig.scenes.UnloadScene(Level1);
    // Spawned into the scene after its unload was asked for: it goes too, and the unload waits for it.
    rig.scenes.Instantiate("ElementTemplates/Bolt", nullptr, {}, {}, level)->SetName("Late");
    rig.Frame();
    // The first frame frees the objects, and the second lets the manager notice and finish the
    // unload.
    rig.Frame();
    EXPECT_FALSE(rig.scenes.SceneIsUnloading(Level1));
    EXPECT_THAT(RootNames(), ElementsAre("Loose"));
}

TEST_F(SceneManagerTest, SpawningABadTemplateLogsItsFaultAndAddsNothing) {
    // A spawn has no event to report through: the caller gets null and the reason goes to the log.
    EXPECT_EQ(rig.scenes.Instantiate("ElementTemplates/BadBolt", nullptr, {}, {}), nullptr);
    EXPECT_EQ(rig.scenes.Instantiate("ElementTemplates/Nowhere", nullptr, {}, {}), nullptr);
    EXPECT_THAT(rig.world.Roots(), IsEmpty());
    EXPECT_THAT(log.Lines(), Contains(AllOf(HasSubstr("error: "), HasSubstr("/components/0/m_Speed"))));
    EXPECT_THAT(log.Lines(), Contains(AllOf(HasSubstr("error: "),
                                            HasSubstr("Assets/GameMain/ElementTemplates/Nowhere.json"))));
}

// A bare name gets "Assets/GameMain/" in front and ".json" behind; a full asset path comes back
// unchanged, so callers may use either form.
TEST(TemplateAssetPathTest, NamesMapUnderGameMainAndPathsStayAsTheyAre) {
    EXPECT_EQ(SceneManager::TemplateAssetPath("ElementTemplates/Bolt"),
              "Assets/GameMain/ElementTemplates/Bolt.json");
    EXPECT_EQ(SceneManager::TemplateAssetPath("Assets/GameMain/Entities/Effect/Smoke.json"),
              "Assets/GameMain/Entities/Effect/Smoke.json");
}

}  // namespace
