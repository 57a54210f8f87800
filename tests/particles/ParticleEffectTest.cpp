/*
 * Runs particle effects inside a real World and checks what they emit, how long it lives and how
 * it looks and moves. Each test configures a detached effect, attaches it so that it goes live,
 * then lets time pass in whole frames and reads the count, the state flags or the particles
 * themselves. Time moves only when the test plays frames, so results depend on the number and
 * length of those frames. The last test builds the effect from scene JSON instead and checks how a
 * faulty entry is reported.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/SceneFileError.h"
#include "engine/SceneLoader.h"
#include "engine/World.h"
#include "engine/anim/particles/ParticleComponents.h"
#include "engine/anim/particles/ParticleEffect.h"

using namespace Engine;

namespace {

// An effect set up before it goes live (its OnEnable plays it), with long-lived particles by default.
class ParticleEffectTest : public testing::Test {
protected:
    // The reference is taken before the object is moved into the world and used afterwards, so the
    // test relies on the component keeping its address through Attach.
    static ParticleEffect& MakeIn(World& in, const std::function<void(ParticleEffect&)>& setup) {
        auto object = in.CreateDetached("Sparks");
        ParticleEffect& effect = object->AddComponent<ParticleEffect>();
        // With no steady emission, a test that sets only bursts can count its particles exactly.
        effect.m_EmissionRate = 0;
        // 100 seconds outlasts each run here, so unless a test shortens it the live count equals
        // the number born.
        effect.m_LifetimeMin = effect.m_LifetimeMax = 100;
        setup(effect);
        in.Attach(std::move(object));
        return effect;
    }
    ParticleEffect& Make(const std::function<void(ParticleEffect&)>& setup) { return MakeIn(world, setup); }
    static void PlayIn(World& in, float seconds, float frame = 1.0f / 60) {
        // The quotient of two floats can land just under a whole number, and plain truncation
        // would then lose a frame. Rounded, 0.5 seconds at 1/60 gives 30 frames.
        const int frames = static_cast<int>(std::lround(seconds / frame));
        for (int i = 0; i < frames; ++i) in.Frame(frame);
    }
    void Play(float seconds, float frame = 1.0f / 60) { PlayIn(world, seconds, frame); }

    World world;
};

TEST_F(ParticleEffectTest, BurstsEmitTheirCountWhenTheCycleReachesThem) {
    ParticleEffect& effect = Make([](ParticleEffect& e) {
        e.m_Looping = false;
        // The first burst is due as the cycle starts, so one frame must bring out 12; the second
        // adds 3 once half a second has passed.
        e.m_Bursts = {{0, 12}, {0.5f, 3}};
    });
    Play(1.0f / 60);
    EXPECT_EQ(effect.ParticleCount(), 12);
    Play(0.5f);
    EXPECT_EQ(effect.ParticleCount(), 15);
    Play(2);
    EXPECT_EQ(effect.ParticleCount(), 15);
    // The single cycle is over, so emission has ended, yet the effect counts as alive while its 15
    // long-lived particles remain.
    EXPECT_FALSE(effect.IsEmitting());
    EXPECT_TRUE(effect.IsAlive());
}

TEST_F(ParticleEffectTest, LoopingRepeatsBurstsEachCycle) {
    ParticleEffect& effect = Make([](ParticleEffect& e) { e.m_Bursts = {{0, 4}}; });
    // Ending mid-cycle keeps the check away from a cycle's edge, where the rounding of summed
    // frame times could decide whether another burst has fired.
    Play(2.5f);
    EXPECT_EQ(effect.ParticleCount(), 12);  // cycles starting at 0, 1 and 2
    EXPECT_TRUE(effect.IsEmitting());
}

TEST_F(ParticleEffectTest, MaxParticlesCapsTheLiveCount) {
    ParticleEffect& effect = Make([](ParticleEffect& e) {
        e.m_MaxParticles = 50;
        // The burst alone asks for four times the cap, and the rate would add 100 more during the
        // second, so both ways of emitting meet the limit.
        e.m_Bursts = {{0, 200}};
        e.m_EmissionRate = 100;
    });
    Play(1);
    EXPECT_EQ(effect.ParticleCount(), 50);
    // Only a lower bound is asked of the container, which leaves it free to be larger than the
    // live count.
    EXPECT_GE(effect.Particles().size(), 50u);
}

class EmissionRateTest : public ParticleEffectTest, public testing::WithParamInterface<float> {};

TEST_P(EmissionRateTest, RateEmitsTheSameCountWhateverTheFrameLength) {
    ParticleEffect& effect = Make([](ParticleEffect& e) { e.m_EmissionRate = 10; });
    Play(1, GetParam());
    EXPECT_EQ(effect.ParticleCount(), 10);
    Play(1.5f, GetParam());
    EXPECT_EQ(effect.ParticleCount(), 25);
}

INSTANTIATE_TEST_SUITE_P(Frames, EmissionRateTest, testing::Values(1.0f / 60, 1.0f / 30, 0.1f, 0.25f));

TEST_F(ParticleEffectTest, ParticlesDieAtTheEndOfTheirLifetime) {
    ParticleEffect& effect = Make([](ParticleEffect& e) {
        e.m_Looping = false;
        e.m_Bursts = {{0, 20}};
        // Lifetimes are drawn between the two bounds, so the checks sit outside them: at 0.4
        // seconds none can have died, and at 1.6 the longest-lived is gone, whatever was drawn.
        e.m_LifetimeMin = 0.5f;
        e.m_LifetimeMax = 1.5f;
    });
    Play(0.4f);
    EXPECT_EQ(effect.ParticleCount(), 20);
    Play(1.2f);
    EXPECT_EQ(effect.ParticleCount(), 0);
    EXPECT_FALSE(effect.IsAlive());
}

TEST_F(ParticleEffectTest, SizeAndColourFollowTheirKeysOverLife) {
    ParticleEffect& effect = Make([](ParticleEffect& e) {
        e.m_Looping = false;
        e.m_Bursts = {{0, 1}};
        e.m_LifetimeMin = e.m_LifetimeMax = 1;
        e.m_StartSizeMin = e.m_StartSizeMax = 2;
        e.m_StartColor = {1, 0, 0, 1};
        e.m_ColorOverLife = {{1, Color::Clear()}, {0, Color::White()}};  // out of order on purpose
        // These values multiply the start size: with a start of 2, the key at 0.25 gives 2 * 2 =
        // 4.
        e.m_SizeOverLife = {{0, 1}, {0.25f, 2}, {1, 0}};
    });
    Play(1.0f / 60);  // born now, age 0
    // This reference is read before more frames are played; later checks fetch the particle again,
    // since emission and death may rearrange the container.
    const Particle& born = effect.Particles()[0];
    EXPECT_FLOAT_EQ(born.Size, 2);
    EXPECT_EQ(born.Tint, (Color{1, 0, 0, 1}));

    // One frame of exactly a quarter second takes the age from 0 to 0.25, right onto the middle
    // size key.
    Play(0.25f, 0.25f);
    EXPECT_NEAR(effect.Particles()[0].Size, 4, 1e-4f);
    Play(0.25f, 0.25f);  // half-way: colour half-way, size between the keys at 0.25 and 1
    const Particle& half = effect.Particles()[0];
    EXPECT_NEAR(half.Tint.r, 0.5f, 1e-4f);
    EXPECT_NEAR(half.Tint.g, 0, 1e-4f);
    EXPECT_NEAR(half.Tint.a, 0.5f, 1e-4f);
    // Age 0.5 is a third of the way from 0.25 to 1, so the factor falls from 2 to 1.333 and the
    // size from 4 to about 2.667.
    EXPECT_NEAR(half.Size, 4 * (1 - 1.0f / 3), 1e-4f);
}

TEST_F(ParticleEffectTest, ParticlesFlyWithinTheConeAndFallUnderGravity) {
    ParticleEffect& effect = Make([](ParticleEffect& e) {
        e.m_Looping = false;
        e.m_Bursts = {{0, 30}};
        e.m_StartSpeedMin = 1;
        e.m_StartSpeedMax = 3;
        e.m_Direction = 90;
        // The spread is the full width of the cone, half to each side of the direction: 90 - 30 =
        // 60 up to 90 + 30 = 120 degrees.
        e.m_SpreadAngle = 60;
        e.m_Gravity = {0, -10};
    });
    Play(1.0f / 60);
    // The particles were born in this very frame, so gravity has not yet bent their starting
    // velocities.
    for (const Particle& p : effect.Particles()) {
        const float angle = std::atan2(p.Velocity.y, p.Velocity.x) * Rad2Deg;
        EXPECT_GE(angle, 60 - 1e-3f);
        EXPECT_LE(angle, 120 + 1e-3f);
        EXPECT_GE(p.Velocity.Length(), 1 - 1e-4f);
        EXPECT_LE(p.Velocity.Length(), 3 + 1e-4f);
    }
    Play(1);
    // Even the fastest particle, going straight up at 3, has about 3 - 10 = -7 after a second, so
    // -6 holds for any draw.
    for (const Particle& p : effect.Particles()) EXPECT_LT(p.Velocity.y, -6);
}

TEST_F(ParticleEffectTest, WorldSpaceParticlesStayWhereTheyWereBornLocalOnesMoveAlong) {
    auto still = [](ParticleSpace space) {
        // The space is captured by value because the returned setup outlives the call that
        // received it.
        return [space](ParticleEffect& e) {
            e.m_Looping = false;
            e.m_Bursts = {{0, 1}};
            // Without a speed of their own, particles can change place only through the object's
            // movement.
            e.m_StartSpeedMin = e.m_StartSpeedMax = 0;
            e.m_SimulationSpace = space;
        };
    };
    ParticleEffect& fixed = Make(still(ParticleSpace::World));
    ParticleEffect& local = Make(still(ParticleSpace::Local));
    // Both objects move before their first frame, so the burst is born at x = 3 and not where the
    // effect was attached.
    fixed.GetTransform().SetPosition({3, 0, 0});
    local.GetTransform().SetPosition({3, 0, 0});
    Play(1.0f / 60);
    fixed.GetTransform().SetPosition({10, 0, 0});
    local.GetTransform().SetPosition({10, 0, 0});
    Play(0.1f);
    auto drawnAt = [](const ParticleEffect& e) {
        // Positions are stored in the effect's simulation space; converting them lets both effects
        // be compared in world coordinates.
        return e.ParticleToWorld().TransformPoint(e.Particles()[0].Position);
    };
    EXPECT_NEAR(drawnAt(fixed).x, 3, 1e-5f);
    EXPECT_NEAR(drawnAt(local).x, 10, 1e-5f);
}

TEST_F(ParticleEffectTest, SameSeedSameParticles) {
    // Speed, angle and place of birth all have a range here, so a difference in the random
    // sequence would show in the positions. No seed is set, so both effects use the same default.
    auto setup = [](ParticleEffect& e) {
        e.m_EmissionRate = 30;
        e.m_StartSpeedMin = 0;
        e.m_StartSpeedMax = 5;
        e.m_SpreadAngle = 180;
        e.m_ShapeRadius = 1;
    };
    ParticleEffect& first = Make(setup);
    Play(0.5f);
    World other;
    ParticleEffect& second = MakeIn(other, setup);
    PlayIn(other, 0.5f);
    // Stops the test on a mismatch, since the loop indexes both containers by the first count.
    ASSERT_EQ(first.ParticleCount(), second.ParticleCount());
    for (int i = 0; i < first.ParticleCount(); ++i)
        EXPECT_EQ(first.Particles()[i].Position, second.Particles()[i].Position);
}

TEST_F(ParticleEffectTest, PlayStopClearAndActivation) {
    ParticleEffect& effect = Make([](ParticleEffect& e) {
        e.m_PlayOnEnable = false;
        e.m_EmissionRate = 10;
    });
    Play(1);
    EXPECT_EQ(effect.ParticleCount(), 0);

    effect.Play();
    Play(1);
    EXPECT_EQ(effect.ParticleCount(), 10);
    effect.Stop();
    Play(1);
    EXPECT_EQ(effect.ParticleCount(), 10);  // stopped: no more born, the living live on
    effect.Clear();
    EXPECT_FALSE(effect.IsAlive());

    // The flag matters at the next activation; the effect is already active, so Play still has to
    // be called by hand.
    effect.m_PlayOnEnable = true;
    effect.Play();
    Play(0.5f);
    effect.Owner().SetActive(false);  // a hidden effect shows nothing
    EXPECT_EQ(effect.ParticleCount(), 0);
    effect.Owner().SetActive(true);
    // Activation plays the effect again by itself, because the flag is now set.
    EXPECT_TRUE(effect.IsEmitting());
}

TEST_F(ParticleEffectTest, PlayWhileEmittingDoesNotRestartTheCycle) {
    ParticleEffect& effect = Make([](ParticleEffect& e) {
        e.m_Looping = false;
        e.m_Bursts = {{0, 5}};
    });
    // Half-way through the cycle a restart would fire the burst at 0 again and give 10 instead of
    // 5.
    Play(0.5f);
    effect.Play();
    Play(0.1f);
    EXPECT_EQ(effect.ParticleCount(), 5);
    Play(1);
    effect.Play();  // after the cycle ended, a new one starts
    Play(0.1f);
    EXPECT_EQ(effect.ParticleCount(), 10);
}

TEST_F(ParticleEffectTest, SceneFilesNameTheEffectAndItsFields) {
    TypeRegistry types;
    RegisterParticleComponents(types);
    // The lookup handed to the loader throws when called, so this scene must load without asking
    // for any other document.
    SceneLoader loader(world, types,
                       [](std::string_view) -> const Json& { throw std::runtime_error("none"); });
    auto roots = loader.LoadScene(SceneLoader::Parse(R"({"objects": [{"name": "Sparks", "components": [{
        "type": "ParticleEffect", "m_Looping": false, "m_MaxParticles": 8, "m_SimulationSpace": "World",
        "m_Bursts": [{"Time": 0, "Count": 6}], "m_Gravity": [0, -9.8],
        "m_ColorOverLife": [{"Time": 0, "Value": "#FFFFFF"}, {"Time": 1, "Value": [1, 1, 1, 0]}]}]}]})",
                                                     "sparks.json"),
                                  "sparks.json", 1);
    auto* effect = roots[0]->GetComponent<ParticleEffect>();
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->TypeName(), "ParticleEffect");
    EXPECT_EQ(effect->m_SimulationSpace, ParticleSpace::World);
    EXPECT_EQ(effect->m_ColorOverLife.size(), 2u);
    Play(1.0f / 60);
    EXPECT_EQ(effect->ParticleCount(), 6);

    // The burst leaves out its Count; the error must name both the element's path and the missing
    // field.
    const char* bad = R"({"objects": [{"name": "Bad", "components": [{
        "type": "ParticleEffect", "m_Bursts": [{"Time": 0}]}]}]})";
    try {
        loader.LoadScene(SceneLoader::Parse(bad, "bad.json"), "bad.json", 2);
        FAIL() << "a burst without a count was accepted";
    } catch (const SceneFileError& e) {
        EXPECT_NE(std::string(e.what()).find("m_Bursts/0"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("Count"), std::string::npos) << e.what();
    }
    // A failed load must not leave a half-built object in the world.
    EXPECT_EQ(world.FindRoot("Bad"), nullptr);
}

}  // namespace
