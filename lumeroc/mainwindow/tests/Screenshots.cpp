// Saves pictures of the splash screen, the settings dialog, the styled dialogs and the main window
// (its landing page, with help opened and closed by F1, and the display steps) with the program's
// style sheet (a helper for looking at them, never shipped):
//   xvfb-run -a -s '-screen 0 1280x1024x24' lumeroc_screenshots <folder>
#include "ScreenshotProgram.h"

#include "AppPreferencesDialog.h"
#include "BoxRecorder.h"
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

int main(int argc, char** argv)
{
    lumeroc::test::ScreenshotRun run(argc, argv, {60, 20});
    if (run.refused())
        return run.refused();
    Customization* profile = Customization::instance();
    parseProgramVersion(builtProgramVersion());

    QSplashScreen splash(QPixmap(profile->styleResourcePrefix() + QStringLiteral("Quorlen_Splash.png")));
    splash.show();
    splash.showMessage(QStringLiteral("Starting application..."), Qt::AlignLeft | Qt::AlignBottom, Qt::white);
    run.take(splash, "splash.png");
    splash.close();

    AppPreferencesDialog preferences;
    run.take(preferences, "preferences.png");
    preferences.close();

    QuorlenDialog warning(QStringLiteral("The profile could not be saved."),
                          QStringLiteral("The folder is not writable."), nullptr, QMessageBox::Ok | QMessageBox::Cancel,
                          QStringLiteral("Choose another folder and try again."));
    run.take(warning, "styled-dialog.png");
    warning.close();

    ConfirmationMessage confirmation(QStringLiteral("Place the instrument on the screen."),
                                     QStringLiteral("The measurement starts when you press OK."), nullptr,
                                     QMessageBox::Ok | QMessageBox::Cancel);
    run.take(confirmation, "confirmation.png");
    confirmation.close();

    ComboPickerDialog picker;
    picker.setPrompt(QStringLiteral("Choose the instrument:"));
    picker.addItems({QStringLiteral("Spectrel"), QStringLiteral("Glimra")});
    run.take(picker, "combo-picker.png");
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
    run.take(frame, "main-window.png");
    // F1 opens help over the workflow selector, a second F1 brings the selector back.
    for (const char* file : {"main-window-help.png", "main-window-help-closed.png"}) {
        QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
        QCoreApplication::sendEvent(&frame, &f1);
        run.take(frame, QString::fromLatin1(file));
    }
    frame.form().btnDisplayProfiling->click();
    run.take(frame, "main-window-display.png");
    auto shootSteps = [&](const QList<QPair<eWorkflowStep, const char*>>& steps) {
        for (const auto& step : steps) {
            frame.onWorkflowButtonPressed(step.first);
            run.take(frame, QString::fromLatin1(step.second));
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
        run.take(frame, QStringLiteral("main-window-help-%1.png").arg(QString::fromLatin1(topic)));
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
            questionShown = box->grab().save(run.path("leave-question.png"), "PNG");
            box->done(QMessageBox::No);
        }
    });
    frame.form()._workflowFrame->nextStep();
    if (!questionShown)
        run.fail();
    // Display QA's steps. With no profiled display the reference step says so in a box: the
    // picture shows the page behind it.
    {
        const lumeroc::test::BoxRecorder closed{QMessageBox::Ok};
        frame.setUpWorkflowType(WorkflowDisplayQA, ChartColorSpaceNone);
        shootSteps({{StepDisplayQAReference, "main-window-qa-reference.png"},
                    {StepDisplayQAMeasurement, "main-window-qa-measurement.png"},
                    {StepTrending, "main-window-qa-trends.png"}});
    }
    // The uniformity workflow's steps.
    frame.setUpWorkflowType(WorkflowDisplayUniformity, ChartColorSpaceNone);
    shootSteps({{StepDisplayUniformity, "main-window-uniformity-select.png"},
                {StepDisplayUniformityMeasurement, "main-window-uniformity-measurement.png"},
                {StepDisplayUniformityResults, "main-window-uniformity-results.png"}});
    // Sending a stored calibration back (its entry shows only for a display the calibration
    // library serves; the page is the same).
    frame.form().btnLoadCalibration->click();
    run.take(frame, "main-window-load-calibration.png");
    // Printer profiling in CMYK: the profile settings and ICC profile steps.
    frame.setUpWorkflowType(WorkflowPrinterProfileDod, ChartColorSpaceCMYK);
    shootSteps({{StepProfileSettings, "main-window-printer-profile-settings.png"},
                {StepIccProfile, "main-window-printer-icc-profile.png"}});
    return run.failures() == 0 ? 0 : 1;
}
