#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

namespace eng {

/// Easing of a tween's progress: In starts slowly, Out ends slowly, InOut does both. Back overshoots its ends,
/// Elastic rings around them, Bounce bounces off the end.
enum class Ease : std::uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

/// What a tween uses when it is given no ease.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

/// The eased progress for a linear progress t in [0, 1]; 0 at 0 and 1 at 1 for every ease (Back and Elastic leave
/// [0, 1] in between).
float ApplyEase(Ease ease, float t);

/// Names as data files write them ("OutQuad").
constexpr std::array<std::pair<Ease, std::string_view>, 31> EnumNames(Ease*)
{
    return {{{Ease::Linear, "Linear"},          {Ease::InSine, "InSine"},
             {Ease::OutSine, "OutSine"},        {Ease::InOutSine, "InOutSine"},
             {Ease::InQuad, "InQuad"},          {Ease::OutQuad, "OutQuad"},
             {Ease::InOutQuad, "InOutQuad"},    {Ease::InCubic, "InCubic"},
             {Ease::OutCubic, "OutCubic"},      {Ease::InOutCubic, "InOutCubic"},
             {Ease::InQuart, "InQuart"},        {Ease::OutQuart, "OutQuart"},
             {Ease::InOutQuart, "InOutQuart"},  {Ease::InQuint, "InQuint"},
             {Ease::OutQuint, "OutQuint"},      {Ease::InOutQuint, "InOutQuint"},
             {Ease::InExpo, "InExpo"},          {Ease::OutExpo, "OutExpo"},
             {Ease::InOutExpo, "InOutExpo"},    {Ease::InCirc, "InCirc"},
             {Ease::OutCirc, "OutCirc"},        {Ease::InOutCirc, "InOutCirc"},
             {Ease::InBack, "InBack"},          {Ease::OutBack, "OutBack"},
             {Ease::InOutBack, "InOutBack"},    {Ease::InElastic, "InElastic"},
             {Ease::OutElastic, "OutElastic"},  {Ease::InOutElastic, "InOutElastic"},
             {Ease::InBounce, "InBounce"},      {Ease::OutBounce, "OutBounce"},
             {Ease::InOutBounce, "InOutBounce"}}};
}

}  // namespace eng
