#pragma once

#include <fmt/format.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng::log {

enum class Level { Debug, Info, Warn, Error };

std::string_view LevelName(Level level);

/// Where log lines go. The runners install a console or file sink, tests a capture.
class Sink {
public:
    virtual ~Sink() = default;
    virtual void Write(Level level, std::string_view line) = 0;
};

/// Installs a sink for the lifetime of this object and restores the previous one after.
class ScopedSink {
public:
    explicit ScopedSink(std::shared_ptr<Sink> sink);
    ~ScopedSink();
    ScopedSink(const ScopedSink&) = delete;
    ScopedSink& operator=(const ScopedSink&) = delete;

private:
    std::shared_ptr<Sink> previous_;
};

void SetSink(std::shared_ptr<Sink> sink);
std::shared_ptr<Sink> CurrentSink();
void SetMinimumLevel(Level level);
void Write(Level level, std::string_view line);

template <class... Args>
void Debug(fmt::format_string<Args...> format, Args&&... args)
{
    Write(Level::Debug, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args>
void Info(fmt::format_string<Args...> format, Args&&... args)
{
    Write(Level::Info, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args>
void Warn(fmt::format_string<Args...> format, Args&&... args)
{
    Write(Level::Warn, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args>
void Error(fmt::format_string<Args...> format, Args&&... args)
{
    Write(Level::Error, fmt::format(format, std::forward<Args>(args)...));
}

/// Writes to standard error; the default when nothing else is installed.
class ConsoleSink final : public Sink {
public:
    void Write(Level level, std::string_view line) override;
};

/// Keeps every line in memory (tests, the developer console).
class MemorySink final : public Sink {
public:
    struct Line {
        Level level;
        std::string text;
    };
    void Write(Level level, std::string_view line) override;
    const std::vector<Line>& Lines() const { return lines_; }
    bool Contains(std::string_view text) const;
    int Count(Level level) const;
    void Clear() { lines_.clear(); }

private:
    std::vector<Line> lines_;
};

}  // namespace eng::log
