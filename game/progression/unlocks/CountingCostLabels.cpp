/*
 * Moves labels to new values, either at once or through a routine that advances once a frame.
 * currencyCosts and counts_ run in parallel by index, so CopyValues rebuilds both together.
 * ShowValue stops a label's running count before it starts another, which leaves at most one
 * routine writing to a slot.
 */
#include "game/progression/unlocks/CountingCostLabels.h"

#include "engine/scene/Engine.h"

#include <algorithm>

bool CountingCostLabels::IsCounting(int index) const
{
    return index >= 0 && index < static_cast<int>(counts_.size()) && counts_[static_cast<std::size_t>(index)].running;
}

void CountingCostLabels::StopCount(int index)
{
    if (index < 0 || index >= static_cast<int>(counts_.size())) {
        return;
    }
    Count& count = counts_[static_cast<std::size_t>(index)];
    if (count.running && count.routine) {
        StopRoutine(count.routine);
    }
    count = {};
}

void CountingCostLabels::ForgetCounts()
{
    // The slots are emptied but not removed, so counts_ still matches currencyCosts.
    for (Count& count : counts_) {
        count = {};
    }
}

void CountingCostLabels::CopyValues(const std::vector<IdleFramework::CurrencyAmount>& owed)
{
    for (int i = 0; i < static_cast<int>(counts_.size()); ++i) {
        StopCount(i);  // a count toward an old value must not outlive its slot
    }
    currencyCosts.clear();
    counts_.clear();
    for (const IdleFramework::CurrencyAmount& entry : owed) {
        currencyCosts.push_back(entry.Clone());
        counts_.emplace_back();
    }
}

eng::Promise<> CountingCostLabels::ShowValue(double value, int index, bool instant)
{
    eng::Promise<> shown;
    StopCount(index);
    const auto slot = static_cast<std::size_t>(index);
    if (instant) {
        UpdateState(value, index);
        currencyCosts[slot].SetValue(value);
        shown.Resolve();
        return shown;
    }
    // Marked before it starts: the routine runs its first frame inside this call.
    counts_[slot].running = true;
    // Starts from the stored value, so a count from 100 to 0 that is interrupted with 60 stored
    // goes on from 60.
    counts_[slot].routine = StartRoutine(CountTo(currencyCosts[slot].Value(), value, index, shown));
    if (!counts_[slot].routine) {  // a disabled component starts no routine: nothing counts
        counts_[slot] = {};
    }
    return shown;
}

eng::Routine CountingCostLabels::CountTo(double from, double to, int index, eng::Promise<> shown)
{
    const auto slot = static_cast<std::size_t>(index);
    double elapsed = 0.0;
    double showing = from;
    UpdateState(showing, index);
    while (true) {
        co_await eng::NextFrame();
        // What the player saw last frame is what an interruption counts on from.
        currencyCosts[slot].SetValue(showing);
        elapsed += GetEngine().GetTime().DeltaTime();
        if (elapsed >= kCountSeconds) {
            UpdateState(to, index);
            currencyCosts[slot].SetValue(to);
            // Cleared before the promise resolves, so whoever waits on it finds the label idle and
            // may start a new count.
            counts_[slot] = {};
            shown.Resolve();
            co_return;
        }
        // Linear in time: from 100 to 40 with 0.25 s elapsed gives 100 + (-60) * 0.5 = 70.
        showing = from + (to - from) * std::clamp(elapsed / kCountSeconds, 0.0, 1.0);
        UpdateState(showing, index);
    }
}
