#pragma once

#include "CmykColorValue.h"
#include "PlusColorNamer.h"

namespace KvCT {

// CMYK with one to four extra colorants (colour-space codes 13 to 16); the names of the colorants
// are not copied with the value.
template <int Code>
class ExtraColorantValue : public CmykColorValue, public PlusColorNamer
{
    static_assert(Code >= KV_CS_CMYK1 && Code <= KV_CS_CMYK4, "one to four extra colorants");

public:
    ExtraColorantValue()
        : CmykColorValue(Code, Empty())
    {
    }
    explicit ExtraColorantValue(const QVector<double>& coordinates)
        : CmykColorValue(Code, coordinates)
    {
    }
    ExtraColorantValue(const double* values, unsigned count)
        : CmykColorValue(Code, values, count)
    {
    }
    explicit ExtraColorantValue(KvColorRef color)
        : CmykColorValue(color)
    {
    }
    ExtraColorantValue(const ExtraColorantValue& other)
        : CmykColorValue(other)
        , PlusColorNamer()
    {
    }
    ExtraColorantValue& operator=(const ExtraColorantValue& other)
    {
        CmykColorValue::operator=(other);
        return *this;
    }
    ExtraColorantValue& operator=(KvColorRef color)
    {
        CmykColorValue::operator=(color);
        return *this;
    }

    double plus1() const { return component(4); }

protected:
    int classColorSpace() const override { return Code; }
    // FiveColorValue to EightColorValue, as the classes of the four codes are named.
    QString className() const override
    {
        static const char* const kNames[] = {"FiveColorValue", "SixColorValue", "SevenColorValue", "EightColorValue"};
        return kNames[Code - KV_CS_CMYK1];
    }
    QString spaceName() const override { return QString("%1Color").arg(Code - KV_CS_CMYK1 + 5); }
};

} // namespace KvCT
