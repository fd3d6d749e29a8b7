#pragma once

#include "engine/core/Object.h"
#include "engine/data/ObjectReference.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/WorldLabel.h"
#include "engine/scene/Component.h"

class AttractionController;

/// A seat counter standing in the park; it refreshes its values every frame.
class SeatsCounterBase : public eng::Component {
public:
    eng::Ref<eng::WorldLabel> counterText;

    template <class V>
    void Describe(V& v)
    {
        DescribeCounter(v);
    }

    virtual void UpdateValues() {}

protected:
    template <class V>
    void DescribeCounter(V& v)
    {
        v("counterText", counterText);
    }
    void OnUpdate() override { UpdateValues(); }
};

/// Above a ride: seats taken over seats open ("1/2").
class AttractionCounter final : public SeatsCounterBase {
public:
    eng::Ref<AttractionController> controller;

    template <class V>
    void Describe(V& v)
    {
        DescribeCounter(v);
        v("controller", controller);
    }

    void UpdateValues() override;
};

/// At the park entrance: customers the open rides hold over what they can hold ("3 /12"), and a lamp that says
/// whether there is room.
class EntranceCounter final : public SeatsCounterBase {
public:
    eng::Ref<eng::MeshRenderer> meshRenderer;
    eng::Material notAvaliableMaterial;
    eng::Material avaliableMaterial;

    template <class V>
    void Describe(V& v)
    {
        DescribeCounter(v);
        v("meshRenderer", meshRenderer);
        v("notAvaliableMaterial", notAvaliableMaterial);
        v("avaliableMaterial", avaliableMaterial);
    }

    void UpdateValues() override;
};
