#pragma once

#include "ExtraColorantValue.h"

namespace KvCT {

// CMYK with 2 extra colorant(s) (colour-space code 14).
using SixColorValue = ExtraColorantValue<14>;

} // namespace KvCT
