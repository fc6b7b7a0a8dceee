// Saves pictures of the display measurement start page (with a patch chart, and with the
// instrument-connection page) and of the instruction page under the program's style sheet (a helper
// for looking at them, never shipped):
//   xvfb-run -a -s '-screen 0 1280x1024x24' display_screenshots <folder>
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

// The X server maps and paints the full-screen page.
void settle()
{
    QEventLoop loop;
    QTimer::singleShot(500, &loop, &QEventLoop::quit);
    loop.exec();
}

bool save(QWidget& widget, const QString& file)
{
    widget.show();
    widget.raise();
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    return widget.grab().save(file, "PNG");
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 2)
        return 2;
    const QDir out(QString::fromLocal8Bit(argv[1]));
    QDir().mkpath(out.path());
    Customization* profile = Customization::instance();
    QCoreApplication::setOrganizationName(profile->organizationName());
    QCoreApplication::setApplicationName(profile->applicationName());
    QFile sheet(QStringLiteral(":/stylesheet.qss"));
    if (!sheet.open(QIODevice::ReadOnly))
        return 1;
    app.setStyleSheet(QString::fromLatin1(sheet.readAll()));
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
        failures += QGuiApplication::primaryScreen()->grabWindow(0).save(out.filePath(QStringLiteral("instruction-page.png")))
                        ? 0
                        : 1;
        instruction.onDeviceOnScreen(false);
        settle();
        failures += QGuiApplication::primaryScreen()->grabWindow(0).save(
                        out.filePath(QStringLiteral("instruction-page-not-detected.png")))
                        ? 0
                        : 1;
        instruction.hidePage();
    }
    return failures;
}
