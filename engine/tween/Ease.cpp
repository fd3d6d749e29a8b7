/*
 * Turns linear tween progress into eased progress. ApplyEase settles the two ends itself and hands
 * what lies between to Eased, which picks one formula per ease. Most InOut curves are not written
 * out: InOut builds them from the matching "in" curve, so that curve must reach 1 at its end for
 * the halves to meet. The functions are pure and share only constants.
 */
#include "engine/tween/Ease.h"

#include "engine/core/Expects.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;  // overshoot of about 10 %
// InOut halves its curve and the overshoot with it, so this constant is larger: about 2.595 dips
// 20 % below 0, which is 10 % after halving.
constexpr float kBackInOut = kBack * 1.525f;
constexpr float kElasticPeriod = 0.3f;  // of the whole progress
constexpr float kElasticPeriodInOut = 0.45f;

// Four parabolas of equal curvature that meet at 1. Because n is d squared, the first reaches 1 at
// t = 1 / d, about 0.364. Changing n, d or an offset alone breaks the joins.
float OutBounce(float t)
{
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) {
        return n * t * t;
    }
    if (t < 2.0f / d) {
        // Centres the arc on its lowest point. At either edge t is 0.5 / d away, which adds 0.25
        // to the 0.75 floor and gives 1.
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float InElastic(float t, float period)
{
    // A quarter period of shift puts the sine at -1 when t is 1, so the curve ends on exactly 1.
    // At t = 0 it only comes near 0, and ApplyEase covers that end.
    const float s = period / 4.0f;
    const float u = t - 1.0f;
    return -std::pow(2.0f, 10.0f * u) * std::sin((u - s) * (2.0f * kPi) / period);
}

float OutElastic(float t, float period)
{
    const float s = period / 4.0f;
    return std::pow(2.0f, -10.0f * t) * std::sin((t - s) * (2.0f * kPi) / period) + 1.0f;
}

/// Runs an "in" curve on the first half and its mirror on the second.
template <class In>
float InOut(float t, In in)
{
    if (t < 0.5f) {
        return in(t * 2.0f) * 0.5f;
    }
    // Reads the curve backwards from the end: for a quadratic at t = 0.75, in(0.5) is 0.25 and the
    // result is 0.875.
    return 1.0f - in((1.0f - t) * 2.0f) * 0.5f;
}

float Power(float t, int power)
{
    float result = 1.0f;
    for (int i = 0; i < power; ++i) {
        result *= t;
    }
    return result;
}

// Expects t strictly between 0 and 1, as ApplyEase passes it; several formulas miss an end
// slightly or need that range.
float Eased(Ease ease, float t)
{
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * kPi / 2.0f);
        case Ease::OutSine:
            return std::sin(t * kPi / 2.0f);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1.0f) / 2.0f;
        case Ease::InQuad:
            return Power(t, 2);
        case Ease::OutQuad:
            return 1.0f - Power(1.0f - t, 2);
        case Ease::InOutQuad:
            return InOut(t, [](float u) { return Power(u, 2); });
        case Ease::InCubic:
            return Power(t, 3);
        case Ease::OutCubic:
            return 1.0f - Power(1.0f - t, 3);
        case Ease::InOutCubic:
            return InOut(t, [](float u) { return Power(u, 3); });
        case Ease::InQuart:
            return Power(t, 4);
        case Ease::OutQuart:
            return 1.0f - Power(1.0f - t, 4);
        case Ease::InOutQuart:
            return InOut(t, [](float u) { return Power(u, 4); });
        case Ease::InQuint:
            return Power(t, 5);
        case Ease::OutQuint:
            return 1.0f - Power(1.0f - t, 5);
        case Ease::InOutQuint:
            return InOut(t, [](float u) { return Power(u, 5); });
        case Ease::InExpo:
            // The power alone would give 2^-10, about 0.001, at 0 instead of 0.
            return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f));
        case Ease::OutExpo:
            return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            return InOut(t, [](float u) { return u <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (u - 1.0f)); });
        case Ease::InCirc:
            // Beyond 1 the root would be taken of a negative number and give NaN.
            return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc:
            return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case Ease::InOutCirc:
            return InOut(t, [](float u) { return 1.0f - std::sqrt(1.0f - u * u); });
        case Ease::InBack:
            // Negative until t reaches kBack / (kBack + 1), about 0.63; this is the pull back
            // before the move.
            return t * t * ((kBack + 1.0f) * t - kBack);
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return u * u * ((kBack + 1.0f) * u + kBack) + 1.0f;
        }
        case Ease::InOutBack:
            return InOut(t, [](float u) { return u * u * ((kBackInOut + 1.0f) * u - kBackInOut); });
        case Ease::InElastic:
            return InElastic(t, kElasticPeriod);
        case Ease::OutElastic:
            return OutElastic(t, kElasticPeriod);
        case Ease::InOutElastic:
            return InOut(t, [](float u) { return InElastic(u, kElasticPeriodInOut); });
        case Ease::InBounce:
            return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return InOut(t, [](float u) { return 1.0f - OutBounce(1.0f - u); });
    }
    // Only a value that is none of the enumerators gets here, since each of them returns above.
    Expects(false, "ApplyEase: not an ease");
    return t;
}

}  // namespace

float ApplyEase(Ease ease, float t)
{
    // The ends are exact for every curve, so a finished tween lands exactly on its end value.
    if (t <= 0.0f) {
        return 0.0f;
    }
    if (t >= 1.0f) {
        return 1.0f;
    }
    return Eased(ease, t);
}

}  // namespace eng
