#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "backends/connector/Model.h"

namespace LocalConnector {

using Json = nlohmann::ordered_json;

/// A discarded value when `text` is not JSON.
Json Parse(const std::string& text);
std::string ToText(const Json& value);
Json ErrorRecord(ErrorCode code, const std::vector<std::string>& ids);

/// A strict view of a JSON object, which must outlive it. A member that is missing or of another type throws a
/// `Refusal` with `ErrorCode::InvalidInput`.
class Reader {
public:
    explicit Reader(const Json& object);

    bool Has(const std::string& key) const;
    /// The name of the object's only member.
    std::string OnlyKey() const;

    std::string Text(const std::string& key) const;
    int Integer(const std::string& key) const;
    bool Boolean(const std::string& key) const;
    Reader Object(const std::string& key) const;
    std::vector<std::string> Texts(const std::string& key) const;
    std::vector<int> Integers(const std::string& key) const;
    std::vector<Reader> Objects(const std::string& key) const;

    /// For members that may be left out, and are then empty.
    std::string OptionalText(const std::string& key) const;
    std::vector<Reader> OptionalObjects(const std::string& key) const;

private:
    const Json& Member(const std::string& key) const;

    const Json* m_object;
};

/// Throws a `Refusal` with `ErrorCode::InvalidInput` unless `condition` holds.
void RequireValid(bool condition);

}  // namespace LocalConnector
