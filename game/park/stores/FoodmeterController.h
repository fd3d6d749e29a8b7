#pragma once

#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/data/ObjectReference.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"

#include <vector>

class StoreStorageController;

/// A store's stock gauge: of its lamps, the share the stock fills (rounded up) shows `onMat`, the rest `offMat`.
class FoodmeterController final : public eng::Component {
public:
    std::vector<eng::Ref<eng::MeshRenderer>> renderers;
    eng::Material onMat;
    eng::Material offMat;

    template <class V>
    void Describe(V& v)
    {
        v("renderers", renderers);
        v("onMat", onMat);
        v("offMat", offMat);
    }

    /// The lamps lit now.
    int LitCount() const;
    void UpdateMeter();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override { UpdateMeter(); }

private:
    eng::Ref<StoreStorageController> storageController_;  ///< found among the parents
    eng::ScopedConnection added_;
    eng::ScopedConnection removed_;
};
