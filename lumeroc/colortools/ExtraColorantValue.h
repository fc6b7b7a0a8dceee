#pragma once

#include "CmykColorValue.h"
#include "PlusColorNamer.h"

namespace KvCT {

// CMYK with one to four extra colorants (colour-space codes 13 to 16); the names of the colorants
// are not copied with the value. FiveColorValue to EightColorValue name the four codes.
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

    // The extra colorants' values; a value has only as many as its code gives it (FiveColorValue
    // has plus1, EightColorValue plus1 to plus4).
    double plus1() const { return component(4); }
    double plus2() const
    {
        static_assert(Code >= KV_CS_CMYK2, "a value of two extra colorants or more");
        return component(5);
    }
    double plus3() const
    {
        static_assert(Code >= KV_CS_CMYK3, "a value of three extra colorants or more");
        return component(6);
    }
    double plus4() const
    {
        static_assert(Code >= KV_CS_CMYK4, "a value of four extra colorants");
        return component(7);
    }

protected:
    int classColorSpace() const override { return Code; }
    // FiveColorValue to EightColorValue, the names the four codes' values go by.
    QString className() const override
    {
        static const char* const kNames[] = {"FiveColorValue", "SixColorValue", "SevenColorValue", "EightColorValue"};
        return kNames[Code - KV_CS_CMYK1];
    }
    QString spaceName() const override { return QString("%1Color").arg(Code - KV_CS_CMYK1 + 5); }
};

} // namespace KvCT
