// Saves pictures of the ambient light page (waiting, and after a reading that did not come), the
// flare page, the contrast clip test page (on its grey patch), the maximum
// contrast page and the chromaticity diagram with a measured white and its target under the
// program's style sheet (a helper for looking at them, never shipped):
//   xvfb-run -a -s '-screen 0 1280x1024x24' display_pages_screenshots <folder>
#include "ScreenshotProgram.h"

#include "ChromaticityWidget.h"
#include "DisplayAmbientPageModel.h"
#include "DisplayAmbientPageView.h"
#include "DisplayContrastClipTestModel.h"
#include "DisplayContrastClipTestView.h"
#include "DisplayFlarePageModel.h"
#include "DisplayFlarePageView.h"
#include "DisplayMaxContrastPageModel.h"
#include "DisplayMaxContrastPageView.h"
#include "DisplayPacing.h"
#include "DisplayUniformityInfo.h"
#include "DisplayUniformityPageModel.h"
#include "Glimra3DisplayAmbientPageView.h"
#include "Glimra3DisplayUniformityPageView.h"
#include "SpectrelDisplayAmbientPageView.h"
#include "SpectrelDisplayUniformityPageView.h"

#include "DeviceConstants.h"
#include "DisplayMeasurementInfo.h"
#include "DisplayProfileOptionsInfo.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>

namespace {

// The screen as the user sees it (a full-screen page with its indicator), or a widget on its own.
bool save(QWidget& widget, const QString& file, bool wholeScreen = true)
{
    return lumeroc::test::saveShot(widget, file, {20, 0, false, wholeScreen});
}

// A page that never reaches an instrument: its patch stays on the screen.
template <class Page>
class QuietPage : public Page
{
public:
    using Page::Page;
    bool takeMeasurement() override { return true; }
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QDir out;
    if (const int refused = lumeroc::test::startScreenshots(app, argc, argv, &out))
        return refused;
    DisplayPacing pacing;
    pacing.paintSettleMs = 0;
    DisplayPacing::exchange(pacing);

    int failures = 0;
    DisplayProfileOptionsInfo options;
    options.reset(1);
    options.contrastAdjustable = true;
    DisplayMeasurementInfo store;
    const std::string family = DeviceConstants::kKvDeviceIdentifierSpectrel;

    DisplayAmbientPageModel ambientModel(&options);
    struct AmbientPage : public QuietPage<DisplayAmbientPageView> {
        using QuietPage<DisplayAmbientPageView>::QuietPage;
        QString instructionText() const override
        {
            return QStringLiteral("<p>Place the instrument where you view your display, facing the room.</p>"
                                  "<p>Click \"Next\" or press any key to measure.</p>");
        }
    } ambient(&ambientModel, family);
    ambient.showFullScreenPage();
    failures += save(ambient, out.filePath(QStringLiteral("ambient-page.png"))) ? 0 : 1;
    DisplayPacing noReply = DisplayPacing::current();
    noReply.measureDelayMs = 0;
    noReply.readingTimeoutMs = 0;
    const DisplayPacing before = DisplayPacing::exchange(noReply);
    ambient.onNextPageClicked();
    failures += save(ambient, out.filePath(QStringLiteral("ambient-page-no-reply.png"))) ? 0 : 1;
    DisplayPacing::exchange(before);
    ambient.hidePage();

    DisplayFlarePageModel flareModel(&options, &store);
    QuietPage<DisplayFlarePageView> flare(&flareModel, nullptr, family);
    flare.showPage();
    failures += save(flare, out.filePath(QStringLiteral("flare-page.png"))) ? 0 : 1;
    flare.hidePage();

    DisplayContrastClipTestModel clipModel(&options);
    QuietPage<DisplayContrastClipTestView> clip(&clipModel, nullptr, family);
    clip.initializePage(PageActionNext);
    clip.displayPatchColor(QColor(242, 242, 242));
    failures += save(clip, out.filePath(QStringLiteral("clip-test-page.png"))) ? 0 : 1;
    clip.hidePage();

    DisplayMaxContrastPageModel maxModel(&options);
    DisplayMaxContrastPageView max(&maxModel, nullptr);
    max.initializePage(PageActionNext);
    failures += save(max, out.filePath(QStringLiteral("max-contrast-page.png"))) ? 0 : 1;
    max.hidePage();

    ChromaticityWidget chroma;
    chroma.resize(570, 451);
    chroma.setViewButtonsVisible(true);
    chroma.show();
    chroma.setWhitePoint(0.3127, 0.329, Qt::black);
    chroma.setAchievedWhitePoint(0.3215, 0.3387, Qt::red);
    chroma.setLuminance(118.6);
    failures += save(chroma, out.filePath(QStringLiteral("chromaticity-xy.png")), false) ? 0 : 1;
    chroma.on_btnUPrimeVPrime_toggled(true);
    chroma.applyGradientBackground();
    chroma.setWhitePoint(0.3127, 0.329, Qt::black);   // as a host answers the view change
    failures += save(chroma, out.filePath(QStringLiteral("chromaticity-uv.png")), false) ? 0 : 1;

    // The instrument families' ambient and uniformity pages, each mode shown as the instrument
    // would report it.
    Glimra3DisplayAmbientPageView glimraAmbient(&ambientModel, DeviceConstants::kGlimra3FamilyName);
    glimraAmbient.showFullScreenPage();
    glimraAmbient.updateForDeviceMode(nullptr, DeviceConstants::kKvDeviceModeSpotEmission);
    failures += save(glimraAmbient, out.filePath(QStringLiteral("glimra3-ambient-wrong.png"))) ? 0 : 1;
    glimraAmbient.updateForDeviceMode(nullptr, DeviceConstants::kKvDeviceModeSpotAmbientLight);
    failures += save(glimraAmbient, out.filePath(QStringLiteral("glimra3-ambient-right.png"))) ? 0 : 1;
    glimraAmbient.hidePage();
    SpectrelDisplayAmbientPageView spectrelAmbient(&ambientModel, family);
    spectrelAmbient.showFullScreenPage();
    spectrelAmbient.updateForDeviceMode(nullptr, DeviceConstants::kKvDeviceModeSpotAmbientLight);
    failures += save(spectrelAmbient, out.filePath(QStringLiteral("spectrel-ambient.png"))) ? 0 : 1;
    spectrelAmbient.hidePage();
    DisplayUniformityInfo uniformity;
    uniformity.setGridSize(3);
    DisplayUniformityPageModel uniformityModel(&uniformity);
    Glimra3DisplayUniformityPageView glimraGrid(&uniformityModel, DeviceConstants::kGlimra3FamilyName);
    glimraGrid.showPage(PageActionNext);
    failures += save(glimraGrid, out.filePath(QStringLiteral("glimra3-uniformity.png"))) ? 0 : 1;
    glimraGrid.deviceControllerDidChangeMode(nullptr, DeviceConstants::kKvDeviceModeSpotAmbientLight);
    failures += save(glimraGrid, out.filePath(QStringLiteral("glimra3-uniformity-diffuser.png"))) ? 0 : 1;
    glimraGrid.hidePage();
    SpectrelDisplayUniformityPageView spectrelGrid(&uniformityModel, family);
    spectrelGrid.showPage(PageActionNext);
    failures += save(spectrelGrid, out.filePath(QStringLiteral("spectrel-uniformity.png"))) ? 0 : 1;
    spectrelGrid.hidePage();
    return failures;
}
