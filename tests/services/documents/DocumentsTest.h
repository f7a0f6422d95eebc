#pragma once

#include <ostream>

#include "tests/support/module/ModuleTest.h"

namespace Testing {

/// A document's own checksum beside the latest that the back end reports, and whether that is a change made elsewhere.
struct ChecksumCase {
    const char* own;
    const char* latest;
    bool changed;
};

inline constexpr ChecksumCase kChecksumCases[] = {
    {"DMF1ucDxtqgxw5niaXcmYQ==", "PLACEHOLDER_CHECKSUM", true},
    {"DMF1ucDxtqgxw5niaXcmYQ==", "MD5+NOT+PROVIDED+WITH+INPUT", true},
    {"", "PLACEHOLDER_CHECKSUM", false},
    {"", "MD5+NOT+PROVIDED+WITH+INPUT", false},
    {"DMF1ucDxtqgxw5niaXcmYQ==", "DMF1ucDxtqgxw5niaXcmYQ==", false},
    {"DMF1ucDxtqgxw5niaXcmYQ==", "kAFQmDzST7DWlj99KOF/cg==", true},
    // As after a save that the back end answered with a placeholder, and then a save elsewhere with an MD5.
    {"", "kAFQmDzST7DWlj99KOF/cg==", true},
};

inline std::ostream& operator<<(std::ostream& out, const ChecksumCase& row)
{
    return out << "own \"" << row.own << "\", latest \"" << row.latest << '"';
}

/// The document services of a session over either back end, `Base`.
template <class Base>
class DocumentsTest : public Base {
protected:
    using Base::Base;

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
