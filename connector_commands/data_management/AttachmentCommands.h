/*
 * Lays out the requests and replies of two connector commands, one that lists a design's
 * associated documents and one that attaches documents. `RoundTrip` fills an input's envelope and
 * sends it, and the reply is read into the paired output. The same `Fields` serves writing and
 * reading, so its keys and their order are the wire format.
 */
#pragma once

#include <optional>
#include <vector>

#include "connector_commands/core/Command.h"
#include "connector_commands/data_types/Attachments.h"
#include "connector_commands/data_types/Identifiers.h"
#include "connector_commands/data_types/Properties.h"

namespace Varnel::Pelk::Xel::SDK::Pendra::CommandIO::DataManagement {

// Its own fields are read even when the reply carries errors, so check `Errors` before using them.
struct PendraListAssociatedDocumentsOutput : Output<PendraListAssociatedDocumentsOutput> {
    /// The master is among them.
    std::vector<DataTypes::PendraAssociatedDocumentInfo> AssociatedDocuments;
    std::vector<DataTypes::PendraProperty> DesignRevisionProperties;
    // Stays false when the reply lacks the key or holds no bool there.
    bool FromCache = false;

    static void Fields(auto& self, auto& field)
    {
        field("AssociatedDocuments", self.AssociatedDocuments);
        field("DesignRevisionProperties", self.DesignRevisionProperties);
        field("FromCache", self.FromCache);
    }
};

struct PendraListAssociatedDocumentsInput
    : Input<PendraListAssociatedDocumentsInput, PendraListAssociatedDocumentsOutput> {
    // No `kVersion` is declared here, so the request goes out with the inherited version 1.
    static constexpr auto kCommand = "LISTASSOCIATEDDOCUMENTS";
    // Left unset, its key is missing from the request.
    std::optional<DataTypes::PendraDesignIdentifier> Identifier;
    // An empty list is still written, as an empty array.
    std::vector<XelString> AttachmentTypesToReturn;

    static void Fields(auto& self, auto& field)
    {
        field("Identifier", self.Identifier);
        field("AttachmentTypesToReturn", self.AttachmentTypesToReturn);
    }
};

struct PendraAddAttachmentsOutput : Output<PendraAddAttachmentsOutput> {
    // Stays empty when the reply has no such text.
    XelString TaskId;

    static void Fields(auto& self, auto& field) { field("TaskId", self.TaskId); }
};

struct PendraAddAttachmentsInput : Input<PendraAddAttachmentsInput, PendraAddAttachmentsOutput> {
    // The word on the wire is singular, though one request carries a list of documents.
    static constexpr auto kCommand = "ADDATTACHMENT";
    std::optional<DataTypes::PendraDesignIdentifier> MasterDatasetInfo;
    std::vector<DataTypes::PendraAttachDocumentInfo> AttachedDocumentsInfo;

    static void Fields(auto& self, auto& field)
    {
        field("MasterDatasetInfo", self.MasterDatasetInfo);
        field("AttachedDocumentsInfo", self.AttachedDocumentsInfo);
    }
};

}  // namespace Varnel::Pelk::Xel::SDK::Pendra::CommandIO::DataManagement
