#pragma once

#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/data_management/FileIdentifier.h"
#include "platform/system/Memory.h"
#include "platform/system/Time.h"
#include "platform/system/UString.h"

// The interfaces of the host's cloud model. platform/model implements them.

namespace Quor::DataManagement::Model {

namespace PlmRelationType {
enum class Relation { Unknown, DrawingOf, DerivedFrom, DependsOn };
}

namespace Cloud {

/// The layer of a design to which a property belongs.
enum class ObjectType : std::int32_t { Design = 0, DesignRevision = 1, Document = 2 };

using PropertyMap = std::unordered_map<UString, std::vector<UString>>;
using TextMap = std::unordered_map<UString, UString>;

/// Three empty texts mean that nobody holds the lock.
struct LockInformation {
    UString lockedAt;
    UString lockExpires;
    UString lockedBy;
};

class IDocumentIdentifier;
using DocumentPtr = Memory::SharedPtr<IDocumentIdentifier>;
using Documents = std::vector<DocumentPtr>;
using DocumentSet = std::unordered_set<DocumentPtr>;

/// A cloud document: one design revision with one of its files. Any thread may call.
class IDocumentIdentifier : public INonTransferable {
public:
    /// May be null. Documents of one container share one context object.
    virtual ContextPtr GetContextInfo() const = 0;
    /// Whether it has a revision urn and a document urn.
    virtual bool IsValid() const = 0;

    /// With the document's context, uid and download ticket.
    virtual FileIdentifier GetFileIdentifier() const = 0;
    /// The local file, which need not exist.
    virtual UString GetFilePath() const = 0;
    /// The file's name, without a folder.
    virtual UString GetDisplayName() const = 0;
    /// The key under which the document's errors are filed: its local path.
    virtual UString GetStringIdentifier() const = 0;

    virtual UString GetRevisionUrn() const = 0;
    virtual UString GetDocumentUrn() const = 0;
    virtual UString GetNumber() const = 0;
    virtual UString GetRevisionId() const = 0;
    virtual UString GetName() const = 0;
    virtual UString GetDescription() const = 0;
    virtual std::vector<UString> GetStatuses() const = 0;
    /// In UTC; the null date when it is not known.
    virtual date_s GetDateModified() const = 0;
    /// Negative when it is not known.
    virtual std::int64_t GetFileSize() const = 0;

    virtual bool IsCheckedOutByCurrentUser() const = 0;

    /// The known child whose file name is the last element of `name`, in any case; null when there is none.
    virtual DocumentPtr FindChild(const UString& name) const = 0;
};

class IContainerInfo;
using ContainerPtr = Memory::SharedPtr<IContainerInfo>;
using Containers = std::vector<ContainerPtr>;

/// A project, the user's home or a folder. Calling thread only.
class IContainerInfo : public INonTransferable {
public:
    virtual ContextPtr GetContextInfo() const = 0;
    virtual UString GetContainerId() const = 0;
    virtual UString GetContainerName() const = 0;
    virtual UString GetUrn() const = 0;
    virtual UString GetDescription() const = 0;
    /// The local folder that the connector keeps in step with the container; empty when there is none.
    virtual UString GetPendraMonitoredLocation() const = 0;

    virtual void AddChild(const ContainerPtr& child) = 0;
    /// Null for a name that it does not hold.
    virtual ContainerPtr GetChild(const UString& name) const = 0;
};

/// A relation as seen from the document that was asked about. It never changes.
class IRelation : public INonTransferable {
public:
    virtual DocumentPtr GetDocument() const = 0;
    virtual DocumentPtr GetRelatedDocument() const = 0;
    virtual UString GetUrn() const = 0;
    virtual PlmRelationType::Relation GetType() const = 0;
    virtual TextMap GetProperties() const = 0;
};

}  // namespace Cloud

namespace Core {

/// A document's reservation at the moment it was asked for.
class IReservationInformation : public INonTransferable {
public:
    virtual Cloud::DocumentPtr GetDocument() const = 0;
    virtual bool IsCheckedOutByCurrentUser() const = 0;
    virtual bool IsAutomaticallyCheckedOut() const = 0;
};

}  // namespace Core
}  // namespace Quor::DataManagement::Model
