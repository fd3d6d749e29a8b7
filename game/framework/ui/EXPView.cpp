/*
 * Keeps the level display in step with the player's LevelController, which is taken once at
 * creation. Enabling and the controller's invalidations both lead to UpdateState, which refreshes
 * the icon and then chooses: stay quiet without progress, write the values directly the first time
 * there is some, or play Pop afterwards. Pop writes the values itself, at the peak of the icon's
 * swell.
 */
#include "game/framework/ui/EXPView.h"

#include "engine/scene/Engine.h"
#include "engine/tween/Tweens.h"
#include "game/framework/economy/IdleManager.h"
#include "game/framework/economy/LevelController.h"
#include "game/framework/util/ObjectExtensions.h"

#include <fmt/format.h>

#include <string>

namespace {

/// A number as the player's device writes it: the shortest form that reads back the same, with the device's
/// decimal separator.
std::string DefaultFormat(float number, const eng::NumberFormat& format)
{
    // fmt writes a '.' here whatever the locale, so the separator is swapped by hand: 12.5 gives
    // "12.5", and "12,5" where the separator is a comma. Text without a point stays as it is.
    std::string text = fmt::format("{}", number);
    if (const std::size_t point = text.find('.'); point != std::string::npos) {
        text.replace(point, 1, format.decimalSeparator);
    }
    return text;
}

// Both tests are needed: a player who has just reached a new level may hold 0 points and still has
// progress to show.
bool HasProgress(const IdleFramework::LevelController& level)
{
    return level.CurrentXp() > 0.0f || level.CurrentLevel() > 0;
}

}  // namespace

void EXPView::OnCreate()
{
    if (IdleFramework::IdleManager* idle = IdleFramework::IdleManager::Instance()) {
        levelController_ = idle->PlayerLevel();
    }
}

IdleFramework::LevelController* EXPView::Level() const
{
    return levelController_.Get();
}

void EXPView::OnEnable()
{
    if (IdleFramework::LevelController* level = levelController_.Get()) {
        invalidated_ = level->OnInvalidate().Connect([this](auto&) { OnLevelInvalidate(); });
    }
    // Changes made while the view was disabled were not heard, so the state is read again on
    // enabling. Once `init` is set, this plays the pop too.
    UpdateState();
}

void EXPView::OnLevelInvalidate()
{
    UpdateState();
    if (GetTransform().Parent() != nullptr) {
        // A change also moves the view to the start of its parent's child order; without a parent
        // there is no order to change.
        GetTransform().SetAsFirstSibling();
    }
}

void EXPView::UpdateState()
{
    IdleFramework::LevelController* level = levelController_.Get();
    if (level == nullptr) {
        return;
    }
    if (eng::ui::Image* picture = icon.Get()) {
        picture->sprite = level->EXPIcon();
    }
    if (init) {
        Pop();
        return;
    }
    if (HasProgress(*level)) {
        // Set before the first write, so the first progress appears without a pop and later
        // updates take the branch above.
        init = true;
        UpdateValues();
    }
}

void EXPView::UpdateValues()
{
    IdleFramework::LevelController* level = levelController_.Get();
    if (level == nullptr) {
        return;
    }
    const eng::NumberFormat& format = GetEngine().GetNumberFormat();
    if (eng::ui::Label* label = levelLabel.Get()) {
        // Levels count from 0 inside, so level 0 reads "1".
        label->text = std::to_string(level->CurrentLevel() + 1);
    }
    if (eng::ui::Label* label = levelProgressLabel.Get()) {
        label->text = fmt::format("{0}/{1}", DefaultFormat(level->CurrentXp(), format),
                                  DefaultFormat(level->CurrentLevelXp(), format));
    }
    if (ProgressBar* bar = progressBar.Get()) {
        bar->SetValue(level->CurrentLevelProgress(), false);
    }
    if (autoHide) {
        ObjectExtensions::ToggleActive(content.Get(), HasProgress(*level));
    }
}

void EXPView::Pop()
{
    eng::ui::Image* picture = icon.Get();
    if (picture == nullptr) {
        UpdateValues();
        return;
    }
    // The callback runs after the first tween, when the view or its icon may be gone. It therefore
    // holds a Ref and looks both up again instead of capturing `this`.
    eng::Ref<EXPView> self(this);
    eng::Tweens& tweens = eng::TweensOf(GetEngine());
    // The icon grows to 1.3 in 0.15 s, the new values are written, and it shrinks back to 1.0 in
    // another 0.15 s, 0.3 s in all.
    tweens.Scale(picture->GetTransform(), kPopScale, kPopSeconds).SetLink(*this).OnComplete([self, &tweens] {
        EXPView* view = self.Get();
        eng::ui::Image* shown = view != nullptr ? view->icon.Get() : nullptr;
        if (shown == nullptr) {
            return;
        }
        view->UpdateValues();
        tweens.Scale(shown->GetTransform(), 1.0f, kPopSeconds).SetLink(*view);
    });
}
