// The instrument families' uniformity pages without a device (the diffuser gate and resting-flat
// message of the colorimeter, the spectrophotometer's own button), and the pictures the display
// code names: every
// ":/deviceimages/..." picture and grid-cell picture named in the program's sources loads.
#include "ConfirmationMessage.h"
#include "DisplayPageIndicator.h"
#include "DisplayResources.h"
#include "DisplayUniformityInfo.h"
#include "DisplayUniformityPageModel.h"
#include "Glimra3DisplayInstructionPageView.h"
#include "Glimra3DisplayUniformityPageView.h"
#include "PagesTestSupport.h"
#include "ScopedWorkflowType.h"
#include "SpectrelDisplayUniformityPageView.h"

#include <QApplication>
#include <QCheckBox>
#include <QDirIterator>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTimer>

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

// Answers the resting-flat message whenever it shows: OK, with "Don't show me this message again."
// ticked when `forGood`, or closed without OK when not `accept`.
class MessageAnswerer : public QObject
{
public:
    MessageAnswerer()
    {
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] {
            auto* message = qobject_cast<ConfirmationMessage*>(QApplication::activeModalWidget());
            if (!message)
                return;
            ++shown;
            texts << message->text();
            // A picture of the message over the page, kept where LUMEROC_SCREENSHOT_DIR names a folder.
            const QByteArray keep = qgetenv("LUMEROC_SCREENSHOT_DIR");
            if (shown == 1 && !keep.isEmpty()) {
                QPixmap picture = message->parentWidget()->grab();
                QPainter painter(&picture);
                painter.drawPixmap(QPoint(700, 0), message->grab());
                painter.end();
                picture.save(QDir(QFile::decodeName(keep)).filePath(QStringLiteral("colorimeter-uniformity-resting-flat.png")));
            }
            message->checkBox()->setChecked(forGood);
            if (accept)
                message->button(QMessageBox::Ok)->click();
            else
                message->reject();
        });
        m_timer.start(5);
    }
    int shown = 0;
    QStringList texts;
    bool accept = true;
    bool forGood = false;

private:
    QTimer m_timer;
};

// The colorimeter's page follows the diffuser: over the lens the page goes grey, asks for the rear
// position and keeps Next off; at the rear the grid returns and Next waits for the resting-flat
// message until it is answered for good.
TEST_F(FamilyUniformityPages, TheColorimeterPageFollowsTheDiffuserAndAsksForTheInstrumentToRestFlat)
{
    const QString restingFlat = QString::fromLatin1(Glimra3DisplayInstructionPageView::kRestingFlatText);
    std::unique_ptr<ConfirmationMessage> answer(
        Glimra3DisplayInstructionPageView::restingFlatMessage("DisplayUniformityPageView", nullptr));
    answer->storeAnswer(-1);
    MessageAnswerer answerer;
    Glimra3DisplayUniformityPageView page(&model, dc::kGlimra3FamilyName);
    page.showPage(PageActionNext);
    EXPECT_EQ(answerer.shown, 1) << "the page opens with the instrument clear of the lens";
    EXPECT_EQ(answerer.texts.value(0), restingFlat);
    EXPECT_TRUE(page.indicator()->nextButton()->isEnabled());
    ASSERT_NE(page.positioningImage(), nullptr);
    EXPECT_FALSE(page.positioningImage()->isNull());
    EXPECT_EQ(page.positioningImage(), page.positioningImage()) << "made once";
    auto* instruction = page.indicator()->findChild<QLabel*>(QStringLiteral("instructionLabel"));
    ASSERT_NE(instruction, nullptr);

    const QString covered = QStringLiteral("Ambient diffuser is covering the lens. Please rotate to the rear position.");
    const QString ring = QStringLiteral("Please place the device at the center of the orange ring and press Next.");
    struct Step {
        const char* what;
        std::string mode;
        bool accept, forGood;
        bool blocked, next;
        int shown;   // messages shown so far
        QString text;
    };
    const Step steps[] = {
        {"over the lens: no message", dc::kKvDeviceModeSpotAmbientLight, true, false, true, false, 1, covered},
        {"rear, message closed without OK", dc::kKvDeviceModeSpotEmission, false, false, false, false, 2, ring},
        {"rear, OK", dc::kKvDeviceModeSpotEmission, true, true, false, true, 3, ring},
        {"over the lens again", dc::kKvDeviceModeSpotAmbientLight, true, false, true, false, 3, covered},
        {"rear: answered for good, no message", dc::kKvDeviceModeSpotEmission, true, false, false, true, 3, ring},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        answerer.accept = s.accept;
        answerer.forGood = s.forGood;
        page.deviceControllerDidChangeMode(&controller, s.mode);
        EXPECT_EQ(answerer.shown, s.shown);
        EXPECT_EQ(page.isDiffuserBlocking(), s.blocked);
        EXPECT_EQ(page.indicator()->nextButton()->isEnabled(), s.next);
        EXPECT_TRUE(page.indicator()->previousButton()->isEnabled());
        EXPECT_EQ(instruction->text(), s.text);
        const QImage shown = page.grab().toImage();
        // Below the middle: the grid (or the plain grey), clear of the picture in the middle.
        const QColor below = shown.pixelColor(shown.width() / 2, shown.height() - 4);
        EXPECT_EQ(below == QColor(80, 80, 80), s.blocked) << "plain grey only while blocked";
    }
    page.hidePage();

    // One answer for the family: kept on the instruction page, it holds here; projector workflows
    // never ask.
    answer->storeAnswer(-1);
    std::unique_ptr<ConfirmationMessage> instructionPages(
        Glimra3DisplayInstructionPageView::restingFlatMessage("Glimra3DisplayInstructionPageView", nullptr));
    instructionPages->storeAnswer(QMessageBox::Ok);
    EXPECT_EQ(answer->storedAnswer(), int(QMessageBox::Ok));
    page.showPage(PageActionNext);
    EXPECT_TRUE(page.indicator()->nextButton()->isEnabled());
    page.hidePage();
    answer->storeAnswer(-1);
    {
        lumeroc::test::ScopedWorkflowType projector(WorkflowProjectorProfile, ChartColorSpaceRGB);
        page.showPage(PageActionNext);
        EXPECT_TRUE(page.indicator()->nextButton()->isEnabled());
        page.deviceControllerDidChangeMode(&controller, dc::kKvDeviceModeSpotAmbientLight);
        EXPECT_FALSE(page.indicator()->nextButton()->isEnabled());
        page.hidePage();
    }
    EXPECT_EQ(answerer.shown, 3);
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
