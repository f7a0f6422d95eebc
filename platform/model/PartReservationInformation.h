#pragma once

#include "platform/data_management/CloudModel.h"

namespace Quor::Cirrel::Model {

using namespace DataManagement::Model::Cloud;

class PartReservationInformation final : public DataManagement::Model::Core::IReservationInformation {
public:
    explicit PartReservationInformation(DocumentPtr document);
    ~PartReservationInformation() override;

    DocumentPtr GetDocument() const override { return m_document; }
    bool IsCheckedOutByCurrentUser() const override { return m_checkedOutByCurrentUser; }
    bool IsAutomaticallyCheckedOut() const override { return m_automaticallyCheckedOut; }

    void SetIsCheckedOutByCurrentUser(bool on) { m_checkedOutByCurrentUser = on; }
    void SetIsAutomaticallyCheckedout(bool on) { m_automaticallyCheckedOut = on; }

private:
    DocumentPtr m_document;
    bool m_checkedOutByCurrentUser = false;
    bool m_automaticallyCheckedOut = false;
};

}  // namespace Quor::Cirrel::Model
