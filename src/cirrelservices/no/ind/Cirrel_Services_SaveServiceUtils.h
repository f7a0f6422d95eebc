#pragma once

#include "Cirrel_Services_SaveContext.h"

// The steps that several kinds of save have in common. Calling thread only.

namespace Quor::Cirrel::Services::SaveServiceUtils {

/// Gives a new number and revision id to each part that has no number. When there are none to be had, the parts stay
/// without one and nothing is reported.
void AssignNewItemNumbers(SaveContext& context, const Parts& parts);

}  // namespace Quor::Cirrel::Services::SaveServiceUtils
