/*
 * Makes customers on request and keeps a list of references to them that serves as the head count.
 * Both SpawnCustomer overloads end in Make, which checks the cap, draws a template by weight,
 * instantiates it and lists the result. References to destroyed customers turn empty; the count
 * skips them, and Make and RemoveCustomer sweep them out. Problem checks the weights both when the
 * data is validated and before each draw.
 */
#include "game/park/customers/CustomerManager.h"

#include "engine/core/Log.h"
#include "engine/data/ReadContext.h"
#include "engine/data/SceneLoader.h"
#include "engine/scene/Engine.h"
#include "game/framework/stage/StageManager.h"
#include "game/framework/util/ListExtension.h"
#include "game/player/navigation/PathManager.h"
#include "game/park/customers/Customer.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kWeightTolerance = 1e-4;  // ten shares of 0.1 do not add up to exactly 1 in single precision

}  // namespace

std::string CustomerManager::Problem() const
{
    if (CustomerSpawnRates.empty()) {
        return "no customer kinds are listed";
    }
    double sum = 0.0;
    for (const CustomerSpawn& kind : CustomerSpawnRates) {
        // Written as a negated comparison so that NaN, which fails every >= test, is refused along
        // with negative shares.
        if (!(kind.customerWeight >= 0.0f)) {
            return fmt::format("the share of \"{}\" is not a number of 0 or more", kind.customer);
        }
        sum += kind.customerWeight;
    }
    // Shares of 0.5, 0.3 and 0.2 pass; 0.5 and 0.4 sum to 0.9, miss 1 by 0.1 and are refused.
    if (std::abs(sum - 1.0) > kWeightTolerance) {
        return fmt::format("the shares of the customer kinds sum to {}, not 1", sum);
    }
    return {};
}

void CustomerManager::Validate(eng::data::ReadContext& context)
{
    // An empty list raises no error here; it is reported at the first draw.
    if (const std::string problem = Problem(); !problem.empty() && !CustomerSpawnRates.empty()) {
        auto scope = context.EnterField("CustomerSpawnRates");
        context.Error(problem + "; no customer will come");
    }
}

void CustomerManager::OnStart()
{
    PathManager::Instance();
}

bool CustomerManager::IsParkFull() const
{
    return currentNumOfCustomers() >= maxCustomers;
}

int CustomerManager::currentNumOfCustomers() const
{
    return static_cast<int>(
        std::count_if(customers_.begin(), customers_.end(), [](const eng::Ref<Customer>& c) { return !!c; }));
}

std::string CustomerManager::GetRandomCustomer()
{
    if (const std::string problem = Problem(); !problem.empty()) {
        // A queue that cannot spawn tries again in each update, so the flag keeps the log to one
        // line.
        if (!warned_) {
            warned_ = true;
            eng::log::Warn("[CustomerManager] {}: {}; no customer is made", GetGameObject().Name(), problem);
        }
        return {};
    }
    std::vector<std::string> templates;
    std::vector<float> weights;
    for (const CustomerSpawn& kind : CustomerSpawnRates) {
        templates.push_back(kind.customer);
        weights.push_back(kind.customerWeight);
    }
    return ListExtension::Of(GetEngine()).GetRandomWeightedItem(templates, weights);
}

Customer* CustomerManager::SpawnCustomer(const eng::Transform& spawnTransform)
{
    return Make(spawnTransform.Position(), nullptr);
}

Customer* CustomerManager::SpawnCustomer(const glm::vec3& position)
{
    StageManager* stages = StageManager::Instance();
    eng::GameObject* stage = stages != nullptr ? stages->CurrentStage() : nullptr;
    return Make(position, stage != nullptr ? &stage->GetTransform() : nullptr);
}

Customer* CustomerManager::Make(const glm::vec3& position, eng::Transform* parent)
{
    std::erase_if(customers_, [](const eng::Ref<Customer>& c) { return !c; });
    if (IsParkFull()) {
        return nullptr;
    }
    const std::string kind = GetRandomCustomer();
    const auto loader = GetEngine().FindService<eng::data::SceneLoader>();
    if (kind.empty() || loader == nullptr) {
        return nullptr;
    }
    eng::GameObject* made = loader->Instantiate(GetEngine(), kind, parent);
    Customer* customer = made != nullptr ? made->GetComponent<Customer>() : nullptr;
    if (customer == nullptr) {
        if (made != nullptr) {
            // An object without a Customer would stay in the scene with no entry in the list, so
            // it is destroyed before giving up.
            GetEngine().Destroy(*made);
        }
        eng::log::Error("[CustomerManager] {}: the template \"{}\" makes no customer", GetGameObject().Name(), kind);
        return nullptr;
    }
    made->GetTransform().SetPosition(position);
    // glm::quat takes w first, so this is the identity rotation.
    made->GetTransform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    customers_.emplace_back(customer);
    return customer;
}

void CustomerManager::RemoveCustomer(Customer& customer)
{
    const auto removed =
        std::erase_if(customers_, [&](const eng::Ref<Customer>& c) { return c.Get() == &customer; });
    std::erase_if(customers_, [](const eng::Ref<Customer>& c) { return !c; });
    // Counts just a customer that was still listed: a second call for the same one adds 0, and the
    // empty references swept out above do not count as having left.
    left_ += static_cast<int>(removed);
}
