#pragma once

#include "engine/core/Object.h"
#include "engine/data/ObjectReference.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

/// Base of the balloons that float over pay areas and offer a rewarded video: it hides its display at creation and
/// shows or hides it on request. The kinds of balloon decide when they may show.
class RVBallonController : public eng::Component {
public:
    eng::Ref<eng::GameObject> ballon;  ///< the balloon's display object

    template <class V>
    void Describe(V& v)
    {
        DescribeBallon(v);
    }

    /// The display object, or null.
    eng::GameObject* Ballon() const { return ballon.Get(); }

    virtual bool CanShowBallon() { return true; }
    virtual void ShowBallon();
    virtual void HideBallon();
    /// Shows the display when the balloon may show, hides it otherwise.
    virtual void TryShowBallon();

protected:
    template <class V>
    void DescribeBallon(V& v)
    {
        v("ballon", ballon);
    }

    void OnCreate() override;
};
