#pragma once

#include "BlackCoordinate.h"
#include "PlusNColorInfo.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>

// The printer profile settings: everything a printer profile build is told (ink limit, black and extra-ink
// generation, look, tables, version, white point). The settings model owns one; the colour-engine side
// reads it. Plain values with a getter and a setter each; the ink limit follows the colour space.
// A QObject only for its one slot: copies copy the values, never the object's parent or connections.
class ProfileSettingsInfo : public QObject
{
    Q_OBJECT

public:
    ProfileSettingsInfo();
    ProfileSettingsInfo(const ProfileSettingsInfo& other);
    ProfileSettingsInfo& operator=(const ProfileSettingsInfo& other);
    ~ProfileSettingsInfo();

    // The defaults below; with resetWhitePoint also white-point type 0 and the white point -999; last the
    // preset black curve 4 from maximum black and BlackStart.
    void setDefaults(bool resetWhitePoint);

    // Chart colour space (0 RGB, 1 CMYK, 2-5 CMYK+1..4, -1 none). A new one sets the ink limit to
    // colour space x 100 + 300.
    int colorSpace() const { return m_colorSpace; }
    void setColorSpace(int colorSpace);
    // Percent; clamped to at least 120 and, with a colour space, at most colour space x 100 + 300.
    double inkLimit() const { return m_inkLimit; }
    void setInkLimit(double inkLimit);

    int blackType() const { return m_blackType; }
    void setBlackType(int type) { m_blackType = type; }
    int blackCurveType() const { return m_blackCurveType; }
    void setBlackCurveType(int type) { m_blackCurveType = type; }
    int blackStart() const { return m_blackStart; }
    void setBlackStart(int start) { m_blackStart = start; }
    double maximumBlack() const { return m_maximumBlack; }
    void setMaximumBlack(double value) { m_maximumBlack = value; }
    int blackWidth() const { return m_blackWidth; }
    void setBlackWidth(int width) { m_blackWidth = width; }
    const QList<BlackCoordinate>& blackCurve() const { return m_blackCurve; }
    void setBlackCurve(const QList<BlackCoordinate>& curve) { m_blackCurve = curve; }
    bool useMaximumBlack() const { return m_useMaximumBlack; }
    void setUseMaximumBlack(bool use) { m_useMaximumBlack = use; }
    bool useIntelligentBlack() const { return m_useIntelligentBlack; }
    void setUseIntelligentBlack(bool use) { m_useIntelligentBlack = use; }

    double saturation() const { return m_saturation; }
    void setSaturation(double value) { m_saturation = value; }
    double smoothness() const { return m_smoothness; }
    void setSmoothness(double value) { m_smoothness = value; }
    double contrast() const { return m_contrast; }
    void setContrast(double value) { m_contrast = value; }
    double neutralizeGray() const { return m_neutralizeGray; }
    void setNeutralizeGray(double value) { m_neutralizeGray = value; }

    int bitDepth() const { return m_bitDepth; }
    void setBitDepth(int bits) { m_bitDepth = bits; }
    int aToBTableSize() const { return m_aToBTableSize; }
    void setAToBTableSize(int index) { m_aToBTableSize = index; }
    int bToATableSize() const { return m_bToATableSize; }
    void setBToATableSize(int index) { m_bToATableSize = index; }
    int chromaticAdaptation() const { return m_chromaticAdaptation; }
    void setChromaticAdaptation(int choice) { m_chromaticAdaptation = choice; }
    int iccVersion() const { return m_iccVersion; }
    void setIccVersion(int version) { m_iccVersion = version; }
    double geometry() const { return m_geometry; }
    void setGeometry(double degrees) { m_geometry = degrees; }
    int tableType() const { return m_tableType; }
    void setTableType(int type) { m_tableType = type; }
    int perceptualType() const { return m_perceptualType; }
    void setPerceptualType(int type) { m_perceptualType = type; }

    int profileWhitePointType() const { return m_whitePointType; }
    void setProfileWhitePointType(int type) { m_whitePointType = type; }
    // L, a, b; -999 each when none was chosen.
    double profileWhitePointL() const { return m_whitePoint[0]; }
    double profileWhitePointA() const { return m_whitePoint[1]; }
    double profileWhitePointB() const { return m_whitePoint[2]; }
    void setProfileWhitePoint(double l, double a, double b);

