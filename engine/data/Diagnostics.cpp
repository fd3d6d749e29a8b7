/*
 * Keeps data problems as a flat list in the order they were added, and turns each into one line of
 * text for the log. Counts are worked out by scanning the list on request.
 */
#include "engine/data/Diagnostics.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace eng::data {

std::string Diagnostic::ToString() const
{
    std::string text;
    for (const std::string* part : {&where.source, &where.object, &where.field}) {
        if (part->empty()) {
            continue;
        }
        text += *part;
        text += ": ";
    }
    text += message;
    return text;
}

void Diagnostics::Add(Severity severity, Location where, std::string message)
{
    items_.push_back(Diagnostic{severity, std::move(where), std::move(message)});
}

void Diagnostics::Append(const Diagnostics& other)
{
    items_.insert(items_.end(), other.items_.begin(), other.items_.end());
}

int Diagnostics::ErrorCount() const
{
    return static_cast<int>(
        std::count_if(items_.begin(), items_.end(), [](const Diagnostic& d) { return d.severity == Severity::Error; }));
}

int Diagnostics::WarningCount() const
{
    // Every item that is not an error counts as a warning, which holds while Severity has just
    // these two values.
    return static_cast<int>(items_.size()) - ErrorCount();
}

void Diagnostics::Log() const
{
    for (const Diagnostic& item : items_) {
        switch (item.severity) {
            case Severity::Warning:
                // The text is passed as an argument, so braces quoted from bad data are not taken
                // as format fields.
                log::Warn("{}", item.ToString());
                break;
            case Severity::Error:
                log::Error("{}", item.ToString());
                break;
        }
    }
}

}  // namespace eng::data
