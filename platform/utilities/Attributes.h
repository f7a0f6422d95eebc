#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "platform/system/Memory.h"
#include "platform/system/UString.h"

namespace Quor {

/// Names a part that is open in the host.
using PartTag = std::uint32_t;
inline constexpr PartTag null_tag = 0;

/// Records the present bytes of a variable, so that `UNDO_undo` can put them back. Calling thread only.
void UNDO_save_bytes(void* address, std::size_t size);
/// Puts back what was recorded, last first, and empties the journal.
void UNDO_undo();
/// Empties the journal. A host does this before it unloads a module, whose variables the journal may name.
void UNDO_forget();

namespace Attr {

enum class Type { String = 5, Any = 100 };

/// Describes an attribute. A plain value.
class Desc {
public:
    struct Traits {
        UString categoryLocalizedAlias;
        UString alias;
        bool pdmBased = false;
        bool pdmMaster = false;
        bool canBeDeleted = true;
        bool canBeAutoAssignedByPdm = false;
        bool lockOnSave = false;
        bool ownedBySystem = false;
        bool hidden = false;
        int primaryDialogOrder = 0;  ///< 0 for none.
        int maxStringSize = 0;       ///< 0 for no limit.
    };

    Desc(UString category, UString title, Type type)
        : m_category(std::move(category)), m_title(std::move(title)), m_type(type)
    {}

    const UString& GetCategory() const { return m_category; }
    const UString& GetTitle() const { return m_title; }
    Type GetType() const { return m_type; }
    const Traits& GetTraits() const { return m_traits; }
    bool IsHidden() const { return m_traits.hidden; }

    void SetCategoryLocalizedAlias(UString alias) { m_traits.categoryLocalizedAlias = std::move(alias); }
    void SetAlias(UString alias) { m_traits.alias = std::move(alias); }
    void SetPdmBased(bool on) { m_traits.pdmBased = on; }
    void SetPdmMaster(bool on) { m_traits.pdmMaster = on; }
    void SetCanBeDeleted(bool on) { m_traits.canBeDeleted = on; }
    void SetCanBeAutoAssignedByPdm(bool on) { m_traits.canBeAutoAssignedByPdm = on; }
    void SetLockOnSave(bool on) { m_traits.lockOnSave = on; }
    void SetOwnedBySystem(bool on) { m_traits.ownedBySystem = on; }
    void SetHidden(bool on) { m_traits.hidden = on; }
    void SetPrimaryDialogOrder(int order) { m_traits.primaryDialogOrder = order; }
    void SetMaxStringSize(int size) { m_traits.maxStringSize = size; }

private:
    UString m_category;
    UString m_title;
    Type m_type;
    Traits m_traits;
};

/// One value of an attribute.
class Value {
public:
    explicit Value(UString text, bool changedSinceLoad = true)
        : m_text(std::move(text)), m_changedSinceLoad(changedSinceLoad)
    {}

    const UString& GetStringValue() const { return m_text; }
    bool HasChangedSinceLoad() const { return m_changedSinceLoad; }

private:
    UString m_text;
    bool m_changedSinceLoad;
};

// The attributes of the open parts, all of them texts. Any thread may call.

/// Nothing when the part has no such attribute.
std::optional<Value> GetUserAttribute(PartTag part, const UString& title);
void SetUserAttribute(PartTag part, const UString& title, Value value);
/// Whether the part has that attribute or a depository describes it.
bool HasDescription(PartTag part, const UString& title);

// The descriptions that all parts share. Calling thread only.

/// The occasion on which an attribute behaves in a special way.
enum class BehaviorCustomizationKey { Create = 0, SaveAs = 1, Revise = 2 };
enum class ControlKeyValue { Required = 2 };
enum class PatternKind { DisplayName = 6 };

/// How an attribute behaves on one occasion. A plain value.
struct BehaviorCust {
    BehaviorCustomizationKey key = BehaviorCustomizationKey::Create;
    std::optional<ControlKeyValue> requiredWithKey;
    bool copyAttributeOnObjectCopy = false;

    void AddRequiredWithKey(ControlKeyValue value) { requiredWithKey = value; }
    void SetCopyAttributeOnObjectCopy(bool on) { copyAttributeOnObjectCopy = on; }

    friend bool operator==(const BehaviorCust&, const BehaviorCust&) = default;
};

struct TypeKey {
    UString owner;
    UString name;

    friend auto operator<=>(const TypeKey&, const TypeKey&) = default;
};

/// A set of descriptions. The host keeps every depository for the rest of the process.
class IDescriptionDepository : public INonTransferable {
public:
    /// Whether the host offers the descriptions on its parts.
    virtual void SetEnabled(bool on) = 0;
    virtual bool IsEnabled() const = 0;
    virtual void SetNamingPattern(PatternKind kind, const UString& pattern) = 0;
    virtual UString GetNamingPattern(PatternKind kind) const = 0;
    /// In the order of their creation.
    virtual std::vector<Desc> GetDescriptions() const = 0;
    virtual std::vector<BehaviorCust> GetBehaviorCustomizations(const UString& title) const = 0;
};

namespace TAttributeDescriptionDepositoryCollector {
/// Null when there is none for the key.
IDescriptionDepository* GetDescriptionDepository(const TypeKey& key);
}  // namespace TAttributeDescriptionDepositoryCollector

/// An empty depository, or the one that the key has already.
IDescriptionDepository* CreateAttributeDescriptionDepository(const TypeKey& key, bool enabled);
void CreateDescription(const Desc& description, IDescriptionDepository& depository);
void AddBehaviorCustomization(IDescriptionDepository& depository, const Desc& description,
                              const BehaviorCust& behavior);

}  // namespace Attr
}  // namespace Quor
