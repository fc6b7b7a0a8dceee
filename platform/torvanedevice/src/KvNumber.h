#pragma once

#include "KvObject.h"

namespace kv {

// An immutable number: an integer, a floating-point value or a boolean.
class KvNumber : public KvObject
{
public:
    enum class Kind { Integer, Float, Boolean };
    static constexpr TypeId kType = TypeId::Number;
    KvNumber(Kind kind, long long integer, double real);
    Kind kind() const { return m_kind; }
    long long integer() const { return m_kind == Kind::Float ? static_cast<long long>(m_real) : m_integer; }
    double real() const { return m_kind == Kind::Float ? m_real : static_cast<double>(m_integer); }
    bool boolean() const { return m_kind == Kind::Float ? m_real != 0.0 : m_integer != 0; }
    bool equals(const KvObject& other) const override;
    std::string describe() const override;

private:
    Kind m_kind;
    long long m_integer;
    double m_real;
};

} // namespace kv
