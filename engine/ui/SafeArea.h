#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/ILayoutController.h"

namespace eng::ui {

class RectTransform;

/// Fits its rectangle to the device's safe area (Input::SafeArea: the whole screen unless the runner sets one), for
/// a panel directly under a screen-space canvas whose rectangle is the screen. Applied when enabled and on every
/// layout pass, so a changed safe area or screen size is followed.
class SafeArea final : public Component, public ILayoutController {
public:
    void SetLayout(Axis axis) override;
    void Apply();

protected:
    void OnCreate() override;
    void OnEnable() override { Apply(); }
};

}  // namespace eng::ui
