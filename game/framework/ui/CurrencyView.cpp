/*
 * Keeps a counter's icon and number in step with its currency. Each change goes through
 * UpdateState, which stays quiet at zero, writes the first positive amount directly and pops the
 * icon from then on. During a pop the number changes at the icon's largest size, so the label
 * trails the currency by kPopSeconds.
 */
#include "game/framework/ui/CurrencyView.h"

#include "engine/anim/Animator.h"
#include "engine/scene/Engine.h"
#include "engine/tween/Tweens.h"
#include "game/framework/economy/Extensions.h"
#include "game/framework/util/ObjectExtensions.h"

#include <cmath>

namespace {
constexpr const char* kPlayTrigger = "play";
}

void CurrencyView::OnStart()
{
    animator_ = GetGameObject().GetComponentInChildren<eng::Animator>(/*includeInactive=*/true);
    UpdateValues();
}

void CurrencyView::OnEnable()
{
    if (currency) {
        invalidated_ = currency->OnInvalidate().Connect([this](auto&) { OnCurrencyInvalidate(); });
    }
    // Catches up on changes missed while disabled. Once the counter has shown an amount, this pops
    // on every enable, even if nothing changed.
    UpdateState();
}

void CurrencyView::OnCurrencyInvalidate()
{
    UpdateState();
    if (autoMove && GetTransform().Parent() != nullptr) {
        GetTransform().SetAsFirstSibling();
    }
}

void CurrencyView::UpdateValues()
{
    if (!currency) {
        return;
    }
    // Rounding turns 2.5 into 2 and 3.5 into 4 before formatting.
    const double amount = currency->Amount();
    if (eng::ui::Label* text = label.Get()) {
        // Half to the even neighbour (the default rounding mode), then the short form.
        text->text = IdleFramework::Extensions::FormatCoins(std::nearbyint(amount), GetEngine().GetNumberFormat());
    }
    if (autoHide) {
        // Tests the unrounded amount, so 0.3 keeps the content visible although it rounds to 0.
        ObjectExtensions::ToggleActive(content.Get(), amount > 0.0);
    }
}

void CurrencyView::UpdateState()
{
    if (!currency) {
        return;
    }
    if (eng::ui::Image* picture = icon.Get()) {
        picture->sprite = currency->Icon();
    }
    // Checked before the amount, so a later fall to zero pops too and its new value is still
    // written.
    if (init) {
        Pop();
        return;
    }
    if (currency->Amount() > 0.0) {
        init = true;
        UpdateValues();
    }
}

void CurrencyView::Pop()
{
    if (eng::Animator* animation = animator_.Get(); animation != nullptr && animation->HasParameter(kPlayTrigger)) {
        animation->SetTrigger(kPlayTrigger);
    }
    // Without an icon there is no tween to write the number on completion, so it is written at
    // once.
    eng::ui::Image* picture = icon.Get();
    if (picture == nullptr) {
        UpdateValues();
        return;
    }
    eng::Ref<CurrencyView> self(this);
    eng::Transform& iconTransform = picture->GetTransform();
    eng::Tweens& tweens = eng::TweensOf(GetEngine());
    tweens.Scale(iconTransform, kPopScale, kPopSeconds).SetLink(*this).OnComplete([self, &tweens] {
        // The view and its icon are looked up again because either may have gone while the icon
        // was growing.
        CurrencyView* view = self.Get();
        eng::ui::Image* shown = view != nullptr ? view->icon.Get() : nullptr;
        if (shown == nullptr) {
            return;
        }
        view->UpdateValues();
        tweens.Scale(shown->GetTransform(), 1.0f, kPopSeconds).SetLink(*view);
    });
}
