#pragma once

#include <string>
#include <utility>
#include <vector>

namespace eng::data {

/// Where a piece of data came from: the file (or other source), the object in it (a scene path such as
/// "Park/Ride_01", or a record id) and the field within that object ("prices[2]", "seat.offset").
struct Location {
    std::string source;
    std::string object;
    std::string field;
};

enum class Severity { Warning, Error };

struct Diagnostic {
    Severity severity = Severity::Error;
    Location where;
    std::string message;

    /// "data/records/rides.json: ferris_wheel: prices[2]: expected a number, got "ten"" (empty parts left out).
    std::string ToString() const;
};

/// What reading outside data found wrong with it, in the order found. Reading never throws for bad data; it
/// collects here, and the caller logs the list where the data was loaded.
class Diagnostics {
public:
    void Add(Severity severity, Location where, std::string message);
    void Error(Location where, std::string message) { Add(Severity::Error, std::move(where), std::move(message)); }
    void Warn(Location where, std::string message) { Add(Severity::Warning, std::move(where), std::move(message)); }
    void Append(const Diagnostics& other);

    const std::vector<Diagnostic>& Items() const { return items_; }
    bool Empty() const { return items_.empty(); }
    bool HasErrors() const { return ErrorCount() > 0; }
    int ErrorCount() const;
    int WarningCount() const;

    /// Writes every item through eng::log, errors as errors and warnings as warnings.
    void Log() const;

private:
    std::vector<Diagnostic> items_;
};

}  // namespace eng::data
