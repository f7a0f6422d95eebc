// The part attributes that the cloud adds to the host.

#include <array>

#include "Cirrel_Services_BasicPartService.h"
#include "platform/system/L10N.h"

namespace Quor::Cirrel::Services {
namespace {

using Attr::BehaviorCustomizationKey;

constexpr const char* kCategory = "Cloud Properties";
// For number 001234, revision A and name Bracket the pattern gives "001234/A-Bracket".
constexpr const char* kDisplayNamePattern = "${DESIGN_PART_NO}/${DESIGN_PART_REV}-${DESIGN_PART_NAME}";

// One row of the table below. The defaults let a row name just what differs; Describe passes on
// the defaults too, so a row without an order or a size hands over 0.
struct CloudAttribute {
    const char* title = nullptr;
    const char* aliasKey = nullptr;
    const char* defaultAlias = nullptr;
    int dialogOrder = 0;
    int maxSize = 0;
    bool autoAssigned = false;
    bool lockOnSave = false;
    bool ownedBySystem = false;
    bool pdmMaster = false;
    bool required = false;
    bool copiedOnSaveAs = false;
};

// clang-format off
constexpr std::array<CloudAttribute, 6> kAttributes{{
    {.title = AttributeTitle::kName, .aliasKey = "CloudPartNameAttr", .defaultAlias = "Name",
     .dialogOrder = 100, .autoAssigned = true, .required = true, .copiedOnSaveAs = true},
    {.title = AttributeTitle::kNumber, .aliasKey = "CloudCompNoAttr", .defaultAlias = "Number",
     .dialogOrder = 101, .maxSize = 6, .autoAssigned = true, .lockOnSave = true, .required = true,
     .copiedOnSaveAs = true},
    {.title = AttributeTitle::kRevision, .aliasKey = "CloudCompRevAttr", .defaultAlias = "Revision",
     .dialogOrder = 102, .maxSize = 2, .autoAssigned = true, .lockOnSave = true, .required = true},
    {.title = AttributeTitle::kDescription, .aliasKey = "CloudDescAttr", .defaultAlias = "Description"},
    {.title = AttributeTitle::kCategory, .aliasKey = "CloudCategoryAttr", .defaultAlias = "Category",
     .ownedBySystem = true},
    {.title = AttributeTitle::kProject, .aliasKey = "CloudProjectAttr", .defaultAlias = "Project",
     .ownedBySystem = true, .pdmMaster = true},
}};
// clang-format on

const Attr::TypeKey g_cloudAttributeTypeKey{"CloudAttributeDepository", "DesignProperties"};
// Null until the first call of GetAttributeDescriptionDepository, and null again after an undo
// that covers that call.
Attr::IDescriptionDepository* g_cloudAttributeDepository = nullptr;

UString Localize(const char* key, const char* defaultText)
{
    return System::L10N::Localize(__FILE__, key, defaultText, "Unknown");
}

Attr::Desc Describe(const CloudAttribute& attribute)
{
    Attr::Desc description(kCategory, attribute.title, Attr::Type::String);
    description.SetCategoryLocalizedAlias(Localize("CloudAttrCategory", kCategory));
    description.SetAlias(Localize(attribute.aliasKey, attribute.defaultAlias));
    description.SetPdmBased(true);
    description.SetCanBeDeleted(false);
    description.SetPrimaryDialogOrder(attribute.dialogOrder);
    description.SetMaxStringSize(attribute.maxSize);
    description.SetCanBeAutoAssignedByPdm(attribute.autoAssigned);
    description.SetLockOnSave(attribute.lockOnSave);
    description.SetOwnedBySystem(attribute.ownedBySystem);
    description.SetPdmMaster(attribute.pdmMaster);
    // Hidden when file collaboration is on without a connection to the cloud gateway. The modes
    // are read once, while the description is built, so switching a mode later does not change a
    // description that exists already.
    description.SetHidden(Utils::IsFileCollaborationEnabled() && !Utils::IsConnectedWithCloudGateway());
    return description;
}

/// Makes the attribute required on one occasion, unless the user cannot see it.
void AddAttributeBehaviorCustomization(Attr::IDescriptionDepository& depository, const Attr::Desc& description,
                                       BehaviorCustomizationKey occasion, bool copied)
{
    // The user could not fill in a required value that is hidden, so such an attribute gets no
    // customization at all, and with it no copy setting.
    if (description.IsHidden()) return;

    Attr::BehaviorCust behavior{.key = occasion};
    behavior.AddRequiredWithKey(Attr::ControlKeyValue::Required);
    behavior.SetCopyAttributeOnObjectCopy(copied);
    Attr::AddBehaviorCustomization(depository, description, behavior);
}

void AddAttribute(Attr::IDescriptionDepository& depository, const CloudAttribute& attribute)
{
    const Attr::Desc description = Describe(attribute);
    Attr::CreateDescription(description, depository);
    // Attributes that are not required, such as the description and the category, end here with a
    // plain description.
    if (!attribute.required) return;

    using enum BehaviorCustomizationKey;
    for (const auto occasion : {Create, Revise, SaveAs}) {
        // Copying is asked for on SaveAs alone. Name and number are then copied; the revision is
        // required too, but its row leaves copiedOnSaveAs off, so it gets false on all three
        // occasions.
        AddAttributeBehaviorCustomization(depository, description, occasion,
                                          attribute.copiedOnSaveAs && occasion == SaveAs);
    }
}

// Asks the collector first, because the cached pointer can be null while a depository is
// registered under the key, for instance if an undo has put the null back. Returning the
// registered one avoids describing the attributes a second time.
Attr::IDescriptionDepository* FindOrCreateDepository()
{
    auto* existing = Attr::TAttributeDescriptionDepositoryCollector::GetDescriptionDepository(g_cloudAttributeTypeKey);
    if (existing != nullptr) return existing;

    Attr::IDescriptionDepository* depository =
        Attr::CreateAttributeDescriptionDepository(g_cloudAttributeTypeKey, false);
    depository->SetEnabled(true);
    for (const CloudAttribute& attribute : kAttributes) {
        AddAttribute(*depository, attribute);
    }
    // Set after the loop, when the attributes that the pattern draws on have been described.
    depository->SetNamingPattern(Attr::PatternKind::DisplayName, kDisplayNamePattern);
    return depository;
}

}  // namespace

Attr::IDescriptionDepository* BasicPartService::GetAttributeDescriptionDepository()
{
    if (g_cloudAttributeDepository == nullptr) {
        // This must come before the assignment: the journal copies the bytes as they are now, so
        // an undo restores the null. Saved afterwards, they would hold the new pointer and an undo
        // would change nothing. Just the pointer is saved, not the depository that it leads to.
        UNDO_save_bytes(static_cast<void*>(&g_cloudAttributeDepository), sizeof(void*));
        g_cloudAttributeDepository = FindOrCreateDepository();
    }
    return g_cloudAttributeDepository;
}

}  // namespace Quor::Cirrel::Services
