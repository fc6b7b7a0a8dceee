#pragma once

#include "Patch.h"
#include "ui_PatchViewerWidgetForm.h"

#include <QList>
#include <QWidget>

class TestChartInfo;

namespace KvCT {
class SpectralColorValue;
}

// Everything known about one patch of the current printer chart: identity and place, target colour,
// a swatch per measurement condition (M0, M1, M2), reflectance curves, CIE Lab or LCh under a chosen
// illuminant and observer, CIE XYZ or xyY with the chromaticity point, and densities under a chosen
// standard, optionally less the paper. Panels fold by their header button; a panel whose data the
// patch lacks is removed. A value that cannot be had shows "-", and a condition without a usable
// value shows "-" rather than the previous patch's numbers.
class PatchViewerWidget : public QWidget, public Ui::PatchViewerWidgetForm
{
    Q_OBJECT

public:
    // The chart gives the paper patch and the extra-ink names (not owned, may be null).
    PatchViewerWidget(TestChartInfo* chart, int plotKind, QWidget* parent = nullptr);
    ~PatchViewerWidget() override;

    void setChart(TestChartInfo* chart) { m_chart = chart; }
    void showPatch(const KvCT::Patch& patch);
    void clearMeasurements();

    const KvCT::Patch& shownPatch() const { return m_patch; }
    const KvCT::Patch& paperPatch() const { return m_paper; }
    const QList<int>& conditions() const { return m_conditions; }
    int illuminantCode() const { return m_illuminant; }
    int observerCode() const { return m_observer; }
    int densityStandard() const { return m_densityStandard; }
    double reflectanceMaximum() const { return m_reflectanceMaximum; }
    // The xy last plotted on the diagram; false when none is.
    bool plottedPoint(double& x, double& y) const;

    // The illuminants offered: engine code and name, in ascending code order.
    static QList<QPair<int, QString>> illuminantChoices();
    // The key of a density standard stored under "Selected Density Type" (its neutral name, or the
    // name as an older version stored it); 0 ("Status T") when it names none.
    static int densityStandardOfSetting(const QString& text);
    // The neutral name stored for a density standard.
    static QString densityStandardSettingName(int key);

public slots:
    void on__cbDensityStandards_activated(int index);
    void on__cbCieIlluminants_activated(int index);
    void on__cbCieObservers_activated(int index);
    void on__cbLabLch_activated(int index);
    void on__cbXYZxyY_activated(int index);
    void on__checkBoxMinusPaper_stateChanged(int state);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    enum Flag { Target, Visual, Reflectance, LabFlag, XyzFlag, Density, M0, M1, M2, FlagCount };
    enum Panel { PanelTarget, PanelVisual, PanelReflectance, PanelLab, PanelDensity, PanelXyz, PanelCount };

    void computePanelFlags();
    void applyPanelVisibility();
    void updateTargetPanel();
    void updateMeasuredPanels();
    void updateDensity(int condition, KvCT::SpectralColorValue* spectral);
    void clearCondition(int condition, bool lab, bool xyz, bool density);
    void updateReflectancePlot();
    void updateChromaticityPoint(int condition);
    void fillDensityStandards();
    void setPlotKind(int kind);
    void fitPlot();
    // A panel's heading button, its contents and the rule under it.
    struct PanelParts {
        QPushButton* button;
        QWidget* contents;
        QFrame* line;
    };
    PanelParts panelParts(Panel panel) const;
    void setPanelShown(Panel panel, bool shown);
    // Each heading button folds its panel.
    void connectPanelButtons();
    static QString number(double value, int width, int decimals);
    // One card's three rows: each name beside its value, the values with the given decimals.
    static void showTriple(QLabel* const (&names)[3], QLabel* const (&values)[3], const char* const (&texts)[3],
                           const double (&numbers)[3], int decimals);

    TestChartInfo* m_chart;
    KvCT::Patch m_patch;
    KvCT::Patch m_paper;
    QList<int> m_conditions;
    int m_illuminant = 1;
    int m_observer = 0;
    int m_densityStandard = 0;
    double m_reflectanceMaximum = 1.0;
    int m_flags[FlagCount];
    int m_applied[PanelCount];
    int m_plotKind;
    bool m_pointPlotted = false;
    double m_pointX = 0;
    double m_pointY = 0;
    bool m_refreshing = false;

    // The labels of each condition, by condition.
    struct ConditionLabels {
        QWidget* cards[4];
        QLabel* swatch;
        QLabel* labNames[3];
        QLabel* labValues[3];
        QLabel* xyzNames[3];
        QLabel* xyzValues[3];
        QLabel* densityNames[4];
        QLabel* densityValues[4];
    };
    ConditionLabels m_labels[3];
};
