#pragma once

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"

#include <gtest/gtest.h>

#include <memory>

namespace eng::test {

/// A fresh engine per test, with a log capture. Any error line that a test did not expect fails it.
class SceneFixture : public ::testing::Test {
protected:
    SceneFixture() { engine.SetWallClock(clock); }
    ~SceneFixture() override;

    void RunFrames(int frames) { engine.RunFrames(frames); }
    /// Runs whole frames until at least `seconds` of game time have passed (at the current time scale).
    void RunFor(double seconds);
    /// Lets real time pass without frames, then runs one frame so that due async work resumes.
    void AdvanceRealTime(double seconds);
    GameObject& Create(std::string name = "Object", Transform* parent = nullptr)
    {
        return engine.CreateGameObject(std::move(name), parent);
    }
    /// Error lines are expected from here on (a test of bad input); they no longer fail the test.
    void ExpectErrors() { errorsExpected_ = true; }

    std::shared_ptr<log::MemorySink> logs = std::make_shared<log::MemorySink>();

private:
    log::ScopedSink sink_{logs};  // before the engine, so that its whole life is captured
    bool errorsExpected_ = false;

protected:
    Engine engine;
    std::shared_ptr<FakeWallClock> clock = std::make_shared<FakeWallClock>();
};

}  // namespace eng::test
