#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace eng {

/// A fault in the code (bad index, enumeration value out of range, mismatched lists).
/// Only the runners catch it, at the frame loop.
class ProgrammingError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

inline void Expects(bool condition, std::string_view message)
{
    if (!condition) {
        throw ProgrammingError(std::string(message));
    }
}

}  // namespace eng
