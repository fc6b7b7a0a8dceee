#include "PlusNColorInfo.h"

#include <QStringList>

bool PlusNColor::operator==(const PlusNColor& o) const
{
    return name == o.name && L == o.L && a == o.a && b == o.b && preserveGamut == o.preserveGamut &&
           curveKind == o.curveKind && neutralAmount == o.neutralAmount && hueLikeness == o.hueLikeness &&
           index == o.index;
}

PlusNColorInfo::PlusNColorInfo()
{
    resetColors();
}

PlusNColor PlusNColorInfo::defaultColor(int index)
{
    PlusNColor c;
    c.index = index;
    return c;
}

PlusNColor PlusNColorInfo::color(int index) const
{
    return index >= 1 && index <= 4 ? m_colors[index - 1] : defaultColor(index);
}

void PlusNColorInfo::setColor(int index, const PlusNColor& color)
{
    if (index >= 1 && index <= 4)
        m_colors[index - 1] = color;
}

void PlusNColorInfo::resetColor(int index)
{
    setColor(index, defaultColor(index));
}

void PlusNColorInfo::resetColors()
{
    for (int i = 1; i <= 4; ++i)
        resetColor(i);
}

QString PlusNColorInfo::colorText(const PlusNColor& c)
{
    auto real = [](double v) { return QString::number(v, 'g', 6); };
    return QStringList{c.name,
                       real(c.L),
                       real(c.a),
                       real(c.b),
                       c.preserveGamut ? QStringLiteral("1") : QStringLiteral("0"),
                       QString::number(c.curveKind),
                       real(c.neutralAmount),
                       real(c.hueLikeness),
                       QString::number(c.index)}
        .join(QLatin1Char('|'));
}

PlusNColor PlusNColorInfo::colorFromText(const QString& text)
{
    const QStringList f = text.split(QLatin1Char('|'));
    if (f.size() != 9)
        return PlusNColor();
    PlusNColor c;
    c.name = f[0];
    c.L = f[1].toDouble();
    c.a = f[2].toDouble();
    c.b = f[3].toDouble();
    c.preserveGamut = f[4].toInt() != 0;
    c.curveKind = f[5].toInt();
    c.neutralAmount = f[6].toDouble();
    c.hueLikeness = f[7].toDouble();
    c.index = f[8].toInt();
    return c;
}
