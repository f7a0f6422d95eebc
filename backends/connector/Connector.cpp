/*
 * Lets the host prepare, change and inspect the state behind the gateway. Methods reach that state
 * through the handle that Gateway::Lock returns and hold it as long as the handle lives: a
 * temporary for a single access, a named one where several steps belong together. Results are
 * copied out before the handle goes, so callers keep no reference into the state. Events are
 * posted and awaited without that handle.
 */
#include "backends/connector/Connector.h"

#include <utility>

#include "backends/connector/Disk.h"
#include "backends/connector/Gateway.h"

namespace LocalConnector {

Connector::Connector(const std::string& root) : m_gateway(std::make_unique<Gateway>(root)) {}

// Defined here because deleting the Gateway needs its complete type, which the header only
// declares.
Connector::~Connector() = default;

void Connector::Configure(const std::function<void(Settings&)>& change)
{
    change(m_gateway->Lock()->settings);
}

void Connector::SignIn()
{
    m_gateway->Lock()->settings.loginRequired = false;
}

void Connector::SetTaskLength(int statusReads)
{
    m_gateway->Lock()->tasks.SetLength(statusReads);
}

std::string Connector::Root() const
{
    return m_gateway->Lock()->containers.Root();
}

std::string Connector::HomeFolder() const
{
    return m_gateway->Lock()->containers.HomeFolder();
}

std::string Connector::AddProject(const std::string& name, bool sendEvent)
{
    // The handle is a temporary that ends with this statement. The folder is copied out first, and
    // the state is free again before the event is sent and awaited below.
    std::string folder = m_gateway->Lock()->containers.AddProject(name).folder;
    if (sendEvent) SendProjectsUpdated();
    return folder;
}

Container Connector::GetContainer(const std::string& container) const
{
    // The copy is made before the temporary handle is destroyed, so it is still taken under the
    // lock.
    return m_gateway->Lock()->containers.Named(container);
}

void Connector::SetPermission(const std::string& container, Permission permission)
{
    m_gateway->Lock()->containers.Named(container).permission = permission;
}

Design Connector::AddDesign(const DesignSeed& seed)
{
    const auto state = m_gateway->Lock();
    const std::string path = (seed.folder.empty() ? state->containers.HomeFolder() : seed.folder) + "/" + seed.fileName;
    Design& design = state->cloud.Create(path, state->containers.Holding(path), state->settings.user);
    // Create has already taken the next number, so a seed with its own number advances the count
    // all the same. Number and name keep what Create gave them when the seed leaves them empty.
    AssignIfGiven(design.number, seed.number);
    AssignIfGiven(design.name, seed.name);
    // From here on the seed's values are taken even when empty, replacing the revision A that
    // Create set.
    design.revision = seed.revision;
    design.description = seed.description;
    design.category = seed.category;
    design.adhocProperties = seed.adhocProperties;
    state->cloud.SetContent(design, seed.content, state->settings.user);
    // Writes to the normalised path that Create stored, which may differ in form from the one put
    // together above.
    if (seed.onDisk) WriteFile(design.path, seed.content);
    return design;
}

std::string Connector::AddChild(const std::string& path, const std::string& childPath, const Properties& properties)
{
    const auto state = m_gateway->Lock();
    Design& parent = state->cloud.At(path);
    state->cloud.AddChild(parent, {childPath, properties});
    // The last child is the one just added, because the handle is still held and nobody else can
    // append in between.
    return parent.children.back().urn;
}

std::string Connector::AddRelation(const std::string& path, const std::string& type, const std::string& secondaryPath,
                                   const Properties& properties)
{
    const auto state = m_gateway->Lock();
    Design& primary = state->cloud.At(path);
    state->cloud.AddRelation(primary, {type, secondaryPath, properties});
    return primary.relations.back().urn;
}

std::string Connector::AddAttachment(const std::string& path, const Attachment& attachment)
{
    const auto state = m_gateway->Lock();
    return state->cloud.Attach(state->cloud.At(path), attachment).urn;
}

void Connector::SetLockHolder(const std::string& path, const std::string& user)
{
    // The qualifier is needed: inside the class, the member of the same name hides the free
    // function.
    LocalConnector::SetLockHolder(m_gateway->Lock()->cloud.At(path), user);
}

void Connector::ChangeDesign(const std::string& path, const DesignChange& change)
{
    const auto state = m_gateway->Lock();
    Design& design = state->cloud.At(path);
    AssignIfGiven(design.name, change.name);
    AssignIfGiven(design.description, change.description);
    // Empty content means no change, so this call cannot empty a master file.
    if (!change.content.empty()) {
        state->cloud.SetContent(design, change.content, change.user);
        // The disk is not touched, so the local file now lags behind the cloud.
        design.isLocalFileCurrent = false;
    }
    state->cloud.RenewRevisionStamp(design);
    // Must come after both stamps are settled. It throws out every earlier stamp and keeps the two
    // current ones; without new content the document's stamp is the same as before and so stays
    // valid.
    design.validStamps = {design.revisionStamp, design.documentStamp};
}

void Connector::SetDataObject(const DataObjectKey& key, const std::string& data)
{
    m_gateway->Lock()->dataObjects[key] = data;
}

std::optional<Design> Connector::FindDesign(const std::string& path) const
{
    const auto state = m_gateway->Lock();
    const Design* design = state->cloud.Find(path);
    // The pointer leads into the locked state, so the design is copied before the handle is
    // released.
    return design != nullptr ? std::optional(*design) : std::nullopt;
}

Design Connector::GetDesign(const std::string& path) const
{
    return m_gateway->Lock()->cloud.At(path);
}

std::vector<Design> Connector::Designs() const
{
    const auto state = m_gateway->Lock();
    std::vector<Design> designs;
    for (const Design* design : state->cloud.All()) {
        designs.push_back(*design);
    }
    return designs;
}

DataObjects Connector::GetDataObjects() const
{
    return m_gateway->Lock()->dataObjects;
}

std::vector<Reference> Connector::References() const
{
    const auto state = m_gateway->Lock();
    // The vector is built from the range before the handle is destroyed.
    return {state->references.begin(), state->references.end()};
}

std::vector<std::string> Connector::SessionIds() const
{
    const auto state = m_gateway->Lock();
    return {state->sessionIds.begin(), state->sessionIds.end()};
}

std::size_t Connector::HandlerCount() const
{
    return m_gateway->Events().HandlerCount();
}

std::vector<ReceivedCommand> Connector::Received() const
{
    return m_gateway->Lock()->received;
}

std::vector<std::string> Connector::ReceivedWords() const
{
    // Received returns a copy, so the loop runs without the lock, and commands that arrive
    // meanwhile are not seen.
    std::vector<std::string> words;
    for (const ReceivedCommand& received : Received()) {
        words.push_back(received.command);
    }
    return words;
}

std::vector<std::string> Connector::Requests(const std::string& command) const
{
    std::vector<std::string> texts;
    for (const ReceivedCommand& received : Received()) {
        if (received.command == command) texts.push_back(received.text);
    }
    return texts;
}

std::size_t Connector::Count(const std::string& command) const
{
    // Counts recorded commands only, so those that came while recording was off, or before the
    // last clearing, are missing.
    return Requests(command).size();
}

void Connector::ClearReceived()
{
    m_gateway->Lock()->received.clear();
}

void Connector::SetRecording(bool on)
{
    m_gateway->Lock()->isRecording = on;
}

ScriptId Connector::AddScript(Script script)
{
    return m_gateway->Lock()->scripts.Add(std::move(script));
}

ScriptId Connector::ScriptReply(const std::string& command, const std::string& reply, int times)
{
    return AddScript({.command = command, .reply = reply, .times = times});
}

ScriptId Connector::ScriptNthReply(int n, const std::string& reply)
{
    // Counting starts at 1: an n of 1 skips nothing, and an n of 3 lets two commands pass first.
    return AddScript({.reply = reply, .skip = n - 1});
}

int Connector::TimesFired(ScriptId id) const
{
    return m_gateway->Lock()->scripts.TimesFired(id);
}

void Connector::ScriptRegistration(std::function<std::string()> reply)
{
    m_gateway->Lock()->scriptedRegistration = std::move(reply);
}

void Connector::ClearScripts()
{
    // One handle covers both steps, so no command or registration can find only half of the
    // scripts ended.
    const auto state = m_gateway->Lock();
    state->scripts.EndAll();
    state->scriptedRegistration = nullptr;
}

void Connector::SetAppProxyAvailable(bool available)
{
    m_gateway->Lock()->hasAppProxy = available;
}

void Connector::SendProjectsUpdated()
{
    // No state handle is held while waiting, so handlers on the delivering thread can cause
    // commands that need the state. A handler that called this itself would block the very thread
    // it waits for.
    m_gateway->Events().Post();
    WaitForEvents();
}

void Connector::WaitForEvents()
{
    m_gateway->Events().Wait();
}

}  // namespace LocalConnector
