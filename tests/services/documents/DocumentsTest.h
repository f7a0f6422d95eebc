#pragma once

#include "tests/support/module/ModuleTest.h"

namespace Testing {

/// The document services of a session over either back end, `Base`.
template <class Base>
class DocumentsTest : public Base {
protected:
    /// Whether the back end holds a newer revision of the document than the host.
    bool IsChanged(const DocumentPtr& document)
    {
        bool changed = true;
        m_changes.GetExternalChanges(document, m_information, changed);
        return changed;
    }

    Cloud::ICoreService& m_core = *this->m_factory.GetCoreService();
    Cloud::IBasicPartService& m_parts = *this->m_factory.GetBasicPartService();
    Cloud::IExternalChangesService& m_changes = *this->m_factory.GetExternalChangesService();
    SharedPtr<Cloud::IExternalChangesService::ExternalChangesInformation> m_information;
};

}  // namespace Testing
