// The print preview of the profile settings page: the standard images show without a pick, the
// choice survives a rebuild of the page, a TIFF dropped on the drop page is used (another file is
// refused), Reset forgets it, and only a CMYK workflow shows or renders a preview; a preview the
// settings change while the page is not on screen is rendered when it shows.
#include "PrintPreviewPanel.h"

#include "BoxRecorder.h"
#include "CxfWrapper.h"
#include "MessageBoxes.h"
#include "PageEvents.h"
#include "ModelFactory.h"
#include "PrinterProfileSettingsModel.h"
#include "PrinterProfileSettingsView.h"
#include "ProfileSettingsInfo.h"
#include "TempHome.h"
#include "WorkflowSettings.h"
#include "WorkspaceUtilities.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QStackedWidget>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>

namespace {

class PrintPreviewTest : public lumeroc::test::TempHomeTest
{
protected:
    void SetUp() override
    {
        factory.profileSettings()->setColorSpace(1);
        // No choice stored yet (the settings object outlives a test's home).
        WorkflowSettings* stored = WorkflowSettings::instance();
        stored->setLastPrintPreviewImageTypeCustom(false);
        stored->setLastPrintPreviewStandardImageName(QString());
        stored->setLastPrintPreviewCustomImageName(QString());
    }

    // The page as the main window builds it (again, as after a restart), on screen.
    PrintPreviewPanel& rebuild()
    {
        page = std::make_unique<PrinterProfileSettingsView>(&model);
        page->resize(1100, 800);
        page->show();
        return *page->previewPanel();
    }

    QImage shown(PrintPreviewPanel& panel) const { return panel.previewLabel()->pixmap(Qt::ReturnByValue).toImage(); }

    QString standard(const QString& name) const
    {
        return WorkspaceUtilities::previewImagesFolder() + QDir::separator() + name;
    }

    void drop(PrintPreviewPanel& panel, const QString& path)
    {
        lumeroc::test::dropOnPage(panel.customImagePage(), QUrl::fromLocalFile(path), QPoint(5, 5));
    }

    QAbstractButton* button(PrintPreviewPanel& panel, const char* name) const
    {
        return panel.findChild<QAbstractButton*>(QLatin1String(name));
    }

    ModelFactory factory;
    PrinterProfileSettingsModel model{CxfWrapper::instance(), factory.profileSettings(), factory.chart(),
                                      factory.obcInfo(), factory.extraInks()};
    std::unique_ptr<PrinterProfileSettingsView> page;
    lumeroc::test::BoxRecorder boxes{QMessageBox::Ok};
};

} // namespace

// Without any choice stored the first standard image is shown and stored; another one chosen is
// shown, and after a rebuild of the page it is the one chosen and shown. One ink alone looks unlike
// all inks together.
TEST_F(PrintPreviewTest, TheStandardImagesShowAndTheChoiceIsRemembered)
{
    PrintPreviewPanel& panel = rebuild();
    QComboBox* images = panel.imageBox();
    ASSERT_EQ(5, images->count()) << "three images, a separator, Custom...";
    EXPECT_EQ(QStringLiteral("Custom..."), images->itemText(4));
    EXPECT_EQ(0, images->currentIndex());
    EXPECT_EQ(panel.imageStack()->currentWidget()->objectName(), QStringLiteral("_standardImagePage"));
    EXPECT_FALSE(shown(panel).isNull()) << "shown without a pick";
    WorkflowSettings* stored = WorkflowSettings::instance();
    EXPECT_FALSE(stored->lastPrintPreviewImageTypeCustom());
    EXPECT_EQ(standard(images->itemText(0)), stored->lastPrintPreviewStandardImageName());

    const QString second = images->itemText(2);
    const QImage first = shown(panel);
    images->setCurrentIndex(2);
    emit images->activated(2);
    EXPECT_EQ(standard(second), stored->lastPrintPreviewStandardImageName());
    EXPECT_NE(first, shown(panel));
    const QImage combined = shown(panel);
    button(panel, "_blackButton")->click();
    EXPECT_EQ(4, panel.previewChannel());
    EXPECT_NE(combined, shown(panel));

    PrintPreviewPanel& again = rebuild();
    EXPECT_EQ(second, again.imageBox()->currentText());
    EXPECT_FALSE(shown(again).isNull());
    if (!qEnvironmentVariableIsEmpty("LUMEROC_SCREENSHOT_DIR")) {
        page->grab().save(QDir(qEnvironmentVariable("LUMEROC_SCREENSHOT_DIR")).filePath(
            QStringLiteral("printer-profile-settings-preview.png")));
    }
    EXPECT_TRUE(boxes.isEmpty()) << boxes.titledTexts().join(QLatin1Char(' ')).toStdString();
}

