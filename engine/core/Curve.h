#pragma once

#include <utility>
#include <vector>

namespace eng {

/// An authored curve of keyframes (upgrade prices by level, the joystick's response). Between two keys the value
/// follows a cubic Hermite spline; before the first key it holds the first value and after the last key the last.
class Curve {
public:
    struct Key {
        float time = 0.0f;
        float value = 0.0f;
        float inTangent = 0.0f;   ///< slope arriving at the key, in value per unit of time
        float outTangent = 0.0f;  ///< slope leaving the key, in value per unit of time
        template <class V>
        void Describe(V& v)
        {
            v("time", time);
            v("value", value);
            v("inTangent", inTangent);
            v("outTangent", outTangent);
        }
    };

    Curve() = default;
    explicit Curve(std::vector<Key> keyframes) : keys(std::move(keyframes)) {}

    /// A straight line from (time0, value0) to (time1, value1): both tangents are its slope.
    static Curve Linear(float time0, float value0, float time1, float value1);

    /// 0 for a curve without keys; the key's value for a curve of one key.
    float Evaluate(float time) const;

    template <class V>
    void Describe(V& v)
    {
        v("keys", keys);
    }

    /// In any order: evaluation takes the keys by time, so authored files need not sort them. Two keys at the same
    /// time make a step; the later one in the list holds from that time on.
    std::vector<Key> keys;
};

}  // namespace eng
