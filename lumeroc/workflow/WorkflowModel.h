#pragma once

#include "WorkflowTypes.h"

#include <QMap>
#include <QObject>
#include <QString>

class CreateProfileWorkflowModel;
class DisplayWorkflowModel;
class PrinterQAInfo;
class TestChartInfo;

// Keeps the current step, sets the process-wide current workflow type and colour space (kept in
// CurrentWorkflow), and announces workflow events to the pages.
class WorkflowModel : public QObject
{
    Q_OBJECT

public:
    WorkflowModel(PrinterQAInfo* printerQAInfo, DisplayWorkflowModel* displayWorkflowModel,
                  CreateProfileWorkflowModel* printerWorkflowModel);
    ~WorkflowModel() override;

    static eWorkflowType currentWorkflowType();
    static TestChartColorSpace currentColorSpace();
    // Stores both values when either differs; never emits.
    static void setCurrentWorkflowType(eWorkflowType type, TestChartColorSpace colorSpace);

    void emitWorkflowTypeChanged();

    eWorkflowStep currentStep() const { return m_currentStep; }
    void setCurrentStep(eWorkflowStep step) { m_currentStep = step; }

    // The four attributes every workflow document carries.
    QMap<QString, QString> buildWorkflowAttributes() const;
    // Why the last open failed (also written to the main log); empty after a successful one.
    QString lastLoadError() const { return m_lastLoadError; }
    // The document reader's own account of the last open that failed (the file and why), for the
    // page's box; empty when the failure was not the reader's.
    QString lastReadFailure() const { return m_lastReadFailure; }

    DisplayWorkflowModel* displayWorkflowModel() const { return m_displayWorkflowModel; }
    CreateProfileWorkflowModel* printerWorkflowModel() const { return m_printerWorkflowModel; }
    PrinterQAInfo* printerQAInfo() const { return m_printerQAInfo; }

    // The name stored in documents for a code; empty when the code has none.
    static QString typeName(int type);
    static QString stepName(int step);
    // The lowest code whose name equals the text exactly; 0 when none does.
    static eWorkflowType typeFromName(const QString& name);
    static eWorkflowStep stepFromName(const QString& name);
    // Display and projector profiling (easy modes included) and their QA: the types the display
    // group of the step-button bar serves.
    static bool isDisplayType(eWorkflowType type);
    // The five printer profiling types (easy, DOD, optimisation, OBC, linearisation): the types whose
    // workflows are kept in the printer profile folders.
    static bool isPrinterProfileType(eWorkflowType type);

signals:
    void sgWorkFlowTypeChanged(eWorkflowType type, TestChartColorSpace colorSpace);
    void sgWorkFlowTypeChangedUpdateView(eWorkflowType type, TestChartColorSpace colorSpace);
    void sgWorkflowStepSetGreen(eWorkflowStep step, bool setGreen);
    void sgRebuildAssetView(eWorkflowType type);
    void sgRebuildWorkflowSelector(bool show);
    void sgWorkflowSaved(bool success);
    void sgWorkflowLoaded(bool success);
    // What the user should learn of a load beyond its outcome (the workflow's loadNotice), after
    // sgWorkflowLoaded.
    void sgLoadNotice(const QString& text);
    void sgJumpToWorkflowStep(eWorkflowStep step);
    void sgQAReferenceFileSelected(const TestChartInfo& chart);
    void sgReferenceFileSelected(QString fileName);
    void sgUpdatePageNumInfo(QString info);
    void sgInitializePatches(bool initialize);
    void sgPrinterQAInfoChanged();
    void sgAnimateUpdate(eWorkflowStep step);
    void sgCheckForSaved();

public slots:
    // Saves the current workflow: written beside the path first and moved over it only when
    // complete, so a failed save leaves the previous document.
    void onSaveWorkFlow(QString filePath);
    // Opens a workflow document (the extension, in any letter case, chooses the reader): read and
    // checked into a new workflow object and fresh records first; the current workflow, type, colour space and records change only when it succeeded.
    void onWorkflowDropped(QString filePath);
    void onLoadWorkFlow(QString filePath);
    void updateFromAttributeMap(QMap<QString, QString> attributes);

private:
    bool failLoad(const QString& filePath, const QString& reason);
    void restorePrinterQAWorkflow();

    static const QMap<int, QString>& typeNames();
    static const QMap<int, QString>& stepNames();

    eWorkflowStep m_currentStep = StepUnknown;
    DisplayWorkflowModel* m_displayWorkflowModel;
    CreateProfileWorkflowModel* m_printerWorkflowModel;
    PrinterQAInfo* m_printerQAInfo;
    QString m_lastLoadError;
    QString m_lastReadFailure;
};

Q_DECLARE_METATYPE(eWorkflowType)
Q_DECLARE_METATYPE(eWorkflowStep)
