#pragma once

#include <string>
#include <vector>

namespace eng {

class GameObject;

/// A loaded scene: its root objects in order. The engine keeps one active scene and one scene of objects kept
/// across scene loads.
class Scene {
public:
    Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    int BuildIndex() const { return buildIndex_; }
    const std::vector<GameObject*>& RootObjects() const { return roots_; }

private:
    friend class Engine;
    friend class GameObject;

    std::string name_;
    int buildIndex_;
    std::vector<GameObject*> roots_;
};

}  // namespace eng
