#pragma once

#include "engine/core/Object.h"
#include "engine/data/ObjectReference.h"
#include "engine/ui/CanvasGroup.h"
#include "game/progression/unlocks/UpgradableController.h"

class AttractionController;

/// A ride's seat upgrade: each paid level awards experience, advances the priced upgrade, opens
/// `numOfSeatsPerLevel` more seats on the ride (through the level-up the ride listens to), prices the next level and
/// reports the new capacity. A level is for sale only while it would open a seat.
class AttractionSeatUpgradeController : public UpgradableController {
public:
    int expPerLevel = 3;         ///< experience per level
    int numOfSeatsPerLevel = 1;  ///< seats a level opens

    template <class V>
    void Describe(V& v)
    {
        DescribeUpgradable(v);
        v("expPerLevel", expPerLevel);
        v("numOfSeatsPerLevel", numOfSeatsPerLevel);
    }

    int NumOfSeatsPerLevel() const { return numOfSeatsPerLevel; }
    /// The ride above, found at creation; null when there is none.
    AttractionController* Attraction() const { return attractionController_.Get(); }

    /// The level is below (seats of the ride / seats per level) - 1, and the ride still has a closed seat for it to
    /// open; false without a ride.
    bool CanUpgrade() const override;
    /// When CanUpgrade: experience, one level, the announcement (the ride opens seats), the next price, a dirty mark
    /// and the "itemUpgrades" report. Otherwise nothing.
    void LevelUp() override;
    /// The last level the seats allow: where CanUpgrade stops holding.
    int MaxLevel() const override;
    /// Sets the labels' alpha when the labels have a canvas group.
    void ReduceOpacity(float alpha);

protected:
    void OnCreate() override;

private:
    /// Levels still open: the ones the seat rule allows, and no more than the closed seats can fill.
    int LevelsLeft() const;

    eng::Ref<AttractionController> attractionController_;
    eng::Ref<eng::ui::CanvasGroup> canvasGroup_;
};
