#pragma once

#include <unordered_set>

#include "Cirrel_Services_HostTypes.h"
#include "platform/data_management/DocumentServices.h"

namespace Quor::Cirrel::Services {

/// Finds an assembly's children through the connector, which keeps their files on disk by itself. Every call does its
/// work before it returns, and what it learns stays with the documents. Calling thread only.
class PendraLoadContext final : public Cloud::ILoadContext {
public:
    explicit PendraLoadContext(DocumentPtr topAssembly);

    /// Attaches to the parent each child that lies in its container, and counts the files on disk as downloaded.
    void RequestChildParts(const DocumentPtr& parent, const std::unordered_set<UString>& children) override;
    /// Empty when the child is not found.
    UString GetChildPartFilePath(const DocumentPtr& parent, const UString& child) override;
    /// Always true.
    bool IsChildPartReady(const DocumentPtr& parent, const UString& child) override;
    DocumentPtr GetChildPart(const DocumentPtr& parent, const UString& child) override;

private:
    const DocumentPtr m_topAsm;
};

}  // namespace Quor::Cirrel::Services
