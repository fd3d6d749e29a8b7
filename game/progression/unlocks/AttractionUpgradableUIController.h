#pragma once

#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/data/ObjectReference.h"
#include "engine/scene/GameObject.h"
#include "game/progression/unlocks/UpgradableUIController.h"

#include <vector>

class AttractionController;

/// The labels of a ride's seat upgrade: one layout per number of currencies, hidden while the level waits for a
/// delivery station (`BlockerUI` then shows that station's currency) and while the ride is burned down.
class AttractionUpgradableUIController : public UpgradableUIController {
public:
    /// Shown while the level is blocked; its child "Icon" shows the blocking currency.
    eng::Ref<eng::GameObject> BlockerUI;

    template <class V>
    void Describe(V& v)
    {
        DescribeLabels(v);
        v("BlockerUI", BlockerUI);
    }

    /// The ride above, found at creation; null when there is none.
    AttractionController* Attraction() const { return attraction_.Get(); }

    /// Each layout by the price's number of currencies while not blocked, then the layout's label `index`.
    void UpdateState(double value, int index) override;
    /// The blocker, the layouts and `content` (can still level up, and the ride is not burned), then every label.
    void UpdateState() override;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;

private:
    void Attraction_OnBurned();

    eng::Ref<AttractionController> attraction_;
    eng::ScopedConnection burned_;
    /// The stations this level may wait for. Released with the labels, so no station calls into labels that are gone.
    std::vector<eng::ScopedConnection> stationsUnlocked_;
};
