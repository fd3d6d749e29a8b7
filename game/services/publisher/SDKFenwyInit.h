#pragma once

#include "engine/scene/Component.h"

/// Sets the publisher's SDK up when the first scene starts.
class SDKFenwyInit final : public eng::Component {
protected:
    void OnStart() override;
};
