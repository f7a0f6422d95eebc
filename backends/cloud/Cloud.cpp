/*
 * Puts the public interface on top of three parts: the state, the traffic record and the HTTP
 * server whose handler is Dispatch. Calls that seed or inspect go through the state's mutex,
 * mostly by WithStore, and hand back copies, so callers hold no reference into the store. File
 * contents are written to disk before that mutex is taken, so a large seed does not hold up
 * requests. Calls about requests, delays and faults go to the traffic part without taking the
 * state's mutex here.
 */
#include "backends/cloud/Cloud.h"

#include <stdexcept>

#include "backends/cloud/Dispatch.h"
#include "backends/cloud/Routes.h"
#include "backends/cloud/Text.h"
#include "backends/cloud/Traffic.h"
#include "backends/cloud/http/Server.h"
#include "backends/cloud/state/Blob.h"
#include "backends/cloud/state/State.h"

namespace LocalCloud {

namespace {

// Passed as the acting user when a seeded file is created and given its content.
constexpr auto kSeedUser = "seeder";

std::string OrNewId(const std::string& given)
{
    return given.empty() ? NewId() : given;
}

/// A misspelt name would otherwise count no request and meet none.
std::string Checked(const std::string& endpoint)
{
    // An empty name passes, since it stands for all endpoints.
    if (!endpoint.empty() && !IsEndpoint(endpoint)) throw std::invalid_argument("No endpoint is named " + endpoint);
    return endpoint;
}

std::string Stem(const std::string& fileName)
{
    // Cuts at the last dot, so "gear.v2.prt" gives "gear.v2". Without a dot rfind gives npos, and
    // substr then keeps the whole name.
    return fileName.substr(0, fileName.rfind('.'));
}

// Reads nothing but the data folder from the state, so callers run it before they take the lock.
File SeedFile(const State& state, const std::string& fileName, const std::optional<std::string>& content)
{
    File file = NewFile({{"filename", fileName}, {"name", Stem(fileName)}}, kSeedUser);
    // An empty string is content too and is written as a blob of no bytes; std::nullopt leaves the
    // file without one.
    if (content) SetContent(file, Blob::Write(state.dataFolder, [&](const auto& sink) { sink(*content); }), kSeedUser);
    return file;
}

}  // namespace

// The server's handler captures `this`, so Parts must stay at one address; Cloud keeps it behind a
// unique_ptr.
struct Cloud::Parts {
    explicit Parts(const Options& options)
        : state{.dataFolder = options.dataFolder, .tickets = TicketOffice(options.ticketsServeTheirVersion)},
          traffic(options.recordRequests),
          server(options.port,
                 [this](const RequestHead& head, Body& body) { return Dispatch(state, traffic, head, body); })
    {}
    // The body runs before any member is destroyed, so the traffic is stopped while the server
    // still exists.
    ~Parts() { traffic.Stop(); }

    /// Runs `action` on the store under the state's lock, and copies its result out.
    auto WithStore(const auto& action)
    {
        // Dispatch holds the same mutex while it runs an endpoint that is not streamed, so such a
        // request and `action` cannot interleave.
        const std::scoped_lock lock(state.mutex);
        // The plain `auto` return type turns a reference into a value, made before the lock is
        // released. An action must not return a pointer into the store, as that would outlive the
        // lock.
        return action(state.store);
    }

