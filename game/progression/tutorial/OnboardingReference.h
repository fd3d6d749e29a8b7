#pragma once

#include "engine/scene/Component.h"

#include <string>
#include <vector>

/// Publishes its object to the tutorial under text ids, so that tutorial scripts find it by id; optionally keeps
/// the object hidden until the tutorial is complete.
class OnboardingReference final : public eng::Component {
public:
    std::vector<std::string> tags;  ///< the ids, registered in this order
    bool deactivate = false;        ///< hide this object until the tutorial is complete

    template <class V>
    void Describe(V& v)
    {
        v("tags", tags);
        v("deactivate", deactivate);
    }

protected:
    void OnCreate() override;
    void OnDestroy() override;
};
