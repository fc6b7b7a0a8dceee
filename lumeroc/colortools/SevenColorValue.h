#pragma once

#include "ExtraColorantValue.h"

namespace KvCT {

// CMYK with 3 extra colorant(s) (colour-space code 15).
class SevenColorValue : public ExtraColorantValue<15>
{
public:
    using ExtraColorantValue::ExtraColorantValue;
    using ExtraColorantValue::operator=;

    double plus2() const { return component(5); }
    double plus3() const { return component(6); }
};

} // namespace KvCT