    bool enableCxfData() const { return m_enableCxfData; }
    void setEnableCxfData(bool enable) { m_enableCxfData = enable; }
    QString profileFileName() const { return m_profileFileName; }
    void setProfileFileName(const QString& name) { m_profileFileName = name; }

    // The extra inks 1 to 4 (a default ink for another index or without a record).
    PlusNColor plusNColor(int index) const;
    double plusNColorNeutralAmount(int index) const { return plusNColor(index).neutralAmount; }
    double plusNColorHueLikeness(int index) const { return plusNColor(index).hueLikeness; }
    bool plusNColorPreserveGamut(int index) const { return plusNColor(index).preserveGamut; }
    int plusNColorCurveKind(int index) const { return plusNColor(index).curveKind; }
    // A shared record (owned false: the caller keeps it alive) or one the settings own; an owned previous
    // record is deleted.
    void setPlusNColorInfo(PlusNColorInfo* info, bool owned);
    void setPlusNColorInfoCopy(const PlusNColorInfo* info);
    // Ink index (1-4) in the record held (one the settings own is made when none is held).
    void setPlusNColor(int index, const PlusNColor& color);
    const PlusNColorInfo* plusNColorInfo() const { return m_plusN; }
    PlusNColorInfo* plusNColorInfo() { return m_plusN; }
    // One property of extra ink index (1-4); a setter changes a copy and stores it back (nothing is
    // stored for another index). The separation range is kept within 0-3, a negative value giving 2.
    int plusNColorSeparationRange(int index) const { return plusNColor(index).curveKind; }
    void setPlusNColorSeparationRange(int index, int range);
    void setPlusNColorPreserveGamut(int index, bool preserve);
    void setPlusNColorNeutralAmount(int index, double amount);
    void setPlusNColorHueLikeness(int index, double likeness);
    // The extra ink's text form as its record writes it.
    QString plusNColorText(int index) const;

    // "TableType", "PerceptualType", "ProfileWhitePointType" and, for a white-point type above 0,
    // "ProfileWhitePoint_L", "_a", "_b" (four decimals).
    QMap<QString, QString> toNameValueMap() const;
    // "TableType", "PerceptualType", "ProfileFilename"; with withWhitePoint the white point as written.
    // Unknown names are ignored; a value that is not a number leaves its setting as it was.
    void fromNameValueMap(const QMap<QString, QString>& map, bool withWhitePoint);

public slots:
    // The chart's ink limit carries over to the profile (connected to the chart's sgInkLimitUpdated).
    void onInkLimitUpdated(int value) { setInkLimit(value); }

private:
    void releasePlusN();

    int m_colorSpace = -1;
    double m_inkLimit = 300.0;
    int m_blackType = 0;
    int m_blackCurveType = 4;
    int m_blackStart = 30;
    double m_maximumBlack = 100.0;
    int m_blackWidth = 50;
    QList<BlackCoordinate> m_blackCurve;
    bool m_useMaximumBlack = false;
    bool m_useIntelligentBlack = true;
    double m_saturation = 50.0, m_smoothness = 50.0, m_contrast = 50.0, m_neutralizeGray = 0.0;
    int m_bitDepth = 16;
    int m_aToBTableSize = 1, m_bToATableSize = 1;
    int m_chromaticAdaptation = 0;
    int m_iccVersion = 4;
    double m_geometry = 45.0;
    int m_tableType = 0, m_perceptualType = 0;
    int m_whitePointType = 0;
    double m_whitePoint[3] = {-999.0, -999.0, -999.0};
    bool m_enableCxfData = true;
    QString m_profileFileName;
    PlusNColorInfo* m_plusN = nullptr;
    bool m_ownsPlusN = false;
};

// Codes between the settings and the colour engine.
// Black type 0 gives 2, 1 gives 1, 2 gives 0, any other 3; back: 0 gives 2, 1 gives 1, 2 gives 0, other -1.
int toEngineBlackType(int blackType);
int fromEngineBlackType(int code);
// Black-curve presets 0-8 keep their number; any other -1 (both ways).
int toEngineBlackCurveType(int preset);
int fromEngineBlackCurveType(int code);
// Table-size index 0-3 to the engine's 1-4, any other 5; back: 1-4 give 0-3, any other -1.
int toEngineTableSizeAToB(int index);
int toEngineTableSizeBToA(int index);
int fromEngineTableSizeAToB(int code);
int fromEngineTableSizeBToA(int code);
