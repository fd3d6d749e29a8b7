#pragma once

#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/data/ObjectReference.h"
#include "engine/scene/GameObject.h"
#include "game/player/characters/MultiCharacterType.h"
#include "game/player/interaction/InteractionController.h"

#include <string>
#include <vector>

/// The vehicle's boarding spot: it shows its parked vehicle when the vehicle shows up, and a player walking in
/// rides it. Once boarded the spot stays empty and takes nobody until the vehicle shows up again.
class VehicleEmbarkController final : public InteractionController {
public:
    static constexpr float kPoofSeconds = 4.0f;

    /// One parked model and the kind of vehicle it is.
    struct Vehicle {
        eng::Ref<eng::GameObject> vehicleTransform;
        MultiCharacterType vehicleType = MultiCharacterType::None;

        template <class V>
        void Describe(V& v)
        {
            v("vehicleTransform", vehicleTransform);
            v("vehicleType", vehicleType);
        }
        eng::GameObject* VehicleTransform() const { return vehicleTransform.Get(); }
        MultiCharacterType VehicleType() const { return vehicleType; }
    };

    MultiCharacterType vehicleType = MultiCharacterType::RV_Kart;
    eng::Ref<eng::GameObject> content;  ///< shown while a vehicle waits here
    std::vector<Vehicle> vehicles;
    std::string poofVFX;  ///< template played where the vehicle stood when it is boarded; none when empty

    template <class V>
    void Describe(V& v)
    {
        DescribeInteraction(v);
        v("vehicleType", vehicleType);
        v("content", content);
        v("vehicles", vehicles);
        v("poofVFX", poofVFX);
    }

    /// Shows the parked model of `vehicleType` and takes riders.
    void EnableVehicle();
    void DisableVehicle();

    void OnInteractionBegin() override;

protected:
    void OnEnable() override;
    void OnDisable() override { vehicleSpawn_.Reset(); }
    void OnStart() override;
    InteractionController& NewInstance() override { return AddInstance<VehicleEmbarkController>(); }

private:
    eng::ScopedConnection vehicleSpawn_;
};
