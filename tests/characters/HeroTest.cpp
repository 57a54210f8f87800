/*
 * Puts characters from the shipped templates through their states: the saved skin's dress, death
 * and the rag doll, dissolving, animation requests, registries and contact reports. A test loads
 * them through the rig, gives orders, lets Frames or Seconds pass and reads the elements' state.
 * Contacts go a longer way: the probes overlap a character, the bus delivers the records during
 * Frames, and Heard turns them into lines of text. Listen must therefore run before the frames
 * whose records are wanted.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "characters/CharacterRig.h"
#include "engine/anim/animator/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/scene/ShapeRenderer.h"
#include "framework_scene/LogCapture.h"
#include "game/play/ElementEvents.h"

namespace CharacterTest {

using GameMain::HumanoidElement;
using GameMain::RoleElement;
using GameMain::WomanElement;

class HeroTest : public CharacterRig {
protected:
    RoleElement& Hero(float x = 0, std::string_view name = "Hero") {
        return Standing<RoleElement>("Role", name, x);
    }
    WomanElement& Companion(float x, std::string_view name = "Woman") {
        return Standing<WomanElement>("Woman", name, x);
    }
    // A lava-like element whose contact volume covers `at`, and a plain wall beside it.
    void Probes(Engine::Vec3 at) {
        // For at = (100, 0) both centres lie at y 0.7, the lava at x 100 and the wall at x 100.2,
        // so the one-unit boxes overlap and the character meets both together. The doubled braces
        // come out of fmt as single JSON braces.
        Load(fmt::format(R"({{"objects": [
            {{"name": "Lava", "position": [{0}, {1}], "components": [
                {{"type": "BoxCollider", "m_IsTrigger": true, "m_Size": [1, 1]}},
                {{"type": "ProbeElement", "m_Trigger": "Lava"}}]}},
            {{"name": "Wall", "layer": "Wall", "position": [{2}, {1}], "components": [
                {{"type": "BoxCollider", "m_IsTrigger": true, "m_Size": [1, 1]}}]}}]}})",
                         at.x, at.y + 0.7f, at.x + 0.2f));
    }
    // Records of class TRecord delivered by the bus, as "sender -> target" names, into m_Heard.Lines.
    template <class TRecord>
    void Listen() {
        // The event id and the handler's type come from the same TRecord, which is what makes the
        // downcast in On valid.
        m_Event.Subscribe(Framework::EventIdOf<TRecord>(),
                          Framework::EventHandler::Bind<&Heard::On<TRecord>>(&m_Heard));
    }
    // Keeps the list's order, so callers test the order of registration too. An empty reference
    // reads "none" instead of being followed.
    static std::vector<std::string> Names(const std::vector<Engine::Ref<RoleElement>>& list) {
        std::vector<std::string> names;
        for (const auto& entry : list) names.push_back(entry ? entry->Owner().Name() : "none");
        return names;
    }

    struct Heard {
        template <class TRecord>
        void On(Framework::EventSender sender, const Framework::EventArgs& e) {
            auto& record = static_cast<const TRecord&>(e);
            const auto* from = dynamic_cast<const Engine::Component*>(sender);
            Lines.push_back((from ? from->Owner().Name() : "none") + " -> " +
                            (record.TargetElement() ? record.TargetElement()->Owner().Name() : "none"));
        }
        std::vector<std::string> Lines;
    };
    Heard m_Heard;
};

TEST_F(HeroTest, WearsTheSavedSkinAndItsAnimatorAndRagDoll) {
    const int rows = Skins().Count();
    ASSERT_GE(rows, 6);
    // Goes one past the table at both ends: with 6 rows the skins run from 0 to 7, where 0 and 7
    // match no root and 1 to 6 wear the roots at index 0 to 5.
    for (int skin = 0; skin <= rows + 1; ++skin) {
        SCOPED_TRACE(fmt::format("saved skin {0}", skin));
        Saved().CurrentSkin = skin;
        const std::string name = fmt::format("Hero{0}", skin);
        // Loaded after the skin is saved, because nothing later in the loop asks for a change of
        // dress. Heroes of earlier rounds stay in the world, 100 units apart.
        RoleElement& hero = Hero(100.0f * static_cast<float>(skin), name);
        ASSERT_EQ(static_cast<int>(hero.m_SkinRoots.size()), rows);
        for (int i = 0; i < rows; ++i)
            EXPECT_EQ(hero.m_SkinRoots[i]->ActiveSelf(), i + 1 == skin) << "root " << i;
        Engine::SceneObject& authored = Find(name + "/SkinRoot1");
        if (skin < 1 || skin > rows) {
            // No root for that skin: every root off, the authored model kept.
            EXPECT_EQ(hero.CurrentSkinRoot(), nullptr);
            EXPECT_EQ(hero.m_Animator.Get(), authored.GetComponent<Engine::Animator>());
            EXPECT_EQ(hero.RagDoll(), authored.GetComponent<GameMain::RagDollComponent>());
            continue;
        }
        Engine::SceneObject& worn = Find(fmt::format("{0}/SkinRoot{1}", name, skin));
        EXPECT_EQ(hero.CurrentSkinRoot(), &worn);
        EXPECT_EQ(hero.m_Animator.Get(), worn.GetComponent<Engine::Animator>());
        EXPECT_EQ(hero.RagDoll(), worn.GetComponent<GameMain::RagDollComponent>());
        EXPECT_FALSE(hero.RagDoll()->Rigidbodies().empty());
    }
}

TEST_F(HeroTest, EverySkinHasALookOfItsOwn) {
    RoleElement& hero = Hero();
    std::set<std::vector<std::string>> looks;
    for (const auto& root : hero.m_SkinRoots) {
        std::vector<std::string> look;
        // The flag takes in inactive objects: at most the worn root is on, and without it the
        // other roots would give empty lists.
        for (auto* shape : root->GetComponentsInChildren<Engine::ShapeRenderer>(true)) {
            const Engine::Color fill = shape->Style().Fill;
            look.push_back(
                fmt::format("{0} {1:.2f} {2:.2f} {3:.2f}", shape->Owner().Name(), fill.r, fill.g, fill.b));
        }
        // Equal lists collapse in the set, so two skins whose shapes and fills agree to two
        // decimals leave it smaller than the number of roots.
        looks.insert(look);
    }
    EXPECT_EQ(looks.size(), hero.m_SkinRoots.size());
}

TEST_F(HeroTest, SetDeadLetsTheRagDollGoAfterItsDelay) {
    RoleElement& hero = Hero();
    Seconds(0.2f);
    GameMain::RagDollComponent& ragDoll = *hero.RagDoll();
    const float delay = hero.m_RagDollTriggerTime;
    // The checks below stand a fifth of the delay either side of the switch. Above 0.2 s that is
    // over 0.04 s, more than two frames of 1/60 s, which leaves room for rounding to whole frames.
    ASSERT_GT(delay, 0.2f);
    auto heldBodies = [&] {
        int held = 0;
        for (const auto& body : ragDoll.Rigidbodies()) held += body->IsKinematic();
        return held;
    };
    const int limbs = static_cast<int>(ragDoll.Rigidbodies().size());
    EXPECT_EQ(heldBodies(), limbs);

    hero.PlayAnimation("Dead");
    hero.SetDead();
    EXPECT_TRUE(hero.IsDead());
    Seconds(delay / 2);
    // With a delay of 1 s the first call alone would free the limbs at 1.0; this one, made at 0.5,
    // moves that to 1.5. The checks at 1.3 and 1.7 show that the second call replaced the first
    // one's timer.
    hero.SetDead();  // the switch now counts from here
    Seconds(delay * 0.8f);
    EXPECT_EQ(heldBodies(), limbs);
    EXPECT_TRUE(hero.m_Animator->Enabled());
    Seconds(delay * 0.4f);
    EXPECT_EQ(heldBodies(), 0);
    EXPECT_TRUE(ragDoll.IsFree());
    EXPECT_FALSE(hero.m_Animator->Enabled());

    // The limbs settle on the floor beside the hero instead of flying apart or falling through.
    Seconds(2);
    for (const auto& body : ragDoll.Rigidbodies()) {
        SCOPED_TRACE(body->Owner().Name());
        const Engine::Vec3 at = body->GetTransform().Position();
        EXPECT_GT(at.y, -0.1f);
        EXPECT_LT(at.y, 1.0f);
        EXPECT_LT(std::fabs(at.x), 1.5f);
    }
}

TEST_F(HeroTest, TheDeadStandStillWhateverTheyAreTold) {
    RoleElement& hero = Hero();
    Seconds(0.2f);
    hero.SetDead();
    // Ordered after death, so it is the dead state, not an earlier stop, that has to hold the hero
    // in place.
    hero.MoveTo({3, 0.1f, 0});
    Seconds(1);
    EXPECT_NEAR(hero.GetTransform().Position().x, 0, 0.05f);
    EXPECT_FALSE(hero.IsMoving());
}

TEST_F(HeroTest, DissolveFadesEveryRendererThroughClip) {
    RoleElement& hero = Hero();
    std::vector<Engine::RendererComponent*> renderers =
        hero.Owner().GetComponentsInChildren<Engine::RendererComponent>();
    ASSERT_FALSE(renderers.empty());
    hero.Dissolve();
    EXPECT_TRUE(hero.IsDissolve);
    Seconds(1);
    // Made at 1 s, it moves the start from 1.5 s to 2.5 s. The readings fall at 2.4 s (still 0),
    // 3.0 s (part way) and 4.0 s (complete).
    hero.Dissolve();  // the fade now starts 1.5 s from here
    Seconds(1.4f);
    for (auto* renderer : renderers)
        EXPECT_EQ(renderer->GetMaterialFloat("_Clip"), 0) << renderer->Owner().Name();
    Seconds(0.6f);
    const float midway = renderers.front()->GetMaterialFloat("_Clip");
    EXPECT_GT(midway, 0);
    EXPECT_LT(midway, 1);
    Seconds(1);
    // Also the renderers of the skins not worn: all were there when the hero was created.
    for (auto* renderer : renderers)
        EXPECT_EQ(renderer->GetMaterialFloat("_Clip"), 1) << renderer->Owner().Name();
    EXPECT_TRUE(hero.IsDissolve);
}

TEST_F(HeroTest, AnimationsCrossFadeOnlyWhenTheNameChanges) {
    RoleElement& hero = Hero();
    Engine::Animator& animator = *hero.m_Animator;
    const int before = animator.CrossFadeCount();
    hero.PlayAnimation("Run");
    hero.PlayAnimation("Run");
    EXPECT_EQ(animator.CrossFadeCount(), before + 1);
    hero.PlayAnimation("Victory");
    hero.PlayAnimation("Run");
    EXPECT_EQ(animator.CrossFadeCount(), before + 3);
    EXPECT_EQ(animator.CurrentStateName(), "Run");

    // ForceIdle fades to "Idle" even when it was the last asked for, and wakes a switched-off animator.
    hero.PlayAnimation("Idle");
    animator.SetEnabled(false);
    hero.ForceIdle();
    EXPECT_TRUE(animator.Enabled());
    // Three fades up to the second "Run", one for "Idle" and one forced make five. A plain
    // PlayAnimation("Idle") in place of ForceIdle would have left four.
    EXPECT_EQ(animator.CrossFadeCount(), before + 5);
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
}

TEST_F(HeroTest, RegistriesFollowTheSwitch) {
    RoleElement& first = Hero(0, "First");
    RoleElement& second = Hero(100, "Second");
    WomanElement& woman = Companion(200);
    EXPECT_EQ(Names(RoleElement::AllRoles()), (std::vector<std::string>{"First", "Second"}));
    ASSERT_EQ(WomanElement::AllWomans().size(), 1u);
    EXPECT_EQ(WomanElement::AllWomans()[0].Get(), &woman);

    first.Owner().SetActive(false);
    EXPECT_EQ(Names(RoleElement::AllRoles()), (std::vector<std::string>{"Second"}));
    first.Owner().SetActive(true);
    // Switching on again appends: First goes behind Second instead of getting its old place back,
    // so the list's order is not the order of creation.
    EXPECT_EQ(Names(RoleElement::AllRoles()), (std::vector<std::string>{"Second", "First"}));
    woman.Owner().SetActive(false);
    EXPECT_TRUE(WomanElement::AllWomans().empty());

    m_World.Destroy(second.Owner());
    Frames(1);
    EXPECT_EQ(Names(RoleElement::AllRoles()), (std::vector<std::string>{"First"}));
    m_World.Clear();
    EXPECT_TRUE(RoleElement::AllRoles().empty());
}

TEST_F(HeroTest, ContactsAreReportedToTheLevelUnlessTheHeroIsDead) {
    struct Case {
        const char* Who;
        bool Dead;
        bool Reports;
    };
    // Death silences the hero alone: a dead companion still reports the lava.
    const Case cases[] = {
        {"Role", false, true}, {"Role", true, false}, {"Woman", false, true}, {"Woman", true, true}};
    Listen<GameMain::RoleElementEventArgs>();
    Listen<GameMain::WomanElementEventArgs>();
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("{0}{1}", c.Who, c.Dead ? ", dead" : ""));
        x += 100;
        const std::string name = fmt::format("{0}{1}", c.Who, x);
        HumanoidElement& character = c.Who[0] == 'R' ? static_cast<HumanoidElement&>(Hero(x, name))
                                                     : static_cast<HumanoidElement&>(Companion(x, name));
        if (c.Dead) character.SetDead();
        // Drops what loading and earlier cases put there, so the lines judged below come from this
        // character and these probes.
        m_Heard.Lines.clear();
        Probes(character.GetTransform().Position());
        Frames(2);
        // The wall belongs to no interaction element: only the lava is reported, once per shape that meets
        // it.
        ASSERT_EQ(m_Heard.Lines.empty(), !c.Reports);
        for (const std::string& heard : m_Heard.Lines) EXPECT_EQ(heard, name + " -> Lava");
        // The next case loads probes under the same names, so the old pair has to go before Find
        // is asked again.
        m_World.Destroy(Find("Lava"));
        m_World.Destroy(Find("Wall"));
        Frames(1);
    }
}

TEST_F(HeroTest, TheTemplatesLoadWithEveryCurveBound) {
    // Has to exist before the templates load, or the messages logged while loading would be
    // missed.
    FrameworkTest::LogCapture log;
    Hero();
    Companion(100);
    Frames(2);
    // The front() in the message is evaluated only when the check fails, so it is not called on an
    // empty list.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
}

}  // namespace CharacterTest
