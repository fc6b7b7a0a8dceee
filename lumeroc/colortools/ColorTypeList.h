#pragma once

#include <QVector>

namespace KvCT {

class ColorValue;
class MeasuredColorValue;

// An ordered list of colour-space codes, each once, for "the first value in any of these spaces".
class ColorTypeList
{
public:
    ColorTypeList(const QVector<int>& codes);
    ColorTypeList(const ColorTypeList& other);
    ColorTypeList& operator=(const ColorTypeList& other) = default;
    ~ColorTypeList();

    void insert(int code);
    bool contains(const ColorValue* value) const;
    bool containsCode(int code) const { return m_codes.contains(code); }
    bool matchesMeasurement(const MeasuredColorValue* measurement) const;
    const QVector<int>& codes() const { return m_codes; }

private:
    QVector<int> m_codes;
};

} // namespace KvCT
