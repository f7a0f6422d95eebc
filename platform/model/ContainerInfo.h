#pragma once

#include <unordered_map>
#include <utility>

#include "platform/data_management/CloudModel.h"

namespace Quor::Cirrel::Model {

using namespace DataManagement::Model::Cloud;

class ContainerInfo final : public IContainerInfo {
public:
    /// `context` must not be null.
    ContainerInfo(ContextPtr context, UString name);
    ~ContainerInfo() override;

    ContextPtr GetContextInfo() const override { return m_context; }
    UString GetContainerId() const override { return m_context->GetContainerId(); }
    UString GetContainerName() const override { return m_name; }
    UString GetUrn() const override { return m_urn; }
    UString GetDescription() const override { return m_description; }
    UString GetPendraMonitoredLocation() const override { return m_monitoredLocation; }
    void AddChild(const ContainerPtr& child) override;
    ContainerPtr GetChild(const UString& name) const override;

    void SetUrn(UString urn) { m_urn = std::move(urn); }
    void SetDescription(UString description) { m_description = std::move(description); }
    void SetPendraMonitoredLocation(UString folder) { m_monitoredLocation = std::move(folder); }

private:
    ContextPtr m_context;
    UString m_name;
    UString m_urn;
    UString m_description;
    UString m_monitoredLocation;
    std::unordered_map<UString, ContainerPtr> m_children;
};

}  // namespace Quor::Cirrel::Model
