#include "examples/host/Save.h"

namespace ExampleHost {

OperationError SaveParts(ISaveService& service, const Parts& parts, SaveKind kind, std::span<const SavePhase> phases)
{
    // The context must end before the parts do: deleting it waits for the requests that still read them.
    const auto context = service.CreateSaveContext(kind);

    OperationError allErrors;
    for (const SavePhase phase : phases) {
        // Some phases clear the list that they get, so each gets its own.
        OperationError errors;
        (service.*phase)(*context, parts, errors);

        // An error does not end the save: the module leaves the failed part out and goes on with the others.
        allErrors.MergeIn(errors);
    }
    return allErrors;
}

}  // namespace ExampleHost
