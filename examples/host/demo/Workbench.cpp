#include "examples/host/demo/Workbench.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "examples/host/Save.h"
#include "platform/data_management/SessionServices.h"
#include "platform/utilities/Utils.h"

namespace ExampleHost::Demo {
namespace {

using namespace Quor::DataManagement::Services::Cloud;
using Quor::CFI_ask_os_leaf;

void Expect(bool condition, const UString& failure)
{
    if (!condition) throw std::runtime_error(failure.str());
}

std::string DescribeSize(const std::vector<UString>& paths)
{
    std::uintmax_t bytes = 0;
    for (const UString& path : paths) {
        bytes += std::filesystem::file_size(path.str());
    }
    return std::to_string(paths.size()) + " files, " + std::to_string(bytes) + " bytes";
}

}  // namespace

void Require(const OperationError& errors)
{
    Expect(!errors.HasAnyErrors(Quor::DataManagement::Severity::Error), errors.ToString());
}

Workbench::Workbench(IServiceFactory& factory, Workplace workplace, Cart cart)
    : m_factory(factory), m_workplace(std::move(workplace)), m_cart(std::move(cart))
{}

std::string Workbench::Save()
{
    std::vector<std::unique_ptr<Part>> parts;
    Parts inputs;
    for (const auto& [name, bytes] : m_cart.files) {
        WriteFile(m_localFiles.emplace_back(PathOf(name)).str(), bytes);
        if (name != m_cart.attachment) inputs.push_back(parts.emplace_back(MakePart(name)).get());
    }
    Require(SaveParts(*m_factory.GetSaveService(), inputs));

    for (const auto& part : parts) {
        m_assembly.parts.push_back({DocumentOf(*part), part->path});
    }
    return m_cart.top + " with " + std::to_string(parts.size() - 1) + " parts below it and " + m_cart.attachment +
           " attached: " + DescribeSize(m_localFiles);
}

std::string Workbench::Close()
{
    CloseAssembly(m_factory, m_assembly);
    const std::vector<UString> paths = std::exchange(m_localFiles, {});
    for (const UString& path : paths) {
        Expect(std::filesystem::remove(path.str()), path + " is not there");
    }
    return m_cart.top + ", and its " + std::to_string(paths.size()) + " local files deleted";
}

std::string Workbench::Open()
{
    const bool throughConnector = !Utils::IsRunningInBoreaMode();
    if (throughConnector) FetchParts();

    const FileIdentifier top(m_workplace.container, PathOf(m_cart.top));
    m_assembly = OpenAssembly(m_factory, top, /*loadAll=*/true, ReadChildNames);
    Require(m_assembly.errors);
    if (!m_assembly.missing.empty()) throw std::runtime_error(m_assembly.missing.begin()->str() + " is missing");
    Expect(m_assembly.unlisted.empty(), "the children of an assembly could not be listed");
    for (const OpenedPart& part : m_assembly.parts) {
        m_localFiles.push_back(part.path);
    }

    // The module lists a design's attachments only through the connector.
    if (throughConnector) m_localFiles.push_back(FetchAttachment());
    return m_cart.top + ": " + std::to_string(m_assembly.parts.size()) + " parts" +
           (throughConnector ? " and the attachment" : "") + " downloaded";
}

std::string Workbench::Compare() const
{
    // A part that was not opened has either been reported missing, or is not named by a parent that then differs.
    for (const UString& path : m_localFiles) {
        const auto saved = m_cart.files.find(CFI_ask_os_leaf(path).str());
        Expect(saved != m_cart.files.end() && saved->second == ReadFile(path.str()), path + " is not what was saved");
    }
    return DescribeSize(m_localFiles) + ", all as saved";
}

std::string Workbench::CheckOutWheel()
{
    OperationError errors;
    m_factory.GetReservationService()->CheckOut({Wheel()}, /*manual=*/true, errors);
    Require(errors);
    Expect(Wheel()->IsCheckedOutByCurrentUser(), m_cart.wheel + " is not checked out");
    return m_cart.wheel;
}

std::string Workbench::ChangeAndSaveWheel()
{
    Part wheel(Wheel());
    std::string& bytes = m_cart.files.at(m_cart.wheel);
    bytes += "with a rubber tyre";
    WriteFile(wheel.path.str(), bytes);
    Require(SaveParts(*m_factory.GetSaveService(), {&wheel}));
    return m_cart.wheel + " saved again, now " + std::to_string(bytes.size()) + " bytes";
}

std::string Workbench::CheckInWheel()
{
    OperationError errors;
    m_factory.GetReservationService()->CheckIn({Wheel()}, /*manual=*/true, errors);
    Require(errors);
    Expect(!Wheel()->IsCheckedOutByCurrentUser(), m_cart.wheel + " is still checked out");
    return m_cart.wheel;
}

std::string Workbench::SearchForWheel()
{
    const UString pattern = "wh*";
    std::vector<ISearchService::Result> hits;
    OperationError errors;
    m_factory.GetSearchService()->Search({.criteria = {{"name", pattern}}, .scope = "Collaboration Space"}, hits,
                                         errors);
    Require(errors);
    Expect(hits.size() == 1 && hits.front().properties["masterFileName"] == m_cart.wheel,
           pattern + " does not find just " + m_cart.wheel);

    TextMap& found = hits.front().properties;
    return ("name " + pattern + " finds " + m_cart.wheel + ", number " + found["number"] + ", revision " +
            found["revid"])
        .str();
}

UString Workbench::PathOf(const std::string& name) const
{
    return (m_workplace.folder / name).string();
}

std::unique_ptr<Part> Workbench::MakePart(const std::string& name) const
{
    auto part = std::make_unique<Part>(PathOf(name));
    part->context = m_workplace.container;
    for (const std::string& child : ReadOccurrences(part->path)) {
        part->AddChild(PathOf(child), "position " + std::to_string(part->children.size() + 1));
    }
    if (name == m_cart.top) part->AddAssociatedFile(PathOf(m_cart.attachment));
    return part;
}

DocumentPtr Workbench::DocumentOf(const Part& saved) const
{
    // A first save through the connector gives the part no document.
    DocumentPtr document = saved.document != nullptr ? saved.document
                                                     : m_factory.GetCoreService()->FindOrResolveDocumentIdentifier(
                                                           saved.GetFileIdentifier(), /*refresh=*/false);
    Expect(document != nullptr, saved.path + " has no document after its save");
    return document;
}

/// Opening downloads nothing through the connector, whose folders normally hold every file.
void Workbench::FetchParts() const
{
    DocumentSet documents;
    for (const OpenedPart& part : m_assembly.parts) {
        documents.insert(part.document);
    }
    OperationError errors;
    m_factory.GetBasicPartService()->DownloadLatestVersions(documents, errors);
    Require(errors);
}

/// The module does not tell when the download ends. The local connector has finished it when it answers.
UString Workbench::FetchAttachment() const
{
    IBasicPartService& service = *m_factory.GetBasicPartService();
    const DocumentPtr top = m_assembly.parts.front().document;
    const Documents attachments = service.ListAssociatedDocuments(top);
    Expect(attachments.size() == 1, "the connector does not list the attachment");

    service.DownloadAssociatedDocuments(top, attachments);
    return attachments.front()->GetFilePath();
}

DocumentPtr Workbench::Wheel() const
{
    const auto isWheel = [this](const OpenedPart& part) { return CFI_ask_os_leaf(part.path) == m_cart.wheel; };
    const auto wheel = std::ranges::find_if(m_assembly.parts, isWheel);
    Expect(wheel != m_assembly.parts.end(), m_cart.wheel + " is not open");
    return wheel->document;
}

}  // namespace ExampleHost::Demo
