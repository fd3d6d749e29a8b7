/*
 * Keeps the fill amount within 0..1, both when it is set and when it is validated.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace eng::ui {

void Image::SetFillAmount(float amount)
{
    // NaN needs its own test, because comparisons with it are false and clamping would not catch
    // it.
    if (std::isnan(amount)) {
        return;
    }
    fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

void Image::Validate(data::ReadContext& context)
{
    if (std::isnan(fillAmount_) || fillAmount_ < 0.0f || fillAmount_ > 1.0f) {
        context.Warn("fillAmount", "outside 0..1; clamped");
        // An authored NaN becomes 1, a full image.
        fillAmount_ = std::isnan(fillAmount_) ? 1.0f : std::clamp(fillAmount_, 0.0f, 1.0f);
    }
}

}  // namespace eng::ui
