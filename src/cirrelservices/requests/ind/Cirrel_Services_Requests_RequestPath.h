#pragma once

#include <initializer_list>

#include "Cirrel_Services_HostTypes.h"

namespace Quor::Cirrel::Services::Requests {

/// The path of a REST request, built so that no id can change which request it is: what cannot stand in one segment is
/// percent-encoded, while ordinary ids, urns and existing escapes stay byte for byte.
class RequestPath {
public:
    RequestPath(std::initializer_list<UString> segments);

    /// An operation on the designs of a container.
    static RequestPath ForDesigns(const ContextInfo& context, const char* operation);
    /// An operation of the file service.
    static RequestPath ForTicket(const char* operation, const UString& ticket);

    /// False when a segment, with its escapes decoded once, has a piece "." or ".." between slashes or backslashes, or
    /// holds a NUL: a server that decodes before it routes would read another path, whatever the encoding. Such a
    /// request must not be sent.
    bool IsValid() const { return m_valid; }

    const UString& GetText() const { return m_text; }
    /// The text with its ticket masked.
    const UString& ForLog() const { return m_masked; }

private:
    void Append(const UString& segment);

    UString m_text;
    UString m_masked;
    bool m_valid = true;
};

}  // namespace Quor::Cirrel::Services::Requests
