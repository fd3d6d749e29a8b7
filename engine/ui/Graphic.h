#pragma once

#include "engine/scene/Component.h"

#include <glm/vec4.hpp>

namespace eng::ui {

class Canvas;
class RectTransform;

/// Something drawn in an interface rectangle: the base of images and labels. It catches touches when it is a
/// raycast target, whatever its colour's alpha.
class Graphic : public Component {
public:
    glm::vec4 color{1.0f};  ///< RGBA, 0..1
    bool raycastTarget = true;

    RectTransform* GetRectTransform() const;
    /// The nearest canvas above; null outside every canvas (then it is neither drawn nor hit).
    Canvas* GetCanvas() const;
    /// `color` with its alpha multiplied by the canvas groups above.
    glm::vec4 EffectiveColor() const;

protected:
    Graphic() = default;
    template <class V>
    void DescribeGraphic(V& v)
    {
        v("color", color);
        v("raycastTarget", raycastTarget);
    }
    /// Gives the object a rectangle when it has none.
    void OnCreate() final;
};

}  // namespace eng::ui
