#pragma once

#include <mutex>
#include <unordered_map>
#include <utility>

#include "platform/model/DocumentIdentifier.h"

namespace Quor::Cirrel::Model {

/// The fields of a document, for the files that implement it. No other lock is taken while the mutex is held.
struct DocumentIdentifier::State {
    using ChildrenByName = std::unordered_map<UString, std::weak_ptr<IDocumentIdentifier>>;

    static constexpr std::int64_t kUnknownSize = -1;

    State(FileIdentifier documentFile, UString urn) : revisionUrn(std::move(urn)), file(std::move(documentFile)) {}

    template <class Field>
    Field Read(Field State::* field) const
    {
        const std::lock_guard lock(mutex);
        return this->*field;
    }

    template <class Field>
    void Write(Field State::* field, Field value)
    {
        const std::lock_guard lock(mutex);
        this->*field = std::move(value);
    }

    // These need the mutex held.
    void TakeRevisionProperties(const PropertyMap& update);
    void TakeDocumentProperties(const PropertyMap& update);
    void TakeDescription();

    const UString revisionUrn;
    mutable std::mutex mutex;

    UString number;
    UString revisionId;
    UString name;
    UString description;
    UString revisionStamp;
    LockInformation lockInformation;
    std::vector<UString> statuses;

    FileIdentifier file;
    UString attachmentType = kMasterAttachmentType;
    UString typeName;
    UString datasetName;
    UString owner;
    UString category;
    UString documentStamp;
    UString checksum;
    date_s dateModified;
    std::int64_t fileSize = kUnknownSize;

    std::unordered_map<ObjectType, PropertyMap> properties;

    bool childrenLoaded = false;
    ChildComponents components;
    ChildrenByName childrenByName;  ///< The names are in lower case.
};

}  // namespace Quor::Cirrel::Model
