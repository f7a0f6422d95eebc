/*
 * Stores save descriptions as data objects, runs saves, and registers copies of designs. A host
 * can store a description under the part's path and then run the transaction, where `SavePart`
 * uses it up. For a copy, `RegisterCopy` first sets up a design at the new path, which stays
 * marked as awaiting its first save until a save there succeeds.
 */
#include "backends/connector/Commands.h"
#include "backends/connector/Records.h"
#include "backends/connector/SavePart.h"

namespace LocalConnector {
namespace {

DataObjectKey ReadKey(const Reader& input)
{
    const Reader key = input.Object("Key");
    return {key.Text("PrimaryKey"), key.Text("SecondaryKey")};
}

Json SetDataObject(Call& call)
{
    call.state.dataObjects.insert_or_assign(ReadKey(call.input), call.input.Text("Data"));
    return {};
}

Json DeleteDataObject(Call& call)
{
    const DataObjectKey key = ReadKey(call.input);
    // Deleting a missing key is refused, whereas setting an existing key replaces its data.
    if (call.state.dataObjects.erase(key) == 0) throw Refusal(ErrorCode::NotFound, key.primary);
    return {};
}

Json DoesDataObjectExist(Call& call)
{
    return {{"Exists", call.state.dataObjects.contains(ReadKey(call.input))}};
}

Json RunSaveTransaction(Call& call)
{
    for (const std::string& path : call.input.Texts("Files")) {
        // Each file has its own `Try`, so a refused part does not keep the later ones from being
        // saved.
        call.Try(path, [&] { SavePart(call.state, path); });
    }
    call.state.lastSynchronization = Now();
    const std::string taskId = call.state.tasks.Start();
    return {{"CorelationID", "transaction-" + taskId}, {"TaskID", taskId}};
}

enum class Copy { NewDesign, NextRevision };

Json RegisterCopy(Call& call, const std::string& sourceKey, const std::string& targetKey, Copy kind)
{
    Cloud& cloud = call.state.cloud;
    const std::string& user = call.state.settings.user;
    const std::string path = call.input.Text(targetKey);
    const Design& source = DesignOf(cloud, ReadIdentifier(call.input, sourceKey));
    // A source without a file cannot be copied. The check also keeps `source` apart from `earlier`
    // below: only a design that awaits its first save is removed, so it is never the source.
    if (source.awaitsFirstSave) throw Refusal(ErrorCode::NotFound, source.path);
    call.state.containers.RequireWritable(path);

    // An attempt that was never completed must not block the path.
    if (Design* earlier = cloud.Find(path); earlier != nullptr && earlier->awaitsFirstSave) cloud.Remove(*earlier);

    const Container& container = call.state.containers.Holding(path);
    Design& copy =
        kind == Copy::NewDesign ? cloud.Create(path, container, user) : cloud.Revise(source, path, container, user);
    // `SavePart` clears this; until then searches skip the design and it cannot be a source
    // itself.
    copy.awaitsFirstSave = true;
    copy.name = source.name;
    copy.description = source.description;
    copy.category = source.category;
    copy.adhocProperties = source.adhocProperties;
    return {};
}

Json SaveAs(Call& call)
{
    return RegisterCopy(call, "SourceDocumentIdentifier", "SaveAsFilePath", Copy::NewDesign);
}

Json Revise(Call& call)
{
    return RegisterCopy(call, "SourceRevisionDocumentIdentifier", "RevisedFilePath", Copy::NextRevision);
}

}  // namespace

std::vector<Command> SaveCommands()
{
    return {
        {"SETDATAOBJECT", SetDataObject},
        {"DELETEDATAOBJECT", DeleteDataObject},
        {"DOESDATAOBJECTEXIST", DoesDataObjectExist},
        {"INVOKEPLUGINONFILECOLLECTIONSYNCHRONIZED", RunSaveTransaction},
        {"SAVEAS", SaveAs},
        {"REVISE", Revise},
    };
}

}  // namespace LocalConnector
