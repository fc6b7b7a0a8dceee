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
#include "NoSequence.h"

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

using lumeroc::test::NoSequence;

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

} // namespace

int main(int argc, char** argv)
{
    lumeroc::test::ScreenshotRun run(argc, argv, {5});
    if (run.refused())
        return run.refused();
    CurrentWorkflow::set(WorkflowDisplayProfile, CurrentWorkflow::colorSpace());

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
        run.take(page, QStringLiteral("display-measurement-page.png"));
        const_cast<Ui::DisplayMeasurementForm&>(page.form()).colorGridStackWidget->setCurrentIndex(1);
        const_cast<Ui::DisplayMeasurementForm&>(page.form()).connectErrorWidget->show();
        run.take(page, QStringLiteral("display-measurement-connection.png"));
    }
    {
        options.preCalibration = true;
        DisplayInstructionPageModel instructionModel(&options);
        PictureInstructionPage instruction(&instructionModel, nullptr, DeviceConstants::kKvDeviceIdentifierSpectrel);
        instruction.showPage(PageActionNext);
        settle();
        run.take(instruction, QStringLiteral("instruction-page.png"), kScreen);
        instruction.onDeviceOnScreen(false);
        settle();
        run.take(instruction, QStringLiteral("instruction-page-not-detected.png"), kScreen);
        instruction.hidePage();
    }
    return run.failures();
}
