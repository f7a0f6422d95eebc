#pragma once

#include <functional>
#include <set>
#include <unordered_set>
#include <vector>

#include "platform/data_management/DocumentServices.h"
#include "platform/data_management/IServiceFactory.h"

namespace ExampleHost {

using Quor::UString;
using Quor::DataManagement::OperationError;
using Quor::DataManagement::Model::Cloud::DocumentPtr;
using Quor::DataManagement::Model::Cloud::DocumentSet;
using Quor::DataManagement::Model::Cloud::FileIdentifier;
using Quor::DataManagement::Services::Cloud::IServiceFactory;

struct OpenedPart {
    DocumentPtr document;
    UString path;  ///< The local file, which is complete.
};

struct Assembly {
    /// Each part once: the top, then level by level. Empty when the top could not be opened.
    std::vector<OpenedPart> parts;
    /// The names that led to no design, or to one whose file could not be had.
    std::set<UString> missing;
    /// The opened assemblies whose children the back end did not list. A save would store all their children again.
    DocumentSet unlisted;
    /// What the look-up of the top reported. For a child, the module tells its reasons only to the log.
    OperationError errors;
};

using ChildNames = std::unordered_set<UString>;
/// Gives the file names of the children that a part file names. A CAD system reads them out of the file.
using ChildNameReader = std::function<ChildNames(const UString& path)>;

/// Opens a part and all that lies below it, through either back end. It returns when every file is there or has failed,
/// and leaves nothing running. A part that cannot be opened takes only its own children with it. Calling thread only.
///
/// The connector finds `top` by its path. The REST back end finds it by its file name alone, in its container or else
/// the session's, and all files go to the cache. With `loadAll` it fetches the whole structure without waiting to be
/// asked, which is the faster way.
///
///     const Assembly cart = OpenAssembly(factory, FileIdentifier(path), /*loadAll=*/true, ReadChildNames);
///     ...
///     CloseAssembly(factory, cart);
[[nodiscard]] Assembly OpenAssembly(IServiceFactory& factory, const FileIdentifier& top, bool loadAll,
                                    const ChildNameReader& readChildNames);

/// Until a part is closed, opening it again takes its file as it is on disk. Calling thread only.
void CloseAssembly(IServiceFactory& factory, const Assembly& assembly);

}  // namespace ExampleHost
