#pragma once

// The chart record the CGATS readers and writers fill and write. Until the test-chart record of the
// chart pages is part of the library this is the small stand-in below, with the same operations the
// CGATS code calls; switching means replacing this file's body with
//     #include "TestChartInfo.h"
//     using CGATSChart = TestChartInfo;
#include "colortools/Patch.h"

#include <QList>
#include <QMap>
#include <QString>

class CGATSChartRecord
{
public:
    int colorSpace = -1;

    QList<KvCT::Patch>& patches() { return m_patches; }
    QList<KvCT::Patch> patchList() const { return m_patches; }
    void setCorePatches(const QList<KvCT::Patch>& patches) { m_patches = patches; }
    void clearPatches()
    {
        m_patches.clear();
        m_selectedCondition = -1;
    }

    void setTestChartType(int type) { m_testChartType = type; }
    int testChartType() const { return m_testChartType; }
    void setTitleString(const QString& title) { m_title = title; }
    QString titleString() const { return m_title; }

    void setNumberPatchRows(int rows) { m_rows = rows; }
    int numberPatchRows() const { return m_rows; }
    void setNumberPatchColumns(int columns) { m_columns = columns; }
    int numberPatchColumns() const { return m_columns; }
    void setNumberPatchPages(int pages) { m_pages = pages; }
    int numberPatchPages() const { return m_pages; }
    int computedPageCount() const
    {
        const int perPage = m_rows * m_columns;
        return perPage > 0 ? (m_patches.size() + perPage - 1) / perPage : 1;
    }

    void setMeasurementDevice(int device) { m_device = device; }
    int measurementDevice() const { return m_device; }
    void setMeasurementDeviceSerialNumber(int serial) { m_serial = serial; }
    int measurementDeviceSerialNumber() const { return m_serial; }

    int calibrationStandard() const { return m_calibration; }
    void setMeasurementCalibration(int standard, int workflowType)
    {
        m_calibration = standard;
        if (workflowType != 7 && workflowType != 13 && workflowType != 15)
            m_targetCalibration = standard;
    }
    void setTargetCalibration(int standard) { m_targetCalibration = standard; }
    int targetCalibration() const { return m_targetCalibration; }

    void setSelectedMeasurementCondition(int condition) { m_selectedCondition = condition; }
    int selectedMeasurementCondition() const { return m_selectedCondition; }

    // Extra inks 1 to 4 in their text form (the text after PLUS_n_COLOR).
    QString plusNColorText(int n) const { return m_plusColors.value(n); }
    void setPlusNColorText(int n, const QString& text) { m_plusColors[n] = text; }

private:
    QList<KvCT::Patch> m_patches;
    QString m_title;
    QMap<int, QString> m_plusColors;
    int m_testChartType = 13;
    int m_rows = 0;
    int m_columns = 0;
    int m_pages = 0;
    int m_device = -1;
    int m_serial = 0;
    int m_calibration = 1;
    int m_targetCalibration = 1;
    int m_selectedCondition = -1;
};

using CGATSChart = CGATSChartRecord;
