/*
 * Drives coroutines and timed calls from the engine's passes. Start() wraps a routine in an entry
 * and resumes it up to its first wait; Run() later checks the innermost routine of each entry with
 * Ready() and continues it with Resume(). Waits are created with relative amounts and become
 * absolute in Arm() when the routine suspends. Stopping and cancelling only set flags, and
 * Compact() removes flagged items once depth_ is back to 0, so no frame is destroyed by it while a
 * pass is still using the lists.
 */
#include "engine/time/RoutineRunner.h"

#include "engine/core/Expects.h"
#include "engine/scene/Component.h"
#include "engine/time/Time.h"

#include <algorithm>

namespace eng {
namespace {
constexpr double kTimeEpsilon = 1e-9;
}

// Moves the wait into the promise, where Ready() looks for it, and arms it there. The runner is
// set before a routine is first resumed, so the time counts from the moment of suspension and not
// from when the awaiter was made.
void detail::RoutineAwaiter::await_suspend(Routine::Handle handle) noexcept
{
    RoutineWait& target = handle.promise().wait;
    target = std::move(wait);
    if (handle.promise().runner != nullptr) {
        handle.promise().runner->Arm(target);
    }
}

namespace {
detail::RoutineAwaiter MakeWait(RoutineWait::Kind kind, double amount = 0.0)
{
    detail::RoutineAwaiter awaiter;
    awaiter.wait.kind = kind;
    awaiter.wait.until = amount;
    return awaiter;
}
}  // namespace

detail::RoutineAwaiter WaitSeconds(double seconds) { return MakeWait(RoutineWait::Kind::GameSeconds, seconds); }
detail::RoutineAwaiter WaitUnscaledSeconds(double seconds)
{
    return MakeWait(RoutineWait::Kind::UnscaledSeconds, seconds);
}
detail::RoutineAwaiter WaitFrames(int frames)
{
    detail::RoutineAwaiter awaiter = MakeWait(RoutineWait::Kind::Frames);
    // At least one frame: a negative count would become a huge number in the unsigned cast. Armed
    // at frame 100, WaitFrames(3) ends at frame 103.
    awaiter.wait.frame = static_cast<std::uint64_t>(std::max(frames, 1));
    return awaiter;
}
detail::RoutineAwaiter NextFrame() { return WaitFrames(1); }
detail::RoutineAwaiter WaitEndOfFrame() { return MakeWait(RoutineWait::Kind::EndOfFrame); }
detail::RoutineAwaiter WaitFixedStep() { return MakeWait(RoutineWait::Kind::FixedStep); }
detail::RoutineAwaiter WaitUntil(std::function<bool()> condition)
{
    detail::RoutineAwaiter awaiter = MakeWait(RoutineWait::Kind::Condition);
    awaiter.wait.condition = std::move(condition);
    return awaiter;
}
detail::RoutineAwaiter WaitWhile(std::function<bool()> condition)
{
    return WaitUntil([condition = std::move(condition)] { return !condition(); });
}

RoutineRunner::~RoutineRunner()
{
    for (auto& entry : entries_) {
        DestroyStack(*entry);
    }
}

// Destroys the frames at once without looking at depth_, so it must not be called from inside a
// routine or a scheduled call.
void RoutineRunner::Clear()
{
    for (auto& entry : entries_) {
        DestroyStack(*entry);
    }
    entries_.clear();
    scheduled_.clear();
}

void RoutineRunner::Arm(RoutineWait& wait) const
{
    switch (wait.kind) {
    // At game time 10.0 a wait of 0.5 becomes 10.5. During a fixed step GameTime() gives the fixed
    // time, so the wait counts from that.
    case RoutineWait::Kind::GameSeconds: wait.until += time_.GameTime(); break;
    case RoutineWait::Kind::UnscaledSeconds: wait.until += time_.UnscaledTime(); break;
    case RoutineWait::Kind::Frames: wait.frame += time_.FrameCount(); break;
    case RoutineWait::Kind::None:
    case RoutineWait::Kind::EndOfFrame:
    case RoutineWait::Kind::FixedStep:
    case RoutineWait::Kind::Condition:
    case RoutineWait::Kind::Child: break;
    }
}

RoutineHandle RoutineRunner::Start(Component& owner, Routine routine)
{
    Routine::Handle handle = routine.Release();
    if (!handle) {
        return {};
    }
    // Must be set before the first resume, or the first wait would stay relative.
    handle.promise().runner = this;
    auto entry = std::make_unique<Entry>();
    entry->id = nextId_++;
    entry->owner = Ref<Component>(&owner);
    entry->ownerKey = &owner;
    entry->stack.push_back(handle);
    // The reference stays valid if the routine starts others and entries_ grows, because the
    // vector holds pointers. The entry is listed before it runs, so the routine can already be
    // stopped through its owner during its first step.
    Entry& ref = *entry;
    entries_.push_back(std::move(entry));
    Resume(ref);
    return RoutineHandle{ref.id};
}

void RoutineRunner::Stop(RoutineHandle handle)
{
    for (auto& entry : entries_) {
        if (entry->id == handle.id) {
            // Only a flag, so a routine may stop itself: it runs on to its next suspension and its
            // frame is destroyed afterwards.
            entry->stopped = true;
        }
    }
    Compact();
}

void RoutineRunner::StopAll(const Component& owner)
{
    for (auto& entry : entries_) {
        if (entry->ownerKey == &owner) {
            entry->stopped = true;
        }
    }
    Compact();
}

bool RoutineRunner::IsRunning(RoutineHandle handle) const
{
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const auto& entry) { return entry->id == handle.id && !entry->stopped; });
}

