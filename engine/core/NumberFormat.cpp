#include "engine/core/NumberFormat.h"

#include <locale>
#include <stdexcept>

namespace eng {

NumberFormat DeviceNumberFormat()
{
    NumberFormat format;
    try {
        const std::locale user("");
        format.decimalSeparator = std::string(1, std::use_facet<std::numpunct<char>>(user).decimal_point());
    } catch (const std::runtime_error&) {
        // An unknown or broken locale in the environment: keep the invariant format.
    }
    return format;
}

}  // namespace eng
