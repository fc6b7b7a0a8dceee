#pragma once

#include "ExtraColorantValue.h"

namespace KvCT {

// CMYK with 2 extra colorant(s) (colour-space code 14).
class SixColorValue : public ExtraColorantValue<14>
{
public:
    using ExtraColorantValue::ExtraColorantValue;
    using ExtraColorantValue::operator=;

    double plus2() const { return component(5); }
};

} // namespace KvCT