std::size_t RoutineRunner::RunningCount() const
{
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const auto& entry) { return !entry->stopped; }));
}

bool RoutineRunner::Ready(const RoutineWait& wait, Pass pass) const
{
    switch (wait.kind) {
    case RoutineWait::Kind::None: return pass == Pass::Frame;
    // The small tolerance lets a wait end on the intended frame when summed frame deltas fall just
    // short of the target through rounding.
    case RoutineWait::Kind::GameSeconds: return pass == Pass::Frame && time_.GameTime() + kTimeEpsilon >= wait.until;
    case RoutineWait::Kind::UnscaledSeconds:
        return pass == Pass::Frame && time_.UnscaledTime() + kTimeEpsilon >= wait.until;
    case RoutineWait::Kind::Frames: return pass == Pass::Frame && time_.FrameCount() >= wait.frame;
    case RoutineWait::Kind::EndOfFrame: return pass == Pass::EndOfFrame;
    case RoutineWait::Kind::FixedStep: return pass == Pass::FixedStep;
    case RoutineWait::Kind::Condition: return pass == Pass::Frame && (!wait.condition || wait.condition());
    // A routine waiting for a child is not the innermost one; Resume() continues it when the child
    // is done.
    case RoutineWait::Kind::Child: return false;
    }
    return false;
}

// Runs the innermost routine until it meets a real wait. If A awaits B and B waits a second, the
// stack grows from [A] to [A, B] and the loop ends at B's wait. When B finishes later, it is
// popped and A continues in the same call. The guard restores running and depth_ even when an
// error is thrown.
void RoutineRunner::Resume(Entry& entry)
{
    ++depth_;
    entry.running = true;
    struct Guard {
        RoutineRunner& runner;
        Entry& entry;
        ~Guard()
        {
            entry.running = false;
            --runner.depth_;
        }
    } guard{*this, entry};

    while (!entry.stopped && !entry.stack.empty()) {
        Routine::Handle top = entry.stack.back();
        // Clears the old wait, so that a suspension which sets none counts as None and resumes at
        // the next frame pass.
        top.promise().wait = {};
        top.resume();
        if (top.done()) {
            // Copied out first, because the promise is destroyed with the frame. An error in a
            // nested routine is not passed to the outer one; it stops the whole entry and goes to
            // the caller.
            std::exception_ptr error = top.promise().error;
            top.destroy();
            entry.stack.pop_back();
            if (error) {
                entry.stopped = true;
                std::rethrow_exception(error);
            }
            continue;  // the outer routine goes on at once
        }
        RoutineWait& wait = top.promise().wait;
        if (wait.kind != RoutineWait::Kind::Child) {
            break;
        }
        // The awaiter gave up its ownership of the child, so from here on the stack owns the
        // frame.
        auto child = Routine::Handle::from_address(wait.child.address());
        child.promise().runner = this;
        entry.stack.push_back(child);
    }
    if (entry.stack.empty()) {
        entry.stopped = true;
    }
}

