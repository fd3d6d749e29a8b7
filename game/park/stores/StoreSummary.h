#pragma once

#include <nlohmann/json.hpp>

namespace eng {
class Engine;
}
class CustomerTaskController;

/// A service point's line length, its first counter, its money stack and the money waiting there, as "queue",
/// "counter", "moneyStack" and "moneyWaiting" of `entry`.
void SummariseCounter(const CustomerTaskController* task, nlohmann::json& entry);

/// The run summary's "stores": every food store in the scene as {"name", "unlocked", "stock", "maximum", "serving",
/// "occupied", "queue", "moneyWaiting"}, with "storage", "counter", "moneyStack" and "supplier": [x, y, z] where
/// the store has them. Adds nothing when the scene has no store.
void SummariseStores(eng::Engine& engine, nlohmann::json& summary);
