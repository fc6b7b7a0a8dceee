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

namespace {

bool save(QWidget& widget, const QString& file)
{
    return lumeroc::test::saveShot(widget, file, {5, 20});
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QDir out;
    if (const int refused = lumeroc::test::startScreenshots(app, argc, argv, &out))
        return refused;
    int failures = 0;

    DisplayProfileOptionsInfo options;
    options.reset(1);
    PreCalBrightnessModel brightnessRecord(&options);
    DisplayMeasurePreCalBrightnessModel brightnessModel(&options, &brightnessRecord);
    DisplayMeasurePreCalBrightnessView brightness(&brightnessModel, "spectrel");
    emit brightnessModel.sgUpdateTargetLuminance(120);
    emit brightnessModel.sgUpdateCurrentLuminance(131);
    brightness.onEnableNextButton(true);
    brightness.onUpdateBrightnessIndicator((131 - 120) * 0.05);
    brightness.indicatorWindow()->setImage(QPixmap(QStringLiteral(":/LCD_Monitor.png")));
    failures += save(*brightness.indicatorWindow(), out.filePath("brightness-indicator.png")) ? 0 : 1;
    brightness.indicatorWindow()->hide();

    PreCalConstrastModel contrastRecord;
    DisplayMeasurePreCalContrastModel contrastModel(&options, &contrastRecord);
    DisplayMeasurePreCalContrastView contrast(&contrastModel, "spectrel");
    contrast.indicatorWindow()->setImage(QPixmap(QStringLiteral(":/LCD_Monitor.png")));
    contrast.onUpdateContrastIndicator(0.04);
    failures += save(*contrast.indicatorWindow(), out.filePath("contrast-indicator.png")) ? 0 : 1;
    contrast.indicatorWindow()->hide();

    MonitorCalibrationIndicatorWindow whitePoint;
    whitePoint.setTitle(QStringLiteral("White Point"));
    whitePoint.setImage(QPixmap(QStringLiteral(":/LCD_Monitor.png")));
    whitePoint.setRgbQuality(0.035, 0.004, -0.04);
    auto* cct = new QLabel(QStringLiteral("Color temperature: 5003 K"));
    whitePoint.addWidget(cct);
    failures += save(whitePoint, out.filePath("whitepoint-indicator.png")) ? 0 : 1;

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
    failures += save(page, out.filePath("rgb-primaries.png")) ? 0 : 1;

    LutsPlot plot;
    plot.setUpPlot();
    double x[256], r[256], g[256], b[256];
    for (int i = 0; i < 256; ++i) {
        x[i] = i;
        r[i] = 255.0 * std::pow(i / 255.0, 1.08);
        g[i] = i;
        b[i] = 235.0 * std::pow(i / 255.0, 0.95);
    }
    plot.setRedCurve(x, r, 256);
    plot.setGreenCurve(x, g, 256);
    plot.setBlueCurve(x, b, 256);
    plot.resize(320, 320);
    failures += save(plot, out.filePath("luts-plot.png")) ? 0 : 1;

    LutsErrorView error(nullptr, QStringLiteral("The display profile could not be installed: the video card "
                                                "refused the look-up tables."));
    failures += save(error, out.filePath("luts-error.png")) ? 0 : 1;
    return failures;
}
