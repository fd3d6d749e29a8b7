/*
 * Places a label by adding its offset to the object's position, unrotated and unscaled.
 */
#include "engine/render/WorldLabel.h"

#include "engine/scene/Transform.h"

namespace eng {

glm::vec3 WorldLabel::WorldPosition() const
{
    return GetTransform().Position() + offset;
}

}  // namespace eng
