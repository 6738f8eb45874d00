// CPU particles: bursts and emission counts, lifetimes on the game clock, gravity, the cap,
// loops, stopping, the same particles from the same seed, and settings from a scene file.

#include "engine/fx/ParticleSystem.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "support/TestApp.h"

namespace {

using engine::ParticleSystem;
using engine::Vec3;

// Returns a system on an inactive object, so a test can change settings before SetActive(true)
// starts the play. The object belongs to the app's world, so the pointer must not outlive the app.
// Tests that do not replace the burst get 25 particles at time zero.
ParticleSystem* MakeSystem(testing_support::TestApp& app) {
    engine::SceneObject* obj = app.World().CreateObject("Fx");
    obj->SetActive(false);
    auto* s = obj->AddComponent<ParticleSystem>();
    s->StartLifetime = 0.5F;
    s->Bursts = {{.TimeSec = 0.0F, .Count = 25}};
    return s;
}

TEST(ParticleSystemTest, BurstComesOutAtPlayAndDiesWithinItsLifetime) {
    testing_support::TestApp app;
    ParticleSystem* s = MakeSystem(app);
    s->Object().SetActive(true);  // plays on enable
    // Read before any frame has run: the burst at time zero comes out during activation itself.
    EXPECT_EQ(s->Particles().size(), 25U);
    EXPECT_TRUE(s->IsEmitting());
    app.RunFrames(19);  // 0.38 s: within every particle's 0.4..0.5 s
    EXPECT_EQ(s->Particles().size(), 25U);
    EXPECT_TRUE(s->IsEmitting());  // the play lasts 1 s
    app.RunFrames(6);              // 0.5 s
    EXPECT_TRUE(s->Particles().empty());
    // Brings the total to 51 frames, or 1.02 s, just past the one-second play. The system counts
    // as alive until both emission and particles have ended.
    app.RunFrames(26);
    EXPECT_FALSE(s->IsEmitting());
    EXPECT_FALSE(s->IsAlive());
}

TEST(ParticleSystemTest, GravityPullsAndGameTimePauses) {
    testing_support::TestApp app;
    ParticleSystem* s = MakeSystem(app);
    // With no starting speed, all motion comes from gravity. Going below -0.9 within five frames,
    // 0.1 s, takes a pull of more than 9 units per second squared.
    s->StartSpeed = 0.0F;
    s->Object().SetActive(true);
    app.RunFrames(5);
    const float y = s->Particles().front().position.y;
    EXPECT_LT(y, -0.05F);
    EXPECT_LT(s->Particles().front().velocity.y, -0.9F);
    app.Rt().GetClock().SetTimeScale(0.0F);
    app.RunFrames(50);
    // Exact equality is intended: at time scale zero, 50 frames must not move a particle at all,
    // nor age it, though they would outlast its lifetime at normal speed.
    EXPECT_EQ(s->Particles().front().position.y, y);
    EXPECT_EQ(s->Particles().size(), 25U);
}

TEST(ParticleSystemTest, EmissionRateTimedBurstsAndTheCap) {
    struct Case {
        const char* name;
        float rate;
        std::vector<engine::ParticleBurstAt> bursts;
        int max;
        std::size_t expected_after_half_second;
    };
    // Over 0.5 s, a rate of 40 gives 20 particles. The timed bursts give 3 + 4 = 7, since the one
    // at 0.9 s is not yet due. The last case would reach 30 + 20 = 50 but stops at its cap of 32.
    const Case cases[] = {
        {"rate", 40.0F, {}, 400, 20},
        {"timed bursts", 0.0F, {{0.0F, 3}, {0.2F, 4}, {0.9F, 50}}, 400, 7},
        {"capped", 40.0F, {{0.0F, 30}}, 32, 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TestApp app;
        ParticleSystem* s = MakeSystem(app);
        // Long enough that no particle dies in the half second, so the live count equals the
        // number emitted.
        s->StartLifetime = 5.0F;
        s->EmissionRate = c.rate;
        s->Bursts = c.bursts;
        s->MaxParticles = c.max;
        s->Object().SetActive(true);
        app.RunFrames(25);
        EXPECT_EQ(s->Particles().size(), c.expected_after_half_second);
    }
}

TEST(ParticleSystemTest, LoopsBurstAgainAndStoppingLetsParticlesFinish) {
    testing_support::TestApp app;
    ParticleSystem* s = MakeSystem(app);
    s->Loop = true;
    s->DurationSec = 0.2F;
    s->Bursts = {{.TimeSec = 0.0F, .Count = 2}};
    // Particles outlive the whole test, so the count shows every burst so far: 6 bursts of 2 make
    // 12. After StopEmitting, another second of frames must neither add nor remove any.
    s->StartLifetime = 10.0F;
    s->Object().SetActive(true);
    app.RunFrames(55);  // 1.1 s: the start and 5 loops
    EXPECT_EQ(s->Particles().size(), 12U);
    s->StopEmitting();
    app.RunFrames(50);
    EXPECT_EQ(s->Particles().size(), 12U);
    EXPECT_TRUE(s->IsAlive());
    s->Object().SetActive(false);  // deactivating clears
    EXPECT_FALSE(s->IsAlive());
    s->Play();  // inactive: nothing
    EXPECT_FALSE(s->IsEmitting());
}

// Each case would overflow a count or take an endless loop if used as given. The systems must
// still end up with a bounded number of particles, and only the excessive MaxParticles is logged
// as an error.
TEST(ParticleSystemTest, SettingsBeyondTheirLimitsAreBoundedAndReported) {
    constexpr int kLimit = ParticleSystem::kParticleLimit;
    struct Case {
        const char* name;
        int max;
        int burst;
        float rate;
        float duration;
        std::size_t expected_after_five_frames;
        const char* message;  // part of the expected error, or none
    };
    // The first case is held to kLimit although both cap and burst ask for two billion. A rate of
    // 1e30 asks for about 2e28 particles per frame and fills the cap of 400, while NaN emits none.
    // The 1e-30 s loop, with one particle per burst, also fills the cap.
    const Case cases[] = {
        {"a cap far above the limit", 2000000000, 2000000000, 0.0F, 1.0F, kLimit,
         "Particle system 'Fx': MaxParticles 2000000000 is above the limit of 10000"},
        {"an emission rate beyond counting", 400, 0, 1e30F, 1.0F, 400, nullptr},
        {"an emission rate that is not a number", 400, 0, std::nanf(""), 1.0F, 0, nullptr},
        {"a loop far shorter than a frame", 400, 1, 0.0F, 1e-30F, 400, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TestApp app;
        ParticleSystem* s = MakeSystem(app);
        s->StartLifetime = 5.0F;
        s->MaxParticles = c.max;
        s->Bursts = {{.TimeSec = 0.0F, .Count = c.burst}};
        s->EmissionRate = c.rate;
        s->DurationSec = c.duration;
        s->Loop = true;
        s->Object().SetActive(true);
        app.RunFrames(5);
        EXPECT_EQ(s->Particles().size(), c.expected_after_five_frames);
        // Exactly one error is expected after five frames, so the message must not repeat on each
        // frame.
        EXPECT_EQ(app.Logs().Count(engine::LogLevel::Error), c.message != nullptr ? 1 : 0);
        if (c.message != nullptr) {
            EXPECT_TRUE(app.Logs().Contains(c.message));
        }
    }
}

TEST(ParticleSystemTest, TheSameSeedGivesTheSameParticles) {
    // Builds a whole app per run, so no random state carries over. The values are copied into
    // plain floats because the app and its particles are gone when the lambda returns.
    auto run = [](std::uint64_t seed) {
        testing_support::TestApp app({.seed = seed});
        ParticleSystem* s = MakeSystem(app);
        s->EmissionRate = 30.0F;
        s->Object().SetActive(true);
        app.RunFrames(20);
        std::vector<float> out;
        for (const engine::Particle& p : s->Particles()) {
            out.insert(out.end(), {p.position.x, p.position.y, p.position.z, p.size});
        }
        return out;
    };
    // Floats are compared exactly, so any change in the number or order of random draws between
    // equal runs shows up. The second check makes sure the seed really has an effect.
    EXPECT_EQ(run(7), run(7));
    EXPECT_NE(run(7), run(8));
}

TEST(ParticleSystemTest, SpreadKeepsParticlesInTheirCone) {
    testing_support::TestApp app;
    ParticleSystem* s = MakeSystem(app);
    s->SpreadDeg = 10.0F;
    s->Gravity = Vec3(0.0F);
    s->Object().GetTransform().SetEulerAngles(Vec3(90, 0, 0));  // up axis turned to +z
    s->Object().SetActive(true);
    for (const engine::Particle& p : s->Particles()) {
        const Vec3 dir = glm::normalize(p.velocity);
        // For unit vectors, z is the cosine of the angle to the +z axis. Staying within 10 degrees
        // means z of at least 0.9848, and the 1e-4 allows for rounding.
        EXPECT_GT(dir.z, std::cos(glm::radians(10.0F)) - 1e-4F);
    }
}

TEST(ParticleSystemTest, SettingsComeFromTheSceneFile) {
    testing_support::TestApp app;
    app.LoadScene(R"({"objects": [{"name": "Confetti", "components": [{"type": "ParticleSystem",
        "fields": {"StartSize": 0.1, "StartColor": [1, 0, 0, 1], "Loop": true,
                   "Bursts": [{"TimeSec": 0, "Count": 12}, {"TimeSec": 0.5, "Count": 3}]}}]}]})");
    auto* s = app.World().FindObject("Confetti")->GetComponent<ParticleSystem>();
    ASSERT_EQ(s->Bursts.size(), 2U);
    EXPECT_EQ(s->Bursts[1].Count, 3);
    EXPECT_TRUE(s->Loop);
    // Only the burst at time zero has come out; the 3 particles due at 0.5 s are not counted yet.
    // This also shows that the loaded bursts were in place before the system began to play.
    EXPECT_EQ(s->Particles().size(), 12U);
    EXPECT_EQ(s->Particles().front().color, engine::Color(1, 0, 0, 1));
}

}  // namespace
