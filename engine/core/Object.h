#pragma once

#include <memory>
#include <type_traits>

namespace eng {

namespace detail {
/// Shared between an object and every handle to it; outlives the object.
struct Life {
    bool alive = true;
};
}  // namespace detail

/// Base of everything the scene owns (objects and components): it can be destroyed while handles to it
/// are still held elsewhere, and those handles then read as empty.
class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { life_->alive = false; }

    /// True from the moment destruction was requested, even while the memory still exists.
    bool IsDestroyed() const { return !life_->alive; }

    const std::shared_ptr<detail::Life>& LifeToken() const { return life_; }

protected:
    Object() = default;
    void MarkDestroyed() { life_->alive = false; }

private:
    std::shared_ptr<detail::Life> life_ = std::make_shared<detail::Life>();
};

/// A weak handle to a scene object or component. It reads as empty once its target is destroyed, so anything
/// that can outlive its target (events, routines, tasks, tweens, lists of customers) holds one and checks it.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT: implicit like a pointer
    Ref(T* target)          // NOLINT: implicit like a pointer
        : life_(target != nullptr ? target->LifeToken() : nullptr), target_(target)
    {
    }
    Ref(T& target) : Ref(&target) {}  // NOLINT: implicit like a pointer

    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other)  // NOLINT: implicit like a pointer
        : life_(other.life_), target_(other.target_)
    {
    }

    /// The target, or nullptr once it has been destroyed.
    T* Get() const { return life_ && life_->alive ? target_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    /// True when this handle once pointed at something that is now gone.
    bool IsStale() const { return life_ && !life_->alive; }
    void Reset()
    {
        life_.reset();
        target_ = nullptr;
    }

    /// Handles compare by identity, also after their target is gone (so lists can erase stale entries).
    friend bool operator==(const Ref& a, const Ref& b) { return a.target_ == b.target_ && a.life_ == b.life_; }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    template <class U>
    friend class Ref;
    std::shared_ptr<detail::Life> life_;
    T* target_ = nullptr;
};

}  // namespace eng
