// The results of the display profile page: the achieved contrast reads "n : 1" only when there is
// a ratio (a black of 0 or none says "not available"), and the target black luminance per contrast
// kind. The before/after view: its built-in pictures, and the choice of a custom image (the drop
// page, dropped files and Reset).
#include "BoxRecorder.h"
#include "DisplayIccProfileView.h"
#include "DropEvents.h"

#include "DisplayIccProfileModel.h"
#include "DisplayProfileOptionsInfo.h"
#include "MessageBoxes.h"
#include "ProfilesDirectory.h"
#include "ScopedOverride.h"
#include "ScopedWorkflowType.h"
#include "WorkflowSettings.h"
#include "TempHome.h"
#include "WidgetResources.h"
#include "WorkspaceUtilities.h"
#include "XYZColorValue.h"

#include <QtWidgets>
#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <lcms2.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

class DisplayResultsTest : public lumeroc::test::TempHomeTest
{
protected:
    void SetUp() override { options.reset(1); }
    lumeroc::test::ScopedWorkflowType workflow{eWorkflowType(1), TestChartColorSpace(0)};
    DisplayProfileOptionsInfo options;
    DisplayIccProfileModel model{&options, nullptr};
    DisplayIccProfileView page{&model};
    lumeroc::test::BoxRecorder boxes{QMessageBox::Ok};
};

const QString squaredSign = QString(QChar(0x00B2));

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
        EXPECT_EQ(QStringLiteral("120 cd/m") + squaredSign, page.form().lblAchievedLuminance->text());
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
                          {1, QStringLiteral("0.500 cd/m") + squaredSign},
                          {2, QStringLiteral("ISO")},
                          {3, QStringLiteral("From profile")},
                          {4, QStringLiteral("0.500 cd/m") + squaredSign},
                          {5, QStringLiteral("0.250 cd/m") + squaredSign},
                          {9, QString()}};
    for (const Case& c : cases) {
        options.contrastRatioType = c.kind;
        page.showResultsPage();
        EXPECT_EQ(c.text, page.form().lblTargetBlackPoint->text()) << c.kind;
    }
}

namespace {

// Drops the file on the before/after view's drop page as a file manager would.
void dropFile(DisplayIccProfileView& page, const QString& path)
{
    lumeroc::test::dropUrl(page.form().customImagePage, QUrl::fromLocalFile(path), QPoint(5, 5));
}

} // namespace

// With no custom image stored, "Custom..." (the last item) shows the drop
// page with before, after and reset off. A dropped TIFF (any case of suffix, any characters in its
// name) is taken as it is on disk: one that is no image says so; another type is refused with its
// own message; Reset forgets the custom image.
TEST_F(DisplayResultsTest, TheDropPageTakesTiffFilesOnly)
{
    const auto& ui = page.form();
    ui.baButton->click();
    ui.cbPreviewImages->activated(ui.cbPreviewImages->count() - 1);
    EXPECT_EQ(ui.cbPreviewImages->itemText(ui.cbPreviewImages->count() - 1), QStringLiteral("Custom..."));
    EXPECT_EQ(ui.viewStackedWidget->currentWidget(), ui.customImagePage);
    for (QWidget* off : {static_cast<QWidget*>(ui.beforeButton), static_cast<QWidget*>(ui.afterButton),
                         static_cast<QWidget*>(ui.btnRestoreImage)})
        EXPECT_FALSE(off->isEnabled()) << off->objectName().toStdString();

    QFile notAnImage(QDir::home().filePath(QStringLiteral("my photo 100%.TIF")));
    ASSERT_TRUE(notAnImage.open(QIODevice::WriteOnly));
    notAnImage.write("not a TIFF");
    notAnImage.close();
    struct Case {
        QString file;
        const char* box;   // empty: none
    };
    const Case cases[] = {{notAnImage.fileName(), "Image error"},
                          {QDir::home().filePath(QStringLiteral("photo.png")), "Loading image"},
                          {QDir::home().filePath(QStringLiteral("missing.tiff")), ""}};
    for (const Case& c : cases) {
        boxes.clear();
        dropFile(page, c.file);
        EXPECT_EQ(boxes.titles().join(QLatin1Char('|')), QString::fromLatin1(c.box)) << c.file.toStdString();
        EXPECT_EQ(ui.viewStackedWidget->currentWidget(), ui.customImagePage) << c.file.toStdString();
        EXPECT_TRUE(WorkflowSettings::instance()->lastLoadedCustomBAImage().isEmpty());
    }

    // Reset Image forgets a stored custom image; the next view falls back to the built-in choice.
    WorkflowSettings::instance()->setLastLoadedBAImageTypeCustom(true);
    WorkflowSettings::instance()->setLastLoadedCustomBAImage(notAnImage.fileName());
    ui.btnRestoreImage->setEnabled(true);
    ui.btnRestoreImage->click();
    EXPECT_FALSE(WorkflowSettings::instance()->lastLoadedBAImageTypeCustom());
    EXPECT_TRUE(WorkflowSettings::instance()->lastLoadedCustomBAImage().isEmpty());
    EXPECT_FALSE(ui.btnRestoreImage->isEnabled());
}

