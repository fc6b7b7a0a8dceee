// Saves pictures of the display measurement start page (with a patch chart, and with the
// instrument-connection page) and of the instruction page under the program's style sheet (a helper
// for looking at them, never shipped):
//   xvfb-run -a -s '-screen 0 1280x1024x24' display_screenshots <folder>
#include "ScreenshotProgram.h"

#include "DisplayInstructionPageModel.h"
#include "DisplayInstructionPageView.h"
#include "DisplayMeasurementInfo.h"
#include "DisplayMeasurementModel.h"
#include "DisplayMeasurementSequence.h"
#include "DisplayMeasurementView.h"
#include "DisplayProfileOptionsInfo.h"
#include "DisplayTestSupport.h"

#include "CurrentWorkflow.h"
#include "Customization.h"
#include "DeviceConstants.h"

#include <QGuiApplication>
#include <QScreen>

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QTimer>
#include <QFile>
#include <QPushButton>
#include <QStackedWidget>

namespace {

class NoSequence : public DisplayMeasurementSequence
{
public:
    void startSequence(int) override {}
    void startSequenceWithCalibration(bool, bool) override {}
    void onCalibrationDone(int, int) override {}
};

class PictureInstructionPage : public DisplayInstructionPageView
{
public:
    using DisplayInstructionPageView::DisplayInstructionPageView;

protected:
    QPixmap instructionPixmap() override { return QPixmap(QStringLiteral(":/LCD_Monitor.png")); }
};

// The whole screen, as the full-screen page shows on it.
const lumeroc::test::Shot kScreen{0, 0, false, true};

// The X server maps and paints the full-screen page.
void settle()
{
    QEventLoop loop;
    QTimer::singleShot(500, &loop, &QEventLoop::quit);
    loop.exec();
}

bool save(QWidget& widget, const QString& file)
{
    return lumeroc::test::saveShot(widget, file, {5});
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
    CurrentWorkflow::set(WorkflowDisplayProfile, CurrentWorkflow::colorSpace());

    int failures = 0;
    DisplayProfileOptionsInfo options;
    options.settingsName = QStringLiteral("Default Measurement");
    DisplayMeasurementInfo store;
    PatchList_t patches;
    for (int i = 0; i < 40; ++i)
        patches << displaytest::rgbPatch((i * 53) % 256, (i * 97) % 256, (i * 151) % 256);
    store.setMeasurements(0, patches);
    DisplayMeasurementModel model(&options, &store);
    NoSequence sequence;
    {
        DisplayMeasurementView page(&model, &sequence);
        page.resize(1006, 800);
        page.show();
        page.checkUSBConnection();
        page.onDeviceCalibrationChanged(true);
        failures += save(page, out.filePath(QStringLiteral("display-measurement-page.png"))) ? 0 : 1;
        const_cast<DisplayMeasurementForm&>(page.form()).colorGridStackWidget->setCurrentIndex(1);
        const_cast<DisplayMeasurementForm&>(page.form()).connectErrorWidget->show();
        failures += save(page, out.filePath(QStringLiteral("display-measurement-connection.png"))) ? 0 : 1;
    }
    {
        options.preCalibration = true;
        DisplayInstructionPageModel instructionModel(&options);
        PictureInstructionPage instruction(&instructionModel, nullptr, DeviceConstants::kKvDeviceIdentifierSpectrel);
        instruction.showPage(PageActionNext);
        settle();
        failures += lumeroc::test::saveShot(instruction, out.filePath(QStringLiteral("instruction-page.png")), kScreen) ? 0 : 1;
        instruction.onDeviceOnScreen(false);
        settle();
        failures += lumeroc::test::saveShot(instruction, out.filePath(QStringLiteral("instruction-page-not-detected.png")),
                                            kScreen)
                        ? 0
                        : 1;
        instruction.hidePage();
    }
    return failures;
}
