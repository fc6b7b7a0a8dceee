// Saves pictures of the display QA trends page with a short trend (good checks, then a worse one
// above the threshold) and of the QA patch page on its second patch, under the program's style
// sheet (a helper for looking at them, never shipped). The trend files go to a temporary home:
//   xvfb-run -a -s '-screen 0 1280x1024x24' display_qa_screenshots <folder>
#include "DisplayMeasureQAPatchesModel.h"
#include "DisplayMeasureQAPatchesView.h"
#include "DisplayPacing.h"
#include "DisplayQAReferenceInfo.h"
#include "DisplayQATrendingFile.h"
#include "DisplayQATrendsModel.h"
#include "DisplayQATrendsView.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>

#include "DeviceConstants.h"
#include "MeasuredColorValue.h"
#include "RgbColorValue.h"
#include <QTemporaryDir>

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
    if (argc < 2)
        return 2;
    const QDir out(QString::fromLocal8Bit(argv[1]));
    QDir().mkpath(out.path());
    QFile sheet(QStringLiteral(":/stylesheet.qss"));
    if (!sheet.open(QIODevice::ReadOnly))
        return 1;
    app.setStyleSheet(QString::fromLatin1(sheet.readAll()));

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
    for (int i = 0; i < 20; ++i)
        QApplication::processEvents();
    if (!view.grab().save(out.filePath(QStringLiteral("qa_trends.png")), "PNG"))
        return 1;
    view.hide();

    // The QA patch page on its second patch with the remaining time shown (no instrument answers).
    DisplayPacing pacing;
    pacing.paintSettleMs = 0;
    DisplayPacing::exchange(pacing);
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
    for (int i = 0; i < 20; ++i)
        QApplication::processEvents();
    return QGuiApplication::primaryScreen()->grabWindow(0).save(out.filePath(QStringLiteral("qa_patch_page.png")), "PNG")
               ? 0
               : 1;
}
