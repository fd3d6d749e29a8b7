#pragma once

#include "engine/core/Object.h"
#include "engine/data/ObjectReference.h"
#include "engine/scene/Component.h"
#include "game/framework/ui/ScreenTemplate.h"

namespace Merrowin::UI {

class ScreenController;

/// The Back key toggles the quit screen: with the quit screen on top it closes it (animated), with any other screen
/// on top it opens the quit screen above. With no screen open the key does nothing.
class QuitScreenHelper final : public eng::Component {
public:
    eng::Ref<ScreenController> screenController;
    ScreenTemplate quitScreen;

    template <class V>
    void Describe(V& v)
    {
        v("screenController", screenController);
        v("quitScreen", quitScreen);
    }

protected:
    void OnUpdate() override;
};

}  // namespace Merrowin::UI
