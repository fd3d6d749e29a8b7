/*
 * Keeps the position of a read as one growing string, and queues references until someone takes
 * them. Each Enter function appends to the path and returns a scope whose destructor cuts it back
 * to the earlier length, so scopes must end in reverse order of creation. Messages and queued
 * references copy the position at the moment they are made.
 */
#include "engine/data/ReadContext.h"

#include <fmt/format.h>

#include <utility>

namespace eng::data {

ReadContext::ReadContext(std::string source, std::string object, Diagnostics& diagnostics)
    : source_(std::move(source)), object_(std::move(object)), diagnostics_(diagnostics)
{}

void ReadContext::SetObject(std::string object)
{
    object_ = std::move(object);
    // References already queued stay, each with its own copy of the old location.
    field_.clear();
}

void ReadContext::Error(std::string message)
{
    diagnostics_.Error(Here(), std::move(message));
}

void ReadContext::Warn(std::string message)
{
    diagnostics_.Warn(Here(), std::move(message));
}

void ReadContext::Error(std::string_view field, std::string message)
{
    diagnostics_.Error(Below(field), std::move(message));
}

void ReadContext::Warn(std::string_view field, std::string message)
{
    diagnostics_.Warn(Below(field), std::move(message));
}

Location ReadContext::Below(std::string_view field) const
{
    // Extends a copy, so the context's own path is unchanged.
    Location where = Here();
    if (!where.field.empty() && !field.empty()) {
        where.field += '.';
    }
    where.field += field;
    return where;
}

ReadContext::FieldScope ReadContext::EnterField(std::string_view name)
{
    // Measured before the dot is added, so that leaving the scope removes the dot too.
    const std::size_t previous = field_.size();
    if (!field_.empty()) {
        field_ += '.';
    }
    field_ += name;
    return FieldScope(*this, previous);
}

ReadContext::FieldScope ReadContext::EnterIndex(std::size_t index)
{
    const std::size_t previous = field_.size();
    field_ += fmt::format("[{}]", index);
    return FieldScope(*this, previous);
}

ReadContext::FieldScope ReadContext::EnterKey(std::string_view key)
{
    // No dot is added: key "a" under "prices" gives prices["a"].
    const std::size_t previous = field_.size();
    field_ += fmt::format("[\"{}\"]", key);
    return FieldScope(*this, previous);
}

void ReadContext::DeferReference(std::string path, std::function<bool(eng::Object& target)> bind)
{
    references_.push_back(PendingReference{std::move(path), Here(), std::move(bind)});
}

std::vector<PendingReference> ReadContext::TakeReferences()
{
    return std::exchange(references_, {});
}

void ReadContext::DropReferencesFrom(std::size_t mark)
{
    // Only ever shrinks the queue; a mark at or past the end means nothing was queued since.
    if (mark < references_.size()) {
        references_.resize(mark);
    }
}

}  // namespace eng::data