void RoutineRunner::Run(Pass pass)
{
    ++depth_;
    struct Guard {
        RoutineRunner& runner;
        ~Guard()
        {
            --runner.depth_;
            runner.Compact();
        }
    } guard{*this};

    const std::size_t count = entries_.size();  // routines started during the pass wait for the next one
    for (std::size_t i = 0; i < count; ++i) {
        // Refers to the entry itself and not to its slot in the vector, which may move when a
        // resumed routine starts another. Indexes stay right because Compact() does nothing during
        // the pass.
        Entry& entry = *entries_[i];
        if (entry.stopped || entry.running || entry.stack.empty()) {
            continue;
        }
        if (!entry.owner) {
            entry.stopped = true;
            continue;
        }
        if (Ready(entry.stack.back().promise().wait, pass)) {
            Resume(entry);
        }
    }
}

void RoutineRunner::DestroyStack(Entry& entry)
{
    // Innermost first, since a nested routine may refer to locals in the frame of the one that
    // awaits it.
    while (!entry.stack.empty()) {
        entry.stack.back().destroy();
        entry.stack.pop_back();
    }
}

void RoutineRunner::Compact()
{
    if (depth_ > 0) {
        return;
    }
    std::erase_if(entries_, [](const std::unique_ptr<Entry>& entry) {
        if (!entry->stopped) {
            return false;
        }
        DestroyStack(*entry);
        return true;
    });
    std::erase_if(scheduled_, [](const std::unique_ptr<Scheduled>& s) { return s->cancelled; });
}

void RoutineRunner::Schedule(Component* owner, std::string name, double delay, double interval,
                             std::function<void()> call)
{
    auto scheduled = std::make_unique<Scheduled>();
    scheduled->owner = Ref<Component>(owner);
    scheduled->ownerKey = owner;
    // Tells a call made without an owner, which may run, from one whose owner has since gone.
    scheduled->hasOwner = owner != nullptr;
    scheduled->name = std::move(name);
    scheduled->due = time_.GameTime() + std::max(delay, 0.0);
    scheduled->interval = interval;
    scheduled->call = std::move(call);
    scheduled_.push_back(std::move(scheduled));
}

void RoutineRunner::CancelScheduled(const Component& owner, std::string_view name)
{
    for (auto& s : scheduled_) {
        // Cancels every call of this owner with that name. Calls without an owner never match.
        if (s->ownerKey == &owner && s->name == name) {
            s->cancelled = true;
        }
    }
}

void RoutineRunner::CancelAllScheduled(const Component& owner)
{
    for (auto& s : scheduled_) {
        if (s->ownerKey == &owner) {
            s->cancelled = true;
        }
    }
}

bool RoutineRunner::IsScheduled(const Component& owner, std::string_view name) const
{
    return std::any_of(scheduled_.begin(), scheduled_.end(), [&](const auto& s) {
        return !s->cancelled && s->ownerKey == &owner && s->name == name;
    });
}

void RoutineRunner::RunScheduled()
{
    ++depth_;
    struct Guard {
        RoutineRunner& runner;
        ~Guard()
        {
            --runner.depth_;
            runner.Compact();
        }
    } guard{*this};

    const std::size_t count = scheduled_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Scheduled& s = *scheduled_[i];
        if (s.cancelled || time_.GameTime() + kTimeEpsilon < s.due) {
            continue;
        }
        if (s.hasOwner && !s.owner) {
            s.cancelled = true;
            continue;
        }
        // Adds to the due time and not to the current time, so lateness does not build up: due at
        // 1.0 with interval 0.5 and run at 1.02, the next is due at 1.5. An interval of 0 or less
        // runs once. The state changes before the call, so a single call no longer counts as
        // scheduled while it runs and may schedule its own name again.
        if (s.interval > 0.0) {
            s.due += s.interval;
        } else {
            s.cancelled = true;
        }
        std::function<void()> call = s.call;  // the call may cancel or schedule others
        call();
    }
}

}  // namespace eng
