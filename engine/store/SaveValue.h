#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace eng {

class SaveValue;

/// Named members of a saved object, kept sorted by name (one member per name), so that the same tree always
/// gives the same file. A flat sorted array: a save graph has tens of thousands of members, and one allocation
/// per object instead of one per member is what keeps saving and loading within a frame's budget.
class SaveObject {
public:
    using Member = std::pair<std::string, SaveValue>;

    SaveObject() = default;
    /// Later members replace earlier ones of the same name.
    SaveObject(std::initializer_list<Member> members);
    /// Takes the members as they are when they are sorted and unique (the usual case), else sorts them, a later
    /// member replacing an earlier one of the same name.
    explicit SaveObject(std::vector<Member> members);

    /// Adds the member or replaces its value.
    void Set(std::string name, SaveValue value);
    /// The value, added empty (an object) when absent.
    SaveValue& operator[](std::string_view name);
    const SaveValue* Find(std::string_view name) const;
    SaveValue* Find(std::string_view name);
    bool Contains(std::string_view name) const { return Find(name) != nullptr; }
    bool Erase(std::string_view name);

    std::size_t Size() const;
    bool Empty() const;
    void Reserve(std::size_t count);
    void Clear();

    std::vector<Member>::const_iterator begin() const;
    std::vector<Member>::const_iterator end() const;
    std::vector<Member>::iterator begin();
    std::vector<Member>::iterator end();

    friend bool operator==(const SaveObject& a, const SaveObject& b);

private:
    std::vector<Member>::iterator LowerBound(std::string_view name);
    std::vector<Member>::const_iterator LowerBound(std::string_view name) const;

    std::vector<Member> members_;
};

/// One value as the save and settings stores keep it. The kind is part of the value: a float written is a float
/// read, never a double or an int, and every finite value comes back bit for bit.
class SaveValue {
public:
    using Storage = std::variant<bool, std::int32_t, float, double, std::string, SaveObject>;

    SaveValue() : storage_(SaveObject{}) {}
    SaveValue(bool value) : storage_(value) {}
    SaveValue(std::int32_t value) : storage_(value) {}
    SaveValue(float value) : storage_(value) {}
    SaveValue(double value) : storage_(value) {}
    SaveValue(std::string value) : storage_(std::move(value)) {}
    SaveValue(const char* value) : storage_(std::string(value)) {}
    SaveValue(SaveObject value) : storage_(std::move(value)) {}

    template <class T>
    bool Is() const
    {
        return std::holds_alternative<T>(storage_);
    }
    /// Null when the value is of another kind.
    template <class T>
    const T* Get() const
    {
        return std::get_if<T>(&storage_);
    }
    template <class T>
    T* Get()
    {
        return std::get_if<T>(&storage_);
    }

    const Storage& Value() const { return storage_; }
    Storage& Value() { return storage_; }

    /// Kinds compare first; numbers of one kind compare by value, so NaN is unequal to itself.
    friend bool operator==(const SaveValue& a, const SaveValue& b) { return a.storage_ == b.storage_; }

private:
    Storage storage_;
};

// SaveObject's members need SaveValue complete, so they are defined here.

inline std::vector<SaveObject::Member>::const_iterator SaveObject::begin() const
{
    return members_.begin();
}
inline std::vector<SaveObject::Member>::const_iterator SaveObject::end() const
{
    return members_.end();
}
inline std::vector<SaveObject::Member>::iterator SaveObject::begin()
{
    return members_.begin();
}
inline std::vector<SaveObject::Member>::iterator SaveObject::end()
{
    return members_.end();
}
inline bool operator==(const SaveObject& a, const SaveObject& b)
{
    return a.members_ == b.members_;
}
inline std::size_t SaveObject::Size() const
{
    return members_.size();
}
inline bool SaveObject::Empty() const
{
    return members_.empty();
}
inline void SaveObject::Reserve(std::size_t count)
{
    members_.reserve(count);
}
inline void SaveObject::Clear()
{
    members_.clear();
}

inline SaveObject::SaveObject(std::vector<Member> members)
{
    const bool ordered = std::adjacent_find(members.begin(), members.end(), [](const Member& a, const Member& b) {
                             return !(a.first < b.first);
                         }) == members.end();
    if (ordered) {
        members_ = std::move(members);
        return;
    }
    for (Member& member : members) {
        Set(std::move(member.first), std::move(member.second));
    }
}

inline SaveObject::SaveObject(std::initializer_list<Member> members)
{
    for (const Member& member : members) {
        Set(member.first, member.second);
    }
}

inline std::vector<SaveObject::Member>::iterator SaveObject::LowerBound(std::string_view name)
{
    return std::lower_bound(members_.begin(), members_.end(), name,
                            [](const Member& member, std::string_view key) { return member.first < key; });
}

inline std::vector<SaveObject::Member>::const_iterator SaveObject::LowerBound(std::string_view name) const
{
    return std::lower_bound(members_.begin(), members_.end(), name,
                            [](const Member& member, std::string_view key) { return member.first < key; });
}

inline void SaveObject::Set(std::string name, SaveValue value)
{
    // Members usually arrive in order (from a sorted map or a file this store wrote): append without a search.
    if (members_.empty() || members_.back().first < name) {
        members_.emplace_back(std::move(name), std::move(value));
        return;
    }
    auto it = LowerBound(name);
    if (it != members_.end() && it->first == name) {
        it->second = std::move(value);
        return;
    }
    members_.emplace(it, std::move(name), std::move(value));
}

inline SaveValue& SaveObject::operator[](std::string_view name)
{
    auto it = LowerBound(name);
    if (it != members_.end() && it->first == name) {
        return it->second;
    }
    return members_.emplace(it, std::string(name), SaveValue())->second;
}

inline const SaveValue* SaveObject::Find(std::string_view name) const
{
    auto it = LowerBound(name);
    return it != members_.end() && it->first == name ? &it->second : nullptr;
}

inline SaveValue* SaveObject::Find(std::string_view name)
{
    auto it = LowerBound(name);
    return it != members_.end() && it->first == name ? &it->second : nullptr;
}

inline bool SaveObject::Erase(std::string_view name)
{
    auto it = LowerBound(name);
    if (it == members_.end() || it->first != name) {
        return false;
    }
    members_.erase(it);
    return true;
}

}  // namespace eng
