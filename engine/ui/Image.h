#pragma once

#include "engine/data/ReadContext.h"
#include "engine/ui/Graphic.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace eng::ui {

enum class ImageType : std::uint8_t { Simple, Filled };
constexpr std::array<std::pair<ImageType, std::string_view>, 2> EnumNames(ImageType*)
{
    return {{{ImageType::Simple, "Simple"}, {ImageType::Filled, "Filled"}}};
}

/// How a filled image shows its fill amount: from the left, from the bottom, or a sweep from the top.
enum class FillMethod : std::uint8_t { Horizontal, Vertical, Radial };
constexpr std::array<std::pair<FillMethod, std::string_view>, 3> EnumNames(FillMethod*)
{
    return {
        {{FillMethod::Horizontal, "Horizontal"}, {FillMethod::Vertical, "Vertical"}, {FillMethod::Radial, "Radial"}}};
}

/// A coloured rectangle, or a sprite tinted by the colour. The sprite is a name the drawing backend resolves
/// (a simple shape or an icon); an empty name draws the plain rectangle.
class Image final : public Graphic {
public:
    std::string sprite;
    ImageType imageType = ImageType::Simple;  ///< not "type": a component's "type" in data is its type name
    FillMethod fillMethod = FillMethod::Horizontal;
    bool fillClockwise = true;  ///< Radial only

    template <class V>
    void Describe(V& v)
    {
        DescribeGraphic(v);
        v("sprite", sprite);
        v("imageType", imageType);
        v("fillMethod", fillMethod);
        v("fillAmount", fillAmount_);
        v("fillClockwise", fillClockwise);
    }
    void Validate(data::ReadContext& context);

    /// 0..1: how much of a filled image shows. Simple images show all of it whatever this says.
    float FillAmount() const { return fillAmount_; }
    /// Clamped to 0..1; a value that is not a number leaves the fill as it is.
    void SetFillAmount(float amount);

private:
    float fillAmount_ = 1.0f;
};

}  // namespace eng::ui
