/*
 * Keeps one fixed primaries type and, for the two custom types, three chromaticity points. The
 * setter and getter both test isCustom() first, so for a preset they return false and leave their
 * arguments or fields as they were.
 */
#include "RGBPrimaries.h"

#include <QCoreApplication>

RGBPrimaries::RGBPrimaries(int type) : m_type(type) {}

RGBPrimaries::~RGBPrimaries() = default;

bool RGBPrimaries::setCustomPrimaries(const QPointF& red, const QPointF& green, const QPointF& blue)
{
    if (!isCustom())
        return false;
    m_red = red;
    m_green = green;
    m_blue = blue;
    return true;
}

bool RGBPrimaries::customPrimaries(QPointF& red, QPointF& green, QPointF& blue) const
{
    if (!isCustom())
        return false;
    red = m_red;
    green = m_green;
    blue = m_blue;
    return true;
}

const QMap<int, QString>& RGBPrimaries::names()
{
    static QMap<int, QString> table;
    // Later calls skip the fill, so a change of language after the first call leaves the
    // translated names as they are. The returned reference stays valid because the table is
    // static.
    if (table.isEmpty()) {
        table = {{AdobeRGB, QStringLiteral("AdobeRGB")},
                 {sRGB, QStringLiteral("sRGB")},
                 {Rec601, QStringLiteral("Rec. 601")},
                 {Rec709, QStringLiteral("Rec. 709")},
                 {DCIP3Emulation, QStringLiteral("DCI-P3 Emulation")},
                 {SMPTEC, QStringLiteral("SMPTE-C")},
                 {Native, QCoreApplication::translate("QObject", "Native")},
                 {CustomXY, QCoreApplication::translate("QObject", "Custom xy...")},
                 {CustomUV, QCoreApplication::translate("QObject", "Custom u'v'...")},
                 {NTSC, QStringLiteral("NTSC")},
                 {PALSECAM, QStringLiteral("PAL/SECAM")}};
    }
    return table;
}
