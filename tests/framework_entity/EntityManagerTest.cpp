/*
 * Drives an EntityManager through showing, hiding, pooling and failing, frame by frame, with a
 * small entity logic that journals its own shows and hides. A show is only a request: the entity
 * appears during a later Frame, and the event about it is delivered by the Frame after that. The
 * tests compare three records: the logic's journal, the events heard by the fixture, and the
 * counts of instances built and destroyed. Hidden entities go to their group's pool and are taken
 * out again by later shows of the same asset.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/entity/EntityManager.h"
#include "framework/entity/HideEntityCompleteEventArgs.h"
#include "framework/entity/ShowEntityFailureEventArgs.h"
#include "framework/entity/ShowEntitySuccessEventArgs.h"
#include "framework_scene/LogCapture.h"
#include "framework_scene/SceneRig.h"

namespace {

using Framework::EntityLogic;
using Framework::EntityManager;
using Framework::EventArgs;
using Framework::EventHandler;
using Framework::EventSender;
using Framework::HideEntityCompleteEventArgs;
using Framework::ShowEntityFailureEventArgs;
using Framework::ShowEntitySuccessEventArgs;
using Framework::UserData;
using FrameworkTest::Marker;
using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

const std::string Smoke = "Assets/GameMain/Entities/Effect/Smoke.json";
const std::string Spark = "Assets/GameMain/Entities/Effect/Spark.json";

// Like an effect: placed where its user data says, and gone at once without a place.
struct Puff : EntityLogic {
    // Static, so that instances built from assets can write to it; the fixture's constructor
    // empties it for each test.
    static inline std::vector<std::string> Journal;

protected:
    // The user data is a pointer to a position owned by the test, so that position must still
    // exist when the show completes. Hiding from inside OnShow is deliberate and exercises a hide
    // that starts before the show has ended.
    void OnShow(UserData userData) override {
        const Engine::Vec3* at = userData.As<Engine::Vec3>();
        Journal.push_back("show " + std::to_string(SerialId()) + (at ? "" : " nowhere"));
        if (at)
            GetTransform().SetPosition(*at);
        else
            Hide();
    }
    void OnHide(UserData userData) override {
        // The suffix tells whether the hide was given any data.
        Journal.push_back("hide " + std::to_string(SerialId()) + (userData.HasValue() ? " with data" : ""));
    }
};

class EntityManagerTest : public testing::Test {
protected:
    // The component types are registered before any asset is loaded, as assets name their
    // components. Subscribing here, ahead of the first show, means no event of a test is missed.
    EntityManagerTest() {
        Framework::RegisterEntityComponents(rig.types);
        rig.types.Register<Puff>("Puff");
        Puff::Journal.clear();
        Listen<ShowEntitySuccessEventArgs>("shown");
        Listen<ShowEntityFailureEventArgs>("failed");
        Listen<HideEntityCompleteEventArgs>("hidden");
    }

    template <class Record>
    void Listen(const char* what) {
        // Hear gets only the record, so the word for it is kept by event id and looked up on
        // delivery.
        names[Record::EventId()] = what;
        rig.events.Subscribe(Record::EventId(), EventHandler::Bind<&EntityManagerTest::Hear<Record>>(this));
    }
    // "<what> <serial id> <group>", and what came with it.
    template <class Record>
    void Hear(EventSender, const EventArgs& e) {
        // The static cast holds because Listen subscribes each Hear<Record> under that record's
        // own id and no other.
        auto& record = static_cast<const Record&>(e);
        heard.push_back(names[e.Id()] + " " + std::to_string(record.SerialId()) + " " +
                        record.EntityGroupName());
        heardData.push_back(record.GetUserData());
        if constexpr (std::is_same_v<Record, ShowEntitySuccessEventArgs>) shownLogic = record.Entity();
        if constexpr (std::is_same_v<Record, ShowEntityFailureEventArgs>) failure = record.ErrorMessage();
    }

    // Events are delivered first, so what the later steps of a Frame fire waits for the next one.
    // That is why tests call Frame once to see an entity and a second time before they look at
    // heard.
    void Frame() {
        rig.events.Update();
        entities.Update();
        rig.resource.Update();
        rig.scenes.Update();
        rig.world.Frame(1.0f / 60);
    }
    // Without data the place is passed, since a Puff with no place hides itself at once. A test
    // that wants a show without data has to call ShowEntity directly.
    bool Show(int id, const std::string& asset = Smoke, const char* group = "Effect", UserData data = {}) {
        return entities.ShowEntity<Puff>(id, asset, group, 0, data.HasValue() ? data : UserData(&place));
    }
    // Pooled instances remain in the scene as inactive roots, so they are left out, as are those
    // already being destroyed.
    int ActiveRoots() const {
        int count = 0;
        for (auto& root : rig.world.Roots()) count += root->ActiveSelf() && !root->IsDestroying();
        return count;
    }

    FrameworkTest::LogCapture log;
    FrameworkTest::SceneRig rig{std::string(PINFALL_TEST_DIR) + "/assets"};
    // Declared after the rig, whose parts it is built from, so it is also destroyed before them.
    EntityManager entities{rig.scenes, rig.resource, rig.events};
    // Lent to entities by address; the tests compare that address to see that the very same data
    // comes back.
    const Engine::Vec3 place{3, 4, 0};
    std::map<int, std::string> names;
    std::vector<std::string> heard;
    std::vector<UserData> heardData;
    EntityLogic* shownLogic = nullptr;
    std::string failure;
};

// One Frame turns the request into a shown entity, and the second delivers its event. Between the
// request and the first Frame the id counts as loading, not as present, and the scene is still
// empty.
TEST_F(EntityManagerTest, ShowCompletesOnALaterFrameWithItsUserData) {
    EXPECT_EQ(entities.GenerateSerialId(), -1);
    EXPECT_EQ(entities.GenerateSerialId(), -2);
    ASSERT_TRUE(Show(-1));
    EXPECT_TRUE(entities.IsLoadingEntity(-1));
    EXPECT_FALSE(entities.HasEntity(-1));
    EXPECT_THAT(rig.world.Roots(), IsEmpty());

    Frame();
    EXPECT_FALSE(entities.IsLoadingEntity(-1));
    ASSERT_TRUE(entities.HasEntity(-1));
    EntityLogic* logic = entities.GetEntity(-1);
    ASSERT_TRUE(dynamic_cast<Puff*>(logic));
    EXPECT_EQ(logic->SerialId(), -1);
    EXPECT_EQ(logic->EntityAssetName(), Smoke);
    EXPECT_EQ(logic->EntityGroupName(), "Effect");
    EXPECT_TRUE(logic->IsShown());
    EXPECT_EQ(logic->GetTransform().Position(), place);
    EXPECT_EQ(logic->Owner().SceneId(), 0) << "an entity outlives scene unloads";
    EXPECT_THAT(Puff::Journal, ElementsAre("show -1"));
    EXPECT_EQ(entities.GetEntityGroup("Effect")->EntityCount(), 1);

    Frame();
    EXPECT_THAT(heard, ElementsAre("shown -1 Effect"));
    EXPECT_TRUE(heardData[0].Is(&place));
    EXPECT_EQ(shownLogic, logic);
}

TEST_F(EntityManagerTest, HiddenEntityIsPooledAndReusedByTheNextShowOfItsAsset) {
    ASSERT_TRUE(Show(-1));
    Frame();
    EntityLogic* first = entities.GetEntity(-1);
    // Moves the instance away from both places, so that the position checked after the reuse can
    // only come from the new show.
    first->GetTransform().SetPosition({9, 9, 0});

    ASSERT_TRUE(entities.HideEntity(-1));
    EXPECT_FALSE(entities.HasEntity(-1));
    EXPECT_FALSE(first->Owner().ActiveSelf());
    EXPECT_FALSE(first->IsShown());
    EXPECT_EQ(entities.GetEntityGroup("Effect")->PooledCount(), 1);
    EXPECT_EQ(entities.GetEntityGroup("Effect")->EntityCount(), 0);

    const Engine::Vec3 elsewhere{-1, 2, 0};
    ASSERT_TRUE(Show(-2, Smoke, "Effect", UserData(&elsewhere)));
    // The reuse has an instance at hand, yet callers see the same order as with a load: first
    // loading, then shown on a later frame.
    EXPECT_TRUE(entities.IsLoadingEntity(-2)) << "a reuse completes on a later frame too";
    Frame();
    EXPECT_EQ(entities.GetEntity(-2), first);
    EXPECT_TRUE(first->Owner().ActiveSelf());
    EXPECT_EQ(first->SerialId(), -2);
    EXPECT_EQ(first->GetTransform().Position(), elsewhere);
    EXPECT_EQ(Marker::Created, 1) << "no second instance was built";
    EXPECT_EQ(entities.GetEntityGroup("Effect")->PooledCount(), 0);

    Frame();
    EXPECT_THAT(Puff::Journal, ElementsAre("show -1", "hide -1 with data", "show -2"));
    EXPECT_THAT(heard, ElementsAre("shown -1 Effect", "hidden -1 Effect", "shown -2 Effect"));
    // Entry 1 belongs to the hidden event, between the two shown ones.
    EXPECT_TRUE(heardData[1].Is(&place)) << "the hide gives back what the show was lent";
}

// The capacity limits the pool and not the entities on show: Tiny has room for 1 pooled instance
// but shows 2. Hiding both keeps one and destroys the other.
TEST_F(EntityManagerTest, GroupsKeepTheirOwnCountsAndPoolsUpToTheirCapacity) {
    ASSERT_TRUE(entities.AddEntityGroup("Tiny", 1));
    EXPECT_FALSE(entities.AddEntityGroup("Tiny"));
    EXPECT_THAT(log.Lines(), Contains("warning: Entity group 'Tiny' already exists."));
    EXPECT_FALSE(entities.HasEntityGroup("Effect"));
    for (int id : {-1, -2}) Show(id, Smoke, "Tiny");
    Show(-3, Smoke, "Effect");
    Frame();
    EXPECT_TRUE(entities.HasEntityGroup("Effect")) << "made on first use";
    EXPECT_EQ(entities.GetEntityGroup("Tiny")->EntityCount(), 2);
    EXPECT_EQ(entities.GetEntityGroup("Effect")->EntityCount(), 1);
    EXPECT_EQ(entities.EntityCount(), 3);

    entities.HideEntity(-1);
    entities.HideEntity(-2);
    Frame();
    EXPECT_EQ(entities.GetEntityGroup("Tiny")->PooledCount(), 1);
    EXPECT_EQ(Marker::Destroyed, 1) << "the pool was full";

    // A group's pool serves only its own group.
    Show(-4, Smoke, "Effect");
    Frame();
    // Two for Tiny, one for Effect and one more for -4 make 4. The instance waiting in Tiny's pool
    // has the same asset but is left where it is.
    EXPECT_EQ(Marker::Created, 4);
    EXPECT_EQ(entities.GetEntityGroup("Tiny")->PooledCount(), 1);
}

TEST_F(EntityManagerTest, HideAllLoadedLeavesTheLoadingOnes) {
    Show(-1);
    Show(-2, Spark, "Spark");
    Frame();
    Show(-3);
    entities.HideAllLoadedEntities();
    EXPECT_EQ(entities.EntityCount(), 0);
    EXPECT_EQ(ActiveRoots(), 0);
    // Only -1 is in the journal: Spark has no Puff, as the failure cases below check, so the
    // request for -2 never gets as far as OnShow.
    EXPECT_THAT(Puff::Journal, ElementsAre("show -1", "hide -1 with data"));
    EXPECT_TRUE(entities.IsLoadingEntity(-3));
    Frame();
    EXPECT_TRUE(entities.HasEntity(-3));
}

// Covers the states a request can be hidden in: -3 has reserved the pooled instance, -4 waits for
// its asset, and -5 was hidden and asked for again under the same id. The answer to the first -5
// must not be taken for the second one's.
TEST_F(EntityManagerTest, EntityHiddenWhileLoadingNeverAppears) {
    Show(-1);
    Show(-2);
    Frame();
    entities.HideEntity(-2);  // -2 goes to the pool, and the next show of -3 takes it
    Show(-3);
    Show(-4);  // read from its asset
    Show(-5);
    entities.HideEntity(-5);
    Show(-5, Smoke, "Effect", UserData(&place));  // the same id again, before the first answer arrives
    entities.HideAllLoadingEntities();
    EXPECT_FALSE(entities.IsLoadingEntity(-3));
    EXPECT_FALSE(entities.IsLoadingEntity(-4));
    EXPECT_FALSE(entities.IsLoadingEntity(-5));
    // The first Frame lets late answers arrive, and the second delivers any event they might have
    // caused.
    Frame();
    Frame();

    EXPECT_FALSE(entities.HasEntity(-3));
    EXPECT_FALSE(entities.HasEntity(-4));
    EXPECT_FALSE(entities.HasEntity(-5));
    EXPECT_EQ(ActiveRoots(), 1);
    EXPECT_EQ(Marker::Created, 2) << "nothing was built for the hidden shows";
    EXPECT_EQ(entities.GetEntityGroup("Effect")->PooledCount(), 1) << "the reserved instance went back";
    EXPECT_THAT(Puff::Journal, ElementsAre("show -1", "show -2", "hide -2 with data"));
    // Hiding a request that is still loading is reported too. The first hidden -5 comes from the
    // single hide; the last three come from hiding all, in the order -5, -4, -3.
    EXPECT_THAT(heard,
                ElementsAre("shown -1 Effect", "shown -2 Effect", "hidden -2 Effect", "hidden -5 Effect",
                            "hidden -5 Effect", "hidden -4 Effect", "hidden -3 Effect"));
}

TEST_F(EntityManagerTest, LogicThatHidesItselfOnShowEndsInThePool) {
    // Called directly because Show would fill in the place. Success is still reported, and before
    // the hide, although the entity is hidden again by the time anyone hears of it.
    ASSERT_TRUE(entities.ShowEntity<Puff>(-1, Smoke, "Effect"));
    Frame();
    Frame();
    EXPECT_FALSE(entities.HasEntity(-1));
    EXPECT_EQ(entities.GetEntityGroup("Effect")->PooledCount(), 1);
    EXPECT_THAT(Puff::Journal, ElementsAre("show -1 nowhere", "hide -1"));
    EXPECT_THAT(heard, ElementsAre("shown -1 Effect", "hidden -1 Effect"));
}

// An id is taken from the request on, through loading and showing, and another asset or group does
// not make it free. One instance at the end shows that no refused request built anything.
TEST_F(EntityManagerTest, RefusesAnIdInUseAnEmptyGroupAndUnknownIds) {
    Show(-1);
    EXPECT_FALSE(Show(-1));
    EXPECT_THAT(log.Lines(), Contains("warning: Entity '-1' is already loading."));
    Frame();
    EXPECT_FALSE(Show(-1, Spark, "Spark"));
    EXPECT_THAT(log.Lines(), Contains("warning: Entity '-1' is already shown."));
    EXPECT_FALSE(Show(-2, Smoke, ""));
    EXPECT_FALSE(entities.IsLoadingEntity(-2));
    EXPECT_FALSE(entities.HideEntity(-7));
    EXPECT_THAT(log.Lines(), Contains("warning: Can not find entity '-7'."));
    Frame();
    EXPECT_EQ(Marker::Created, 1);
}

// Destroying the object does not remove the entity from the manager: the id stays known, with a
// null logic, until it is hidden. Callers must therefore check GetEntity for null even after
// HasEntity returns true.
TEST_F(EntityManagerTest, EntityDestroyedFromOutsideCanStillBeHidden) {
    Show(-1);
    Frame();
    entities.GetEntity(-1)->Owner().Destroy();
    // Lets the destruction take effect before the entity is looked up.
    Frame();
    EXPECT_TRUE(entities.HasEntity(-1));
    EXPECT_EQ(entities.GetEntity(-1), nullptr);
    EXPECT_TRUE(entities.HideEntity(-1));
    EXPECT_FALSE(entities.HasEntity(-1));
    EXPECT_EQ(entities.GetEntityGroup("Effect")->EntityCount(), 0);
}

// The manager goes while -1 is shown and -2 is still loading. Its entities must leave the scene
// with it, and the late answer for -2 must neither reach it nor build an instance.
TEST_F(EntityManagerTest, ManagerGoneBeforeItsAnswersTakesItsEntitiesWithIt) {
    auto early = std::make_unique<EntityManager>(rig.scenes, rig.resource, rig.events);
    early->ShowEntity<Puff>(-1, Smoke, "Effect", 0, UserData(&place));
    Frame();
    EntityLogic* shown = early->GetEntity(-1);
    early->ShowEntity<Puff>(-2, Smoke, "Effect", 0, UserData(&place));
    early.reset();
    // The object is still there until the next Frame, so its logic can be called; with the manager
    // gone, Hide has to refuse.
    EXPECT_FALSE(shown->Hide());
    Frame();
    EXPECT_THAT(rig.world.Roots(), IsEmpty());
    EXPECT_EQ(Marker::Created, 1);
}

struct FailureCase {
    // The bare file name; the test adds the folder and the extension.
    const char* Asset;
    // Each of these must occur in the error message.
    std::vector<std::string> MessageNames;
};

// Names the asset in a failure message instead of printing the raw bytes of the case. GoogleTest
// finds it because it stands in the same namespace as the type.
void PrintTo(const FailureCase& c, std::ostream* out) {
    *out << c.Asset;
}

class EntityFailureTest : public EntityManagerTest, public testing::WithParamInterface<FailureCase> {};

// Show still returns true, since the fault turns up only while the asset is loaded or built. The
// failure then arrives as an event carrying the user data, so the caller can clean up, and the
// same message goes to the log.
TEST_P(EntityFailureTest, FailsWithTheFaultNamedAndLeavesNothing) {
    const std::string asset = std::string("Assets/GameMain/Entities/Effect/") + GetParam().Asset + ".json";
    ASSERT_TRUE(Show(-1, asset));
    Frame();
    Frame();
    EXPECT_FALSE(entities.IsLoadingEntity(-1));
    EXPECT_FALSE(entities.HasEntity(-1));
    EXPECT_THAT(rig.world.Roots(), IsEmpty());
    EXPECT_THAT(Puff::Journal, IsEmpty());
    EXPECT_THAT(heard, ElementsAre("failed -1 Effect"));
    EXPECT_TRUE(heardData[0].Is(&place));
    EXPECT_THAT(failure, HasSubstr(asset));
    for (const std::string& name : GetParam().MessageNames) EXPECT_THAT(failure, HasSubstr(name));
    EXPECT_THAT(log.Lines(), Contains(AllOf(HasSubstr("error: "), HasSubstr(asset))));
    EXPECT_TRUE(Show(-1)) << "the id is free again";
}

// Each case fails for a different reason: a field that cannot be used, named by its path in the
// asset; no entity logic at all; a logic of another type; and a missing file.
INSTANTIATE_TEST_SUITE_P(Assets, EntityFailureTest,
                         testing::Values(FailureCase{"BadField", {"/children/0/components/0/m_Speed"}},
                                         FailureCase{"NoLogic", {"no entity logic"}},
                                         FailureCase{"Spark", {"no entity logic of the type asked for"}},
                                         FailureCase{"Nowhere", {"does not exist"}}));

}  // namespace
