#pragma once

#include <QMap>
#include <QObject>
#include <QString>

#include "WorkflowTypes.h"

class PlusNColorInfo;
class PrinterQAInfo;
class TestChartInfo;

// Writes and reads the printer workflow documents (".pwxf"). Printer-QA documents (control wedge,
// reference, chart settings) are read and written here; printer profiling documents need the
// OBC-profile document of the CxF layer and are refused until it exists.
//
// openWorkflow reads into the records it is given (the caller's fresh copies), never into the
// shared ones, so that a document that fails to open leaves the user's work as it was.
class CreateProfileWorkflowModel : public QObject
{
    Q_OBJECT

public:
    // sharedInks: the extra-ink record the chart shares with the other printer records (the model
    // factory's), kept shared when an opened document's chart replaces the chart; may be null.
    explicit CreateProfileWorkflowModel(TestChartInfo* chart, PlusNColorInfo* sharedInks = nullptr,
                                        QObject* parent = nullptr);

    bool saveWorkflow(const QString& path, QMap<QString, QString>& attributes);
    bool saveQAWorkflow(const QString& path, PrinterQAInfo& printerQA, QMap<QString, QString>& attributes);
    bool openWorkflow(const QString& path, PrinterQAInfo& printerQA, TestChartInfo& chart,
                      QMap<QString, QString>& attributes);

    // Makes an opened document's chart the chart (its settings and extra inks).
    void adoptChart(const TestChartInfo& opened);

    TestChartInfo* chart() const { return m_chart; }
    TestChartColorSpace chartColorSpace() const;
    QString profileFileName() const { return QString(); }

signals:
    void sgUpdateIndependentTitleString(QString titleString);
    void sgUpdateView();

private:
    TestChartInfo* m_chart;
    PlusNColorInfo* m_sharedInks;
};
