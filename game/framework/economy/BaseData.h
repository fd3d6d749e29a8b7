#pragma once

#include "engine/core/Signal.h"

#include <string>
#include <utility>

namespace IdleFramework {

/// A configuration record that mirrors an entity's values for the interface (T is the entity type). Setting the
/// values marks the record dirty, and Validate() announces the whole batch of changes once.
template <class T>
class BaseData {
public:
    using InvalidateSignature = void(BaseData& sender);

    BaseData() = default;
    virtual ~BaseData() = default;
    // Records are moved only while they are loaded, before anything listens; the listeners stay with the old one.
    BaseData(BaseData&& other) noexcept
        : id(std::move(other.id)), title(std::move(other.title)), icon(std::move(other.icon)), isDirty(other.isDirty)
    {}
    BaseData& operator=(BaseData&&) = delete;
    BaseData(const BaseData&) = delete;
    BaseData& operator=(const BaseData&) = delete;

    const std::string& Id() const { return id; }
    const std::string& Title() const { return title; }
    const std::string& Icon() const { return icon; }
    eng::Sink<InvalidateSignature> OnInvalidate() { return onInvalidate_; }

    /// Copies the controller's values into the record; the base copies nothing.
    virtual void Validate(T& /*controller*/) {}

    /// Raises OnInvalidate once when anything changed since the last call.
    void Validate()
    {
        if (!isDirty) {
            return;
        }
        isDirty = false;
        onInvalidate_.Emit(*this);
    }

    std::string id;
    std::string title;
    std::string icon;  ///< the name of the picture
    bool isDirty = false;

protected:
    template <class V>
    void DescribeRecord(V& v)
    {
        v("title", title);
        v("icon", icon);
    }

    /// Stores a changed value and marks the record dirty; true when it changed.
    template <class U>
    bool TrySetProperty(U& currentValue, U newValue)
    {
        if (currentValue == newValue) {
            return false;
        }
        currentValue = std::move(newValue);
        isDirty = true;
        return true;
    }

private:
    eng::Signal<InvalidateSignature> onInvalidate_;
};

}  // namespace IdleFramework
