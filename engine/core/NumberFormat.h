#pragma once

#include <string>

namespace eng {

/// How the device writes numbers for the player to read. Only for showing values: anything stored is written in
/// an invariant form (dates as ISO 8601, numbers by the JSON writer). The default is the invariant format.
struct NumberFormat {
    std::string decimalSeparator = ".";
};

/// The format of the user's locale as the operating system reports it; the invariant format when it cannot be
/// read. Reads the environment's locale without changing the process's global one.
NumberFormat DeviceNumberFormat();

}  // namespace eng
