// Particles: the count grows with the rate and bursts, particles move and die, runs repeat with a seed.
#include <gtest/gtest.h>

#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/headless/Harness.h"

namespace fe {
namespace {

// Runs particle systems inside a headless harness and checks how many particles live, where they
// are and when the system counts as playing. The burst and seed tests share the short non-looping
// system built here, while the motion and looping tests set up their own. Time passes through the
// harness's frames, except in the motion test, which advances the system directly. The system is
// configured on an inactive object, since waking starts play and the settings must be in place by
// then.
ParticleSystem& MakeBurst(const char* name) {
    GameObject& go = SceneManager::GetActiveScene().CreateObject(name);
    go.SetActive(false);
    auto& ps = go.AddComponent<ParticleSystem>();
    ps.loop = false;
    ps.duration = 1;
    ps.emissionRate = 20;
    ps.startLifetime = 0.5f;
    ps.startSpeed = {1, 3};
    ps.bursts = {{0, 5}};
    go.SetActive(true);  // wakes and plays
    return ps;
}

TEST(Particles, CountGrowsWithRateAndBurstThenAllDieAndPlayingEnds) {
    Harness         h;
    ParticleSystem& ps = MakeBurst("sparks");
    EXPECT_TRUE(ps.isPlaying());
    h.Step(1);
    EXPECT_EQ(ps.particleCount(), 5);  // the burst at 0 (the rate owes less than one yet)
    h.RunFor(0.25);
    // About 0.27 s at 20 a second owes 5 particles, and the 5 of the burst are still younger than
    // 0.5 s.
    EXPECT_NEAR(ps.particleCount(), 5 + 5, 1);
    h.RunFor(0.5);  // the burst has died; about half a second of the rate is alive
    EXPECT_NEAR(ps.particleCount(), 10, 1);
    // Now at about 1.07 s, past the duration of 1: emission is over, but particles born in the
    // last half second keep the system playing.
    h.RunFor(0.3);
    EXPECT_FALSE(ps.isEmitting());
    EXPECT_TRUE(ps.isPlaying());
    EXPECT_GT(ps.particleCount(), 0);
    h.RunFor(0.55);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_FALSE(ps.IsAlive());
}

TEST(Particles, MoveWithTheirSpeedAndGravityAndFade) {
    Harness     h;
    GameObject& go = SceneManager::GetActiveScene().CreateObject("fountain");
    go.transform().localPosition = {2, 0, 0};
    auto& ps = go.AddComponent<ParticleSystem>();
    // The component woke and began to play when it was added, so this clears it and leaves just
    // the one particle emitted below.
    ps.Stop(true);
    ps.emitSpread = 0;  // straight up
    ps.startSpeed = 4;
    ps.startLifetime = 2;
    ps.gravityModifier = 1;
    ps.endColor = Color::clear();
    ps.Emit(1);
    // One single step of 0.5 s: gravity changes the velocity first and the new velocity then moves
    // the particle, so y is -0.905 * 0.5 = -0.4525. Splitting the step would give another height.
    ps.Advance(0.5f);
    ASSERT_EQ(ps.particleCount(), 1);
    const Particle& p = ps.particles().front();
    EXPECT_NEAR(p.velocity.y, 4 - 9.81f * 0.5f, 1e-4f);
    EXPECT_NEAR(p.position.y, (4 - 9.81f * 0.5f) * 0.5f, 1e-4f);
    EXPECT_NEAR(ps.WorldPosition(p).x, 2, 1e-4f);
    // A quarter of the 2 s lifetime has gone, so alpha is a quarter of the way from 1 to 0.
    EXPECT_NEAR(p.color.a, 0.75f, 1e-4f);
    ps.Stop(true);
    EXPECT_EQ(ps.particleCount(), 0);
}

TEST(Particles, LoopingSystemKeepsASteadyCountAndBurstsEveryCycle) {
    Harness     h;
    GameObject& go = SceneManager::GetActiveScene().CreateObject("steady");
    go.SetActive(false);
    auto& ps = go.AddComponent<ParticleSystem>();
    ps.duration = 0.5f;
    ps.emissionRate = 0;
    ps.bursts = {{0.25f, 3}};
    ps.startLifetime = 10;
    go.SetActive(true);
    h.RunFor(2.0);  // four cycles
    EXPECT_EQ(ps.particleCount(), 12);
    ps.Stop();
    EXPECT_FALSE(ps.isPlaying());
    h.RunFor(1.0);
    EXPECT_EQ(ps.particleCount(), 12);  // stopping only ends the emission
    ps.maxParticles = 12;
    ps.Play();
    // Two more bursts fall due here, but the 12 living particles already fill the limit.
    h.RunFor(1.0);
    EXPECT_EQ(ps.particleCount(), 12);
}

TEST(Particles, TheSameSeedGivesTheSameParticles) {
    std::vector<float> runs[2];
    for (std::vector<float>& run : runs) {
        // A new harness for each run starts the random numbers afresh; sharing one would let the
        // second run continue the first one's sequence.
        Harness         h;
        ParticleSystem& ps = MakeBurst("sparks");
        h.Step(3);
        for (const Particle& p : ps.particles()) run.push_back(p.velocity.x + p.velocity.y);
    }
    EXPECT_GE(runs[0].size(), 5u);
    EXPECT_EQ(runs[0], runs[1]);
}

}  // namespace
}  // namespace fe
