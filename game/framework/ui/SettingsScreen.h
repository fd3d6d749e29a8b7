/*
 * Declares a screen whose widgets come from described data and whose signal connections last from
 * enable to disable. Screen<SettingsScreen> calls the two protected hooks after its own notices
 * and pause handling.
 */
#pragma once

#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/data/ObjectReference.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "game/framework/ui/Screen.h"

class HapticsManager;

/// The settings pop-up: the haptics switch, the music and effects switches (driven by the sound components on
/// them), and a close button.
class SettingsScreen final : public Merrowin::UI::Screen<SettingsScreen> {
public:
    eng::Ref<eng::ui::Button> closeButton;
    eng::Ref<eng::ui::Toggle> hapticsToggle;
    eng::Ref<eng::ui::Toggle> musicToggle;
    eng::Ref<eng::ui::Toggle> effctsToggle;

    // DescribeScreen comes first and adds `isPopUp` and `pause`. Each key is passed as written, so
    // renaming one changes what the visitor finds under it.
    template <class V>
    void Describe(V& v)
    {
        DescribeScreen(v);
        v("closeButton", closeButton);
        v("hapticsToggle", hapticsToggle);
        v("musicToggle", musicToggle);
        v("effctsToggle", effctsToggle);
    }

    HapticsManager* haptics() const;
    void ToggleHaptics(bool isOn);
    void Haptics_OnToggle(HapticsManager& sender);
    // Passing false asks for the close animation; another click while it plays has no effect,
    // because the controller leaves a closing screen alone.
    void Close() { CloseThisScreen(false); }

protected:
    void OnScreenEnable() override;
    void OnScreenDisable() override;

private:
    // Filled by OnScreenEnable and reset by OnScreenDisable.
    eng::ScopedConnection hapticsChanged_;
    eng::ScopedConnection hapticsToggled_;
    eng::ScopedConnection closeClicked_;
};
