#pragma once

#include <glm/vec2.hpp>

#include <string>

struct ImFont;

namespace eng {
class Engine;
class LocalPublisherSdk;
}  // namespace eng

namespace eng::sdl {

/// The desktop's stand-in for a rewarded video: while the local publisher SDK shows one, a panel over the game
/// with the time left and two buttons that end it, as a player who watched it to the end or closed it early would.
/// Left alone, the SDK counts the video as watched when its time runs out.
class VideoPanel {
public:
    /// The local SDK while it has a video on screen; null otherwise (also when the game runs without it).
    static LocalPublisherSdk* ShowingSdk(Engine& engine);

    /// Draws the panel inside the open ImGui frame when a video is on screen; true when it did.
    bool Draw(Engine& engine, glm::ivec2 drawableSize, ImFont* font);

private:
    /// One decision per video: a second one would be kept by the SDK for the next video.
    bool decided_ = false;
    bool showing_ = false;  ///< on the last draw
    std::string location_;
    double secondsLeft_ = 0.0;
    double totalSeconds_ = 0.0;  ///< the time left when the panel first showed this video
};

}  // namespace eng::sdl
