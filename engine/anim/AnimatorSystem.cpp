#include "engine/anim/AnimatorSystem.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/tween/PerEngine.h"

#include <algorithm>

namespace eng {

namespace {

/// A graph name from a data file becomes a file name: letters, digits, '_', '-', '.' and spaces only, so that it
/// cannot reach outside the graph folder.
bool UsableName(std::string_view name)
{
    if (name.empty() || name.front() == '.' || name.size() > 128) {
        return false;
    }
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
               c == '.' || c == ' ';
    });
}

}  // namespace

AnimatorSystem& AnimatorsOf(Engine& engine)
{
    return detail::PerEngine<AnimatorSystem>(engine);
}

void AnimatorSystem::AddGraph(std::string name, AnimatorGraph graph)
{
    graph.IndexTransitions();  // of the transitions as given, whatever was done to them after reading
    graphs_[std::move(name)] = std::make_shared<const AnimatorGraph>(std::move(graph));
}

std::shared_ptr<const AnimatorGraph> AnimatorSystem::FindGraph(std::string_view name)
{
    if (auto found = graphs_.find(name); found != graphs_.end()) {
        return found->second;
    }
    std::shared_ptr<const AnimatorGraph> graph;
    if (!UsableName(name)) {
        log::Error("[Animator] \"{}\" cannot name an animator graph (letters, digits, '_', '-', '.' and spaces only)",
                   name);
    } else {
        data::Diagnostics diagnostics;
        graph = LoadAnimatorGraph(directory_ / (std::string(name) + ".json"), diagnostics);
        diagnostics.Log();
    }
    graphs_.emplace(std::string(name), graph);
    return graph;
}

void AnimatorSystem::Register(Animator& animator)
{
    Ref<Animator> ref(animator);
    if (std::find(animators_.begin(), animators_.end(), ref) == animators_.end()) {
        animators_.push_back(ref);
    }
}

void AnimatorSystem::Step()
{
    const double dt = engine_.GetTime().DeltaTime();
    const double unscaledDt = engine_.GetTime().UnscaledDeltaTime();
    const std::size_t count = animators_.size();  // animators made by a clip event start next frame
    for (std::size_t i = 0; i < count; ++i) {
        Animator* animator = animators_[i].Get();
        if (animator != nullptr && animator->IsActiveAndEnabled()) {
            animator->Step(animator->unscaledTime ? unscaledDt : dt);
        }
    }
    std::erase_if(animators_, [](const Ref<Animator>& ref) { return ref.Get() == nullptr; });
}

}  // namespace eng
