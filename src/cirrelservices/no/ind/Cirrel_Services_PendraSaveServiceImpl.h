#pragma once

#include <unordered_set>

#include "Cirrel_Services_Connector.h"
#include "Cirrel_Services_SaveContext.h"
#include "connector_commands/generic/DataObjectCommands.h"

namespace Quor::Cirrel::Services {

/// The phases of a save through the connector, which synchronises the part files itself: it gets a description of each
/// part, and then a transaction over their files. A part that fails in one phase takes no part in the later ones.
/// Calling thread only.
class PendraSaveServiceImpl : public INonTransferable {
public:
    explicit PendraSaveServiceImpl(SaveContext& context) : m_context(&context) {}

    /// Refuses each part whose previous save the connector has not synchronised yet.
    void StartSave(const Parts& parts, OperationError& errors);
    void PrepareDesignSaveObjects(const Parts& parts);
    void SaveAs(const Parts& parts, OperationError& errors);
    void CreateOrUpdate(const Parts& parts, OperationError& errors);
    /// Hands over the save descriptions.
    void UploadPartFiles(const Parts& parts, OperationError& errors);
    /// Clears `errors` first. Only a save of attachments sends any here; the others name them in the descriptions.
    void UploadAttachedFiles(const Parts& parts, OperationError& errors);
    void Commit(const Parts& parts, OperationError& errors);

    static void Revise(const FileIdentifier& source, const FileIdentifier& revised, OperationError& errors);

    /// Whether the description of an earlier save of the file still waits for the connector; false when the connector
    /// cannot tell. With `discard`, a description that the connector holds is deleted instead, but never a side file.
    static bool HasPendingSaveData(const UString& fileSpec, bool discard, OperationError& errors);

private:
    /// The parts that have not failed. A part without a design save object cannot be saved, and is reported.
    Parts GetRemainingParts(const Parts& parts, OperationError& errors) const;
    /// The part must have one.
    DesignSaveObject& GetDesign(const ISaveInput& part) const;
    /// Passes on what a step reported for a part, and marks the part as failed when there is an error among it.
    void Judge(const ISaveInput& part, const OperationError& outcome, OperationError& errors) const;

    void CheckPendingSaveData(const Parts& parts, OperationError& errors) const;

    /// Stores the part's description, in place of any earlier one. On failure there is an error under the part's path.
    [[nodiscard]] OperationError DumpSaveData(const DesignSaveObject& design);
    // These return whether the text is stored.
    virtual bool SetDataObject(const DataTypes::PendraDataObjectKey& key, const UString& data, OperationError& errors);
    bool WriteSideFile(const UString& fileSpec, const UString& text);

    SaveContext* m_context;
    std::unordered_set<UString> m_writtenSideFiles;
};

}  // namespace Quor::Cirrel::Services
