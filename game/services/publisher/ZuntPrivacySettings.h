#pragma once

#include <functional>

namespace Ondrava::ZuntPlugins {

/// The SDK's privacy-settings dialog. Without the SDK the button is offered and showing does nothing.
class ZuntPrivacySettings {
public:
    static bool ShouldShowPrivacySettings();
    /// `closed` (may be empty) runs when the dialog closes; it replaces the callback of an earlier call.
    static void ShowPrivacySettings(std::function<void()> closed = {});
};

}  // namespace Ondrava::ZuntPlugins
