#pragma once

#include <array>
#include <span>

#include "platform/data_management/ISaveService.h"

namespace ExampleHost {

using Quor::DataManagement::OperationError;
using Quor::DataManagement::Services::Cloud::ISaveContext;
using Quor::DataManagement::Services::Cloud::ISaveService;
using Quor::DataManagement::Services::Save::Parts;
using Quor::DataManagement::Services::Save::SaveKind;

using SavePhase = void (ISaveService::*)(ISaveContext&, const Parts&, OperationError&);

/// The phases of every save, in their order, whatever its kind and the back end.
inline constexpr std::array<SavePhase, 7> kSavePhases = {
    &ISaveService::StartSave,
    &ISaveService::SaveAs,
    &ISaveService::CreateOrUpdate,
    &ISaveService::UploadPartFiles,
    &ISaveService::UploadAttachedFiles,
    &ISaveService::Commit,
    &ISaveService::EndSave,
};

/// Saves the parts, whose files the host has written, and returns what all phases reported. When that holds nothing of
/// `Severity::Error`, the work is stored; otherwise the parts that did not fail still are. Calling thread only.
///
/// A leading share of the phases, such as `std::span(kSavePhases).first(3)`, abandons the save after them.
[[nodiscard]] OperationError SaveParts(ISaveService& service, const Parts& parts, SaveKind kind = SaveKind::Save,
                                       std::span<const SavePhase> phases = kSavePhases);

}  // namespace ExampleHost
