#pragma once

#include "engine/core/Object.h"

#include <glm/glm.hpp>

#include <optional>
#include <string>
#include <vector>

namespace eng {
class Engine;
class GameObject;
}  // namespace eng

class ArcadeIdlePlayerMotor;

/// Timed inputs for a headless run, read from a JSON list:
///   [{"at": 2.0, "joystick": [0, 1]}, {"at": 5.0, "release": true}, {"at": 8.0, "key": "Back"},
///    {"at": 9.0, "focus": false}, {"at": 6.0, "walkTo": [x, z]}, {"at": 6.0, "walkTo": "ObjectName"}]
/// "at" is seconds of unscaled time since the start, so a script means the same at any time scale. "walkTo" steers
/// the joystick from the player's position toward a world point or an active object until the player is within
/// kWalkToReach of it (level distance); a later "joystick", "release" or "walkTo" takes over from it. A walk is
/// steered before every physics step, so that it is the same walk at every time scale (at a raised scale one frame
/// holds many steps, and steering once a frame would overshoot).
/// {"at": 12.0, "video": "watched" | "skipped" | "failed"} decides how the rewarded video on screen ends (with none
/// on screen, the next one); undecided videos count as watched after the SDK stand-in's few seconds.
/// {"at": 7.0, "tap": [x, y]} presses touch finger 0 at that screen point (pixels, origin bottom left) for one frame,
/// then lifts it.
class InputScript {
public:
    struct Event {
        double at = 0.0;
        std::optional<glm::vec2> joystick;
        bool release = false;
        std::optional<std::string> key;
        std::optional<bool> focus;
        std::optional<glm::vec2> walkToPoint;  ///< world x and z
        std::optional<std::string> walkToObject;
        /// "watched", "skipped" or "failed": how the video on screen (or the next) ends.
        std::optional<std::string> video;
        std::optional<glm::vec2> tap;  ///< screen pixels, origin bottom left
    };
    static constexpr float kWalkToReach = 0.5f;  ///< metres

    /// False with a message naming the file and the entry (counted from 1) when the script cannot be used.
    bool Load(const std::string& path, std::string& error);
    bool Parse(const std::string& text, const std::string& source, std::string& error);

    /// Runs the script in `engine`: Apply in the input phase of every frame, SteerWalk after every physics step.
    void Attach(eng::Engine& engine);
    /// Applies the events that are due by the engine's unscaled time; called in the input phase of each frame.
    void Apply(eng::Engine& engine);
    bool Finished() const { return next_ >= events_.size(); }
    const std::vector<Event>& Events() const { return events_; }

private:
    struct WalkTarget {
        glm::vec2 point{0.0f};
        std::optional<std::string> object;
    };
    /// Points the joystick (and the player's walker, for the physics steps still to come in this frame) at the
    /// walk's target, or ends the walk (within reach, or nothing to walk).
    void SteerWalk(eng::Engine& engine);
    void EndWalk();
    /// Hands the joystick to the player's walker at once (once a player has been walked).
    void PushToWalker();

    std::optional<WalkTarget> walk_;
    eng::Ref<ArcadeIdlePlayerMotor> walker_;  ///< the player walked, found at the first walk
    eng::Ref<eng::GameObject> walkObject_;    ///< the object walked to, found once per walk
    std::vector<Event> events_;
    std::size_t next_ = 0;
    glm::vec2 joystick_{0.0f};
    std::optional<std::string> keyHeld_;
    bool tapHeld_ = false;
};
