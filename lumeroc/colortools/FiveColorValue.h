#pragma once

#include "ExtraColorantValue.h"

namespace KvCT {

// CMYK with 1 extra colorant(s) (colour-space code 13).
class FiveColorValue : public ExtraColorantValue<13>
{
public:
    using ExtraColorantValue::ExtraColorantValue;
    using ExtraColorantValue::operator=;
};

} // namespace KvCT
