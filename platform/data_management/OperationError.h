#pragma once

#include <map>
#include <optional>
#include <vector>

#include "platform/system/UString.h"

namespace Quor::DataManagement {

enum class Severity {
    Information = 1,
    Error = 3,
    Any = 99,  ///< Only for queries.
};

struct ErrorValue {
    int code = 0;                   ///< The host's error code, or an HTTP status.
    std::optional<int> serverCode;  ///< The connector's own code.
    UString message;
    Severity severity = Severity::Error;

    friend bool operator==(const ErrorValue&, const ErrorValue&) = default;
};

/// What went wrong in an operation, filed by what it concerns: a document's name or urn, or a service's name.
/// It is a plain value, without a lock.
class OperationError {
public:
    void AddError(const UString& key, ErrorValue value);
    /// Appends all of `other`'s values, each under its key.
    void MergeIn(const OperationError& other);
    /// Removes the values of a key and returns them.
    std::vector<ErrorValue> TakeErrors(const UString& key);
    void Clear();

    bool HasAnyErrors(Severity severity = Severity::Any) const;
    /// A key's values in the order of their arrival.
    std::vector<ErrorValue> GetErrors(const UString& key) const;
    /// The keys that hold a value of that severity, in ascending order.
    std::vector<UString> GetErrorStringIdentifiers(Severity severity = Severity::Any) const;

    /// One line per value, for people. A value without a message gets the host's text for its code.
    UString ToString() const;

private:
    std::map<UString, std::vector<ErrorValue>> m_errors;
};

}  // namespace Quor::DataManagement
