/*
 * Blends two camera poses, with t clamped so the result never overshoots either end.
 */
#include "engine/render/CameraPose.h"

#include "engine/core/MathUtil.h"

namespace eng {

CameraPose Mix(const CameraPose& a, const CameraPose& b, float t)
{
    const float k = Clamp01(t);
    CameraPose mixed;
    mixed.position = a.position + (b.position - a.position) * k;
    // Since q and -q are the same rotation, flipping b changes only the path.
    mixed.rotation =
        glm::normalize(glm::slerp(a.rotation, glm::dot(a.rotation, b.rotation) < 0.0f ? -b.rotation : b.rotation, k));
    mixed.fieldOfView = a.fieldOfView + (b.fieldOfView - a.fieldOfView) * k;
    return mixed;
}

}  // namespace eng
