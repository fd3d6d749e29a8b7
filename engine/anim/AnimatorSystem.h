#pragma once

#include "engine/anim/AnimatorGraph.h"
#include "engine/core/Object.h"
#include "engine/scene/Engine.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Animator;

/// The animators of one engine and the graphs they run. Steps every enabled animator once per frame in
/// FramePhase::Animators by game time, and loads each graph once, on first use, from the graph folder
/// (data/animators). Reach it with eng::AnimatorsOf(engine).
class AnimatorSystem {
public:
    static constexpr FramePhase kPhase = FramePhase::Animators;

    explicit AnimatorSystem(Engine& engine) : engine_(engine) {}
    AnimatorSystem(const AnimatorSystem&) = delete;
    AnimatorSystem& operator=(const AnimatorSystem&) = delete;

    /// Where "<controller>.json" files are read from; the game sets data/animators at boot.
    void SetGraphDirectory(std::filesystem::path directory) { directory_ = std::move(directory); }
    const std::filesystem::path& GraphDirectory() const { return directory_; }

    /// A graph given directly (tests, tools), found before any file of that name.
    void AddGraph(std::string name, AnimatorGraph graph);
    /// The graph of that name, read on first use; null when it is missing or unreadable (logged once per name).
    std::shared_ptr<const AnimatorGraph> FindGraph(std::string_view name);

    void Register(Animator& animator);
    void Step();

private:
    Engine& engine_;
    std::filesystem::path directory_ = "data/animators";
    std::map<std::string, std::shared_ptr<const AnimatorGraph>, std::less<>> graphs_;  ///< null: could not be used
    std::vector<Ref<Animator>> animators_;
};

/// The animator system of `engine`, made on first use.
AnimatorSystem& AnimatorsOf(Engine& engine);

}  // namespace eng
