// Saves pictures of the automatic display control page (mid-run), the load-calibration page with
// a chosen calibration and the monitor colour editor with a loaded preset (and with a display it
// could not open), under the program's style sheet (a helper for looking at them, never shipped):
//   xvfb-run -a -s '-screen 0 1280x1024x24' hwcal_screenshots <folder>
#include "ScreenshotProgram.h"

#include "AdvancedEditorView.h"
#include "AdvancedEditorWorkflow.h"
#include "BaseDisplayController.h"
#include "DisplayDDCPageModel.h"
#include "DisplayDDCPageView.h"
#include "DisplayTestSupport.h"
#include "DisplayProfileOptionsInfo.h"
#include "LoadCalibrationView.h"
#include "LoadCalibrationWorkflow.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>

namespace {

// The screen as the user sees it (the full-screen page); the other pages are taken on their own.
const lumeroc::test::Shot kScreen{20, 0, false, true};

// A monitor that answers like a calibrated one, without a library behind it.
class PictureController : public BaseDisplayController
{
public:
    // Uses the same options instance as the page model in main().
    PictureController() : BaseDisplayController(DisplayProfileOptionsInfo::instance(), "Spectrel") {}
    bool attachObservers() override { return true; }
    void startCalibration() override {}
    bool openDisplay(int& status) override
    {
        status = 0;
        return true;
    }
    // Files and headers are parallel lists, one header per file. The third header field equals the
    // serial number main() gives its display. No calibration file is written at this path;
    // stateLoad() below accepts any name without reading one.
    bool readCalibrationHeaders(const QString& folder, QStringList& files, QList<QStringList>& headers) override
    {
        files << folder + QStringLiteral("/Office D50 100.xml");
        headers << QStringList{QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("LM-0001")};
        return true;
    }
    bool stateLoad(const QString&) override { return true; }
    bool stateProfileName(QString& name) override
    {
        // A relative name, so the workflow looks for "Office D50 100.icc" beside the calibration
        // file, where main() has put it.
        name = QStringLiteral("Office D50 100");
        return true;
    }
    bool colorSpaceName(QString& name) override
    {
        name = QStringLiteral("Native");
        return true;
    }
    bool whitePointName(QString& name) override
    {
        name = QStringLiteral("D50");
        return true;
    }
    bool luminance(double& v) override
    {
        v = 100.0;
        return true;
    }
    bool gamma(double& v) override
    {
        v = 2.2;
        return true;
    }
    bool firmwareVersion(int& major, int& minor) override
    {
        major = 1;
        minor = 2;
        return true;
    }
    bool applyCurrentPreset() override { return true; }
    bool getHueSaturation(std::vector<unsigned char>& values) override
    {
        values = {50, 50, 50, 50, 50, 50, 30, 50, 50, 50, 50, 50};
        return true;
    }
};

} // namespace

int main(int argc, char** argv)
{
    lumeroc::test::ScreenshotRun run(argc, argv, {20, 0, false}, false);
    // A non-zero value ends the program and becomes its exit code.
    if (run.refused())
        return run.refused();
    displaytest::pacePicturesUnsettled();
    // Declared before the workflows, whose sources return its address: locals are destroyed in
    // reverse order, so it outlives them.
    PictureController controller;

    DisplayDDCPageModel model(DisplayProfileOptionsInfo::instance());
    DisplayDDCPageView page(&model);
    // This picture is taken of the whole screen, so the page has to cover it.
    page.setGeometry(QGuiApplication::primaryScreen()->geometry());
    page.show();
    page.onIsAppleDisplay(false, true);
    page.onDisplayPatchForDDC(190, 190, 190);
    // The mid-run state is set up by calling the page directly; no calibration runs.
    for (int code : {1, 2, 3, 5, 6})
        page.showStatusStep(code);
    page.showProgressTick(5);
    run.take(page, QStringLiteral("ddc-page.png"), kScreen);
    page.hide();

    QTemporaryDir folder;
    QFile profile(folder.filePath(QStringLiteral("Office D50 100.icc")));
    profile.open(QIODevice::WriteOnly);
    // The smallest file isIccProfileFile() accepts: 132 bytes with the signature at offset 36. The
    // replacement is as long as what it replaces, so the size stays 132.
    QByteArray header(132, '\0');
    header.replace(36, 4, "acsp");
    profile.write(header);
    // Closing flushes the bytes to disk, so the workflow's size and signature checks see the full
    // file.
    profile.close();
    LoadCalibrationWorkflow loadFlow([&controller] { return &controller; });
    LoadCalibrationView load(nullptr, &loadFlow);
    // Set before a display is selected, so the folder is known by the time the display's
    // calibration files are listed.
    load.setCalibrationsFolder(folder.path());
    load.resize(1100, 700);
    load.show();
    DisplayInfo display;
    display.displayName = QStringLiteral("Lab Monitor");
    display.serialNumber = QStringLiteral("LM-0001");
    display.manufacturerId = QStringLiteral("LMR");
    loadFlow.setFirstDisplaySelection(false);
    load.selectDisplay(display);
    // The display is opened in the background, so events must be processed until the file box
    // fills. WaitForMoreEvents sleeps between events instead of spinning.
    while (load.fileBox()->count() == 0)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    load.fileBox()->setCurrentIndex(1);
    // Setting the index in code does not emit activated(), the signal of a user's pick, so the
    // choice is also passed on by a direct call.
    load.chooseFile(1);
    run.take(load, QStringLiteral("load-page.png"));
    load.hide();

    AdvancedEditorWorkflow editFlow([&controller] { return &controller; });
    AdvancedEditorView editor(nullptr, &editFlow);
    editor.resize(1100, 720);
    editor.show();
    editFlow.setFirstDisplaySelection(false);
    editor.selectDisplay(display);
    // Same wait as for the load page: the preset can be chosen only once its box is enabled.
    while (!editor.presetBox()->isEnabled())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    editor.presetBox()->setCurrentIndex(1);
    editor.choosePreset(1);
    // Choosing the preset may also finish later, so the picture waits until the Done button is
    // enabled.
    while (!editor.doneButton()->isEnabled())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    run.take(editor, QStringLiteral("editor-page.png"));
    editor.hide();

    // The connection panel after a display that could not be opened.
    AdvancedEditorWorkflow noDisplay([] { return nullptr; });
    // The source of this workflow yields no controller. The failed result is then reported by
    // hand, which brings up the panel without a real connection attempt having to end.
    AdvancedEditorView failed(nullptr, &noDisplay);
    failed.resize(1100, 720);
    failed.show();
    failed.onConnectToSelectedDisplay();
    failed.onConnectionFinished(false);
    run.take(failed, QStringLiteral("editor-not-connected.png"));
    // One failed picture is enough for exit code 1.
    return run.failures() == 0 ? 0 : 1;
}
