#pragma once

#include "engine/core/Object.h"

#include <vector>

/// What one change of a stack did. The lists are copies made when the arguments are made, so a listener may change
/// the stack while it reads them.
template <class T>
struct StackChangedEventArgs {
    StackChangedEventArgs() = default;
    StackChangedEventArgs(std::vector<eng::Ref<T>> addedItems, std::vector<eng::Ref<T>> removedItems)
        : added(std::move(addedItems)), removed(std::move(removedItems))
    {}

    std::vector<eng::Ref<T>> added;
    std::vector<eng::Ref<T>> removed;
};
