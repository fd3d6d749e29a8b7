#pragma once

#include "engine/scene/Engine.h"
#include "engine/scene/Layers.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/SceneFixture.h"

#include <functional>
#include <string>
#include <utility>

namespace eng::ui::test {

/// An engine with a 1000 x 2000 screen, builders for interface objects, and touches applied in the input phase
/// of the next frame, as the runners apply them.
class UiFixture : public eng::test::SceneFixture {
protected:
    UiFixture()
    {
        engine.GetInput().SetScreenSize({1000, 2000});
        engine.AddSystem(FramePhase::Input, [this] {
            if (pendingInput_) {
                auto apply = std::move(pendingInput_);
                pendingInput_ = nullptr;
                apply(engine.GetInput());
            }
        });
    }

    GameObject& MakeCanvas(std::string name, int sortingOrder = 0, Transform* parent = nullptr)
    {
        GameObject& object = Create(std::move(name), parent);
        object.SetLayer(layers::UI);
        object.AddComponent<Canvas>().sortingOrder = sortingOrder;
        return object;
    }

    /// A rectangle anchored at its parent's bottom-left corner, pivot there too: `position` is its bottom-left
    /// corner in the parent's rectangle.
    RectTransform& MakeRect(std::string name, Transform& parent, glm::vec2 position, glm::vec2 size)
    {
        GameObject& object = Create(std::move(name), &parent);
        object.SetLayer(layers::UI);
        auto& rect = object.GetOrAddComponent<RectTransform>();
        rect.anchorMin = rect.anchorMax = rect.pivot = glm::vec2(0.0f);
        rect.anchoredPosition = position;
        rect.sizeDelta = size;
        return rect;
    }

    template <class T>
    T& MakeElement(std::string name, Transform& parent, glm::vec2 position, glm::vec2 size)
    {
        return MakeRect(std::move(name), parent, position, size).GetGameObject().template AddComponent<T>();
    }

    /// Runs one frame whose input phase does `apply`.
    void Frame(std::function<void(Input&)> apply)
    {
        pendingInput_ = std::move(apply);
        RunFrames(1);
    }
    void Press(glm::vec2 point, int finger = 0)
    {
        Frame([=](Input& input) { input.PressTouch(finger, point); });
    }
    void Release(int finger = 0)
    {
        Frame([=](Input& input) { input.ReleaseTouch(finger); });
    }
    void Tap(glm::vec2 point)
    {
        Press(point);
        Release();
    }

private:
    std::function<void(Input&)> pendingInput_;
};

}  // namespace eng::ui::test
