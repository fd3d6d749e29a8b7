#pragma once

#include <charconv>
#include <cmath>
#include <exception>
#include <string>
#include <type_traits>

/// Reads a whole command-line value as a number: the text must be nothing but the number, and a floating-point
/// value must be finite. Both runners read their numeric options with it.
template <class T>
bool ParseArgNumber(const std::string& text, T& out)
{
    if constexpr (std::is_floating_point_v<T>) {
        try {
            std::size_t used = 0;
            const double value = std::stod(text, &used);
            if (used != text.size() || !std::isfinite(value)) {
                return false;
            }
            out = static_cast<T>(value);
            return true;
        } catch (const std::exception&) {
            return false;
        }
    } else {
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
        return ec == std::errc() && end == text.data() + text.size();
    }
}
