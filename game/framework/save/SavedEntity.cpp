#include "game/framework/save/SavedEntity.h"

#include "game/framework/save/ISavedEntityListener.h"
#include "game/framework/save/SaveManager.h"

#include <fmt/format.h>

#include <random>

namespace EntitySaveSystem {

void SavedEntity::AddListener(eng::Component& component, ISavedEntityListener& listener)
{
    // The listener may be destroyed before its entity (a child object); the handle makes that harmless.
    eng::Ref<eng::Component> alive(&component);
    ISavedEntityListener* target = &listener;
    onSaveState_.Connect([this, alive, target] {
        if (alive && savedData != nullptr) {
            target->SaveState(*savedData);
        }
    });
    onLoadSaveState_.Connect([this, alive, target] {
        if (alive && savedData != nullptr) {
            target->LoadSavedState(*savedData);
        }
    });
    onLoadSaveState_.Emit();
}

void SavedEntity::SetSaveState(std::shared_ptr<SavedEntityData> bag)
{
    savedData = std::move(bag);
    onLoadSaveState_.Emit();
}

void SavedEntity::GetSaveState() { onSaveState_.Emit(); }

void SavedEntity::RegenerateId()
{
    std::random_device device;
    std::mt19937_64 generator(device());
    const std::uint64_t a = generator();
    const std::uint64_t b = generator();
    id = fmt::format("{:08x}-{:04x}-4{:03x}-{:04x}-{:012x}", static_cast<std::uint32_t>(a >> 32),
                     static_cast<std::uint16_t>(a >> 16), static_cast<std::uint16_t>(a) & 0x0fff,
                     (static_cast<std::uint16_t>(b >> 48) & 0x3fff) | 0x8000, b & 0xffffffffffffULL);
}

SaveManager* SavedEntity::GetSaveManager()
{
    if (!saveManager_) {
        saveManager_ = SaveManager::Instance();
    }
    return saveManager_.Get();
}

}  // namespace EntitySaveSystem
