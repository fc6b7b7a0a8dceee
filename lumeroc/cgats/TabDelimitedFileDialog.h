#pragma once

#include "TestChartInfo.h"
#include "TabDelimitedInfo.h"

#include "ui_TabDelimitedFileForm.h"

#include <QDialog>
#include <QTextStream>

#include <functional>

// Tab-delimited measurement text: the export dialog that chooses its data fields, its writer and its reader.
class TabDelimitedFileDialog : public QDialog, public Ui::TabDelimitedFileForm
{
    Q_OBJECT

public:
    TabDelimitedFileDialog(TestChartInfo* testChart, const TabDelimitedInfo* options, QWidget* parent);
    ~TabDelimitedFileDialog() override;

    // Writes the chart; false when nothing was written (see cancelled()) or the write failed.
    bool save(const QString& path);
    // After a failed save: the file and the system's cause ("" when nothing was written to save).
    QString saveError() const { return m_saveError; }
    // 0 when loaded, 2 on any failure.
    int load(const QString& path, TestChartInfo* chart, bool askMeasurementCondition);
    bool writeTabDelimitedData(QTextStream& stream);

    bool cancelled() const { return m_cancelled; }
    const TabDelimitedInfo& fileInfo() const { return info; }

    // How the dialog is run modally (tests answer without showing it). Answers the runner it replaced.
    using Runner = std::function<int(TabDelimitedFileDialog& dialog)>;
    static Runner setRunner(Runner runner);

protected:
    void showEvent(QShowEvent* event) override;

private slots:
    void on__inkColorsCheckBox_stateChanged(int state);
    void on__LabCheckBox_stateChanged(int state);
    void on__spectrumCheckBox_stateChanged(int state);
    void on__inkColorSpaceComboBox_activated(int index);

private:
    int loadFile(const QString& path, TestChartInfo* chart, bool askMeasurementCondition, bool converted);
    bool parseLine(const QStringList& parts);
    static QStringList numbers(const QString& line);

    TestChartInfo* chart;
    TabDelimitedInfo info;
    bool m_cancelled = false;
    QString m_saveError;
};
