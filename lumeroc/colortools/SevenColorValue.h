#pragma once

#include "ExtraColorantValue.h"

namespace KvCT {

// CMYK with 3 extra colorant(s) (colour-space code 15).
using SevenColorValue = ExtraColorantValue<15>;

} // namespace KvCT
