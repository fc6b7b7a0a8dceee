// Saves pictures of the display Patch Set page (all patches, with spot colours and image patches;
// each source pane) and of the display selector strip under the program's style sheet (a helper for
// looking at them, never shipped):
//   xvfb-run -a -s '-screen 0 1280x1024x24' display_instrument_screenshots <folder>
#include "ScreenshotProgram.h"

#include "CalibrationMatrix.h"
#include "Customization.h"
#include "CxfWrapper.h"
#include "DisplayMeasurementInfo.h"
#include "DisplayPatchSetModel.h"
#include "DisplayPatchSetView.h"
#include "DisplayProfileOptionsInfo.h"
#include "DisplaySelector.h"
#include "ImagePatchSetModel.h"
#include "LabColorValue.h"
#include "MultipleDisplaySelectorWidget.h"
#include "ProfilesDirectory.h"
#include "SpotColorPatchSetModel.h"
#include "SpectrelAmbient.h"
#include "DeviceConstants.h"
#include "Glimra3Ambient.h"
#include "Glimra3DeviceController.h"
#include "Glimra3DisplayMeasurement.h"
#include "Glimra3PaperInBooth.h"
#include "Glimra3SecondDisplay.h"
#include "SpectralCurvePlot.h"
#include "SpectrelDisplayMeasurement.h"
#include "SpectrelIlluminant.h"
#include "SpectrelPaperInBooth.h"
#include "SpectrelSecondDisplay.h"
#include "WhitePatchWindow.h"
#include <functional>
#include "ChromaticityWidget.h"

#include <QApplication>
#include <cmath>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>

