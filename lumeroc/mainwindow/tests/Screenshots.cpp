// Saves pictures of the splash screen, the settings dialog, the styled dialogs and the main window
// (its landing page, with help opened and closed by F1, and the display steps) with the program's
// style sheet (a helper for looking at them, never shipped):
//   xvfb-run -a -s '-screen 0 1280x1024x24' lumeroc_screenshots <folder>
#include "ScreenshotProgram.h"

#include "AppPreferencesDialog.h"
#include "ComboPickerDialog.h"
#include "ConfirmationMessage.h"
#include "Customization.h"
#include "CxfWrapper.h"
#include "DemoWorkflowButton.h"
#include "DisplayMeasurementInfo.h"
#include "DisplayMeasurementModel.h"
#include "DisplayMeasurementView.h"
#include "DisplayProfileOptionsInfo.h"
#include "DisplayTestSupport.h"
#include "HelpView.h"
#include "MainFrame.h"
#include "MessageBoxes.h"
#include "ModelFactory.h"
#include "QOcProxyStyle.h"
#include "WidgetResources.h"
#include "ProgramVersion.h"
#include "QuorlenDialog.h"
#include "WorkflowView.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QSplashScreen>
#include <QThread>
#include <QTimer>

namespace {
bool save(QWidget& widget, const QString& file)
{
    // Long enough for the page and pane animations to settle.
    return lumeroc::test::saveShot(widget, file, {60, 20});
}
} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QDir out;
    if (const int refused = lumeroc::test::startScreenshots(app, argc, argv, &out))
        return refused;
    Customization* profile = Customization::instance();
    QCoreApplication::setOrganizationName(profile->organizationName());
    QCoreApplication::setApplicationName(profile->applicationName());
    parseProgramVersion(builtProgramVersion());

    int failures = 0;
    QSplashScreen splash(QPixmap(profile->styleResourcePrefix() + QStringLiteral("Quorlen_Splash.png")));
    splash.show();
    splash.showMessage(QStringLiteral("Starting application..."), Qt::AlignLeft | Qt::AlignBottom, Qt::white);
    failures += save(splash, out.filePath("splash.png")) ? 0 : 1;
    splash.close();

    AppPreferencesDialog preferences;
    failures += save(preferences, out.filePath("preferences.png")) ? 0 : 1;
    preferences.close();

    QuorlenDialog warning(QStringLiteral("The profile could not be saved."),
                          QStringLiteral("The folder is not writable."), nullptr, QMessageBox::Ok | QMessageBox::Cancel,
                          QStringLiteral("Choose another folder and try again."));
    failures += save(warning, out.filePath("styled-dialog.png")) ? 0 : 1;
    warning.close();

    ConfirmationMessage confirmation(QStringLiteral("Place the instrument on the screen."),
                                     QStringLiteral("The measurement starts when you press OK."), nullptr,
                                     QMessageBox::Ok | QMessageBox::Cancel);
    failures += save(confirmation, out.filePath("confirmation.png")) ? 0 : 1;
    confirmation.close();

    ComboPickerDialog picker;
    picker.setPrompt(QStringLiteral("Choose the instrument:"));
    picker.addItems({QStringLiteral("Spectrel"), QStringLiteral("Glimra")});
    failures += save(picker, out.filePath("combo-picker.png")) ? 0 : 1;
    picker.close();

    // The main window on its landing page, then on the first step of display profiling.
    initWidgetResources();
    QApplication::setStyle(new QOcProxyStyle);
    ModelFactory models;
    MainFrameOptions options;
    options.displays = [] { return QList<DisplayInfo>{DisplayInfo()}; };
    MainFrame frame(&models, CxfWrapper::instance(), options);
    frame.setWindowTitle(profile->applicationName());
    frame.resize(1280, 900);
    failures += save(frame, out.filePath("main-window.png")) ? 0 : 1;
    // F1 opens help over the workflow selector, a second F1 brings the selector back.
    for (const char* file : {"main-window-help.png", "main-window-help-closed.png"}) {
        QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
        QCoreApplication::sendEvent(&frame, &f1);
        failures += save(frame, out.filePath(QString::fromLatin1(file))) ? 0 : 1;
    }
    frame.form().btnDisplayProfiling->click();
    failures += save(frame, out.filePath("main-window-display.png")) ? 0 : 1;
    auto shootSteps = [&](const QList<QPair<eWorkflowStep, const char*>>& steps) {
        for (const auto& step : steps) {
            frame.onWorkflowButtonPressed(step.first);
            failures += save(frame, out.filePath(QString::fromLatin1(step.second))) ? 0 : 1;
        }
    };
    // The display workflow's other steps that have pages in this build.
    shootSteps({{StepMonitorPatchSet, "main-window-patch-set.png"},
                {StepDisplayMeasurement, "main-window-measurement.png"},
                {StepIccDisplayProfile, "main-window-display-profile.png"}});
    // The help pane with the pre-calibration and hot-folder topics.
    frame.showHelpPane(true);
    for (const char* topic : {"precal", "hotfolder"}) {
        frame.form()._helpDockWidget->showTopic(QString::fromLatin1(topic));
        failures += save(frame, out.filePath(QStringLiteral("main-window-help-%1.png").arg(QString::fromLatin1(topic)))) ? 0 : 1;
    }
    frame.showHelpPane(false);
    // Next on the last step of an easy display run whose measurements are complete but whose
    // profile was never created: the question (answered No once pictured).
    frame.startWorkflow(WorkflowEasyDisplayProfile, ChartColorSpaceNone);
    if (auto* measurementPage = qobject_cast<DisplayMeasurementView*>(frame.pageForStep(StepDisplayMeasurement))) {
        DisplayMeasurementInfo& store = *measurementPage->model()->store();
        displaytest::storeCompletedRun(store);
        DisplayProfileOptionsInfo::instance()->veilmend = false;
    }
    frame.onWorkflowButtonPressed(StepIccDisplayProfile);
    frame.form()._workflowFrame->selectStep(StepIccDisplayProfile);
    bool questionShown = false;
    QTimer::singleShot(300, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            questionShown = box->grab().save(out.filePath("leave-question.png"), "PNG");
            box->done(QMessageBox::No);
        }
    });
    frame.form()._workflowFrame->nextStep();
    failures += questionShown ? 0 : 1;
    // Display QA's steps. With no profiled display the reference step says so in a box: the
    // picture shows the page behind it.
    const MessagePresenter previous = setMessagePresenter(
        [](int, QWidget*, const QString&, const QString&, QMessageBox::StandardButtons, QMessageBox::StandardButton) {
            return int(QMessageBox::Ok);
        });
    frame.setUpWorkflowType(WorkflowDisplayQA, ChartColorSpaceNone);
    shootSteps({{StepDisplayQAReference, "main-window-qa-reference.png"},
                {StepDisplayQAMeasurement, "main-window-qa-measurement.png"},
                {StepTrending, "main-window-qa-trends.png"}});
    setMessagePresenter(previous);
    // The uniformity workflow's steps.
    frame.setUpWorkflowType(WorkflowDisplayUniformity, ChartColorSpaceNone);
    shootSteps({{StepDisplayUniformity, "main-window-uniformity-select.png"},
                {StepDisplayUniformityMeasurement, "main-window-uniformity-measurement.png"},
                {StepDisplayUniformityResults, "main-window-uniformity-results.png"}});
    // Sending a stored calibration back (its entry shows only for a display the calibration
    // library serves; the page is the same).
    frame.form().btnLoadCalibration->click();
    failures += save(frame, out.filePath("main-window-load-calibration.png")) ? 0 : 1;
    // Printer profiling in CMYK: the profile settings and ICC profile steps.
    frame.setUpWorkflowType(WorkflowPrinterProfileDod, ChartColorSpaceCMYK);
    shootSteps({{StepProfileSettings, "main-window-printer-profile-settings.png"},
                {StepIccProfile, "main-window-printer-icc-profile.png"}});
    return failures == 0 ? 0 : 1;
}
