#pragma once

#include "engine/core/Object.h"
#include "engine/data/ObjectReference.h"
#include "engine/scene/Component.h"
#include "game/framework/ui/ScreenTemplate.h"

namespace Merrowin::UI {

class ScreenController;

/// Opens the in-game screen when the scene starts.
class InitScreenHelper final : public eng::Component {
public:
    eng::Ref<ScreenController> screenController;
    ScreenTemplate inGameScreen;
    ScreenTemplate privacyScreen;  ///< authored for the privacy notice; nothing opens it here

    template <class V>
    void Describe(V& v)
    {
        v("screenController", screenController);
        v("inGameScreen", inGameScreen);
        v("privacyScreen", privacyScreen);
    }

protected:
    void OnStart() override;
};

}  // namespace Merrowin::UI
