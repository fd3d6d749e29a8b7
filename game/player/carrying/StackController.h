#pragma once

#include "engine/core/Expects.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/scene/Component.h"
#include "game/player/carrying/StackChangedEventArgs.h"

#include <algorithm>
#include <vector>

/// An ordered pile of items, oldest first: the top of the stack is the last entry. The stack only refers to its
/// items (weak handles); the scene owns them. Capacity -1 means unlimited.
template <class T>
class StackController : public eng::Component {
public:
    using ChangedSignature = void(StackController& sender, const StackChangedEventArgs<T>& args);

    eng::Sink<ChangedSignature> OnStackChanged() { return onStackChanged_; }

    /// Capacity; -1 here: unlimited.
    virtual int Size() const { return -1; }
    /// Entries held, counting any whose object has since been destroyed.
    virtual int Count() const { return static_cast<int>(items.size()); }

    /// False, with nothing changed, when the stack is full.
    virtual bool Push(T& item)
    {
        if (HasMaxItems()) {
            return false;
        }
        items.emplace_back(&item);
        OnAddItem(item);
        UpdateStack();
        onStackChanged_.Emit(*this, StackChangedEventArgs<T>({eng::Ref<T>(&item)}, {}));
        return true;
    }

    virtual bool Contains(const T& item) const
    {
        return std::any_of(items.begin(), items.end(), [&](const eng::Ref<T>& held) { return held.Get() == &item; });
    }

    /// The top item, taken off through Remove; nullptr (and no event) when the stack is empty.
    virtual T* Pop()
    {
        if (Count() == 0 || items.empty()) {
            return nullptr;
        }
        T* top = items.back().Get();
        if (top == nullptr) {  // a destroyed entry: drop it without telling anyone about an item that is gone
            items.pop_back();
            return nullptr;
        }
        Remove(*top);
        return top;
    }

    /// Takes the first entry of the item off when it is held; the hooks and the event run in every case, so a
    /// flight can use Remove to detach a block from wherever it hangs.
    virtual void Remove(T& item)
    {
        auto found =
            std::find_if(items.begin(), items.end(), [&](const eng::Ref<T>& held) { return held.Get() == &item; });
        if (found != items.end()) {
            items.erase(found);
        }
        OnRemoveItem(item);
        UpdateStack();
        onStackChanged_.Emit(*this, StackChangedEventArgs<T>({}, {eng::Ref<T>(&item)}));
    }

    bool IsEmpty() const { return Count() == 0; }
    bool HasMaxItems() const { return Size() >= 0 && Count() == Size(); }
    bool CanFit(int numItems) const
    {
        const int size = Size();
        if (size == 0) {
            return false;
        }
        if (size == -1) {
            return true;
        }
        return size >= Count() + numItems;
    }
    /// The entry at `index` (0 is the bottom); nullptr once its object is gone.
    T* GetItemAt(int index) const
    {
        eng::Expects(index >= 0 && index < static_cast<int>(items.size()),
                     "StackController::GetItemAt: index out of range");
        return items[static_cast<std::size_t>(index)].Get();
    }

    std::vector<eng::Ref<T>> items;

protected:
    virtual void OnAddItem(T& /*item*/) {}
    virtual void OnRemoveItem(T& /*item*/) {}
    /// Lays the items out; nothing here.
    virtual void UpdateStack() {}

private:
    eng::Signal<ChangedSignature> onStackChanged_;
};
