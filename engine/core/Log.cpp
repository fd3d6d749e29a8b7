/*
 * Sends log lines to one process-wide sink, filtered by a process-wide minimum level. Both live in
 * function-local statics that the setters overwrite, and a ScopedSink swaps the sink and later
 * puts the old one back.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace eng::log {
namespace {

std::shared_ptr<Sink>& SinkSlot()
{
    // Built on first use, so logging already works during static initialization elsewhere.
    static std::shared_ptr<Sink> sink = std::make_shared<ConsoleSink>();
    return sink;
}

Level& MinimumLevel()
{
    static Level level = Level::Info;
    return level;
}

}  // namespace

std::string_view LevelName(Level level)
{
    switch (level) {
    case Level::Debug: return "debug";
    case Level::Info: return "info";
    case Level::Warn: return "warning";
    case Level::Error: return "error";
    }
    return "?";
}

// The initializer saves the current sink before the body replaces it. Nested scopes must end in
// reverse order, or the wrong sink is restored.
ScopedSink::ScopedSink(std::shared_ptr<Sink> sink) : previous_(CurrentSink()) { SetSink(std::move(sink)); }
ScopedSink::~ScopedSink() { SetSink(std::move(previous_)); }

void SetSink(std::shared_ptr<Sink> sink) { SinkSlot() = std::move(sink); }
std::shared_ptr<Sink> CurrentSink() { return SinkSlot(); }
void SetMinimumLevel(Level level) { MinimumLevel() = level; }

void Write(Level level, std::string_view line)
{
    // Debug lines always reach memory sinks (tests read them); console and file sinks filter.
    const std::shared_ptr<Sink>& sink = SinkSlot();
    // A null sink turns logging off.
    if (!sink) {
        return;
    }
    if (level < MinimumLevel() && dynamic_cast<MemorySink*>(sink.get()) == nullptr) {
        return;
    }
    sink->Write(level, line);
}

void ConsoleSink::Write(Level level, std::string_view line)
{
    // A string_view need not end in a zero byte, so the precision passes its length.
    std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(LevelName(level).size()), LevelName(level).data(),
                 static_cast<int>(line.size()), line.data());
}

void MemorySink::Write(Level level, std::string_view line) { lines_.push_back({level, std::string(line)}); }

bool MemorySink::Contains(std::string_view text) const
{
    for (const Line& line : lines_) {
        if (line.text.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

int MemorySink::Count(Level level) const
{
    int count = 0;
    for (const Line& line : lines_) {
        // Counts this exact level, not the more severe ones.
        count += line.level == level ? 1 : 0;
    }
    return count;
}

}  // namespace eng::log
