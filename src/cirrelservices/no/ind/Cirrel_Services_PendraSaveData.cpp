// Where save descriptions wait until the connector has synchronised their parts: in its data objects or, when the
// environment says so, in side files next to the parts.

#include "Cirrel_Services_Connector.h"
#include "Cirrel_Services_PendraSaveServiceImpl.h"
#include "connector_commands/generic/DataObjectCommands.h"
#include "platform/system/EnvironmentVariable.h"

namespace Quor::Cirrel::Services {
namespace {

using namespace CommandIO::Generic;
using DataTypes::PendraDataObjectKey;

constexpr int kTraceIndentation = 4;

constexpr System::EnvironmentVariable g_saveUseJsonFileEnv("TOLM_PLUGIN_SAVE_USE_JSON_FILE");

UString GetSideFile(const UString& fileSpec)
{
    return CFI_add_extension(CFI_remove_extension(fileSpec), FileType::Json);
}

PendraDataObjectKey MakeKey(const UString& fileSpec)
{
    return {.PrimaryKey = ToXelString(fileSpec), .SecondaryKey = ToXelString("TAVO_SAVE")};
}

void DeleteDataObject(const PendraDataObjectKey& key, OperationError& errors)
{
    Connector::Send(PendraDeleteDataObjectInput{.Key = key}, ErrorContext::None, errors);
}

bool DoesDataObjectExist(const PendraDataObjectKey& key, OperationError& errors)
{
    const auto output = Connector::Send(PendraDoesDataObjectExistInput{.Key = key}, ErrorContext::None, errors);
    return output.Errors.empty() && output.Exists;
}

}  // namespace

bool PendraSaveServiceImpl::HasPendingSaveData(const UString& fileSpec, bool discard, OperationError& errors)
{
    if (g_saveUseJsonFileEnv.IsEnabled()) return CFI_is_file(GetSideFile(fileSpec));

    const PendraDataObjectKey key = MakeKey(fileSpec);
    if (!DoesDataObjectExist(key, errors)) return false;
    if (discard) DeleteDataObject(key, errors);
    return !discard;
}

OperationError PendraSaveServiceImpl::DumpSaveData(const DesignSaveObject& design)
{
    const UString fileSpec = design.GetFilePath();
    const JSON::JsonValue description = design.ToJson();
    const UString text = description.ToJsonString();

    OperationError errors;
    const bool isStored = g_saveUseJsonFileEnv.IsEnabled() ? WriteSideFile(fileSpec, text)
                                                           : SetDataObject(MakeKey(fileSpec), text, errors);
    if (!isStored) {
        errors.AddError(fileSpec, {.code = ErrorCode::Internal, .message = "The save description was not written."});
    }

    if (IsDebugFlagSet(DebugFlag::kService)) {
        ERROR_lprintf("PendraSaveServiceImpl::DumpSaveData: \n%s\n",
                      description.ToJsonString(kTraceIndentation).utf8_str());
    }
    return errors;
}

bool PendraSaveServiceImpl::SetDataObject(const PendraDataObjectKey& key, const UString& data, OperationError& errors)
{
    const PendraSetDataObjectInput input{.Key = key, .Data = ToXelString(data)};
    return Connector::Send(input, ErrorContext::None, errors).Errors.empty();
}

bool PendraSaveServiceImpl::WriteSideFile(const UString& fileSpec, const UString& text)
{
    const UString sideFile = GetSideFile(fileSpec);
    // Parts that differ only in their extension share one side file, which the first of them must keep.
    if (!m_writtenSideFiles.insert(sideFile).second) return false;
    if (CFI_write_line(sideFile, text) != CFI_SUCCESS) return false;

    ERROR_lprintf("Cloud Integration: Saving json %s\n", sideFile.utf8_str());
    return true;
}

}  // namespace Quor::Cirrel::Services
