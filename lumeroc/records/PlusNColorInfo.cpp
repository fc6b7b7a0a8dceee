/*
 * Holds four extra inks, turns an ink into one line of text and back, and keeps a default ink per
 * position in the user's settings. Callers count positions from 1 and the array from 0, so the
 * accessors check the range and subtract one. A default is found in two steps: the built-in ink
 * fills the value, then a stored entry replaces its name and colour if the whole entry is valid.
 * Loading and resetting both use that lookup.
 */
#include "PlusNColorInfo.h"

#include "Customization.h"

#include <QCoreApplication>
#include <QSettings>
#include <QStringList>

#include <cmath>
#include <memory>

namespace {

// The user's settings store of the program (the native one of its organisation and application).
std::unique_ptr<QSettings> defaultsStore()
{
    // Each name is chosen separately: a customization that sets just one of them still gets the
    // other from QCoreApplication.
    const Customization* c = Customization::instance();
    const QString organization = c && !c->organizationName().isEmpty() ? c->organizationName()
                                                                       : QCoreApplication::organizationName();
    const QString application = c && !c->applicationName().isEmpty() ? c->applicationName()
                                                                     : QCoreApplication::applicationName();
    return std::make_unique<QSettings>(organization, application);
}

QString defaultKey(int keyPrefix, int index)
{
    // Prefix -1 and index 2 give the key "-1+2".
    return QStringLiteral("%1+%2").arg(keyPrefix).arg(index);
}

QString real(double v)
{
    // Six significant digits, with a dot in every locale: -81.04321 becomes "-81.0432".
    return QString::number(v, 'g', 6);
}

} // namespace

bool PlusNColor::operator==(const PlusNColor& o) const
{
    // The numbers must be exactly equal, unlike in isDefaultColor(), so an ink that was rounded by
    // colorText() can differ from its source.
    return name == o.name && L == o.L && a == o.a && b == o.b && preserveGamut == o.preserveGamut &&
           curveKind == o.curveKind && neutralAmount == o.neutralAmount && hueLikeness == o.hueLikeness &&
           index == o.index;
}

PlusNColorInfo::PlusNColorInfo()
{
    loadDefaults();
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
    // Reads the entry under the default key prefix -1, whatever prefix loadDefaults() was last
    // given.
    setColor(index, storedDefault(index));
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

PlusNColor PlusNColorInfo::builtInDefault(int index)
{
    struct BuiltIn {
        const char* name;
        double L, a, b;
    };
    static const BuiltIn inks[] = {{QT_TRANSLATE_NOOP("PlusNColorInfo", "Orange"), 68.02, 43.06, 68.15},
                                   {QT_TRANSLATE_NOOP("PlusNColorInfo", "Green"), 87.82, -81.04, 71.47},
                                   {QT_TRANSLATE_NOOP("PlusNColorInfo", "Red"), 54.28, 78.98, 64.91},
                                   {QT_TRANSLATE_NOOP("PlusNColorInfo", "Blue"), 29.57, 67.02, -128.0}};
    // Starting from defaultColor() sets the index and the ink-generation settings, also for a
    // position that has no built-in ink.
    PlusNColor ink = defaultColor(index);
    if (index < 1 || index > 4)
        return ink;
    const BuiltIn& d = inks[index - 1];
    ink.name = QCoreApplication::translate("PlusNColorInfo", d.name);
    ink.L = d.L;
    ink.a = d.a;
    ink.b = d.b;
    return ink;
}

PlusNColor PlusNColorInfo::storedDefault(int index, int keyPrefix)
{
    // An entry stores no ink-generation settings, so these stay as the built-in ink has them.
    PlusNColor ink = builtInDefault(index);
    if (index < 1 || index > 4)
        return ink;
    const QString text = defaultsStore()->value(defaultKey(keyPrefix, index)).toString();
    // "name|L_a_b": anything else (no "|", not three numbers, a colour outside Lab) keeps the
    // built-in ink of the position.
    const QStringList parts = text.split(QLatin1Char('|'));
    if (parts.size() != 2 || parts[0].isEmpty())
        return ink;
    const QStringList lab = parts[1].split(QLatin1Char('_'));
    if (lab.size() != 3)
        return ink;
    // All three numbers are read and tested before ink is touched, so a bad last number cannot
    // leave a half-replaced colour.
    double v[3];
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        v[i] = lab[i].toDouble(&ok);
        if (!ok || !std::isfinite(v[i]))
            return ink;
    }
    if (v[0] < 0.0 || v[0] > 100.0 || std::fabs(v[1]) > 128.0 || std::fabs(v[2]) > 128.0)
        return ink;
    ink.name = parts[0];
    ink.L = v[0];
    ink.a = v[1];
    ink.b = v[2];
    return ink;
}

void PlusNColorInfo::storeAsDefault(int index, const PlusNColor& ink, int keyPrefix)
{
    if (index < 1 || index > 4)
        return;
    std::unique_ptr<QSettings> store = defaultsStore();
    // One arg() call with four strings replaces the markers in a single pass, so a name containing
    // "%2" is stored as it is.
    store->setValue(defaultKey(keyPrefix, index),
                    QStringLiteral("%1|%2_%3_%4").arg(ink.name, real(ink.L), real(ink.a), real(ink.b)));
    store->sync();
}

bool PlusNColorInfo::isDefaultColor(int index, const PlusNColor& ink, int keyPrefix)
{
    if (index < 1 || index > 4)
        return false;
    const PlusNColor d = storedDefault(index, keyPrefix);
    // A default L of 68.02 matches 68.09 but not 68.13. Without a stored entry, the name is
    // compared with the built-in one in the current language.
    return ink.name == d.name && std::fabs(ink.L - d.L) < 0.1 && std::fabs(ink.a - d.a) < 0.1 &&
           std::fabs(ink.b - d.b) < 0.1;
}

void PlusNColorInfo::loadDefaults(int keyPrefix)
{
    for (int i = 1; i <= 4; ++i)
        m_colors[i - 1] = storedDefault(i, keyPrefix);
}
