// Saves pictures of the display QA trends page with a short trend (good checks, then a worse one
// above the threshold) and of the QA patch page on its second patch, under the program's style
// sheet (a helper for looking at them, never shipped). The trend files go to a temporary home:
//   xvfb-run -a -s '-screen 0 1280x1024x24' display_qa_screenshots <folder>
#include "ScreenshotProgram.h"

#include "DisplayMeasureQAPatchesModel.h"
#include "DisplayMeasureQAPatchesView.h"
#include "DisplayTestSupport.h"
#include "DisplayQAReferenceInfo.h"
#include "DisplayQATrendingFile.h"
#include "DisplayQATrendsModel.h"
#include "DisplayQATrendsView.h"
#include "DisplayQAMeasurementModel.h"
#include "DisplayQAMeasurementView.h"
#include "DisplayQAReferenceModel.h"
#include "DisplayQAReferenceView.h"
#include "CustomPatchSetModel.h"
#include "DisplayProfileOptionsInfo.h"
#include <QComboBox>
#include "LabColorValue.h"
#include <cmath>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>

#include "DeviceConstants.h"
#include "MessageBoxes.h"
#include "MeasuredColorValue.h"
#include "RgbColorValue.h"
#include <QTemporaryDir>

#include <cstdio>

namespace {

// A page that never reaches an instrument: its patch stays on the screen.
class QuietQAPage : public DisplayMeasureQAPatchesView
{
public:
    using DisplayMeasureQAPatchesView::DisplayMeasureQAPatchesView;
    bool takeMeasurement() override { return true; }
};

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_DATA_HOME", (home.path() + "/data").toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toLocal8Bit());
    QApplication app(argc, argv);
    QDir out;
    if (const int refused = lumeroc::test::startScreenshots(app, argc, argv, &out))
        return refused;
    // No one is there to answer a box (the lab display has no profile of ours): it goes to the
    // terminal instead of waiting.
    setMessagePresenter([](int, QWidget*, const QString&, const QString& text, QMessageBox::StandardButtons,
                           QMessageBox::StandardButton) {
        fprintf(stderr, "box: %s\n", qPrintable(text));
        return int(QMessageBox::Ok);
    });

    DisplayInfo lab;
    lab.displayId = 0;
    lab.displayName = QStringLiteral("Virtual lab display");
    lab.hardwareId = QStringLiteral("LAB-0001");
    const QDate today = QDate::currentDate();
    const double values[] = {0.42, 0.38, 0.47, 1.86};
    for (int i = 0; i < 4; ++i)
        DisplayQATrendingFile::addMeasurement(lab.hardwareId, values[i],
                                              QDateTime(today.addDays(7 * (i - 3)), QTime(9, 30)));

    DisplayQAReferenceInfo reference;
    reference.displayId = 0;
    DisplayQATrendsModel model(&reference, {lab});
    DisplayQATrendsView view(&model);
    view.resize(900, 640);
    view.show();
    if (!lumeroc::test::saveShot(view, out.filePath(QStringLiteral("qa_trends.png")), {20, 0, false}))
        return 1;
    view.hide();

    // The QA reference page with a custom reference, and the measurement page after a run (target
    // and measured colours; no instrument panel and no sequencer in this helper).
    {
        DisplayQAReferenceInfo record;
        DisplayProfileOptionsInfo options;
        options.setName(QStringLiteral("Lab display 2026-12-17"));
        record.activeProfilePath = QStringLiteral("/nonexistent/Lab display 2026-12-17.icc");
        record.profileQualifies = true;
        DisplayQAReferenceModel referenceModel(&record, &options);
        DisplayQAReferenceView referencePage(&referenceModel, nullptr);
        PatchList_t patches;
        PatchList_t measured;
        for (int i = 0; i < 24; ++i) {
            const QColor c = QColor::fromHsv((i * 47) % 360, 60 + (i * 37) % 190, 90 + (i * 53) % 160);
            KvCT::Patch patch;
            patch.addTargetColor(new KvCT::RgbColorValue(c.red(), c.green(), c.blue()));
            patches << patch;
            KvCT::Patch reading(patch);
            auto* value = new KvCT::MeasuredColorValue(5, nullptr);
            // sRGB to D50 Lab (Bradford-adapted matrix), a little off the target as a display drifts.
            auto lin = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
            const double r = lin(c.redF() * 1.03), g = lin(c.greenF()), b = lin(c.blueF() * 0.97);
            const double X = 0.4360747 * r + 0.3850649 * g + 0.1430804 * b;
            const double Y = 0.2225045 * r + 0.7168786 * g + 0.0606169 * b;
            const double Z = 0.0139322 * r + 0.0971045 * g + 0.7141733 * b;
            auto f = [](double t) { return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16) / 116; };
            const double fx = f(X / 0.9642), fy = f(Y), fz = f(Z / 0.8249);
            value->addColorValue(new KvCT::LabColorValue(116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)));
            reading.setMeasuredColor(value);
            measured << reading;
        }
        referencePage.customModel()->setPatches(patches, QStringLiteral("lab-check"));
        referencePage._patchSetTypeComboBox->addItem(QStringLiteral("Custom"));
        referencePage._patchSetTypeComboBox->setCurrentIndex(3);
        referencePage.onUpdateView(true);
        referencePage.resize(1100, 700);
        referencePage.show();
        if (!lumeroc::test::saveShot(referencePage, out.filePath(QStringLiteral("qa_reference_page.png")), {20, 0, false}))
            return 1;
        referencePage.hide();

        record.measuredPatches = measured;
        DisplayQAMeasurementModel measurementModel(&record, &options);
        DisplayQAMeasurementView measurementPage(&measurementModel, nullptr);
        measurementPage.resize(1100, 600);
        measurementPage.show();
        for (int i = 0; i < 40; ++i)
            QApplication::processEvents();
        measurementPage.drawPatchView();
        QMetaObject::invokeMethod(&measurementPage, "resizeView");
        if (!lumeroc::test::saveShot(measurementPage, out.filePath(QStringLiteral("qa_measurement_page.png")), {20, 0, false}))
            return 1;
    }

    // The QA patch page on its second patch with the remaining time shown (no instrument answers).
    displaytest::pacePicturesUnsettled();
    for (const QColor& c : {QColor(255, 255, 255), QColor(200, 120, 40), QColor(0, 0, 255)}) {
        KvCT::Patch patch;
        patch.addTargetColor(new KvCT::RgbColorValue(c.red(), c.green(), c.blue()));
        reference.referencePatches << patch;
    }
    DisplayMeasureQAPatchesModel qaModel(&reference);
    QuietQAPage page(&qaModel, nullptr, DeviceConstants::kKvDeviceIdentifierSpectrel);
    page.showPage();
    KvCT::MeasuredColorValue reading(5, nullptr);
    qaModel.processMeasurement(reading);
    page.displayPatchColor(qaModel.currentPatchColor());
    return lumeroc::test::saveShot(page, out.filePath(QStringLiteral("qa_patch_page.png")), {20, 0, false, true}) ? 0 : 1;
}
