#pragma once

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"

#include <string_view>
#include <vector>

namespace Bexfield::InternalDevelopment::IdleEarnings {

/// The scene side of a station's delivery truck: what the truck service switches, labels and animates. The drive
/// animator's clips call the three animation events by name ("OnDriveAwayComplete", "OnDriveBackComplete",
/// "DriveBackStart"); a truck without a drive animator arrives and leaves at once.
class IdleEarningsTruckView final : public eng::Component {
public:
    eng::Ref<eng::GameObject> remainingTimeUI;  ///< the trip timer over the station
    eng::Ref<eng::GameObject> flameFillImage;   ///< boost looks
    eng::Ref<eng::GameObject> fireTrails;
    eng::Ref<eng::GameObject> resourceSpawnPoint;  ///< where unloaded resources start their flight
    eng::Ref<eng::GameObject> truckVisuals;
    eng::Ref<eng::GameObject> truckCapacityShowerTimer;  ///< a label: the capacity, on the trip timer
    eng::Ref<eng::GameObject> truckCapacityShowerOnTruck;  ///< a label: the load, on the truck
    std::vector<eng::Ref<eng::ui::Image>> remainingTimeShowerFillImages;  ///< filled with the trip's progress
    eng::Ref<eng::Animator> truckAnimator;        ///< the drive
    eng::Ref<eng::Animator> truckDetailAnimator;  ///< wheels and details
    eng::Ref<eng::Animator> truckTimerAnimator;   ///< the timer panel
    eng::Ref<eng::AudioSource> beepSound;
    eng::Ref<eng::AudioSource> engineStartSound;

    template <class V>
    void Describe(V& v)
    {
        v("remainingTimeUI", remainingTimeUI);
        v("flameFillImage", flameFillImage);
        v("fireTrails", fireTrails);
        v("resourceSpawnPoint", resourceSpawnPoint);
        v("truckVisuals", truckVisuals);
        v("truckCapacityShowerTimer", truckCapacityShowerTimer);
        v("truckCapacityShowerOnTruck", truckCapacityShowerOnTruck);
        v("remainingTimeShowerFillImages", remainingTimeShowerFillImages);
        v("truckAnimator", truckAnimator);
        v("truckDetailAnimator", truckDetailAnimator);
        v("truckTimerAnimator", truckTimerAnimator);
        v("beepSound", beepSound);
        v("engineStartSound", engineStartSound);
    }

    /// Starts the drive in ("DriveBack") or out ("DriveAway"), or finishes it at once without a drive animator.
    void Drive(bool toInside);

    // Animation events.
    void OnDriveAwayComplete() { onTruckAnimationDone_.Emit(false); }
    void OnDriveBackComplete() { onTruckAnimationDone_.Emit(true); }
    void DriveBackStart() { onDriveBackStart_.Emit(); }

    eng::Sink<void(bool)> OnTruckAnimationDone() { return onTruckAnimationDone_; }
    eng::Sink<void()> OnDriveBackStart() { return onDriveBackStart_; }

protected:
    void OnEnable() override;
    void OnDisable() override { clipEvents_.Reset(); }

private:
    eng::Signal<void(bool)> onTruckAnimationDone_;
    eng::Signal<void()> onDriveBackStart_;
    eng::ScopedConnection clipEvents_;
};

/// Shared by the station's views: writes `text` on the label of `object` (an interface label or a world label) and,
/// when given, its colour. Nothing without such a label.
void SetLabelText(eng::GameObject* object, std::string_view text, const glm::vec4* color = nullptr);
/// Switches the object on or off when it exists.
void SetObjectActive(eng::GameObject* object, bool active);
/// Sets an animator's trigger or bool only when the graph has it (views may go without some).
void SetAnimatorTrigger(eng::Animator* animator, std::string_view name);
void SetAnimatorBool(eng::Animator* animator, std::string_view name, bool value);

}  // namespace Bexfield::InternalDevelopment::IdleEarnings
