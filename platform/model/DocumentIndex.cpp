#include "platform/model/DocumentIndex.h"

#include "platform/model/DocumentIdentifier.h"

namespace Quor::Cirrel::Session {
namespace {

using Table = std::unordered_map<UString, DocumentPtr>;

bool IsMaster(const DocumentPtr& document)
{
    return Model::DocumentIdentifier::From(document).IsMaster();
}

DocumentPtr Lookup(const Table& table, const UString& key)
{
    const auto found = table.find(key);
    return found != table.end() ? found->second : nullptr;
}

void Claim(Table& table, const UString& key, const DocumentPtr& document)
{
    if (key.empty()) return;
    DocumentPtr& holder = table[key];
    if (holder.isNull() || IsMaster(document) || !IsMaster(holder)) holder = document;
}

void Release(Table& table, const UString& key, const DocumentPtr& document)
{
    if (Lookup(table, key) == document) table.erase(key);
}

}  // namespace

void DocumentIndex::Add(const DocumentPtr& document)
{
    const UString revision = document->GetRevisionUrn().to_lower();
    const UString uid = document->GetDocumentUrn();
    const UString path = document->GetFilePath();

    m_byRevisionAndUid[revision][uid] = document;
    if (IsMaster(document)) m_masters[revision] = document;
    Claim(m_byUid, uid, document);
    Claim(m_byPath, path, document);
    m_pathsOf[document].insert(path);
}

void DocumentIndex::Remove(const DocumentPtr& document)
{
    const UString revision = document->GetRevisionUrn().to_lower();
    const UString uid = document->GetDocumentUrn();

    Table& ofRevision = m_byRevisionAndUid[revision];
    Release(ofRevision, uid, document);
    if (ofRevision.empty()) m_byRevisionAndUid.erase(revision);
    Release(m_masters, revision, document);
    Release(m_byUid, uid, document);
    for (const UString& path : m_pathsOf[document]) {
        Release(m_byPath, path, document);
    }
    m_pathsOf.erase(document);
}

DocumentPtr DocumentIndex::Find(const UString& revisionUrn, const UString& uid) const
{
    const auto revision = m_byRevisionAndUid.find(revisionUrn.to_lower());
    return revision != m_byRevisionAndUid.end() ? Lookup(revision->second, uid) : nullptr;
}

DocumentPtr DocumentIndex::FindByUid(const UString& uid) const
{
    return Lookup(m_byUid, uid);
}

DocumentPtr DocumentIndex::FindByPath(const UString& path) const
{
    return Lookup(m_byPath, path);
}

DocumentPtr DocumentIndex::FindMaster(const UString& revisionUrn) const
{
    return Lookup(m_masters, revisionUrn.to_lower());
}

Documents DocumentIndex::GetDocumentsOf(const UString& revisionUrn) const
{
    const auto revision = m_byRevisionAndUid.find(revisionUrn.to_lower());
    if (revision == m_byRevisionAndUid.end()) return {};

    Documents documents;
    for (const auto& [uid, document] : revision->second) {
        documents.push_back(document);
    }
    return documents;
}

}  // namespace Quor::Cirrel::Session
