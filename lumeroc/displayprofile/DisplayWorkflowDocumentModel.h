#pragma once

#include "DisplayWorkflowModel.h"

class DisplayMeasurementInfo;
class DisplayProfileOptionsInfo;

// The display and projector profiling workflow as one CxF3 document (".dwxf", ".pjxf"): the
// display profile options as engine parameters carrying the workflow's custom attributes, the
// target patches, the measurement sets and the flare readings. It works on the shared display
// records, which it neither owns nor outlives.
//
// Opening reads the whole document into a scratch store first; the shared records change only
// once everything was read, so a damaged document leaves the run as it was.
class DisplayWorkflowDocumentModel : public DisplayWorkflowModel
{
    Q_OBJECT

public:
    DisplayWorkflowDocumentModel(DisplayProfileOptionsInfo* options, DisplayMeasurementInfo* store,
                                 QObject* parent = nullptr);
    ~DisplayWorkflowDocumentModel() override;

    bool saveWorkflow(const QString& path, QMap<QString, QString>& attributes) override;
    bool openWorkflow(const QString& path, QMap<QString, QString>& attributes) override;

signals:
    // A document was opened: its file name without folder and last extension.
    void sgUpdateIndependentTitleString(const QString& title);
    // The records now hold the opened workflow.
    void sgWorkflowDropped();

private:
    // Builds the run's engine object anew from the loaded options and readings.
    bool rebuildProfileObject();

    DisplayProfileOptionsInfo* m_options;
    DisplayMeasurementInfo* m_store;
};
