/*
 * Switches an avatar's tools in one pass that sets every tool on or off by the requested type, so
 * the previous tool needs no separate step to put it away.
 */
#include "game/player/characters/Character.h"

#include "engine/anim/Animator.h"

bool Character::TryChangeTool(::ToolType type)
{
    if (type == ::ToolType::None) {
        currentTool_ = ::ToolType::None;
    }
    eng::Animator* animator = nullptr;
    if (CharacterAnimationController* animation = animationController.Get()) {
        animator = animation->Animator();
    }
    bool found = false;
    for (const Tool& tool : tools) {
        // A tool entry's type defaults to None, so without the first test a request for None would
        // show such an entry.
        const bool held = type != ::ToolType::None && tool.toolType == type;
        if (eng::GameObject* model = tool.toolTransform.Get()) {
            model->SetActive(held);
        }
        // Model and animator bool are handled independently: a tool without a model can still
        // drive its animation, and one without a parameter can still be shown.
        if (animator != nullptr && !tool.animationParam.empty()) {
            animator->SetBool(tool.animationParam, held);
        }
        if (held) {
            currentTool_ = type;
            found = true;
        }
    }
    return found;
}
