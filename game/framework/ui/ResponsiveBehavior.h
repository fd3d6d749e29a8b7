#pragma once

#include "engine/scene/Component.h"

#include <utility>

/// Base of views that redraw when one of their properties changes: SetProperty stores a changed value and
/// redraws at once.
class ResponsiveBehavior : public eng::Component {
public:
    bool isDirty = false;

    /// Clears the flag and redraws now.
    void SetDirty();
    /// Redraws when the flag is set.
    void Validate();

    /// Stores a different value and redraws; true when it changed.
    template <class T>
    bool SetProperty(T& backing, T value)
    {
        if (backing == value) {
            return false;
        }
        backing = std::move(value);
        SetDirty();
        return true;
    }

protected:
    ResponsiveBehavior() = default;
    virtual void UpdateState() = 0;
    void OnCreate() final { SetDirty(); }
};
