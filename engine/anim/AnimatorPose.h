#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <string>
#include <vector>

namespace eng {

/// Poses its object by what the nearest animator (on it or up its parents) plays: while that animator is in the
/// state of one of `poses`, the object's local rotation follows the pose's keys over the state's clip (linear
/// between keys, normalized time, each loop again); in any other state it holds its rest rotation. This is how the
/// primitive models show a clip, such as a tool's swing.
class AnimatorPose final : public Component {
public:
    struct Key {
        float time = 0.0f;           ///< of the clip, 0 to 1
        glm::vec3 rotation{0.0f};    ///< Euler degrees, added to the rest rotation
        template <class V>
        void Describe(V& v)
        {
            v("time", time);
            v("rotation", rotation);
        }
    };
    struct Pose {
        std::string state;
        std::vector<Key> keys;  ///< by time
        template <class V>
        void Describe(V& v)
        {
            v("state", state);
            v("keys", keys);
        }
    };

    std::vector<Pose> poses;

    template <class V>
    void Describe(V& v)
    {
        v("poses", poses);
    }

    /// The offset of `pose` at normalized clip time `t` (its fraction within a loop).
    static glm::vec3 Sample(const Pose& pose, float t);

protected:
    void OnCreate() override;
    void OnLateUpdate() override;

private:
    Ref<Animator> animator_;
    glm::quat rest_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace eng
