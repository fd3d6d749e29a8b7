#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace eng {

/// Poses its object by what the nearest animator (on it or up its parents) plays: while that animator is in the
/// state of one of `poses`, the object's local rotation follows the pose's keys over the state's clip (linear
/// between keys, normalized time, each loop again; a clip that does not loop holds its last key once it has played);
/// in any other state it holds its rest rotation. Keys may also move the object: when any key of any pose has a
/// position, the local position follows those keys too (an offset from the rest position), and rests elsewhere. This
/// is how the primitive models show a clip, such as a tool's swing or a truck driving off along its road.
class AnimatorPose final : public Component {
public:
    struct Key {
        float time = 0.0f;           ///< of the clip, 0 to 1
        glm::vec3 rotation{0.0f};    ///< Euler degrees, added to the rest rotation
        glm::vec3 position{0.0f};    ///< local units, added to the rest position
        template <class V>
        void Describe(V& v)
        {
            v("time", time);
            v("rotation", rotation);
            v("position", position);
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

    /// The rotation offset of `pose` at normalized clip time `t` (its fraction within a loop, or t held at 1 when
    /// the clip does not loop).
    static glm::vec3 Sample(const Pose& pose, float t, bool loop = true);
    /// The position offset, likewise.
    static glm::vec3 SamplePosition(const Pose& pose, float t, bool loop = true);
    /// The rotation a rotation offset (Euler degrees) makes: the very quaternion glm makes of those angles, without
    /// asking the maths library for the sine and cosine of an axis that is not turned (most limbs swing about one).
    static glm::quat OffsetRotation(const glm::vec3& degrees);

protected:
    void OnCreate() override;
    void OnLateUpdate() override;

private:
    /// The pose of `state`, or null.
    const Pose* PoseFor(std::string_view state)
    {
        // An animator names its state by its graph's own text, which stays put while the animator lives: the answer
        // for the same text (and the same list of poses) is the one found last time.
        if (state.data() != lastState_.data() || state.size() != lastState_.size() || poses.data() != lastPoses_ ||
            poses.size() != lastPoseCount_) [[unlikely]] {
            FindPose(state);
        }
        return lastPose_ >= 0 ? &poses[static_cast<std::size_t>(lastPose_)] : nullptr;
    }
    /// Looks `state` up in `poses` and remembers the answer for PoseFor.
    void FindPose(std::string_view state);

    Ref<Animator> animator_;
    Transform* transform_ = nullptr;  ///< the object's own, which lives as long as this component
    glm::quat rest_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 restPosition_{0.0f};
    bool movesPosition_ = false;  ///< some key has a position
    std::string_view lastState_;  ///< the state text PoseFor was last asked for (compared by address)
    const Pose* lastPoses_ = nullptr;
    std::size_t lastPoseCount_ = 0;
    int lastPose_ = -1;  ///< what PoseFor found for lastState_: an index into poses, or -1
    bool posed_ = false;          ///< lastOffset_ and lastRotation_ hold the last write
    glm::vec3 lastOffset_{0.0f};
    glm::quat lastRotation_{1.0f, 0.0f, 0.0f, 0.0f};  ///< the local rotation as the last write left it
};

}  // namespace eng
