#include "engine/core/Curve.h"

namespace eng {

Curve Curve::Linear(float time0, float value0, float time1, float value1)
{
    const float span = time1 - time0;
    const float slope = span != 0.0f ? (value1 - value0) / span : 0.0f;
    return Curve({Key{time0, value0, slope, slope}, Key{time1, value1, slope, slope}});
}

float Curve::Evaluate(float time) const
{
    if (keys.empty()) {
        return 0.0f;
    }

    // The keys bracketing `time`: the latest at or before it and the earliest after it. A linear walk keeps
    // authored order irrelevant and costs nothing for the handful of keys a curve has.
    const Key* before = nullptr;
    const Key* after = nullptr;
    const Key* first = &keys.front();
    for (const Key& key : keys) {
        if (key.time < first->time) {
            first = &key;
        }
        if (key.time <= time) {
            if (before == nullptr || key.time >= before->time) {
                before = &key;
            }
        } else if (after == nullptr || key.time < after->time) {
            after = &key;
        }
    }
    if (before == nullptr) {
        return first->value;  // before the first key (or a time that is not a number)
    }
    if (after == nullptr) {
        return before->value;  // at or after the last key
    }

    const float span = after->time - before->time;
    const float s = (time - before->time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    return h00 * before->value + h10 * span * before->outTangent + h01 * after->value + h11 * span * after->inTangent;
}

}  // namespace eng
