#pragma once

#include <glm/glm.hpp>

#include <optional>
#include <string>
#include <vector>

namespace eng {
class Engine;
}

/// Timed inputs for a headless run, read from a JSON list:
///   [{"at": 2.0, "joystick": [0, 1]}, {"at": 5.0, "release": true}, {"at": 8.0, "key": "Back"},
///    {"at": 9.0, "focus": false}]
/// "at" is seconds of unscaled time since the start, so a script means the same at any time scale.
class InputScript {
public:
    struct Event {
        double at = 0.0;
        std::optional<glm::vec2> joystick;
        bool release = false;
        std::optional<std::string> key;
        std::optional<bool> focus;
    };

    /// False with a message naming the file and the entry when the script cannot be used.
    bool Load(const std::string& path, std::string& error);
    bool Parse(const std::string& text, const std::string& source, std::string& error);

    /// Applies the events that are due by the engine's unscaled time; called in the input phase of each frame.
    void Apply(eng::Engine& engine);
    bool Finished() const { return next_ >= events_.size(); }
    const std::vector<Event>& Events() const { return events_; }

private:
    std::vector<Event> events_;
    std::size_t next_ = 0;
    glm::vec2 joystick_{0.0f};
    std::optional<std::string> keyHeld_;
};
