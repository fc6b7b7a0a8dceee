// The results of the display profile page: the achieved contrast reads "n : 1" only when there is
// a ratio (a black of 0 or none says "not available"), and the target black luminance per contrast
// kind.
#include "DisplayIccProfileView.h"

#include "DisplayIccProfileModel.h"
#include "DisplayProfileOptionsInfo.h"
#include "ScopedWorkflowType.h"
#include "TempHome.h"
#include "XYZColorValue.h"

#include <QtWidgets>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

class DisplayResultsTest : public lumeroc::test::TempHomeTest
{
protected:
    void SetUp() override { options.reset(1); }
    lumeroc::test::ScopedWorkflowType workflow{eWorkflowType(1), TestChartColorSpace(0)};
    DisplayProfileOptionsInfo options;
    DisplayIccProfileModel model{&options, nullptr};
    DisplayIccProfileView page{&model};
};

const QString squared = QString(QChar(0x00B2));

} // namespace

TEST_F(DisplayResultsTest, AchievedContrastOnlyWithARatio)
{
    struct Case {
        double blackY;
        const char* shown;
    };
    const Case cases[] = {{0.3, "401 : 1"}, {0.0, "not available"}, {-0.1, "not available"}, {1e-300, "not available"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.blackY);
        options.measuredWhiteResult = KvCT::XYZColorValue(0.9505 * 120.4, 120.4, 1.089 * 120.4);
        options.measuredBlackResult = KvCT::XYZColorValue(0.9505 * c.blackY, c.blackY, 1.089 * c.blackY);
        ASSERT_TRUE(model.computeResults());
        page.showResultsPage();
        EXPECT_EQ(QString::fromLatin1(c.shown), page.form().lblAchievedContrastRatio->text());
        EXPECT_EQ(QStringLiteral("120 cd/m") + squared, page.form().lblAchievedLuminance->text());
        EXPECT_EQ(page.form().resultsPage, page.form().viewStackedWidget->currentWidget());
    }
}

TEST_F(DisplayResultsTest, TargetBlackLuminanceByContrastKind)
{
    options.customBlackLuminance = 0.5;
    options.measuredBlackLuminance = 0.25;
    struct Case {
        int kind;
        QString text;
    };
    const Case cases[] = {{0, QStringLiteral("Native")},
                          {1, QStringLiteral("0.500 cd/m") + squared},
                          {2, QStringLiteral("ISO")},
                          {3, QStringLiteral("From profile")},
                          {4, QStringLiteral("0.500 cd/m") + squared},
                          {5, QStringLiteral("0.250 cd/m") + squared},
                          {9, QString()}};
    for (const Case& c : cases) {
        options.contrastRatioType = c.kind;
        page.showResultsPage();
        EXPECT_EQ(c.text, page.form().lblTargetBlackPoint->text()) << c.kind;
    }
}

// The results as a user sees them (kept where LUMEROC_SCREENSHOT_DIR names a folder).
TEST_F(DisplayResultsTest, Picture)
{
    QFile sheet(QStringLiteral(":/stylesheet.qss"));
    ASSERT_TRUE(sheet.open(QIODevice::ReadOnly));
    qApp->setStyleSheet(QString::fromUtf8(sheet.readAll()));
    options.measuredWhiteResult = KvCT::XYZColorValue(0.9505 * 119.0, 119.0, 1.089 * 119.0);
    options.measuredBlackResult = KvCT::XYZColorValue(0.0, 0.0, 0.0);
    ASSERT_TRUE(model.computeResults());
    page.resize(1000, 800);
    page.show();
    page.form().profileViewStackedWidget->setCurrentWidget(page.form().optionsPage);
    page.showResultsPage();
    QApplication::processEvents();
    const QImage picture = page.grab().toImage();
    // Hidden before it goes: the shared profile page follows the focus while it is shown.
    page.hide();
    qApp->setStyleSheet(QString());
    EXPECT_FALSE(picture.isNull());
    const QByteArray keep = qgetenv("LUMEROC_SCREENSHOT_DIR");
    if (!keep.isEmpty())
        picture.save(QDir(QFile::decodeName(keep)).filePath(QStringLiteral("display-results.png")));
}