// The pictures the build draws into the "preview-images" folder beside the program are listed
// before a separator and "Custom..."; choosing one shows it as Little CMS turns its embedded
// profile into the display's (sRGB for a display without a profile of its own), and the choice is
// remembered as a built-in one.
TEST_F(DisplayResultsTest, BuiltInPicturesAreListedAndShown)
{
    const auto& ui = page.form();
    ui.baButton->click();
    const int count = ui.cbPreviewImages->count();
    ASSERT_GE(count, 2);
    QStringList listed;
    for (int i = 0; i < count - 2; ++i)
        listed << ui.cbPreviewImages->itemText(i);
    listed.sort();
    EXPECT_EQ(listed, (QStringList{QStringLiteral("Colour-Wheel.tif"), QStringLiteral("Landscape.tif"),
                                   QStringLiteral("Still-Life.tif")}));
    EXPECT_EQ(ui.cbPreviewImages->itemData(count - 2, Qt::AccessibleDescriptionRole).toString(),
              QStringLiteral("separator"));
    EXPECT_EQ(ui.cbPreviewImages->itemText(count - 1), QStringLiteral("Custom..."));

    // The display's own profile, where the session has one for it; sRGB otherwise.
    QString destination = ProfilesDirectory::instance()->displayProfilePath(options.displayIndex);
    if (destination.isEmpty())
        destination = ProfilesDirectory::instance()->srgbProfilePath();
    cmsHPROFILE display = cmsOpenProfileFromFile(QFile::encodeName(destination), "r");
    ASSERT_NE(display, nullptr) << destination.toStdString();
    for (int i = 0; i < count - 2; ++i) {
        const QString name = ui.cbPreviewImages->itemText(i);
        SCOPED_TRACE(name.toStdString());
        ui.cbPreviewImages->setCurrentIndex(i);
        emit ui.cbPreviewImages->activated(i);
        const QString path = QDir(WorkspaceUtilities::previewImagesFolder()).filePath(name);
        EXPECT_EQ(ui.viewStackedWidget->currentWidget(), ui.baPage);
        EXPECT_TRUE(ui.beforeButton->isEnabled() && ui.afterButton->isEnabled());
        EXPECT_FALSE(page.previewLabel()->pixmap(Qt::ReturnByValue).isNull());
        EXPECT_FALSE(WorkflowSettings::instance()->lastLoadedBAImageTypeCustom());
        EXPECT_EQ(WorkflowSettings::instance()->lastLoadedBAImage(), path);

        // The picture as Qt reads it, through its embedded profile to the display's by Little CMS.
        const QImage picture = QImage(path).convertToFormat(QImage::Format_RGB888);
        ASSERT_FALSE(picture.isNull());
        const QByteArray icc = QImage(path).colorSpace().iccProfile();
        ASSERT_FALSE(icc.isEmpty()) << "an embedded profile";
        EXPECT_GE(picture.width(), 640);
        cmsHPROFILE embedded = cmsOpenProfileFromMem(icc.constData(), cmsUInt32Number(icc.size()));
        ASSERT_NE(embedded, nullptr);
        cmsHTRANSFORM toSrgb =
            cmsCreateTransform(embedded, TYPE_RGB_8, display, TYPE_RGB_8, INTENT_PERCEPTUAL, cmsFLAGS_NOCACHE);
        cmsCloseProfile(embedded);
        ASSERT_NE(toSrgb, nullptr);
        const QImage shown =
            model.previewImage(path, ui.afterButton->isChecked(), false).toImage().convertToFormat(QImage::Format_RGB888);
        ASSERT_EQ(shown.size(), picture.size());
        int worst = 0;
        std::vector<uchar> expected(std::size_t(picture.width()) * 3);
        for (int y = 0; y < picture.height(); ++y) {
            cmsDoTransform(toSrgb, picture.constScanLine(y), expected.data(), cmsUInt32Number(picture.width()));
            for (std::size_t k = 0; k < expected.size(); ++k)
                worst = std::max(worst, std::abs(int(shown.constScanLine(y)[k]) - int(expected[k])));
        }
        cmsDeleteTransform(toSrgb);
        EXPECT_LE(worst, 2) << "largest difference in 8-bit codes";
    }
    cmsCloseProfile(display);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.titles().join(QLatin1Char('|')).toStdString();
}