    // The order matters: the server is built last and destroyed first, because its handler uses
    // the state and the traffic.
    State state;
    Traffic traffic;
    Server server;
};

Cloud::Cloud(const Options& options)
{
    // Comes before Parts, whose server may take requests as soon as it is built. A folder that
    // exists already is accepted.
    std::filesystem::create_directories(options.dataFolder);
    m_parts = std::make_unique<Parts>(options);
}

// Defaulted here because the unique_ptr needs the complete Parts to delete it, and the header only
// declares that type.
Cloud::~Cloud() = default;

std::string Cloud::Url() const
{
    // Asks the server for the port, since the one in the options may be 0.
    return "http://127.0.0.1:" + std::to_string(m_parts->server.Port());
}

User Cloud::AddUser(const std::string& name, const std::string& accessKey, const std::string& secretKey)
{
    User user{name, OrNewId(accessKey), secretKey.empty() ? NewSecret() : secretKey};
    const std::scoped_lock lock(m_parts->state.mutex);
    // The access key is the map's key, so adding a user under a key already in use replaces the
    // earlier user.
    m_parts->state.usersByAccessKey[user.accessKey] = user;
    return user;
}

Container Cloud::AddProject(const std::string& space, const std::string& name, const std::string& id)
{
    return m_parts->WithStore([&](Store& store) { return store.AddContainer({space, kProject, OrNewId(id), name}); });
}

Container Cloud::AddHome(const std::string& space, const std::string& user, const std::string& id)
{
    return m_parts->WithStore([&](Store& store) { return store.AddContainer({space, kHome, OrNewId(id), user}); });
}

Folder Cloud::AddFolder(const Container& container, const std::string& name, const std::string& parentId)
{
    return m_parts->WithStore([&](Store& store) { return store.GetShelf(container.id).AddFolder(name, parentId); });
}

Design Cloud::AddDesign(const Container& container, const DesignSeed& seed)
{
    Design design{.folderId = seed.folderId,
                  .properties = {{"revid", kFirstRevision}, {"name", Stem(seed.fileName)}},
                  .master = SeedFile(m_parts->state, seed.fileName, seed.content)};
    design.master.typeName = "TavoPart";
    design.master.properties["category"] = seed.category;
    // Comes after the defaults, so a "name" or "revid" in the seed wins over the file's stem and
    // the first revision. The master's own properties are not touched by it.
    Overwrite(design.properties, seed.properties);
    return m_parts->WithStore([&](Store& store) { return store.AddDesign(store.GetShelf(container.id), design); });
}

Child Cloud::AddChild(const std::string& parentUrn, const std::string& childUrn, const std::string& occurrenceName)
{
    return m_parts->WithStore([&](Store& store) {
        // Both designs are looked up before anything changes, so an unknown URN throws and leaves
        // the store as it was.
        Design& parent = store.GetDesign(parentUrn);
        const Design& child = store.GetDesign(childUrn);
        // It is the parent's container that gets the reference, and the call is made wherever the
        // child lives.
        store.GetShelf(parent.containerId).Add(child);
        // Without an occurrence name the "name" property is left out of what is passed, not set to
        // an empty string.
        return store.AddChild(parent, child,
                              occurrenceName.empty() ? Properties{} : Properties{{"name", occurrenceName}});
    });
}

Relation Cloud::AddRelation(const std::string& primaryUrn, const std::string& type, const std::string& secondaryUrn)
{
    return m_parts->WithStore([&](Store& store) {
        return store.AddRelation(store.GetDesign(primaryUrn), type, store.GetDesign(secondaryUrn));
    });
}

File Cloud::AddAttachment(const std::string& urn, const AttachmentSeed& seed)
{
    File file = SeedFile(m_parts->state, seed.fileName, seed.content);
    file.attachmentType = seed.attachmentType;
    file.typeName = seed.typeName;
    return m_parts->WithStore([&](Store& store) { return store.AddAttachment(store.GetDesign(urn), file); });
}

File Cloud::AddRelatedFile(const std::string& urn, const RelatedFileSeed& seed)
{
    File file = SeedFile(m_parts->state, seed.fileName, seed.content);
    // The attachment type is left empty, as the model wants it for a related file.
    file.alias = seed.alias;
    file.typeName = seed.typeName;
    return m_parts->WithStore([&](Store& store) { return store.AddRelatedFile(store.GetDesign(urn), file); });
}

void Cloud::SetLock(const std::string& urn, const std::string& user)
{
    m_parts->WithStore([&](Store& store) { SetLockHolder(store.GetDesign(urn), user); });
}

Design Cloud::ChangeDesign(const std::string& urn, const std::string& content, const std::string& user)
{
    // Declared outside the action so that the write happens before the lock, and so that the
    // variable outlives the lock.
    auto blob = Blob::Write(m_parts->state.dataFolder, [&](const auto& sink) { sink(content); });
    return m_parts->WithStore([&](Store& store) {
        Design& design = store.GetDesign(urn);
        // This renews the revision's stamp alone; the master is left to SetContent. The design's
        // lock holder is not consulted.
        design.stamp = NewId();
        // What SetContent hands back lands in the outer variable, so that reference is dropped
        // after the lock is released.
        blob = SetContent(design.master, blob, user);
        return design;
    });
}

std::string Cloud::IssueUploadTicket(const std::string& fileUrn, std::int64_t maxBytes)
{
    // The tickets sit beside the store in the state, under the same mutex, so the lock that
    // WithStore takes covers them as well.
    return m_parts->WithStore(
        [&](Store& store) { return m_parts->state.tickets.IssueUpload(store.GetFile(fileUrn), maxBytes); });
}

std::string Cloud::IssueDownloadTicket(const std::string& fileUrn)
{
    return m_parts->WithStore(
        [&](Store& store) { return m_parts->state.tickets.IssueDownload(store.GetFile(fileUrn)); });
}

std::optional<Design> Cloud::FindDesign(const std::string& urnOrFileName) const
{
    // The return type is spelled out because the action returns both std::nullopt and a Design,
    // from which none could be deduced.
    return m_parts->WithStore([&](Store& store) -> std::optional<Design> {
        const std::vector<const Design*> found = store.Search(urnOrFileName);
        if (found.size() > 1) throw std::invalid_argument("Several designs are named " + urnOrFileName);
        if (found.empty()) return std::nullopt;
        // The search gives pointers into the store, so the design is copied while the lock is
        // still held.
        return *found.front();
    });
}

Design Cloud::GetDesign(const std::string& urnOrFileName) const
{
    std::optional<Design> design = FindDesign(urnOrFileName);
    if (!design) throw std::invalid_argument("The cloud has no design " + urnOrFileName);
    // Moves out of the local optional; returning `*design` alone would copy the whole design
    // again.
    return std::move(*design);
}

std::vector<Design> Cloud::Designs(const Container& container) const
{
    // The URNs are listed and looked up under one lock, so no design can change or vanish between
    // the two steps.
    return m_parts->WithStore([&](Store& store) {
        std::vector<Design> designs;
        for (const std::string& urn : store.GetShelf(container.id).OwnDesigns()) {
            designs.push_back(store.GetDesign(urn));
        }
        return designs;
    });
}

std::vector<Folder> Cloud::Folders(const Container& container) const
{
    return m_parts->WithStore([&](Store& store) { return store.GetShelf(container.id).Folders(); });
}

std::vector<std::string> Cloud::References(const Container& container) const
{
    return m_parts->WithStore([&](Store& store) { return store.GetShelf(container.id).References(); });
}

std::vector<Container> Cloud::Projects() const
{
    return m_parts->WithStore([](Store& store) { return store.Projects(); });
}

std::vector<std::string> Cloud::Tickets() const
{
    // Locks by hand, since WithStore passes on the store and the tickets are not in it.
    const std::scoped_lock lock(m_parts->state.mutex);
    return m_parts->state.tickets.Issued();
}

std::vector<Request> Cloud::Requests(const std::string& endpoint) const
{
    return m_parts->traffic.Requests(Checked(endpoint));
}

std::size_t Cloud::Count(const std::string& endpoint) const
{
    return m_parts->traffic.Count(Checked(endpoint));
}

void Cloud::ClearRequests()
{
    m_parts->traffic.ClearRequests();
}

void Cloud::SetDelay(std::chrono::milliseconds delay)
{
    m_parts->traffic.SetDelay(delay);
}

ScriptedFault Cloud::Script(When when, Fault fault)
{
    // Called for its exception alone, and before `when` is moved from.
    Checked(when.endpoint);
    return m_parts->traffic.Script(std::move(when), std::move(fault));
}

}  // namespace LocalCloud
