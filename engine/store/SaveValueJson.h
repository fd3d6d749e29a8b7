#pragma once

#include "engine/store/SaveValue.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {

/// The JSON text of save values, in which every kind reads back as itself:
///   bool -> true/false, int -> an integer, double -> a number with a fraction or exponent ("2.0", "1e+21"),
///   text -> a string, object -> an object; JSON cannot tell a float from a double, nor write NaN or infinity, so
///   floats and non-finite doubles are tagged arrays: ["float", 0.5], ["float", "nan"], ["double", "-inf"].
/// Numbers are written with the shortest digits that give back the same bits (a float as its exact double).
///
/// Written and read here directly, without a JSON document in between: a large park's save graph has tens of
/// thousands of values, and building a document tree for them costs several times the frame budget. The reader
/// takes any JSON text, checks it strictly (grammar, UTF-8, surrogates) and refuses nesting beyond its limit at
/// the first bracket too deep, so deep files never reach a deep recursion.
class SaveValueJson {
public:
    /// Appends the value's JSON text and gives its depth in levels of brackets (a plain scalar 0, a tagged one 1, an
    /// object one more than its deepest member). Invalid UTF-8 in a text is written as U+FFFD, so the file stays
    /// JSON.
    static int Write(const SaveValue& value, std::string& out);
    static std::string Write(const SaveValue& value);
    /// Appends a JSON string.
    static void WriteString(std::string_view text, std::string& out);
    /// Appends a scalar exactly as Write does for a value holding it, and gives its depth; for callers that write
    /// their own structures as save values without building a tree of them first.
    static int WriteScalar(bool value, std::string& out);
    static int WriteScalar(std::int32_t value, std::string& out);
    static int WriteScalar(float value, std::string& out);
    static int WriteScalar(double value, std::string& out);
    static int WriteScalar(const std::string& value, std::string& out);

    /// Reads one value. Nullopt, with `error` saying what and at which byte, when the text is not JSON or nests
    /// deeper than maxDepth; also nullopt (with a problem) when it is JSON but no save value. Members that are JSON
    /// but no save value (null, unknown tags, integers beyond 32 bits) are left out and described in `problems` with
    /// their place below `where` ("save_data/entities/x: ...").
    static std::optional<SaveValue> Read(std::string_view text, int maxDepth, std::string_view where,
                                         std::vector<std::string>& problems, std::string& error);

    struct Member {
        std::string name;
        std::string_view text;           ///< the member's JSON text, pointing into the text read
        std::optional<SaveValue> value;  ///< nullopt when it is JSON but no save value
    };
    /// Reads a JSON object member by member, giving each member's text and value; a later member of the same name
    /// replaces an earlier one. Nullopt, with `error`, when the text is no JSON object within maxDepth (the object's
    /// own level counts). Problems are described below each member's name.
    static std::optional<std::vector<Member>> ReadMembers(std::string_view text, int maxDepth,
                                                          std::vector<std::string>& problems, std::string& error);
};

}  // namespace eng