// The results and the before/after view as a user sees them (kept where LUMEROC_SCREENSHOT_DIR
// names a folder).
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
    // The before/after view with a built-in picture chosen.
    const auto& ui = page.form();
    ui.baButton->click();
    const int landscape = ui.cbPreviewImages->findText(QStringLiteral("Landscape.tif"));
    ui.cbPreviewImages->setCurrentIndex(landscape);
    emit ui.cbPreviewImages->activated(landscape);
    QApplication::processEvents();
    const QImage beforeAfter = page.grab().toImage();
    // Hidden before it goes: the shared profile page follows the focus while it is shown.
    page.hide();
    qApp->setStyleSheet(QString());
    EXPECT_FALSE(picture.isNull());
    EXPECT_EQ(ui.viewStackedWidget->currentWidget(), ui.baPage);
    const QByteArray keep = qgetenv("LUMEROC_SCREENSHOT_DIR");
    if (!keep.isEmpty()) {
        picture.save(QDir(QFile::decodeName(keep)).filePath(QStringLiteral("display-results.png")));
        beforeAfter.save(QDir(QFile::decodeName(keep)).filePath(QStringLiteral("display-before-after.png")));
    }
}

// A page torn down while it is the active window with the name box focused: the box loses its focus
// as the closing window gives it up, and its editing ends; the page being destroyed takes nothing
// from it (nor is its slot called on what is left of it).
TEST_F(DisplayResultsTest, APageClosedWithTheNameBeingTypedTakesNothing)
{
    const QString before = model.profileName();
    {
        DisplayIccProfileView shown{&model};
        shown.show();
        QApplication::setActiveWindow(&shown);
        QLineEdit* name = shown.form().profileNameLineEdit;
        name->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([name] { return name->hasFocus(); }, 5000));
        QTest::keyClicks(name, QStringLiteral("Typed"));
    }
    EXPECT_EQ(model.profileName(), before);
    EXPECT_TRUE(boxes.texts().isEmpty());
}

// The four result buttons (gamut, results, LUTs, before/after) each carry a picture, and no two
// the same, once the program's widget pictures are loaded as at start-up.
TEST_F(DisplayResultsTest, EveryResultButtonShowsAPictureOfItsOwn)
{
    initWidgetResources();
    DisplayIccProfileView fresh{&model};
    const Ui::IccProfileForm& f = fresh.form();
    QVector<QImage> pictures;
    for (QPushButton* button : {f.gamutButton, f.resultsButton, f.lutsButton, f.baButton}) {
        SCOPED_TRACE(button->objectName().toStdString());
        ASSERT_FALSE(button->icon().isNull());
        const QImage picture = button->icon().pixmap(button->iconSize()).toImage().convertToFormat(QImage::Format_ARGB32);
        int drawn = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                drawn += qAlpha(picture.pixel(x, y)) > 0 ? 1 : 0;
        EXPECT_GT(drawn, picture.width() * picture.height() / 4) << "a picture, not an empty icon";
        for (const QImage& other : pictures)
            EXPECT_NE(other, picture);
        pictures << picture;
    }
    // LUMEROC_SCREENSHOT_DIR: a picture of the buttons' bar, for a person to look at.
    const QString shots = qEnvironmentVariable("LUMEROC_SCREENSHOT_DIR");
    if (!shots.isEmpty()) {
        fresh.resize(1000, 700);
        fresh.show();
        f.titleBarWidget->show();
        QCoreApplication::processEvents();
        f.titleBarWidget->grab().save(shots + QStringLiteral("/profile-result-buttons.png"));
    }
}
