#pragma once

#include <QMap>
#include <QObject>
#include <QString>

#include <memory>

#include "PrinterRecordsFwd.h"
#include "WorkflowTypes.h"

class PrinterQAInfo;

// Writes and reads the printer workflow documents (".pwxf"): printer profiling documents (the chart
// with its measurements, the profile settings, the viewing light and the OBC data, through the OBC
// profile document) and printer-QA documents (control wedge, reference, chart settings).
//
// openWorkflow reads into the records it is given (the caller's fresh copies) and into copies of the
// settings, light and OBC records, never into the shared ones, so that a document that fails to open
// leaves the user's work as it was; adoptChart then takes the copies over.
class CreateProfileWorkflowModel : public QObject
{
    Q_OBJECT

public:
    // sharedInks: the extra-ink record the chart shares with the other printer records (the model
    // factory's), kept shared when an opened document's chart replaces the chart; may be null.
    explicit CreateProfileWorkflowModel(TestChartInfo* chart, PlusNColorInfo* sharedInks = nullptr,
                                        QObject* parent = nullptr);

    // The shared profile records a printer profiling document carries (any may be null: such documents
    // are then refused).
    void setProfileRecords(ProfileSettingsInfo* settings, LightingInfo* lighting, OBCInfo* obc);

    bool saveWorkflow(const QString& path, QMap<QString, QString>& attributes);
    bool saveQAWorkflow(const QString& path, PrinterQAInfo& printerQA, QMap<QString, QString>& attributes);
    bool openWorkflow(const QString& path, PrinterQAInfo& printerQA, TestChartInfo& chart,
                      QMap<QString, QString>& attributes);
    // Why the last openWorkflow could not read its document, for the page to show: the reader's
    // message naming the file and why (empty when the document read, or was refused for another reason).
    QString openFailure() const { return m_openFailure; }

    // Makes an opened document's chart the chart (its settings and extra inks), and the settings, light
    // and OBC data it carried the shared ones.
    void adoptChart(const TestChartInfo& opened);
    // Whether the last opened document was a printer profiling one (not printer QA).
    bool openedProfilingDocument() const { return m_openedSettings != nullptr; }

    TestChartInfo* chart() const { return m_chart; }
    TestChartColorSpace chartColorSpace() const;
    QString profileFileName() const;

signals:
    void sgUpdateIndependentTitleString(QString titleString);
    void sgUpdateView();

private:
    // A printer profiling document (or a 1.0 printer-QA one its reader takes on its second try, into
    // printerQA).
    bool openProfilingWorkflow(const QString& path, PrinterQAInfo& printerQA, TestChartInfo& chart,
                               QMap<QString, QString>& attributes);

    TestChartInfo* m_chart;
    PlusNColorInfo* m_sharedInks;
    ProfileSettingsInfo* m_settings = nullptr;
    LightingInfo* m_lighting = nullptr;
    OBCInfo* m_obc = nullptr;
    // What an opened profiling document brought, until adoptChart takes it over.
    std::unique_ptr<ProfileSettingsInfo> m_openedSettings;
    std::unique_ptr<LightingInfo> m_openedLighting;
    std::unique_ptr<OBCInfo> m_openedObc;
    QString m_openFailure;
};
