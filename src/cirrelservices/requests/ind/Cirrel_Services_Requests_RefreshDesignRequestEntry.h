#pragma once

#include <unordered_set>

#include "Cirrel_Services_Requests_DesignLookup.h"
#include "Cirrel_Services_Requests_HttpRequestEntry.h"

namespace Quor::Cirrel::Services::Requests {

/// Reads known documents again, from the first one's container or else the session's, and writes into them on the
/// thread that runs it.
///
/// The lock and the download ticket are replaced. A stamp, date or checksum is only filled in where the document has
/// none: one that it has describes the file that the user is working on. Results and documents are paired by
/// position, so a response with any other number of results fills nothing and is an error.
class RefreshDesignRequestEntry final : public HttpRequestEntry {
public:
    /// Names out of `DesignProperty`.
    using PropertyNames = std::unordered_set<UString>;

    /// No document may be null.
    RefreshDesignRequestEntry(Documents documents, PropertyNames designProperties, PropertyNames documentProperties);
    RefreshDesignRequestEntry(const DocumentPtr& document, PropertyNames designProperties,
                              PropertyNames documentProperties);

    bool Execute() override;

private:
    JsonValue BuildBody() const;
    void ParseResults();
    void Sync(const DocumentPtr& target, JsonValueRef design) const;

    Documents m_documentIdentifiers;
    PropertyNames m_designProperties;
    PropertyNames m_documentProperties;
};

}  // namespace Quor::Cirrel::Services::Requests
