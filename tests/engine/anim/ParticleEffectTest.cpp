/*
 * Drives particle effects through simulated time and counts their stop callbacks, to pin when a
 * play ends and how often that is reported. MakeEffect builds the object, Count hooks the shared
 * counter to it, and the tests advance time before reading the counter. The counter sums over all
 * effects passed to Count, so a test with two effects checks their total.
 */
#include "engine/anim/ParticleEffect.h"

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

class ParticleEffectTest : public test::SceneFixture {
protected:
    ParticleEffect& MakeEffect(float duration, float lifetime, bool playOnCreate = true)
    {
        Engine::Batch batch(engine);  // the fields are set before the creation hook, as the scene loader does
        GameObject& object = Create("Star");
        ParticleEffect& made = object.AddComponent<ParticleEffect>();
        made.duration = duration;
        made.lifetime = lifetime;
        made.playOnCreate = playOnCreate;
        return made;
    }
    void Count(ParticleEffect& effect)
    {
        effect.OnStopped().Connect([this](ParticleEffect&) { ++stops; });
    }
    int stops = 0;
};

TEST_F(ParticleEffectTest, StopsOnceAfterItsEmissionAndTheLastParticlesLifetime)
{
    ParticleEffect& effect = MakeEffect(0.5f, 0.25f);
    Count(effect);
    // Emission ends here, but a particle born at the last moment lives 0.25 s more, so the stop is
    // due at 0.75 s.
    RunFor(0.5);
    EXPECT_TRUE(effect.IsPlaying());
    EXPECT_FALSE(effect.IsEmitting());
    EXPECT_EQ(stops, 0);
    RunFor(0.25);
    EXPECT_FALSE(effect.IsPlaying());
    EXPECT_EQ(stops, 1);
    RunFor(2.0);
    EXPECT_EQ(stops, 1);

    ASSERT_TRUE(engine.GetTime().SetTimeScale(100.0f));
    effect.Play();  // the whole play within one frame
    RunFrames(1);
    EXPECT_EQ(stops, 2);
}

TEST_F(ParticleEffectTest, StoppingLetsTheParticlesFinishUnlessCleared)
{
    ParticleEffect& looping = MakeEffect(0.5f, 0.5f);
    looping.loop = true;
    Count(looping);
    RunFor(3.0);
    EXPECT_TRUE(looping.IsEmitting());
    looping.Stop();
    looping.Stop();
    // Half the particle lifetime: some particles are still alive when Play resumes. Waiting the
    // full 0.5 s would let the effect stop and be counted.
    RunFor(0.25);
    looping.Play();  // emits again: no stop in between
    RunFor(1.0);
    EXPECT_EQ(stops, 0);
    looping.Stop(true);
    EXPECT_EQ(stops, 1);
    EXPECT_FALSE(looping.IsPlaying());
    looping.Stop(true);
    EXPECT_EQ(stops, 1);
}

TEST_F(ParticleEffectTest, ADestroyedOrHeldEffectNeverCallsBack)
{
    ParticleEffect& destroyed = MakeEffect(0.5f, 0.0f);
    Count(destroyed);
    ParticleEffect& idle = MakeEffect(0.5f, 0.0f, false);
    Count(idle);
    RunFor(0.25);
    engine.Destroy(destroyed.GetGameObject());
    RunFor(1.0);
    EXPECT_EQ(stops, 0);
    EXPECT_FALSE(idle.IsPlaying());

    idle.Play();
    FreezeHold hold = engine.GetTime().Freeze();
    // At 60 frames a second this is 2 s, four times the duration, so only the hold keeps the
    // effect from stopping.
    RunFrames(120);
    EXPECT_EQ(stops, 0);
    hold.Release();
    RunFor(0.5);
    EXPECT_EQ(stops, 1);
}

}  // namespace
}  // namespace eng
