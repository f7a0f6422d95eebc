#include "platform/utilities/Attributes.h"

#include <map>
#include <unordered_set>

#include "platform/system/Guarded.h"
#include "platform/system/Immortal.h"

namespace Quor::Attr {
namespace {

class Depository final : public IDescriptionDepository {
public:
    explicit Depository(bool enabled) : m_enabled(enabled) {}

    void SetEnabled(bool on) override { m_enabled = on; }
    bool IsEnabled() const override { return m_enabled; }
    void SetNamingPattern(PatternKind kind, const UString& pattern) override { m_patterns[kind] = pattern; }
    std::vector<Desc> GetDescriptions() const override { return m_descriptions; }

    UString GetNamingPattern(PatternKind kind) const override
    {
        return m_patterns.contains(kind) ? m_patterns.at(kind) : UString();
    }

    std::vector<BehaviorCust> GetBehaviorCustomizations(const UString& title) const override
    {
        return m_behaviors.contains(title) ? m_behaviors.at(title) : std::vector<BehaviorCust>();
    }

    void Add(const Desc& description) { m_descriptions.push_back(description); }
    void Add(const UString& title, const BehaviorCust& behavior) { m_behaviors[title].push_back(behavior); }

private:
    bool m_enabled;
    std::map<PatternKind, UString> m_patterns;
    std::vector<Desc> m_descriptions;
    std::map<UString, std::vector<BehaviorCust>> m_behaviors;
};

using Depositories = std::map<TypeKey, Depository>;

/// All that other threads than the calling one may ask for.
struct PartAttributes {
    std::map<std::pair<PartTag, UString>, Value> values;
    std::unordered_set<UString> describedTitles;
};

System::Guarded<PartAttributes>& GetPartAttributes()
{
    return Immortal<System::Guarded<PartAttributes>>();
}

}  // namespace

std::optional<Value> GetUserAttribute(PartTag part, const UString& title)
{
    return GetPartAttributes().With([&](const PartAttributes& attributes) -> std::optional<Value> {
        const auto found = attributes.values.find({part, title});
        if (found == attributes.values.end()) return std::nullopt;
        return found->second;
    });
}

void SetUserAttribute(PartTag part, const UString& title, Value value)
{
    GetPartAttributes().With(
        [&](PartAttributes& attributes) { attributes.values.insert_or_assign({part, title}, std::move(value)); });
}

bool HasDescription(PartTag part, const UString& title)
{
    return GetPartAttributes().With([&](const PartAttributes& attributes) {
        return attributes.describedTitles.contains(title) || attributes.values.contains({part, title});
    });
}

IDescriptionDepository* TAttributeDescriptionDepositoryCollector::GetDescriptionDepository(const TypeKey& key)
{
    auto& depositories = Immortal<Depositories>();
    const auto found = depositories.find(key);
    return found != depositories.end() ? &found->second : nullptr;
}

IDescriptionDepository* CreateAttributeDescriptionDepository(const TypeKey& key, bool enabled)
{
    return &Immortal<Depositories>().try_emplace(key, enabled).first->second;
}

void CreateDescription(const Desc& description, IDescriptionDepository& depository)
{
    dynamic_cast<Depository&>(depository).Add(description);

    GetPartAttributes().With(
        [&](PartAttributes& attributes) { attributes.describedTitles.insert(description.GetTitle()); });
}

void AddBehaviorCustomization(IDescriptionDepository& depository, const Desc& description, const BehaviorCust& behavior)
{
    dynamic_cast<Depository&>(depository).Add(description.GetTitle(), behavior);
}

}  // namespace Quor::Attr
