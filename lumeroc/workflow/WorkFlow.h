#pragma once

#include "WorkflowTypes.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

struct KvProgressControl;
class DisplayWorkflow;
class LinkProfileWorkflow;
class MeasurePrintChartWorkflow;
class MeasureReferenceChartWorkflow;
class ScannerProfileWorkflow;
class QGraphicsScene;
class TestChartInfo;

// The illumination of a data set: the measurement-condition code (-1 none, 0 M0, 1 M1, 2 M2,
// 3 custom, 4 ambient, 5 emissive).
using eIlluminationMode = int;

// The one current workflow: an instance of WorkFlow or of a subclass chosen by the workflow type.
// It keeps the measurement conditions of the workflow's two data sets (role 0, the data measured or
// loaded first; role 1, what it is compared with), warns when they differ, checks imported charts
// and hands the workflow's messages and questions to the pages' boxes (setMessageHandler).
class WorkFlow : public QObject
{
    Q_OBJECT

public:
    // Builds the workflow object of a type; the default gives DisplayWorkflow for the display types
    // and a plain WorkFlow for the rest. Returns the previous factory.
    using Factory = std::function<WorkFlow*(eWorkflowType)>;
    static Factory setFactory(Factory factory);
    static WorkFlow* createWorkflow(eWorkflowType type);

    explicit WorkFlow(eWorkflowType type);
    ~WorkFlow() override;

    // Detaches and deletes the current workflow, then makes a new one of the type current.
    static WorkFlow* setCurrentWorkflow(eWorkflowType type);
    // Makes an object built elsewhere (for example one that has just read a workflow document)
    // current, deleting the one it replaces; takes ownership.
    static WorkFlow* adoptCurrentWorkflow(WorkFlow* workflow);
    // The current workflow; throws Exception when there is none.
    static WorkFlow* getInstance();
    // The current workflow or null, without throwing.
    static WorkFlow* current();
    static eWorkflowType lastConstructedType();

    static MeasureReferenceChartWorkflow* currentMeasureReferenceChartWorkflow();
    static MeasurePrintChartWorkflow* currentMeasurePrintChartWorkflow();
    static ScannerProfileWorkflow* currentScannerProfileWorkflow();
    static LinkProfileWorkflow* currentLinkProfileWorkflow();
    static QObject* currentLoadCalibrationWorkflow();
    static QObject* currentAdvancedEditorWorkflow();
    static DisplayWorkflow* currentDisplayWorkflow();

    eWorkflowType workflowType() const { return m_type; }

    virtual void setIntOption(int option);
    virtual bool save(const QString& path, QMap<QString, QString>& attributes);
    virtual bool saveCustomAttributes(QMap<QString, QString>& attributes);
    virtual bool load(const QString& path, QMap<QString, QString>& attributes);
    virtual bool loadCustomAttributes(QMap<QString, QString>& attributes);
    // What the user should learn of the last load beyond its success (the files a document names
    // that are not there); empty when there is nothing.
    virtual QString loadNotice() const;
    // Why the last load could not read its document: the reader's message naming the file and why,
    // for the page to show; empty when the document read (or was refused for another reason).
    virtual QString readFailure() const;
    virtual QObject* measurementModel();
    virtual QObject* iccProfileModel();
    virtual void setUseLegacyTestChart(bool use);
    virtual void setMeasurementCondition(int role, int condition);
    virtual bool handlesStep(eWorkflowStep step);
    virtual void drawChartPreview(QGraphicsScene* scene, void* data, QRectF* rect);
    virtual void emptyHook(void* a, void* b, void* c);
    virtual void setStateFlag(bool flag);
    virtual bool stateFlag();
    virtual QString name();
    virtual bool checkImport(TestChartInfo& chart);
    virtual bool checkImportColorSpace(TestChartInfo& chart);
    virtual bool checkImportPatchSize(TestChartInfo& chart);
    virtual void activate();
    virtual void attachMeasurementPage();
    virtual void detachMeasurementPage();
    // The build of a workflow object that makes its own profile (device link, scanner), run on the
    // profile-creation thread; status receives the engine's status. The base builds nothing.
    virtual bool createProfile(int& status);
    // A build that holds copies of everything it needs (the scanner's): taken on the GUI thread when
    // the profile-creation thread starts and run on that thread, so it never reads this object,
    // which the user may replace meanwhile. It writes the profile at path; the control (never null) is
    // the one a stop goes through.
    // Empty by default: the thread then falls back on createProfile.
    using ProfileBuild = std::function<bool(const QString& path, int& status, KvProgressControl* control)>;
    virtual ProfileBuild profileBuild();

