// The instrument families' uniformity pages without a device (the diffuser gate of the colorimeter,
// the spectrophotometer's own button), and the pictures the display code names: every
// ":/deviceimages/..." picture and grid-cell picture named in the program's sources loads.
#include "DisplayPageIndicator.h"
#include "DisplayResources.h"
#include "DisplayUniformityInfo.h"
#include "DisplayUniformityPageModel.h"
#include "Glimra3DisplayUniformityPageView.h"
#include "PagesTestSupport.h"
#include "SpectrelDisplayUniformityPageView.h"

#include <QDirIterator>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

using namespace displaytest;
namespace dc = DeviceConstants;

namespace {

TEST(FamilyPages, EveryInstrumentPictureTheSourcesNameLoads)
{
    initDisplayResources();
    const QRegularExpression named(
        QStringLiteral("\":/((deviceimages/[^\"]+|Glimra3PositionDevice|CircleTarget)\\.png)\""));
    QSet<QString> paths;
    QDirIterator it(QStringLiteral(LUMEROC_SOURCE_DIR "/lumeroc"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.fileName().contains(QStringLiteral("/tests/")) || !file.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(file.readAll());
        for (auto match = named.globalMatch(text); match.hasNext();)
            paths.insert(QStringLiteral(":/") + match.next().captured(1));
    }
    EXPECT_GE(paths.size(), 25) << "the scan found the pictures of both families";
    for (const QString& path : paths) {
        const QPixmap picture(path);
        EXPECT_FALSE(picture.isNull()) << path.toStdString();
        EXPECT_GE(picture.width(), 64) << path.toStdString();
    }
}

class FamilyUniformityPages : public ::testing::Test
{
protected:
    void SetUp() override { record.setGridSize(3); }

    DisplayUniformityInfo record;
    DisplayUniformityPageModel model{&record};
    EmissionController controller;
};

// The colorimeter's page follows the diffuser: over the lens the page goes grey, asks for the rear
// position and keeps Next off; back at the rear the grid and Next return. Without a gen-3
// controller the LED is left alone and the rest is done.
TEST_F(FamilyUniformityPages, TheColorimeterPageFollowsTheDiffuser)
{
    Glimra3DisplayUniformityPageView page(&model, dc::kGlimra3FamilyName);
    page.showPage(PageActionNext);
    ASSERT_NE(page.positioningImage(), nullptr);
    EXPECT_FALSE(page.positioningImage()->isNull());
    EXPECT_EQ(page.positioningImage(), page.positioningImage()) << "made once";
    auto* instruction = page.indicator()->findChild<QLabel*>(QStringLiteral("instructionLabel"));
    ASSERT_NE(instruction, nullptr);

    struct Step {
        std::string mode;
        bool blocked;
        QString text;
    };
    const Step steps[] = {
        {dc::kKvDeviceModeSpotAmbientLight, true,
         QStringLiteral("Ambient diffuser is covering the lens. Please rotate to the rear position.")},
        {dc::kKvDeviceModeSpotEmission, false,
         QStringLiteral("Please place the device at the center of the orange ring and press Next.")},
        {dc::kKvDeviceModeSpotAmbientLight, true,
         QStringLiteral("Ambient diffuser is covering the lens. Please rotate to the rear position.")},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.mode);
        page.deviceControllerDidChangeMode(&controller, s.mode);
        EXPECT_EQ(page.isDiffuserBlocking(), s.blocked);
        EXPECT_EQ(page.indicator()->nextButton()->isEnabled(), !s.blocked);
        EXPECT_TRUE(page.indicator()->previousButton()->isEnabled());
        EXPECT_EQ(instruction->text(), s.text);
        const QImage shown = page.grab().toImage();
        // Below the middle: the grid (or the plain grey), clear of the picture in the middle.
        const QColor below = shown.pixelColor(shown.width() / 2, shown.height() - 4);
        EXPECT_EQ(below == QColor(80, 80, 80), s.blocked) << "plain grey only while blocked";
    }
    page.hidePage();
}

// The spectrophotometer's own button starts the cell as Next does; a measurement the program
// started, or one while the page is hidden, does not.
TEST_F(FamilyUniformityPages, TheSpectrophotometersButtonStartsTheCell)
{
    SpectrelDisplayUniformityPageView page(&model, dc::kKvDeviceIdentifierSpectrel);
    ASSERT_NE(page.positioningImage(), nullptr);
    EXPECT_FALSE(page.positioningImage()->isNull());
    struct Case {
        bool shown, fromButton, starts;
    };
    for (const Case& c : {Case{true, false, false}, Case{false, true, false}, Case{true, true, true}}) {
        SCOPED_TRACE(testing::Message() << "shown " << c.shown << ", button " << c.fromButton);
        if (c.shown)
            page.showPage(PageActionNext);
        page.deviceControllerDidBeginMeasurement(&controller, c.fromButton);
        EXPECT_EQ(page.isMeasuring(), c.starts);
        EXPECT_EQ(page.currentCell(), c.starts ? 1 : 0);
        page.hidePage();
    }
}

} // namespace
