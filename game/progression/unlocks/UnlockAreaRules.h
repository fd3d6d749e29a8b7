#pragma once

class StepInteractionController;
class UnlockableController;

namespace eng {
class Component;
}

/// What the three unlock pay areas share: which unlockable they pay into, how a visit's transaction begins and
/// ends, and when a payment may be taken.
class UnlockAreaRules {
public:
    /// The unlockable on the area's object, else the nearest above it (an area authored as a child of its park
    /// object); nullptr when there is none.
    static UnlockableController* Find(eng::Component& area);
    /// A visit's transaction starts empty: every delta back to 0.
    static void BeginTransaction(UnlockableController* target);
    /// The visit is over: the unlockable's transaction end.
    static void EndTransaction(UnlockableController* target);
    /// There is an unlockable, something of it may be paid now, and it is for sale.
    static bool MayPay(const UnlockableController* target);
    /// A step area's first step of a visit (its wait still the slowest) waits until the actor's character stands
    /// still.
    static bool StepMayGo(StepInteractionController& area);
};
