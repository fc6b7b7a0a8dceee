#pragma once

#include "WorkflowTypes.h"

#include <QMap>
#include <QMetaObject>
#include <QPointer>
#include <QStackedWidget>

#include <functional>
#include <memory>
#include <string>

class DisplayDeviceFactory;
class DisplayLutKeeper;
class DisplayMeasurementSequence;
class DisplayProfileOptionsInfo;
class DisplayProjectorAngleFinderPageModel;
class DisplayWhitePointModel;
class WhiteBalanceIndicators;

// The full-screen pages of a display measurement run, in the order the sequencer may need them.
enum class FullScreenPage {
    Ambient,
    Flare,
    Instruction,
    HardwareCalibration,
    ContrastClipTest,
    MaxContrast,
    PreCalContrast,
    WhitePoint,
    PreCalBrightness,
    AngleFinder,
    TestPatches,
    QAPatches,
    Uniformity,
    DiffuserInstruction,
};

// Drives one display measurement run from the first full-screen page to the last: which pages
// appear for the workflow type and the options, in which order, and the end reported to the page
// that started the run. It holds no pages of its own and is never shown: each page is a window of
// its own, fetched when it is due, connected just before it is entered and disconnected first
// thing when it answers, so later signals of that page no longer reach the sequencer.
//
// Pages come from page sources. A source set for a page (setPageSource) comes first; without one the
// test-patch, flare, contrast clip test, maximum contrast, pre-calibration and ambient light pages
// come from the display device factory, and the white point and angle finder pages are made here
// for the default display instrument until the device factory makes them. The instruction, hardware
// calibration, QA patch, uniformity and diffuser pages come only from a source set for them.
// A page that cannot be supplied ends the run with failure and a log line (the instrument went
// away, or this build has no such page), so a run always ends; two steps are skipped instead, with
// a log line: a missing ambient page (the run goes on to the flare page) and a missing hardware
// calibration page (the run goes on as without hardware calibration). The sequencer talks to the pages by
// their signal and slot names, so any page class with these members fits:
//   pages entered with showPage(0):   signal sgChangePage(int)
//   pages entered with startPage():   a slot or invokable startPage(); signal sgChangePage(int)
//                                     (ambient, flare, angle finder) or sgMeasurementsDone(bool)
//                                     (QA patches)
//   the instruction, diffuser and uniformity pages: sgChangePage(int) or sgChangePage(int,int)
//   the hardware calibration page:    startCalibration(); sgCalibrationDone(int,int) (the program's
//                                     DisplayDDCPageView: runCalibration(), its eCalibrationResult)
//   the uniformity page besides:      sgUniformityCorrectionStart(), sgUniformityCorrectionComplete(bool)
class FullScreenStackedWidget : public QStackedWidget
{
    Q_OBJECT

public:
    FullScreenStackedWidget(DisplayProfileOptionsInfo* options, DisplayDeviceFactory* factory,
                            QWidget* parent = nullptr);
    ~FullScreenStackedWidget() override;

    using PageSource = std::function<QWidget*()>;
    void setPageSource(FullScreenPage page, PageSource source);
    // Whether a uniformity-correction grid is chosen, and the test-patch model's uniformity
    // phase; answered false and 0 until the uniformity pages install theirs.
    void setUniformityQueries(std::function<bool()> enabled, std::function<int()> phase);

    // An edition that offers only the hardware calibration ends the run after a failed one with
    // the calibration's result, instead of going on with the pre-calibration pages.
    void setStopAfterFailedCalibration(bool stop) { m_stopAfterFailedCalibration = stop; }

