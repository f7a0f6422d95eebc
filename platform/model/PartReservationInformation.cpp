#include "platform/model/PartReservationInformation.h"

#include <utility>

namespace Quor::Cirrel::Model {

PartReservationInformation::PartReservationInformation(DocumentPtr document) : m_document(std::move(document)) {}

PartReservationInformation::~PartReservationInformation() = default;

}  // namespace Quor::Cirrel::Model
