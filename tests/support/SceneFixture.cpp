/*
 * Fails a test at teardown for each unexpected error line, and steps the engine frame by frame to
 * move time on.
 */
#include "tests/support/SceneFixture.h"

namespace eng::test {

SceneFixture::~SceneFixture()
{
    if (!errorsExpected_ && logs->Count(log::Level::Error) > 0) {
        for (const auto& line : logs->Lines()) {
            if (line.level == log::Level::Error) {
                ADD_FAILURE() << "unexpected error logged: " << line.text;
            }
        }
    }
}

void SceneFixture::RunFor(double seconds)
{
    if (engine.GetTime().TimeScale() <= 0.0f) {
        ADD_FAILURE() << "RunFor while game time is frozen would never end";
        return;
    }
    // The slack absorbs rounding: should ten 0.1 s frames sum to 0.9999999999999999, RunFor(1.0)
    // stops there without an eleventh.
    const double end = engine.GetTime().GameTime() + seconds - 1e-9;
    while (engine.GetTime().GameTime() < end) {
        engine.Step();
    }
}

void SceneFixture::AdvanceRealTime(double seconds)
{
    engine.AdvanceRealTime(seconds);
    engine.Step();
}

}  // namespace eng::test
