#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class TestChartInfo;

// Shows the instrument calibration standard (eDeviceCalibrationStandard: 0 Unknown, 1 KVGA,
// 2 HKDI, 3 KVDI, 4 NIST, 5 Reference; -1 not set) of a page's data and warns when the two
// sources the page compares (the "measurement" and the "reference") are in different standards.
class MeasurementConditionWidget : public QWidget
{
    Q_OBJECT

public:
    explicit MeasurementConditionWidget(QWidget* parent = nullptr);

    // "?" in the label, the default captions; standards and flags are kept, nothing refreshes.
    void reset();
    // First source: the chart's measured standard; second: its anchor standard.
    void setTestChartInfo(const TestChartInfo& chart);
    void setMismatchCheckEnabled(bool enabled) { m_checkEnabled = enabled; }
    void setFirstSource(int standard);
    void setSecondSource(int standard);
    // 0 shows the first source, 1 the second; any value fixes the displayed source.
    void setDisplayedSource(int source);
    // The words the mismatch text uses for the two sources (kept in lower case; "measurement" and
    // "reference" until set, and again after reset()).
    void setFirstSourceName(const QString& name);
    void setSecondSourceName(const QString& name);

    bool mismatchShown() const;

public slots:
    void onUpdateWidget();

private:
    void buildForm();
    void setSource(int standard, bool first);
    QString longName(int standard) const;

    QWidget* m_standardRow = nullptr;
    QLabel* m_caption = nullptr;
    QLabel* m_calibrationLabel = nullptr;
    QWidget* m_matchArea = nullptr;
    QLabel* m_icon = nullptr;
    QLabel* m_reasonLabel = nullptr;

    int m_first = -1;
    int m_second = -1;
    bool m_dataPresent = false;
    bool m_checkEnabled = true;
    QString m_firstCaption;
    QString m_secondCaption;
    bool m_displayedFixed = false;
    bool m_showFirst = false;
};
