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
#include "DisplayTestSupport.h"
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
const lumeroc::test::Shot kScreen{20, 0, false, true};
const lumeroc::test::Shot kWidget{20, 0, false, false};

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
    lumeroc::test::ScreenshotRun run(argc, argv, kScreen, false);
    if (run.refused())
        return run.refused();
    displaytest::pacePicturesUnsettled();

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
    run.take(ambient, QStringLiteral("ambient-page.png"));
    DisplayPacing noReply = DisplayPacing::current();
    noReply.measureDelayMs = 0;
    noReply.readingTimeoutMs = 0;
    const DisplayPacing before = DisplayPacing::exchange(noReply);
    ambient.onNextPageClicked();
    run.take(ambient, QStringLiteral("ambient-page-no-reply.png"));
    DisplayPacing::exchange(before);
    ambient.hidePage();

    DisplayFlarePageModel flareModel(&options, &store);
    QuietPage<DisplayFlarePageView> flare(&flareModel, nullptr, family);
    flare.showPage();
    run.take(flare, QStringLiteral("flare-page.png"));
    flare.hidePage();

    DisplayContrastClipTestModel clipModel(&options);
    QuietPage<DisplayContrastClipTestView> clip(&clipModel, nullptr, family);
    clip.initializePage(PageActionNext);
    clip.displayPatchColor(QColor(242, 242, 242));
    run.take(clip, QStringLiteral("clip-test-page.png"));
    clip.hidePage();

    DisplayMaxContrastPageModel maxModel(&options);
    DisplayMaxContrastPageView max(&maxModel, nullptr);
    max.initializePage(PageActionNext);
    run.take(max, QStringLiteral("max-contrast-page.png"));
    max.hidePage();

    ChromaticityWidget chroma;
    chroma.resize(570, 451);
    chroma.setViewButtonsVisible(true);
    chroma.show();
    chroma.setWhitePoint(0.3127, 0.329, Qt::black);
    chroma.setAchievedWhitePoint(0.3215, 0.3387, Qt::red);
    chroma.setLuminance(118.6);
    run.take(chroma, QStringLiteral("chromaticity-xy.png"), kWidget);
    chroma.on_btnUPrimeVPrime_toggled(true);
    chroma.applyGradientBackground();
    chroma.setWhitePoint(0.3127, 0.329, Qt::black);   // as a host answers the view change
    run.take(chroma, QStringLiteral("chromaticity-uv.png"), kWidget);

    // The instrument families' ambient and uniformity pages, each mode shown as the instrument
    // would report it.
    Glimra3DisplayAmbientPageView glimraAmbient(&ambientModel, DeviceConstants::kGlimra3FamilyName);
    glimraAmbient.showFullScreenPage();
    glimraAmbient.updateForDeviceMode(nullptr, DeviceConstants::kKvDeviceModeSpotEmission);
    run.take(glimraAmbient, QStringLiteral("glimra3-ambient-wrong.png"));
    glimraAmbient.updateForDeviceMode(nullptr, DeviceConstants::kKvDeviceModeSpotAmbientLight);
    run.take(glimraAmbient, QStringLiteral("glimra3-ambient-right.png"));
    glimraAmbient.hidePage();
    SpectrelDisplayAmbientPageView spectrelAmbient(&ambientModel, family);
    spectrelAmbient.showFullScreenPage();
    spectrelAmbient.updateForDeviceMode(nullptr, DeviceConstants::kKvDeviceModeSpotAmbientLight);
    run.take(spectrelAmbient, QStringLiteral("spectrel-ambient.png"));
    spectrelAmbient.hidePage();
    DisplayUniformityInfo uniformity;
    uniformity.setGridSize(3);
    DisplayUniformityPageModel uniformityModel(&uniformity);
    Glimra3DisplayUniformityPageView glimraGrid(&uniformityModel, DeviceConstants::kGlimra3FamilyName);
    glimraGrid.showPage(PageActionNext);
    run.take(glimraGrid, QStringLiteral("glimra3-uniformity.png"));
    glimraGrid.deviceControllerDidChangeMode(nullptr, DeviceConstants::kKvDeviceModeSpotAmbientLight);
    run.take(glimraGrid, QStringLiteral("glimra3-uniformity-diffuser.png"));
    glimraGrid.hidePage();
    SpectrelDisplayUniformityPageView spectrelGrid(&uniformityModel, family);
    spectrelGrid.showPage(PageActionNext);
    run.take(spectrelGrid, QStringLiteral("spectrel-uniformity.png"));
    spectrelGrid.hidePage();
    return run.failures();
}
