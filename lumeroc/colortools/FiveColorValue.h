#pragma once

#include "ExtraColorantValue.h"

namespace KvCT {

// CMYK with 1 extra colorant(s) (colour-space code 13).
using FiveColorValue = ExtraColorantValue<13>;

} // namespace KvCT
