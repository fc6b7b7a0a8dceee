#pragma once

#include "ExtraColorantValue.h"

namespace KvCT {

// CMYK with 4 extra colorant(s) (colour-space code 16).
using EightColorValue = ExtraColorantValue<16>;

} // namespace KvCT
