#pragma once

#include "engine/data/Diagnostics.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class Object;
}

namespace eng::data {

/// A field that points at another scene object, written in the file as a path within it ("Ride_01/Seats/Seat_0").
/// It cannot be filled while the tree is still being built, so the field type's FromJson hook hands it on through
/// ReadContext::DeferReference, and the scene loader binds it once the whole tree exists.
struct PendingReference {
    std::string path;
    Location where;  ///< for the message when nothing usable is found at the path
    /// Fills the field from the object the loader found at the path; false when that object does not fit (no such
    /// component on it). It holds the field's address: the loader binds before anything can move the objects.
    std::function<bool(Object& target)> bind;
};

/// The state of one read: where it is (source, object, field path, for the messages), the list the messages go
/// to, and the references it met. One context reads one object; the scene loader moves it on with SetObject.
class ReadContext {
public:
    ReadContext(std::string source, std::string object, Diagnostics& diagnostics);

    const std::string& Source() const { return source_; }
    const std::string& ObjectName() const { return object_; }
    const std::string& Field() const { return field_; }
    Location Here() const { return Location{source_, object_, field_}; }
    Diagnostics& GetDiagnostics() { return diagnostics_; }

    void SetObject(std::string object);

    /// At the current field.
    void Error(std::string message);
    void Warn(std::string message);
    /// At a field below the current one, by name: for Validate, which runs after the fields were read.
    void Error(std::string_view field, std::string message);
    void Warn(std::string_view field, std::string message);

    /// Extends the field path while alive: "prices" -> "prices[2]" -> "prices[2].amount".
    class [[nodiscard]] FieldScope {
    public:
        FieldScope(const FieldScope&) = delete;
        FieldScope& operator=(const FieldScope&) = delete;
        ~FieldScope() { context_.field_.resize(previousLength_); }

    private:
        friend class ReadContext;
        FieldScope(ReadContext& context, std::size_t previousLength)
            : context_(context), previousLength_(previousLength)
        {}
        ReadContext& context_;
        std::size_t previousLength_;
    };
    FieldScope EnterField(std::string_view name);
    FieldScope EnterIndex(std::size_t index);
    FieldScope EnterKey(std::string_view key);

    /// For the FromJson hook of a reference type: queues the field for binding after the tree is built.
    void DeferReference(std::string path, std::function<bool(eng::Object& target)> bind);
    /// The references met so far, in reading order; the caller owns binding them.
    std::vector<PendingReference> TakeReferences();

    /// The reader drops the references of a value it throws away (a list with a bad element keeps its default,
    /// and the references its elements queued would point into the discarded copy).
    std::size_t ReferenceMark() const { return references_.size(); }
    void DropReferencesFrom(std::size_t mark);

private:
    Location Below(std::string_view field) const;

    std::string source_;
    std::string object_;
    std::string field_;
    Diagnostics& diagnostics_;
    std::vector<PendingReference> references_;
};

}  // namespace eng::data
