#pragma once

#include <unordered_map>
#include <unordered_set>

#include "platform/data_management/CloudModel.h"

namespace Quor::Cirrel::Session {

using namespace DataManagement::Model::Cloud;

/// The document manager's tables. A look-up gives null for what is not there; revision urns match in any case. It has
/// no lock: the manager's guards it.
class DocumentIndex {
public:
    /// Enters the document, also once more, under its urns and its present path; its earlier paths stay. It takes
    /// these keys from any other document, except that an attachment takes none from a master.
    void Add(const DocumentPtr& document);
    void Remove(const DocumentPtr& document);

    DocumentPtr Find(const UString& revisionUrn, const UString& uid) const;
    DocumentPtr FindByUid(const UString& uid) const;
    DocumentPtr FindByPath(const UString& path) const;
    DocumentPtr FindMaster(const UString& revisionUrn) const;
    /// The master and the attachments.
    Documents GetDocumentsOf(const UString& revisionUrn) const;

private:
    using Table = std::unordered_map<UString, DocumentPtr>;

    std::unordered_map<UString, Table> m_byRevisionAndUid;
    Table m_byUid;
    Table m_byPath;
    Table m_masters;
    std::unordered_map<DocumentPtr, std::unordered_set<UString>> m_pathsOf;
};

}  // namespace Quor::Cirrel::Session
