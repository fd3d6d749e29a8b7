/*
 * Keeps a station's stored units in the settings and plays their flights through views borrowed
 * from the box view's pool. The stored amount is the truth: it changes before a flight starts, and
 * label, fill looks and flying views only follow it. Flights and the hand-over to the player are
 * coroutines that outlive the call that started them, so they hold a weak life token and object
 * references and check them after each wait. A borrowed view goes back to the pool when its flight
 * lands.
 */
#include "game/services/idle_earnings/IdleEarningsBoxService.h"

#include "engine/physics/Collider.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Transform.h"
#include "engine/store/SettingsStore.h"
#include "game/framework/audio/HapticsManager.h"
#include "game/framework/economy/CurrencyController.h"
#include "game/framework/economy/IdleManager.h"
#include "game/player/interaction/InteractionActor.h"
#include "game/services/idle_earnings/IdleEarningsTruckView.h"

#include <fmt/format.h>
#include <glm/common.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numbers>

namespace Bexfield::InternalDevelopment::IdleEarnings {

namespace {

constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kFullColour{1.0f, 0.92156863f, 0.015686275f, 1.0f};

}  // namespace

IdleEarningsBoxService::IdleEarningsBoxService(const ResourceData& resourceData,
                                               std::shared_ptr<const IdleEarningsConfig> config,
                                               IdleEarningsBoxView& view)
    : IdleEarningsServiceBase(std::move(config), view.GetEngine()), _boxView(&view), _resourceData(resourceData)
{
    // The visible state is brought in line with the stored amount before the trigger is connected,
    // so a player can only be noticed once the box is set up.
    SetActiveCapacityFullUI(false);
    UpdateAmountTextView();
    SpawnResources();
    trigger_ = view.OnTriggerEntered().Connect([this](eng::Collider& other) { OnTriggerEntered(other); });
}

void IdleEarningsBoxService::OnTriggerEntered(eng::Collider& other)
{
    // The collider may sit on a child of the actor, hence the search through its parents. Actors
    // of another type, and objects that are no actors, do not start a hand-over.
    auto* actor = other.GetGameObject().GetComponentInParent<InteractionActor>();
    if (actor == nullptr || actor->ActorType() != InteractionActorType::Player) {
        return;
    }
    onPlayerCollision_.Emit(&other.GetTransform(), glm::vec3(0.0f));
}

void IdleEarningsBoxService::SetActiveCapacityFullUI(bool isActive)
{
    if (IdleEarningsBoxView* view = _boxView.Get()) {
        SetObjectActive(view->storageFullUI.Get(), isActive);
    }
}

void IdleEarningsBoxService::UpdateAmountTextView()
{
    IdleEarningsBoxView* view = _boxView.Get();
    if (view == nullptr) {
        return;
    }
    const int amount = ResourceAmountOnBox();
    const int capacity = Capacity();
    // "9 / 10" is drawn in white and "10 / 10" in the full colour; a capacity of 0 counts as full
    // too.
    SetLabelText(view->amountView.Get(), fmt::format("{} / {}", amount, capacity),
                 amount < capacity ? &kWhite : &kFullColour);
}

void IdleEarningsBoxService::RefreshFill()
{
    IdleEarningsBoxView* view = _boxView.Get();
    if (view == nullptr) {
        return;
    }
    const int capacity = Capacity();
    // An empty list of room (capacity 0) reads as full rather than dividing by it.
    const float share = capacity > 0 ? static_cast<float>(ResourceAmountOnBox()) / static_cast<float>(capacity) : 1.0f;
    // The amount can exceed the capacity, as nothing here caps it: 12 units in a box for 10 give
    // 1.2, which is cut to 1.
    view->RefreshViewOnUsedCapacity(std::clamp(share, 0.0f, 1.0f));
}

void IdleEarningsBoxService::SpawnResources()
{
    UpdateAmountTextView();
    RefreshFill();
}

eng::GameObject* IdleEarningsBoxService::SpawnResource()
{
    IdleEarningsBoxView* view = _boxView.Get();
    UpdateAmountTextView();
    return view != nullptr ? view->GetResource() : nullptr;
}

void IdleEarningsBoxService::GetResourceFromTruck(glm::vec3 truckSpawnPoint)
{
    // Counted before the flight, so the unit is kept even when the pool has no view to show or the
    // flight is cut short. Room is not checked here; a caller that must respect the capacity asks
    // IsFull first.
    SetResourceAmountOnBox(ResourceAmountOnBox() + 1);
    if (eng::GameObject* resource = SpawnResource()) {
        eng::Transform& transform = resource->GetTransform();
        const glm::vec3 rest = transform.LocalPosition();
        // The flight moves the view by its local position, so the truck's point is brought into
        // the parent's space; a view without a parent uses it unchanged.
        const glm::vec3 start =
            transform.Parent() != nullptr ? transform.Parent()->InverseTransformPoint(truckSpawnPoint) : truckSpawnPoint;
        // The landing runs long after this call returns, so it holds references that can be tested
        // instead of raw pointers to objects that may be gone by then.
        eng::Ref<IdleEarningsBoxView> box = _boxView;
        eng::Ref<eng::GameObject> flying = resource;
        SendResourceToBoxWithAnimation(Life(), flying, start, rest, glm::vec3(0.5f), glm::vec3(1.0f),
                                       [box, flying, rest] {
                                           IdleEarningsBoxView* view = box.Get();
                                           eng::GameObject* landed = flying.Get();
                                           if (view != nullptr && landed != nullptr) {
                                               landed->GetTransform().SetLocalPosition(rest);
                                               view->GiveResourceBack(*landed);
                                           }
                                       });
    }
    UpdateAmountTextView();
}

void IdleEarningsBoxService::GiveResourcesToPlayer(eng::Transform* player, glm::vec3 playerResourcePoint)
{
    // A null player does not stop the hand-over: the units are still taken out and credited, only
    // without a flight.
    Collect(Life(), player != nullptr ? eng::Ref<eng::GameObject>(&player->GetGameObject()) : nullptr,
            playerResourcePoint);
}

eng::Task IdleEarningsBoxService::Collect(std::weak_ptr<char> life, eng::Ref<eng::GameObject> player,
                                          glm::vec3 playerResourcePoint)
{
    const int startAmount = ResourceAmountOnBox();
    // An empty box waits 1 ms instead of dividing by its amount.
    const double wait =
        startAmount > 0 ? std::max(1.0, std::nearbyint(Config().totalCollectTime * 1000.0 / startAmount)) : 1.0;
    const std::string currencyId = _resourceData.id;
    // The amount is read again on each pass, so units the truck brings during the hand-over are
    // given out as well, which makes it last longer than the configured time.
    while (ResourceAmountOnBox() > 0) {
        SetResourceAmountOnBox(ResourceAmountOnBox() - 1);
        eng::GameObject* resource = SpawnResource();
        eng::GameObject* target = player.Get();
        if (resource != nullptr && target != nullptr && resource->GetTransform().Parent() != &target->GetTransform()) {
            eng::Transform& transform = resource->GetTransform();
            eng::Transform* oldParent = transform.Parent();
            // Parent and local position are noted before the view moves under the player; the
            // landing needs both to put it back in its place in the box.
            const glm::vec3 oldLocal = transform.LocalPosition();
            transform.SetParent(&target->GetTransform(), true);
            eng::Ref<IdleEarningsBoxView> box = _boxView;
            eng::Ref<eng::GameObject> flying = resource;
            eng::Ref<eng::GameObject> parentObject = oldParent != nullptr ? &oldParent->GetGameObject() : nullptr;
            // The start is read after the change of parent, so that it and the end point are both
            // positions in the player's space. The view shrinks to 0.3 of its size on the way.
            SendResourceToBoxWithAnimation(life, flying, transform.LocalPosition(), playerResourcePoint,
                                           glm::vec3(1.0f), glm::vec3(0.3f), [box, flying, parentObject, oldLocal] {
                                               eng::GameObject* landed = flying.Get();
                                               if (landed == nullptr) {
                                                   return;
                                               }
                                               // The parent is restored before the position,
                                               // because the old local position only has its
                                               // meaning under the old parent. The scale is reset
                                               // as well, or the pool would receive a shrunken
                                               // view.
                                               if (eng::GameObject* parent = parentObject.Get()) {
                                                   landed->GetTransform().SetParent(&parent->GetTransform(), false);
                                               }
                                               landed->GetTransform().SetLocalPosition(oldLocal);
                                               landed->GetTransform().SetLocalScale(glm::vec3(1.0f));
                                               if (IdleEarningsBoxView* view = box.Get()) {
                                                   view->GiveResourceBack(*landed);
                                               }
                                           });
        } else if (resource != nullptr) {
            if (IdleEarningsBoxView* view = _boxView.Get()) {
                view->GiveResourceBack(*resource);  // nothing to fly to
            }
        }
        if (auto* idle = IdleFramework::IdleManager::Instance()) {
            if (IdleFramework::CurrencyController* currency = idle->GetCurrency(currencyId)) {
                currency->AddAmount(1);
            }
        }
        if (auto* haptics = Engine().FindObjectOfType<HapticsManager>(true)) {
            haptics->Light();
        }
        UpdateAmountTextView();
        co_await eng::DelayRealMs(wait);
        // The service may have been destroyed during the wait. This test must come before the loop
        // condition, which reads members again.
        if (life.expired()) {
            co_return;
        }
    }
    // The fill looks change once, after the last unit, and not with each unit; only the label
    // counts down along the way.
    co_await eng::DelayRealMs(wait);
    if (life.expired()) {
        co_return;
    }
    RefreshFill();
}

eng::Task IdleEarningsBoxService::SendResourceToBoxWithAnimation(std::weak_ptr<char> life,
                                                                 eng::Ref<eng::GameObject> view, glm::vec3 start,
                                                                 glm::vec3 end, glm::vec3 startScale,
                                                                 glm::vec3 endScale, std::function<void()> landed)
{
    // The floor of 0.01 s keeps the progress below from being divided by 0.
    const double duration = std::max(0.01, static_cast<double>(Config().resourceAnimationJourneyDuration));
    eng::Engine& engine = Engine();
    const double started = engine.GetTime().RealTime();
    double p = 0.0;
    while (p < 1.0) {
        eng::GameObject* object = view.Get();
        if (life.expired() || object == nullptr) {
            co_return;  // the view went during its flight: no landing
        }
        const float t = static_cast<float>(p);
        // Fetched anew on each step, since the object can be destroyed while the coroutine waits.
        eng::Transform& transform = object->GetTransform();
        transform.SetLocalScale(glm::mix(startScale, endScale, t));
        // The sine lifts the straight path into an arc: 0 extra height at both ends and 2 units
        // halfway, at t = 0.5.
        transform.SetLocalPosition(glm::mix(start, end, t) +
                                   glm::vec3(0.0f, 2.0f * std::sin(t * std::numbers::pi_v<float>), 0.0f));
        co_await eng::DelayRealMs(10);
        if (life.expired()) {
            co_return;
        }
        // Progress follows the real time passed, not the number of steps: 0.25 s into a flight of
        // 0.5 s is 0.5, however many waits that took. A late wake-up skips ahead instead of
        // stretching the flight.
        p = (engine.GetTime().RealTime() - started) / duration;
    }
    eng::GameObject* object = view.Get();
    if (object == nullptr) {
        co_return;
    }
    // The last step drawn lies short of 1, so the end values are set exactly before the landing
    // runs.
    object->GetTransform().SetLocalPosition(end);
    object->GetTransform().SetLocalScale(endScale);
    if (landed) {
        landed();
    }
}

void IdleEarningsBoxService::Bounce()
{
    if (IdleEarningsBoxView* view = _boxView.Get()) {
        view->Bounce();
    }
}

int IdleEarningsBoxService::BoxLevel() const
{
    // A stored level beyond the list is read as the highest one: with three capacities, 7 becomes
    // 2. With an empty list the result is 0.
    return std::clamp(Settings().GetInt(Key(kBoxLevelKey), 0), 0, std::max(0, LevelCount() - 1));
}

void IdleEarningsBoxService::SetBoxLevel(int level)
{
    Settings().SetInt(Key(kBoxLevelKey), std::clamp(level, 0, std::max(0, LevelCount() - 1)));
    UpdateAmountTextView();
}

int IdleEarningsBoxService::Capacity() const
{
    // The empty list is handled first, as level 0 would have no entry to read; otherwise BoxLevel
    // keeps the index within the list.
    return LevelCount() == 0 ? 0 : _resourceData.storageCapacities[static_cast<std::size_t>(BoxLevel())];
}

int IdleEarningsBoxService::ResourceAmountOnBox() const
{
    return std::max(0, Settings().GetInt(Key(kResourceAmountKey), 0));
}

void IdleEarningsBoxService::SetResourceAmountOnBox(int amount)
{
    Settings().SetInt(Key(kResourceAmountKey), std::max(0, amount));
}

}  // namespace Bexfield::InternalDevelopment::IdleEarnings
