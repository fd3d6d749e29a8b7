#pragma once

#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/data/ObjectReference.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

#include <memory>
#include <string>
#include <vector>

namespace eng::data {
struct TemplateLoad;
}

#include "game/player/carrying/GatherableBaseController.h"

/// The gatherable nodes of one zone: their group template ("Gatherables/" + `resourceID`), read in the background
/// or at once, placed under `resourceParent`, and the questions the zone, the camera assist and the tutorial ask of
/// them.
///
/// A zone has at most one set of nodes: making them does nothing while a set exists, and a background read only
/// reads the template; the nodes are placed when the zone asks for them (once it is paid).
class ZoneResourcesController final : public eng::Component {
public:
    static constexpr const char* kPathPrefix = "Gatherables/";
    static constexpr const char* kInitCall = "InitResources";

    std::string resourceID;
    eng::Ref<eng::GameObject> resourceParent;  ///< where the nodes stand; the zone's own object when unset
    eng::Ref<eng::GameObject> gatherablesGO;   ///< the instantiated group
    std::vector<eng::Ref<GatherableBaseController>> gatherables;
    bool isLoading = false;  ///< a background read has started (never cleared)

    template <class V>
    void Describe(V& v)
    {
        v("resourceID", resourceID);
        v("resourceParent", resourceParent);
    }

    const std::vector<eng::Ref<GatherableBaseController>>& Gatherables() const { return gatherables; }
    std::string TemplatePath() const { return kPathPrefix + resourceID; }

    /// Starts reading the group template in the background, once.
    void LoadResourcesAsync();
    bool IsTemplateLoaded() const;
    /// Makes the nodes when the zone has none.
    void InitResources();
    /// Makes the nodes: the template read now when it is not loaded yet; raises OnResourceInit.
    void InstantiateResources();
    /// Lets the template go and ends every node's component; the zone keeps no nodes.
    void UnloadResources();

    /// The living node nearest the player, the earlier one on a tie; null when none lives.
    GatherableBaseController* GetNearstNonDepletedGatherable() const;
    GatherableBaseController* GetAnyNonDepletedGatherable() const;
    bool IsThereAnyGatherableAlive() const { return GetAnyNonDepletedGatherable() != nullptr; }
    /// False without nodes; else whether every node still there is depleted.
    bool CheckIfAllGatherablesAreDepleted() const;

    eng::Sink<void()> OnResourceInit() { return onResourceInit_; }

private:
    std::shared_ptr<eng::data::TemplateLoad> load_;
    bool templateHeld_ = false;
    eng::Signal<void()> onResourceInit_;
};
