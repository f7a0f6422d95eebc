#pragma once

#include <string>

#include "backends/cloud/Cloud.h"
#include "tests/support/module/ModuleTest.h"

namespace Testing {

using LocalCloud::Fault;
using LocalCloud::Json;
using LocalCloud::kAlways;

/// Ids and tickets that a server which decodes a path before it routes it would read as a dot segment or a NUL.
inline constexpr const char* kDecodedUnsafe[] = {"%2E%2E%2F", "%2e%2E", "a%2F..", "%00"};

/// Edits an answer as a cloud that keeps no checksum of the files that it is given would send it.
inline void AnswerPlaceholderChecksums(Json& reply)
{
    if (!reply.is_structured()) return;
    if (reply.is_object() && reply.contains("md5")) reply["md5"] = "PLACEHOLDER_CHECKSUM";
    for (Json& member : reply) {
        AnswerPlaceholderChecksums(member);
    }
}

/// A REST session of the user "alice" in one project of the local cloud, which also knows the user "bob".
class RestTest : public ModuleTest {
protected:
    /// A cloud with these options; its data folder is always one of the test's own.
    explicit RestTest(LocalCloud::Options options = {});

    /// The host's document for a design of the project, as a look-up would have built it, but without a request.
    DocumentPtr Know(const LocalCloud::Design& design);

    LocalCloud::Cloud m_cloud;
    LocalCloud::User m_user;
    LocalCloud::Container m_project;
    ContextPtr m_context;
};

}  // namespace Testing
