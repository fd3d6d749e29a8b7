#pragma once

namespace Ondrava::ZuntPlugins {

/// The SDK's rating prompt: shown when the SDK's configuration does not switch it off and its rule finds it due.
class ZuntRateUs {
public:
    static void Popup();
};

}  // namespace Ondrava::ZuntPlugins