// "Custom..." without a custom image shows the drop page with the channel buttons and Reset off; a
// PNG dropped there is refused, a TIFF (upper-case ending) is shown and remembered across a rebuild;
// Reset forgets it, and the rebuilt page shows the stored standard image.
TEST_F(PrintPreviewTest, ATiffDroppedIsShownUntilReset)
{
    PrintPreviewPanel& panel = rebuild();
    QComboBox* images = panel.imageBox();
    const int custom = images->count() - 1;
    images->setCurrentIndex(custom);
    emit images->activated(custom);
    EXPECT_EQ(panel.customImagePage(), panel.imageStack()->currentWidget());
    for (const char* name : {"_combinedButton", "_cyanButton", "_magentaButton", "_yellowButton", "_blackButton",
                             "btnResetImage"})
        EXPECT_FALSE(button(panel, name)->isEnabled()) << name;

    drop(panel, home.filePath(QStringLiteral("picture.png")));
    EXPECT_EQ(QStringList{QStringLiteral("Loading image: There was an error loading the specified image. Only tiff "
                                         "images are supported.")},
              boxes.titledTexts());
    EXPECT_EQ(panel.customImagePage(), panel.imageStack()->currentWidget());

    const QString mine = home.filePath(QStringLiteral("my print.TIF"));
    ASSERT_TRUE(QFile::copy(standard(images->itemText(1)), mine));
    boxes.clear();
    drop(panel, mine);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.titledTexts().join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(panel.imageStack()->currentWidget()->objectName(), QStringLiteral("_standardImagePage"));
    EXPECT_FALSE(shown(panel).isNull());
    WorkflowSettings* stored = WorkflowSettings::instance();
    EXPECT_TRUE(stored->lastPrintPreviewImageTypeCustom());
    EXPECT_EQ(mine, stored->lastPrintPreviewCustomImageName());

    PrintPreviewPanel& again = rebuild();
    EXPECT_EQ(QStringLiteral("Custom..."), again.imageBox()->currentText());
    EXPECT_FALSE(again.findChild<QWidget*>(QStringLiteral("_loadResetBtnWidget"))->isHidden());
    EXPECT_FALSE(shown(again).isNull());

    button(again, "btnResetImage")->click();
    EXPECT_EQ(again.customImagePage(), again.imageStack()->currentWidget());
    EXPECT_FALSE(stored->lastPrintPreviewImageTypeCustom());
    EXPECT_TRUE(stored->lastPrintPreviewCustomImageName().isEmpty());
    PrintPreviewPanel& afterReset = rebuild();
    EXPECT_EQ(0, afterReset.imageBox()->currentIndex());
    EXPECT_FALSE(shown(afterReset).isNull());
}

// An RGB workflow neither shows nor renders the preview; turned CMYK it shows and renders it.
TEST_F(PrintPreviewTest, OnlyCmykShowsThePreview)
{
    factory.profileSettings()->setColorSpace(0);
    PrintPreviewPanel& panel = rebuild();
    EXPECT_TRUE(panel.isHidden());
    panel.onRefreshPreviewImage();
    EXPECT_TRUE(shown(panel).isNull());
    model.setColorSpace(1);
    EXPECT_FALSE(panel.isHidden());
    EXPECT_FALSE(shown(panel).isNull());
}

// The workflow on another step: the settings change, the preview is not rendered until the page
// shows again, and then it is the new settings' preview.
TEST_F(PrintPreviewTest, AHiddenPreviewIsRenderedWhenItShows)
{
    PrintPreviewPanel& panel = rebuild();
    const QImage combined = shown(panel);
    ASSERT_FALSE(combined.isNull());
    page->hide();
    button(panel, "_blackButton")->click();
    EXPECT_EQ(combined, shown(panel)) << "rendered while not on screen";
    page->show();
    const QImage black = shown(panel);
    EXPECT_NE(combined, black);

    // The same as a render on screen of those settings.
    button(panel, "_combinedButton")->click();
    EXPECT_EQ(combined, shown(panel));
    button(panel, "_blackButton")->click();
    EXPECT_EQ(black, shown(panel));
}
