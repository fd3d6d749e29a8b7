#pragma once

namespace eng {
class Component;
class Transform;
}  // namespace eng

/// What the experience flight needs of the experience counter: the icon it flies to. The experience view
/// implements it.
class IExperienceCounterView {
public:
    virtual ~IExperienceCounterView() = default;
    virtual eng::Transform& ExperienceIcon() = 0;
    virtual eng::Component& CounterComponent() = 0;
};
