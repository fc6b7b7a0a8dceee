#pragma once

#include "ExtraColorantValue.h"

namespace KvCT {

// CMYK with 4 extra colorant(s) (colour-space code 16).
class EightColorValue : public ExtraColorantValue<16>
{
public:
    using ExtraColorantValue::ExtraColorantValue;
    using ExtraColorantValue::operator=;

    double plus2() const { return component(5); }
    double plus3() const { return component(6); }
    double plus4() const { return component(7); }
};

} // namespace KvCT
