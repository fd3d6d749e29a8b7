/*
 * Redraws a view through UpdateState, either at once or only when flagged.
 */
#include "game/framework/ui/ResponsiveBehavior.h"

void ResponsiveBehavior::SetDirty()
{
    isDirty = false;
    UpdateState();
}

void ResponsiveBehavior::Validate()
{
    if (!isDirty) {
        return;
    }
    // Cleared before the redraw, so a flag raised during UpdateState survives for the next
    // Validate.
    isDirty = false;
    UpdateState();
}
