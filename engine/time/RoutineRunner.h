#pragma once

#include "engine/core/Object.h"
#include "engine/time/Routine.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Component;
class Time;

/// Runs the routines and the named scheduled calls of all components. Frames of stopped routines are destroyed
/// only between passes, never while one of them is running.
class RoutineRunner {
public:
    explicit RoutineRunner(const Time& time) : time_(time) {}
    ~RoutineRunner();
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;

    /// Runs the routine at once up to its first wait; it then belongs to `owner`.
    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Component& owner);
    bool IsRunning(RoutineHandle handle) const;
    std::size_t RunningCount() const;
    /// Stops and destroys everything (engine teardown).
    void Clear();

    enum class Pass : std::uint8_t { Frame, FixedStep, EndOfFrame };
    /// Resumes the routines whose wait is over in this pass.
    void Run(Pass pass);

    void Schedule(Component* owner, std::string name, double delay, double interval, std::function<void()> call);
    void CancelScheduled(const Component& owner, std::string_view name);
    void CancelAllScheduled(const Component& owner);
    bool IsScheduled(const Component& owner, std::string_view name) const;
    /// Runs the scheduled calls that are due, in the order they were scheduled.
    void RunScheduled();

    /// Turns a wait given in relative terms into the absolute point it ends at.
    void Arm(RoutineWait& wait) const;

private:
    struct Entry {
        std::uint64_t id = 0;
        Ref<Component> owner;
        const Component* ownerKey = nullptr;
        std::vector<Routine::Handle> stack;  ///< innermost nested routine last
        bool stopped = false;
        bool running = false;
    };
    struct Scheduled {
        Ref<Component> owner;
        const Component* ownerKey = nullptr;
        bool hasOwner = false;
        std::string name;
        double due = 0.0;
        double interval = -1.0;  ///< negative: once
        std::function<void()> call;
        bool cancelled = false;
    };

    bool Ready(const RoutineWait& wait, Pass pass) const;
    void Resume(Entry& entry);
    void Compact();
    static void DestroyStack(Entry& entry);

    const Time& time_;
    std::vector<std::unique_ptr<Entry>> entries_;
    std::vector<std::unique_ptr<Scheduled>> scheduled_;
    std::uint64_t nextId_ = 1;
    int depth_ = 0;  ///< nesting of Resume/Run calls; compaction waits for 0
};

}  // namespace eng
