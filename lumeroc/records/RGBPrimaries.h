#pragma once

#include <QMap>
#include <QObject>
#include <QPointF>
#include <QString>

// One choice of target RGB primaries: a preset identifier (0 AdobeRGB, 1 sRGB, 2 Rec. 601,
// 3 Rec. 709, 4 DCI-P3 Emulation, 5 SMPTE-C, 6 Native, 7 Custom xy, 8 Custom u'v', 9 NTSC,
// 10 PAL/SECAM; -1 none chosen) and, for the two custom identifiers, the chromaticities of red,
// green and blue. The standard presets carry no colour data here: the engine knows them.
class RGBPrimaries : public QObject
{
public:
    enum eRGBPrimary {
        AdobeRGB = 0, sRGB = 1, Rec601 = 2, Rec709 = 3, DCIP3Emulation = 4, SMPTEC = 5, Native = 6,
        CustomXY = 7, CustomUV = 8, NTSC = 9, PALSECAM = 10
    };

    explicit RGBPrimaries(int type);
    ~RGBPrimaries() override;

    int type() const { return m_type; }
    bool isCustom() const { return m_type == CustomXY || m_type == CustomUV; }
    // Custom objects only: store or hand out the three points; others refuse and touch nothing.
    bool setCustomPrimaries(const QPointF& red, const QPointF& green, const QPointF& blue);
    bool customPrimaries(QPointF& red, QPointF& green, QPointF& blue) const;

    // Identifier -> display name, in identifier order; "Native" and the two custom names are
    // translated (context "QObject") when the table is first filled.
    static const QMap<int, QString>& names();

private:
    const int m_type;
    QPointF m_red, m_green, m_blue;
};
