#pragma once

#include "engine/core/Object.h"
#include "game/framework/util/SceneSingleton.h"

#include <glm/vec3.hpp>

#include <string>
#include <vector>

namespace eng::data {
class ReadContext;
}

class Customer;

/// The living customers of the park: it caps their number, picks the kind of each new one by weight, makes it
/// from that kind's template and forgets it when it leaves.
class CustomerManager final : public SceneSingleton<CustomerManager> {
public:
    /// One kind of customer: its object template and its share of the arrivals (the shares sum to 1).
    struct CustomerSpawn {
        std::string customer;  ///< template name
        float customerWeight = 0.0f;

        template <class V>
        void Describe(V& v)
        {
            v("customer", customer);
            v("customerWeight", customerWeight);
        }
        const std::string& Customer() const { return customer; }
        float CustomerWeight() const { return customerWeight; }
    };

    std::vector<CustomerSpawn> CustomerSpawnRates;
    int maxCustomers = 1;
    float customerEnterInterval = 2.0f;  ///< seconds between two arrivals at the entrance
    bool alwaysPuke = false;

    template <class V>
    void Describe(V& v)
    {
        v("CustomerSpawnRates", CustomerSpawnRates);
        v("maxCustomers", maxCustomers);
        v("customerEnterInterval", customerEnterInterval);
        v("alwaysPuke", alwaysPuke);
    }
    /// Kinds whose shares do not sum to 1 are reported here, with the file and object that name them.
    void Validate(eng::data::ReadContext& context);

    int MaxCustomers() const { return maxCustomers; }
    float CustomerEnterInterval() const { return customerEnterInterval; }
    bool AlwaysPuke() const { return alwaysPuke; }
    /// The park holds as many customers as it may.
    bool IsParkFull() const;
    int currentNumOfCustomers() const;
    const std::vector<eng::Ref<Customer>>& Customers() const { return customers_; }

    /// A template drawn by weight; empty (logged) when the kinds cannot be drawn from.
    std::string GetRandomCustomer();
    /// A new customer at the transform's position, or nullptr when the park is full or none can be made.
    Customer* SpawnCustomer(const eng::Transform& spawnTransform);
    /// A new customer at `position`, under the current stage when one is loaded.
    Customer* SpawnCustomer(const glm::vec3& position);
    void RemoveCustomer(Customer& customer);
    /// How many customers have left the park (were removed) since the game started.
    int CustomersLeft() const { return left_; }

protected:
    /// Finds the scene's path manager now, at start, so that the first customer's walk does not search for it.
    void OnStart() override;

private:
    Customer* Make(const glm::vec3& position, eng::Transform* parent);
    /// Empty when the kinds can be drawn from, else what is wrong.
    std::string Problem() const;

    std::vector<eng::Ref<Customer>> customers_;
    bool warned_ = false;
    int left_ = 0;
};
