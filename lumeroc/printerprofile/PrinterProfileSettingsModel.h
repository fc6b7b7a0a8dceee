#pragma once

#include "BlackCoordinate.h"
#include "PlusNColorInfo.h"
#include "WorkflowTypes.h"

#include <QImage>
#include <QList>
#include <QObject>
#include <QString>

class CxfWrapper;
class LightingInfo;
class OBCInfo;
namespace KvCT {
class Patch;
}
class ProfileSettingsInfo;
class TestChartInfo;

// The model of the printer workflows' Profile Settings page. It keeps no setting of its own: every value
// lives in the shared ProfileSettingsInfo, which it changes for the page and announces with signals. It
// builds the black-generation curve (and an extra ink's) as samples for the plot, keeps the points of a
// custom black curve, renders the print preview, and writes and reads settings files (".sxf") and the
// settings an ICC profile of this program carries.
class PrinterProfileSettingsModel : public QObject
{
    Q_OBJECT

public:
    // Samples of a curve handed to the plot, tone 0 to 100 inclusive.
    static constexpr int CurveSampleCount = 201;

    PrinterProfileSettingsModel(CxfWrapper* cxf, ProfileSettingsInfo* settings, TestChartInfo* chart, OBCInfo* obc,
                                PlusNColorInfo* extraInks);
    ~PrinterProfileSettingsModel() override;

    ProfileSettingsInfo* settings() const { return m_settings; }
    TestChartInfo* testChartInfo() const { return m_chart; }
    // The viewing light of the printer workflows, which white points are seen under (null: D50).
    void setLighting(const LightingInfo* lighting) { m_lighting = lighting; }
    const LightingInfo* lighting() const { return m_lighting; }
    // L*a*b* of white's measured colour of condition as seen under the viewing light with the settings'
    // chromatic adaptation (D50 without a light). False when white has no colour of condition that
    // converts.
    bool whitePointOf(const KvCT::Patch& white, int condition, double lab[3]) const;
    // The paper of the chart (its patches without ink, their readings averaged) and the condition its
    // white point is read in: the chart's selected condition, else the first of its first patch. In the
    // OBC workflow the paper's M2 corrected by the grey standards matched (false until N8 is matched).
    // failure: what the page tells the user when the patches hold no white one (else left as it is).
    bool chartPaperWhite(KvCT::Patch& white, int& condition, QString* failure = nullptr) const;
    // The paper of measured patches (their white patches averaged); in the OBC workflow corrected by
    // the grey standards, and condition becomes M2, the correction's reading.
    bool paperWhite(const QList<KvCT::Patch>& measured, KvCT::Patch& white, int& condition,
                    QString* failure = nullptr) const;

    // Colour spaces 0-5 only (others ignored); resets the ink limit to the largest of the space.
    void setColorSpace(int colorSpace);
    int blackCurveType() const;
    void setBlackCurveType(int type);
    double maximumBlack() const;
    void setMaximumBlack(double value);
    int blackStart() const;
    void setBlackStart(int start);
    void setBlackWidth(double width);
    // Below 120 is raised to 120, above the colour space's largest capped to it.
    void setInkLimit(double limit);
    bool useIntelligentBlack() const;
    void setUseIntelligentBlack(bool use);
    void setUseMaximumBlack(bool use);
    void setSmoothness(double value);
    void setContrast(double value);
    void setSaturation(double value);
    void setNeutralizeGray(double value);
    void setChromaticAdaptation(int code);
    void setPerceptualType(int type);
    void setTableType(int type);
    // A perceptual preset chosen: the type, and for 0 "Custom", 1 "Colorful" and 2 "Saturation" its
    // contrast, saturation and neutral grey (50/50/50, 90/90/75, 75/75/25); another type sets only the
    // type. Refreshes the preview.
    void applyPerceptualPreset(int type);
    // A table type chosen: the type, and for 1 "Optimize Quality" both tables "Large" at 16 bit, for
    // 2 "Optimize Size" both "Small" at 8 bit; another type sets only the type.
    void applyTableType(int type);
    void setAToBTableSize(int index);
    void setBToATableSize(int index);
    void setBitDepth(int bits);
    void setIccVersion(int version);
    int whitePointType() const;
    void setWhitePointType(int type);
    void setWhitePoint(double l, double a, double b);

    // Extra ink index 1-4.
    PlusNColor plusNColor(int index) const;
    void setInkCurve(int ink, int curve);
    void setInkNeutralAmount(int ink, double amount);
    void setInkHueLikeness(int ink, double likeness);
    void setInkPreserveGamut(int ink, bool preserve);

    // The points of a custom black curve (x ink, y tone).
    const QList<BlackCoordinate>& klPoints() const { return m_klPoints; }
    int klPointCount() const { return m_klPoints.size(); }
    void changePoint(int index, int x, int y);
    void addPoint(int x, int y);
    void removePoint(int index);
    // Builds the curve of ink 0 (black) or 1-4 (an extra ink) and emits its samples.
    void updateCurve(int ink);
    // The samples of a curve's points: CurveSampleCount points (x ink, y tone 0-100).
    static QList<BlackCoordinate> sampleCurve(const QList<BlackCoordinate>& points);
    // The fixed curve of an extra ink's separation range (0-4; other: none).
    static QList<BlackCoordinate> inkCurvePoints(int curve);

    // The print preview of the current settings: channel 0 all inks, 1-4 one ink alone.
    void updatePreviewImage(QImage& image, int channel);
    bool setPreviewSourceImage(const QString& path);

    // A settings file written whole or not at all; false, the cause logged, on failure. When the
    // file cannot be saved reason (when given) names it and the system's cause.
    bool saveProfileSettings(const QString& path, QString* reason = nullptr);
    bool loadProfileSettingsFile(const QString& path, bool loadWhitePoint);
    bool loadProfileSettingsFromProfile(const QString& path);
    bool applyProfileSettingsCxf(const QString& text, bool loadWhitePoint);

signals:
    void sgRefreshPreviewImage();
    void sgColorSpaceChanged();
    void sgProfileSettingsUpdated();
    void sgUpdateCurve(const QList<BlackCoordinate>& samples);
    void sgSelectKLPoint(int index);
    void sgShowBlackgenerationControls(bool show);
    void sgAnimateUpdate(eWorkflowStep step);
    void sgUpdateIndependentTitleString(const QString& title);

public slots:
    void onColorSpaceChanged(int colorSpace);
    void onUpdateProfileSettings();
    void onTestChartInfoUpdated();

private:
    void refresh() { emit sgRefreshPreviewImage(); }
    // One setting of the record changed, then the preview refreshed; with curve the black curve is
    // rebuilt from the record first.
    template <typename Arg, typename Value>
    void change(void (ProfileSettingsInfo::*set)(Arg), Value value, bool curve = false);

    CxfWrapper* m_cxf;
    PlusNColorInfo* m_extraInks;
    ProfileSettingsInfo* m_settings;
    TestChartInfo* m_chart;
    OBCInfo* m_obc;
    const LightingInfo* m_lighting = nullptr;
    QList<BlackCoordinate> m_klPoints;
};