    int measurementCondition(int role) const;
    void removeMeasurementConditionEntry(int role);
    void setMeasurementConditionEntry(int role, const QList<int>& conditions);
    void setConditionCheckEnabled(int kind, bool on);
    bool conditionChangedInDialog() const { return m_conditionChangedInDialog; }
    void clearConditionText() { m_conditionWarning.clear(); }
    QString conditionWarning() const { return m_conditionWarning; }
    QString conditionTextA() const { return m_conditionTextA; }
    QString conditionTextB() const { return m_conditionTextB; }
    QString dataSetALabel() const { return m_labelA + QLatin1Char(':'); }
    QString dataSetBLabel() const { return m_labelB + QLatin1Char(':'); }
    QString mismatchWarning() const { return m_mismatchWarning; }
    QString recommendation() const { return m_recommendation; }
    bool isDialogBlocked() const { return m_dialogBlocked; }

    // True when the chart's colour space is the workflow's (asking when the chart has none);
    // otherwise throws Exception "Command canceled.".
    bool checkChartColorSpace(TestChartInfo& chart);

    // The workflow's messages (kMessageInformation, kMessageWarning, kMessageCritical, each with Ok)
    // and its Yes/No question (kMessageQuestion; true exactly when Yes was pressed): each goes to the
    // message handler, never to a box of this object's own.
    void showInformation(const QString& text);
    void showWarning(const QString& text);
    void showCritical(const QString& text);
    bool askQuestion(const QString& text);

    // Who shows the workflow's messages to the user: from the application's start, the pages' box
    // (PageBoxes::showWorkflowBox). It gets the kind (MessageBoxes.h), the text and the buttons
    // (QMessageBox::StandardButtons) and answers the button pressed. Answers the handler it
    // replaced. Without one a message only goes to the log and a question counts as declined.
    using MessageHandler = std::function<int(int kind, const QString& text, int buttons)>;
    static MessageHandler setMessageHandler(MessageHandler handler);

    // The question put to the user when the two data sets' measurement conditions differ: the
    // problem and the remedy, and for each data set (row 0 for role 0, row 1 for role 1) its label,
    // the long names of the conditions it may take and the index of its current one (-1: none).
    struct MismatchQuestion {
        struct Row {
            QString label;
            QStringList choices;
            int current = -1;
        };
        QString problem;
        QString remedy;
        std::array<Row, 2> rows;
    };
    // Who asks it: from the application's start, the pages' dialog (PageBoxes::resolveMismatch).
    // It answers false when the user cancelled, else true with the index chosen in each row (-1:
    // nothing chosen, the role keeps its condition); the workflow adopts the choices. Answers the
    // handler it replaced. Without one the question only goes to the log and the conditions stay.
    using MismatchHandler = std::function<bool(const MismatchQuestion& question, std::array<int, 2>& chosen)>;
    static MismatchHandler setMismatchHandler(MismatchHandler handler);

    // The process-wide pointers the main window publishes while it builds its pages.
    static void setMeasurementModel(QObject* model);
    static void setDisplayIccProfileModel(QObject* model);
    static void setPrinterIccProfileModel(QObject* model);

signals:
    void sgUpdateIllumination(eIlluminationMode selected);

private slots:
    void onUnblockMconditionDialog();

protected:
    void warnConditionMismatch();
    void showConditionMismatchDialog();

private:
    bool askChartColorSpace(const QString& question);
    static QString chartColorSpaceName(int colorSpace);

    eWorkflowType m_type;
    QMap<int, QList<int>> m_conditionChoices;
    QMap<int, int> m_conditions;
    QString m_mismatchWarning;
    QString m_recommendation;
    QString m_conditionWarning;
    QString m_labelA;
    QString m_conditionTextA;
    QString m_labelB;
    QString m_conditionTextB;
    bool m_conditionChangedInDialog = false;
    bool m_conditionCheckEnabled = true;
    bool m_dialogBlocked = false;
    bool m_stateFlag = true;
};
