/*
 * Hands the interface's component types to the registry in a single call, grouped into screens,
 * widgets and experience rewards. The types are passed as template arguments, which is why their
 * headers are included here. A new interface component registered in this function needs both its
 * include and its own line.
 */
#include "game/framework/ui/InterfaceComponents.h"

#include "engine/data/ComponentRegistry.h"
#include "game/framework/ui/ButtonFeedback.h"
#include "game/framework/ui/CloseButtonController.h"
#include "game/framework/ui/CurrencyView.h"
#include "game/framework/ui/EXPManager.h"
#include "game/framework/ui/EXPOnParticleFinished.h"
#include "game/framework/ui/EXPUnlockReward.h"
#include "game/framework/ui/EXPView.h"
#include "game/framework/ui/GridLayoutResizer.h"
#include "game/framework/ui/HorizontalBox.h"
#include "game/framework/ui/InGameScreen.h"
#include "game/framework/ui/InitScreenHelper.h"
#include "game/framework/ui/LookAt.h"
#include "game/framework/ui/PauseScreenHelper.h"
#include "game/framework/ui/ProgressBar.h"
#include "game/framework/ui/QuitGameButton.h"
#include "game/framework/ui/QuitScreen.h"
#include "game/framework/ui/QuitScreenHelper.h"
#include "game/framework/ui/ScreenController.h"
#include "game/framework/ui/SettingsButton.h"
#include "game/framework/ui/SettingsScreen.h"
#include "game/framework/ui/TabButtonController.h"
#include "game/framework/ui/TabsController.h"
#include "game/framework/ui/UIManager.h"
#include "game/framework/ui/VerticalBox.h"

void RegisterInterfaceComponents(eng::data::ComponentRegistry& registry)
{
    // Screens and the stack.
    registry.Register<Merrowin::UI::ScreenController>();
    // This helper and the pause and quit helpers reach the stack through an authored reference to
    // a ScreenController, and open nothing without one.
    registry.Register<Merrowin::UI::InitScreenHelper>();
    registry.Register<Merrowin::UI::PauseScreenHelper>();
    registry.Register<Merrowin::UI::QuitScreenHelper>();
    registry.Register<UIManager>();
    // InGameScreen and QuitScreen add no behaviour of their own, yet need separate registration:
    // QuitScreenHelper compares the type name of the screen on top with the class of its template.
    registry.Register<InGameScreen>();
    registry.Register<QuitScreen>();
    registry.Register<SettingsScreen>();

    // Widgets and views.
    registry.Register<ButtonFeedback>();
    registry.Register<CloseButtonController>();
    registry.Register<QuitGameButton>();
    registry.Register<SettingsButton>();
    registry.Register<ProgressBar>();
    registry.Register<TabButtonController>();
    registry.Register<TabsController>();
    registry.Register<HorizontalBox>();
    registry.Register<VerticalBox>();
    registry.Register<GridLayoutResizer>();
    registry.Register<CurrencyView>();
    registry.Register<LookAt>();

    // Experience rewards.
    registry.Register<EXPManager>();
    // EXPManager searches the star it makes for this component; a star without it is destroyed and
    // its points are lost.
    registry.Register<EXPOnParticleFinished>();
    registry.Register<EXPView>();
    // Start of the reward path: it calls EXPManager, whose star then credits the level that
    // EXPView displays.
    registry.Register<EXPUnlockReward>();
}
