#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace eng {

/// One parameter of an analytics event: a 32-bit integer, a float, a double or a text.
using EventValue = std::variant<int, float, double, std::string>;

/// The parameters of one analytics event, in the order they were added (the order the publisher receives them).
/// Setting a key that is already present replaces its value in place.
class EventParameters {
public:
    using Entry = std::pair<std::string, EventValue>;

    EventParameters() = default;
    EventParameters(std::initializer_list<Entry> entries)
    {
        for (const Entry& entry : entries) {
            Set(entry.first, entry.second);
        }
    }

    void Set(std::string_view key, EventValue value)
    {
        for (Entry& entry : entries_) {
            if (entry.first == key) {
                entry.second = std::move(value);
                return;
            }
        }
        entries_.emplace_back(std::string(key), std::move(value));
    }

    /// Null when the key is absent.
    const EventValue* Find(std::string_view key) const
    {
        for (const Entry& entry : entries_) {
            if (entry.first == key) {
                return &entry.second;
            }
        }
        return nullptr;
    }

    std::vector<std::string> Keys() const
    {
        std::vector<std::string> keys;
        keys.reserve(entries_.size());
        for (const Entry& entry : entries_) {
            keys.push_back(entry.first);
        }
        return keys;
    }

    std::size_t Size() const { return entries_.size(); }
    bool Empty() const { return entries_.empty(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

    friend bool operator==(const EventParameters&, const EventParameters&) = default;

private:
    std::vector<Entry> entries_;
};

}  // namespace eng
