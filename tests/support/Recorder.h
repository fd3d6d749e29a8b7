#pragma once

#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

namespace eng::test {

/// Collects what happened, in order, so that a test can compare whole sequences.
class Recorder {
public:
    void Add(std::string event) { events_.push_back(std::move(event)); }
    const std::vector<std::string>& Events() const { return events_; }
    void Clear() { events_.clear(); }
    std::size_t Count(const std::string& event) const
    {
        std::size_t n = 0;
        for (const auto& e : events_) {
            n += e == event ? 1 : 0;
        }
        return n;
    }

private:
    std::vector<std::string> events_;
};

/// Records every emission of a signal with its arguments.
template <class... Args>
struct SignalRecorder {
    std::vector<std::tuple<std::decay_t<Args>...>> calls;
    auto Listener()
    {
        return [this](Args... args) { calls.emplace_back(args...); };
    }
};

}  // namespace eng::test
