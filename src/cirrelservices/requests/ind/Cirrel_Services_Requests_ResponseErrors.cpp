/*
 * Turns REST responses into error lists. WalkResponseErrors finds the arrays of error records,
 * passes each with its item indices to the caller's reader, and adds a general error where the
 * reader yields none.
 */
#include "Cirrel_Services_Requests_ResponseErrors.h"

#include <utility>

#include "Cirrel_Services_ErrorMappingUtils.h"
#include "platform/http/HttpMessage.h"

namespace Quor::Cirrel::Services::Requests {
namespace {

using JSON::JsonValueRef;
namespace HttpStatus = System::Http::HttpStatus;

// Holds the place of an unusable index: [0, "x", 2] is read as 0, -1, 2.
constexpr int kNoIndex = -1;

int GetHostCode(JsonValueRef record)
{
    return ErrorMappingUtils::GetErrorCodeForServerError(record["errorCode"].AsString());
}

std::vector<int> ReadIndices(JsonValueRef errorIndices)
{
    std::vector<int> indices;
    for (JsonValueRef index : errorIndices.Elements()) {
        const bool usable = index.GetType() == JSON::INTEGER_TYPE && std::in_range<int>(index.AsInteger());
        indices.push_back(usable ? static_cast<int>(index.AsInteger()) : kNoIndex);
    }
    return indices;
}

/// Stands for a failure of which the response tells nothing more than its status or a record's name.
ErrorValue MakeGeneralError(int status, JsonValueRef records)
{
    // The first record's code goes before the status, but the message comes from the status in
    // both cases.
    return {.code = records.GetArrayLength() > 0 ? GetHostCode(records.GetElement(0)) : status,
            .message = ErrorMappingUtils::GetMessageForHttpStatus(status)};
}

}  // namespace

bool IsSuccessStatus(int status)
{
    return status == HttpStatus::Ok || status == HttpStatus::Accepted || status == HttpStatus::NoContent;
}

OperationError WalkResponseErrors(const char* serviceName, int status, JsonValueRef response,
                                  const ErrorRecordsReader& read)
{
    OperationError errors;
    const auto file = [&](const std::vector<int>& indices, JsonValueRef records) {
        if (records.GetArrayLength() == 0) return;
        const OperationError filed = read(indices, records);
        errors.MergeIn(filed);
        // This asks `filed`, not `errors`, so that an error of an earlier result does not hide
        // records that `read` made nothing of.
        if (!filed.HasAnyErrors(Severity::Error)) errors.AddError(serviceName, MakeGeneralError(status, records));
    };

    // The results may stand inside "output" or at the top level.
    JsonValueRef results = (response["output"].IsObject() ? response["output"] : response)["results"];
    JsonValueRef topLevelRecords = response["errors"];
    for (int index = 0; JsonValueRef result : results.Elements()) {
        // The index is the result's position: records of the third result are read with {2}.
        file({index++}, result["errors"]);
    }
    if (results.GetArrayLength() == 0) file(ReadIndices(response["errorIndices"]), topLevelRecords);

    const bool failed = !IsSuccessStatus(status) || topLevelRecords.GetArrayLength() > 0;
    // A 500 without records gives one error with code 500. Top-level records count as a failure
    // even under status 200, also when there are results and `read` was not given those records.
    if (failed && !errors.HasAnyErrors(Severity::Error)) {
        errors.AddError(serviceName, MakeGeneralError(status, topLevelRecords));
    }
    return errors;
}

void ForEachErrorData(JsonValueRef errors, const std::function<void(int code, JsonValueRef data)>& visit)
{
    for (JsonValueRef record : errors.Elements()) {
        for (JsonValueRef data : record["errorData"].Elements()) {
            visit(GetHostCode(record), data);
        }
    }
}

}  // namespace Quor::Cirrel::Services::Requests
