// Saves pictures of the pre-calibration windows with the program's style sheet (a helper for
// looking at them, never shipped): the brightness page's indicator window, the white-point
// indicators, the RGB primaries panel, the LUT plot and the LUT error dialog.
//   xvfb-run -a -s '-screen 0 1280x1024x24' precal_screenshots <folder>
#include "ScreenshotProgram.h"

#include "DisplayMeasurePreCalBrightnessModel.h"
#include "DisplayMeasurePreCalBrightnessView.h"
#include "DisplayMeasurePreCalContrastModel.h"
#include "DisplayMeasurePreCalContrastView.h"
#include "LutsErrorView.h"
#include "LutsPlot.h"
#include "MonitorCalibrationIndicatorWindow.h"
#include "PreCalBrightnessModel.h"
#include "PreCalConstrastModel.h"
#include "RGBPrimaries.h"
#include "RGBPrimariesWidget.h"

#include "DisplayProfileOptionsInfo.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QThread>
#include <QVBoxLayout>

#include <cmath>

// Builds each pre-calibration window in turn, feeds it fixed sample values instead of a
// measurement and hands it to one shared run object, which takes the picture under the given file
// name. Nothing is built if that run refuses to start. The brightness and contrast pages need a
// model and a record behind them, while the other windows are filled directly through their
// setters. The exit status is the run's failure count, so zero means that it counted none.
int main(int argc, char** argv)
{
    lumeroc::test::ScreenshotRun run(argc, argv, {5, 20}, false);
    if (run.refused())
        return run.refused();

    DisplayProfileOptionsInfo options;
    options.reset(1);
    // Options, record, model and view are linked by plain pointers, so they are declared in order
    // of dependence; locals are destroyed in reverse, and the view goes before the model it was
    // given.
    PreCalBrightnessModel brightnessRecord(&options);
    DisplayMeasurePreCalBrightnessModel brightnessModel(&options, &brightnessRecord);
    DisplayMeasurePreCalBrightnessView brightness(&brightnessModel, "spectrel");
    // Emitted only after the view exists, because a signal reaches just the slots connected at
    // that moment.
    emit brightnessModel.sgUpdateTargetLuminance(120);
    emit brightnessModel.sgUpdateCurrentLuminance(131);
    brightness.onEnableNextButton(true);
    // Luminance 131 against a target of 120 gives 11 * 0.05 = 0.55, well off the middle.
    brightness.onUpdateBrightnessIndicator((131 - 120) * 0.05);
    brightness.indicatorWindow()->setImage(QPixmap(QStringLiteral(":/LCD_Monitor.png")));
    run.take(*brightness.indicatorWindow(), "brightness-indicator.png");
    brightness.indicatorWindow()->hide();

    PreCalConstrastModel contrastRecord;
    DisplayMeasurePreCalContrastModel contrastModel(&options, &contrastRecord);
    DisplayMeasurePreCalContrastView contrast(&contrastModel, "spectrel");
    contrast.indicatorWindow()->setImage(QPixmap(QStringLiteral(":/LCD_Monitor.png")));
    contrast.onUpdateContrastIndicator(0.04);
    run.take(*contrast.indicatorWindow(), "contrast-indicator.png");
    contrast.indicatorWindow()->hide();

    MonitorCalibrationIndicatorWindow whitePoint;
    whitePoint.setTitle(QStringLiteral("White Point"));
    whitePoint.setImage(QPixmap(QStringLiteral(":/LCD_Monitor.png")));
    // With marks changing beyond 0.02 either way, these levels show one of each: red 0.035 down,
    // green 0.004 OK, blue -0.04 up.
    whitePoint.setRgbQuality(0.035, 0.004, -0.04);
    auto* cct = new QLabel(QStringLiteral("Color temperature: 5003 K"));
    // The window becomes the label's parent and deletes it, so the bare new needs no matching
    // delete.
    whitePoint.addWidget(cct);
    run.take(whitePoint, "whitepoint-indicator.png");

    QWidget page;
    page.setStyleSheet(QStringLiteral("setuppage"));
    auto* layout = new QVBoxLayout(&page);
    auto* primaries = new RGBPrimariesWidget(&page);
    layout->addWidget(primaries);
    page.resize(640, 260);
    page.show();
    RGBPrimaries custom(RGBPrimaries::CustomXY);
    custom.setCustomPrimaries({0.68, 0.32}, {0.265, 0.69}, {0.15, 0.06});
    primaries->setRGBPrimaries(custom);
    run.take(page, "rgb-primaries.png");

    LutsPlot plot;
    plot.setUpPlot();
    double x[256], r[256], g[256], b[256];
    for (int i = 0; i < 256; ++i) {
        x[i] = i;
        // Three curves that can be told apart: at i = 128 red is about 121, green is 128 and blue
        // about 122. Red rejoins the diagonal at 255, whereas blue ends at 235.
        r[i] = 255.0 * std::pow(i / 255.0, 1.08);
        g[i] = i;
        b[i] = 235.0 * std::pow(i / 255.0, 0.95);
    }
    plot.setRedCurve(x, r, 256);
    plot.setGreenCurve(x, g, 256);
    plot.setBlueCurve(x, b, 256);
    plot.resize(320, 320);
    run.take(plot, "luts-plot.png");

    LutsErrorView error(nullptr, QStringLiteral("The display profile could not be installed: the video card "
                                                "refused the look-up tables."));
    run.take(error, "luts-error.png");
    return run.failures();
}