int main(int argc, char** argv)
{
    lumeroc::test::ScreenshotRun run(argc, argv, {10});
    if (run.refused())
        return run.refused();

    DisplayProfileOptionsInfo options;
    options.reset(1);
    DisplayMeasurementInfo store;
    DisplayPatchSetModel model(&options, &store);
    {
        DisplayPatchSetView page(&model, CxfWrapper::instance());
        page.resize(962, 640);
        page.show();
        QApplication::processEvents();
        KvCT::LabColorValue colours[] = {{50, 60, 40}, {35, 10, -50}, {70, -40, 50}, {85, 5, 80}, {40, 40, -30}};
        KvColorVec_t dropped;
        for (KvCT::LabColorValue& colour : colours)
            dropped << colour.kvUpdate();
        page.spotColorModel()->loadSpotColors(dropped);
        QTemporaryDir pictures;
        QImage picture(320, 200, QImage::Format_RGB32);
        QPainter painter(&picture);
        QLinearGradient sky(0, 0, 320, 200);
        sky.setColorAt(0, QColor(40, 90, 200));
        sky.setColorAt(0.6, QColor(250, 200, 90));
        sky.setColorAt(1, QColor(30, 120, 40));
        painter.fillRect(picture.rect(), sky);
        painter.end();
        const QString file = pictures.filePath(QStringLiteral("evening.png"));
        picture.save(file);
        page.imageModel()->loadImage(file, ImagePatchSetModel::kColorCount);
        page.onSetPageTitle(QStringLiteral("Office evening"));
        run.take(page, QStringLiteral("patchset-all.png"));
        const char* names[] = {"patchset-default.png", "patchset-spot.png", "patchset-image.png"};
        QPushButton* buttons[] = {page._genBtn, page._spotBtn, page._imgBtn};
        for (int i = 0; i < 3; ++i) {
            buttons[i]->click();
            run.take(page, QString::fromLatin1(names[i]));
        }
        page.spotColorModel()->clearPatches(true);
        run.take(page, QStringLiteral("patchset-spot-empty.png"));
    }

    DisplayInfo first;
    first.displayName = QStringLiteral("Office Monitor");
    first.deviceName = QStringLiteral("DP-1");
    first.serialNumber = QStringLiteral("KX4410023");
    first.calibrationMatrix = QStringLiteral("Generic Type 12");
    DisplayInfo second = first;
    second.displayName = QStringLiteral("Studio Panel");
    second.deviceName = QStringLiteral("DP-10");
    second.serialNumber = QStringLiteral("0");
    second.calibrationMatrix = QStringLiteral("Generic Type 9");
    DisplaySelector::instance()->setDisplays({first, second});
    QWidget frame;
    frame.setStyleSheet(QStringLiteral("setuppage"));
    frame.resize(520, 220);
    auto* strip = new MultipleDisplaySelectorWidget(&frame);
    strip->resize(520, 220);
    QList<CalibrationMatrix> records;
    for (const char* key : {"Generic Type 9", "Generic Type 12", "Generic Type 1", "Generic Type 15"}) {
        CalibrationMatrix record;
        record.setKey(QString::fromLatin1(key));
        records << record;
    }
    strip->fillTechnologyCombos(records);
    run.take(frame, QStringLiteral("display-selector.png"));

    // The ambient panel's faces, without an instrument.
    QWidget page;
    page.setStyleSheet(QStringLiteral("setuppage"));
    page.resize(600, 460);
    auto* ambient = new SpectrelAmbient(false, false);
    ambient->setParent(&page);
    ambient->resize(600, 460);
    ambient->reset();
    run.take(page, QStringLiteral("ambient-connection.png"));
    ambient->showCalibrationPage();
    ambient->updateImages();
    run.take(page, QStringLiteral("ambient-calibration.png"));
    ambient->showMeasurementPage();
    run.take(page, QStringLiteral("ambient-measure.png"));
    ambient->measurementStackedWidget->setCurrentWidget(ambient->shoeSolePage);
    ambient->chromaticityWidget->setIlluminanceAndLuminance(250, SpectrelAmbient::recommendedLuminance(250));
    ambient->chromaticityWidget->setWhitePoint(0.3457, 0.3585, Qt::black);
    run.take(page, QStringLiteral("ambient-result.png"));
    delete ambient;

    // The other one-shot panels and the set-up page's panels, without an instrument; the
    // colorimeter's faces for each diffuser position come from a controller without a device.
    TorvaneDevice::Glimra3DeviceController colorimeter;
    const auto shoot = [&](DeviceDisplayMeasurementBase* panel, const char* name,
                           const std::function<void()>& arrange) {
        panel->setParent(&page);
        panel->resize(600, 460);
        panel->show();
        panel->reset();
        QApplication::processEvents();   // the controller's "no instrument" first
        arrange();
        QApplication::processEvents();
        run.take(page, QString::fromLatin1(name) + QStringLiteral(".png"));
    };
    const auto diffuser = [&](Glimra3DisplayMeasurementBase* panel, const std::string& mode) {
        panel->showMeasurementPage();
        panel->deviceControllerDidChangeMode(&colorimeter, mode);
    };
    {
        Glimra3Ambient panel(false, false);
        shoot(&panel, "glimra3-ambient-wrong", [&] { diffuser(&panel, DeviceConstants::kKvDeviceModeSpotEmission); });
        shoot(&panel, "glimra3-ambient-right", [&] { diffuser(&panel, DeviceConstants::kKvDeviceModeSpotAmbientLight); });
        panel.disconnectDevice();
    }
    {
        Glimra3PaperInBooth panel(false, false);
        shoot(&panel, "glimra3-paper-wrong", [&] { diffuser(&panel, DeviceConstants::kKvDeviceModeSpotAmbientLight); });
        panel.disconnectDevice();
    }
    {
        Glimra3SecondDisplay panel(false, false);
        shoot(&panel, "glimra3-second-display", [&] {
            diffuser(&panel, DeviceConstants::kKvDeviceModeSpotEmission);
            panel.onWhitePatch();
        });
        if (panel.whitePatchWindow())
            run.take(*panel.whitePatchWindow(), QStringLiteral("white-patch-window.png"));
        panel.disconnectDevice();
    }
    // A spectrophotometer panel with a calibration step: its calibration page, then its measurement page.
    const auto shootCalibrationAndMeasure = [&](auto& panel, const char* calibration, const char* measure) {
        shoot(&panel, calibration, [&] {
            panel.showCalibrationPage();
            panel.updateImages();
        });
        shoot(&panel, measure, [&] { panel.showMeasurementPage(); });
        panel.disconnectDevice();
    };
    {
        SpectrelSecondDisplay panel(false, false);
        shootCalibrationAndMeasure(panel, "spectrel-second-display-calibration", "spectrel-second-display-measure");
    }
    {
        SpectrelPaperInBooth panel(false, false);
        shootCalibrationAndMeasure(panel, "spectrel-paper-calibration", "spectrel-paper-measure");
    }
    {
        SpectrelIlluminant panel(false, false);
        shoot(&panel, "spectrel-illuminant", [&] {
            panel.showMeasurementPage();
            panel.measurementStackedWidget->setCurrentWidget(panel.illuminantPage);
            QVector<double> d50;
            for (int i = 0; i < 36; ++i)
                d50 << 40.0 + 60.0 * std::sin(0.09 * i);
            panel.plot()->setYAxisMaximum(110);
            panel.plot()->addCurve(d50, QStringLiteral("Custom Illuminant"));
            panel.updateImages();
        });
        panel.disconnectDevice();
    }
    {
        Glimra3DisplayMeasurement panel;
        shoot(&panel, "setup-glimra3", [&] {
            panel.deviceConnected(&colorimeter);
            panel.updateImages();
        });
        panel.disconnectDevice();
    }
    {
        SpectrelDisplayMeasurement panel;
        shoot(&panel, "setup-spectrel-calibration", [&] {
            panel.showCalibrationPage();
            panel.updateImages();
        });
        panel.disconnectDevice();
    }
    return run.failures();
}