    void startMeasurement();
    void startMeasurement(bool hardwareCalibration, bool preCalibration);
    // This sequencer as the display measurement page sees it: its start calls lead to
    // startMeasurement, its sgMeasurementsDone signals repeat this object's. Owned by this object.
    DisplayMeasurementSequence* measurementSequence() const { return m_sequence; }
    eWorkflowType workflowType() const;
    void setWorkflowTypeOverride(eWorkflowType type) { m_workflowTypeOverride = type; }
    // The page last fetched for a step (null when it was never supplied).
    QWidget* page(FullScreenPage page) const { return m_pages.value(page); }

signals:
    void sgMeasurementsDone(bool success);
    void sgMeasurementsDone(int calibrationResult, int statusCode);
    void sgProcessComplete();

public slots:
    void onCalibrationDone(int result, int statusCode = 0);
    void onInstructionPageChangePage(int action);
    void onContrastClipTestChangePage(int action);
    void onMaxContrastChangePage(int action);
    void onPreCalContrastChangePage(int action);
    void onPreCalBrightnessChangePage(int action);
    void onWhitePointChangePage(int action);
    void onProjectorAngleChangePage(int action);
    void onMeasureTestPatchesDone(bool success);
    void onMeasureQAPatchesDone(bool success);
    void onAmbientMeasurementDone(int action);
    void onFlarePageChange(int action);
    void onDelayedMeasurementTrue();
    void onDelayedMeasurementFalse();
    void onDiffuserInstructionsNext(int action);
    void onGetUniformityMeasurements();
    void onUniformityCorrectionStart();
    void onUniformityCorrectionComplete(bool success);
    void measureWhiteAndBlackPoint(int action);
    void showInstructionPageView();

private:
    QWidget* fetch(FullScreenPage page);
    // Connects the page's signal (the first of the signatures it has) to the slot, as the one
    // connection of that page; false when the page has none of them.
    bool connectPage(FullScreenPage page, std::initializer_list<const char*> signatures, const char* slot);
    void disconnectPage(FullScreenPage page);
    // Lets the page go; false (and the run ended) for any answer but Next.
    bool answeredNext(FullScreenPage page, int action);
    // Enters a page that answers with sgChangePage: showPage(0) or startPage(); false when the
    // page cannot be supplied or entered (nothing connected then). enterOrEnd ends the run then.
    bool enter(FullScreenPage page, const char* slot, bool startPage);
    void enterOrEnd(FullScreenPage page, const char* slot, bool startPage);
    // Enters the test-patch page; with uniformityInside it measures the uniformity primaries after
    // its test patches and asks for the grid from inside the run (only after a hardware
    // calibration: the primaries are the monitor's own).
    bool startTestPatches(bool uniformityInside = false);
    // A page the factory makes, entered through its own entry point; false for other pages.
    bool enterKnownPage(QWidget* widget);
    // A page that is due cannot be supplied: logged, and the run ends with failure.
    void endWithoutPage(FullScreenPage page);
    bool isAmbientPageNeeded() const;
    void enterFlarePage();
    void finish(bool success);
    void finishWithCalibrationResult(int result, int statusCode);
    void log(const QString& text, bool error = false) const;
    std::string connectedDisplayFamily() const;
    QWidget* whitePointPage();
    QWidget* angleFinderPage();

    DisplayProfileOptionsInfo* m_options;
    DisplayDeviceFactory* m_deviceFactory;
    QMap<FullScreenPage, PageSource> m_sources;
    QMap<FullScreenPage, QPointer<QWidget>> m_pages;
    QMap<FullScreenPage, QMetaObject::Connection> m_connections;
    QList<QMetaObject::Connection> m_uniformityConnections;
    // The test-patch page's grid request and the uniformity page's messages on the test-patch page
    // during a run whose grid is measured from inside the test patches.
    QList<QMetaObject::Connection> m_insideRunConnections;
    bool m_hardwareCalibration = false;
    bool m_preCalibration = false;
    bool m_stopAfterFailedCalibration = false;
    eWorkflowType m_workflowTypeOverride = WorkflowUnknown;
    std::function<bool()> m_uniformityEnabled;
    std::function<int()> m_uniformityPhase;
    std::unique_ptr<WhiteBalanceIndicators> m_whiteBalance;
    std::unique_ptr<DisplayWhitePointModel> m_whitePointModel;
    std::unique_ptr<QWidget> m_whitePointView;
    std::unique_ptr<DisplayProjectorAngleFinderPageModel> m_angleFinderModel;
    std::unique_ptr<QWidget> m_angleFinderView;
    DisplayMeasurementSequence* m_sequence = nullptr;
    // The display's video LUTs from before the run: put back when the run fails, at quit and on
    // SIGTERM; a run that ends well leaves the new ones.
    std::unique_ptr<DisplayLutKeeper> m_lutKeeper;
};
