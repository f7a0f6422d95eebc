#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "examples/host/Assembly.h"
#include "examples/host/Part.h"
#include "examples/host/demo/Cart.h"

namespace ExampleHost::Demo {

/// Throws `std::runtime_error` with the list's text when it holds an error.
void Require(const OperationError& errors);

/// Where new parts go.
struct Workplace {
    std::filesystem::path folder;
    ContextPtr container;
};

/// What a user does with a cart, in a started session with either back end. Each step returns a few words on what it
/// did, and throws `std::runtime_error` when it fails.
class Workbench {
public:
    Workbench(IServiceFactory& factory, Workplace workplace, Cart cart);

    /// Writes the cart's files and saves them as new designs.
    std::string Save();
    /// Also deletes the local files, so that whatever is opened next has come from the back end.
    std::string Close();
    std::string Open();
    /// Holds the opened files against what was saved.
    std::string Compare() const;

    std::string CheckOutWheel();
    std::string ChangeAndSaveWheel();
    std::string CheckInWheel();
    /// Connector only.
    std::string SearchForWheel();

private:
    UString PathOf(const std::string& name) const;
    std::unique_ptr<Part> MakePart(const std::string& name) const;
    DocumentPtr DocumentOf(const Part& saved) const;
    void FetchParts() const;
    UString FetchAttachment() const;
    DocumentPtr Wheel() const;

    IServiceFactory& m_factory;
    const Workplace m_workplace;
    Cart m_cart;

    // As last saved or opened.
    Assembly m_assembly;
    std::vector<UString> m_localFiles;
};

}  // namespace ExampleHost::Demo
