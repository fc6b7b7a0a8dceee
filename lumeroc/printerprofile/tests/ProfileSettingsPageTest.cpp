// The printer Profile Settings page as a user works it: the two Use Default boxes, the switch to
// "Custom" after a slider or table-size change, the black controls under full black separation, the
// sections that fold and stay folded when the page is built again, what each colour space shows, the
// white point's value labels and the profile dialog asked again after a display profile.
#include "BlackCurveEditor.h"
#include "CxfWrapper.h"
#include "DravikStyleSliderWidget.h"
#include "KvShrinkWidget.h"
#include "MessageBoxes.h"
#include "ModelFactory.h"
#include "PrinterProfileSettingsModel.h"
#include "PrinterProfileSettingsView.h"
#include "ProfileSettingsInfo.h"
#include "BoxTexts.h"
#include "PageEvents.h"
#include "ScopedOverride.h"
#include "SliderEntry.h"
#include "StyledSnapshot.h"
#include "WorkflowSettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

#include <QRegularExpression>

#include <gtest/gtest.h>
#include <lcms2.h>

using lumeroc::test::chooseInCombo;
using lumeroc::test::enter;
using lumeroc::test::ScopedOverride;
using lumeroc::test::stepTo;

namespace {

struct Page {
    explicit Page(int colorSpace)
    {
        factory.profileSettings()->setColorSpace(colorSpace);
        page = std::make_unique<PrinterProfileSettingsView>(&model);
        page->resize(1100, 1000);
        page->show();
    }
    ProfileSettingsInfo* settings() { return factory.profileSettings(); }

    ModelFactory factory;
    PrinterProfileSettingsModel model{CxfWrapper::instance(), factory.profileSettings(), factory.chart(),
                                      factory.obcInfo(), factory.extraInks()};
    std::unique_ptr<PrinterProfileSettingsView> page;
};

void click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, button->height() / 2)); }

} // namespace

// Use Default of the separations applies the defaults of the colour space (CMYK+3: ink limit 700),
// selects black, and the next change by hand clears it; Use Default of the advanced section likewise.
TEST(ProfileSettingsPage, UseDefaultBoxesApplyTheDefaultsUntilTheUserChangesOne)
{
    Page p(4);
    PrinterProfileSettingsView& page = *p.page;
    click(page._cmyk2Button);
    ASSERT_EQ(2, page.selectedInk());
    p.settings()->setUseIntelligentBlack(false);
    p.model.setBlackWidth(20);
    p.model.setBlackCurveType(1);
    p.model.setBlackStart(10);
    p.model.setMaximumBlack(80);
    p.model.setInkLimit(500);

    click(page._defaultSeparationsCheckBox);
    ASSERT_TRUE(page._defaultSeparationsCheckBox->isChecked());
    EXPECT_EQ(0, page.selectedInk()) << "black is selected";
    const ProfileSettingsInfo* s = p.settings();
    EXPECT_EQ(700, s->inkLimit());
    EXPECT_TRUE(s->useIntelligentBlack());
    EXPECT_FALSE(s->useMaximumBlack());
    EXPECT_EQ(50, s->blackWidth());
    EXPECT_EQ(4, s->blackCurveType());
    EXPECT_EQ(30, s->blackStart());
    EXPECT_EQ(100, s->maximumBlack());
    EXPECT_EQ(700, page._inkLimitTss->data());
    EXPECT_EQ(4, page._separationRangeTss->data());
    EXPECT_EQ(30, page._blackStartHueLikenessTss->data());
    enter(page._blackWidthTss, 40);
    EXPECT_EQ(40, s->blackWidth());
    EXPECT_FALSE(page._defaultSeparationsCheckBox->isChecked()) << "a change by hand clears Use Default";

    enter(page._smoothnessTss, 80);
    chooseInCombo(page._versionComboBox, QStringLiteral("Version 2"));
    chooseInCombo(page._chromeAdaptComboBox, QStringLiteral("Sharp"));
    ASSERT_EQ(2, p.settings()->iccVersion());
    click(page._defaultAdvancedCheckBox);
    EXPECT_EQ(50, s->smoothness());
    EXPECT_EQ(0, s->chromaticAdaptation());
    EXPECT_EQ(4, s->iccVersion());
    EXPECT_EQ(QStringLiteral("Version 4"), page._versionComboBox->currentText());
    EXPECT_TRUE(page._defaultAdvancedCheckBox->isChecked());
    chooseInCombo(page._versionComboBox, QStringLiteral("Version 2"));
    EXPECT_FALSE(page._defaultAdvancedCheckBox->isChecked());
}

// A tone slider moved by hand makes the perceptual type "Custom"; a table size or bit depth chosen by
// hand makes the table type "Custom" once; the bit depth in force changes nothing.
TEST(ProfileSettingsPage, SliderAndSizeChangesSwitchToCustom)
{
    Page p(1);
    PrinterProfileSettingsView& page = *p.page;
    p.settings()->setPerceptualType(1);
    p.settings()->setTableType(2);
    p.settings()->setAToBTableSize(0);
    p.settings()->setBToATableSize(0);
    p.settings()->setBitDepth(8);
    p.model.onUpdateProfileSettings();
    ASSERT_EQ(QStringLiteral("Colorful"), page._perceptualRenderingComboBox->currentText());
    ASSERT_EQ(QStringLiteral("Optimize Size"), page._tableSizeComboBox->currentText());
    ASSERT_EQ(QStringLiteral("8 Bit"), page._bitDepthComboBox->currentText());

    enter(page._contrastTss, -10);
    EXPECT_EQ(40, p.settings()->contrast());
    EXPECT_EQ(0, p.settings()->perceptualType());
    EXPECT_EQ(QStringLiteral("Custom"), page._perceptualRenderingComboBox->currentText());

    chooseInCombo(page._bitDepthComboBox, QStringLiteral("8 Bit"));
    EXPECT_EQ(2, p.settings()->tableType()) << "the bit depth in force changes nothing";
    chooseInCombo(page._aToBTableSizeComboBox, QStringLiteral("Large"));
    EXPECT_EQ(2, p.settings()->aToBTableSize());
    EXPECT_EQ(0, p.settings()->tableType());
    EXPECT_EQ(QStringLiteral("Custom"), page._tableSizeComboBox->currentText());
    chooseInCombo(page._bitDepthComboBox, QStringLiteral("16 Bit"));
    EXPECT_EQ(16, p.settings()->bitDepth());
    EXPECT_EQ(0, p.settings()->tableType());
}

// Full black separation disables the black-generation controls and shows the no-preview page; off
// again, the page shown before (the preview in CMYK) comes back with the controls.
TEST(ProfileSettingsPage, FullBlackDisablesTheBlackControls)
{
    Page p(1);
    PrinterProfileSettingsView& page = *p.page;
    ASSERT_EQ(page._previewWidgetPage, page._stackedWidget->currentWidget());
    const QList<QWidget*> black{page._separationRangeTss, page._blackStartHueLikenessTss,
                                page._intelligentBlackCheckBox, page.curveEditor()};
    click(page._maxBlackCheckBox);
    EXPECT_TRUE(p.settings()->useMaximumBlack());
    for (QWidget* w : black)
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_TRUE(page._inkLimitTss->isEnabled());
    EXPECT_EQ(page._noEntryPage, page._stackedWidget->currentWidget());
    // A settings update keeps them so.
    p.model.onUpdateProfileSettings();
    EXPECT_FALSE(page._separationRangeTss->isEnabled());

    click(page._maxBlackCheckBox);
    EXPECT_FALSE(p.settings()->useMaximumBlack());
    for (QWidget* w : black)
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_EQ(page._previewWidgetPage, page._stackedWidget->currentWidget());
}

// The perceptual, tables and advanced sections fold with their buttons; their states are stored and a
// page built again opens them as they were left.
TEST(ProfileSettingsPage, SectionsFoldAndStayFoldedOnTheNextPage)
{
    WorkflowSettings* stored = WorkflowSettings::instance();
    const bool was[] = {stored->perceptualNodeExpanded(), stored->tablesNodeExpanded(), stored->advancedNodeExpanded()};
    {
        Page p(1);
        for (QPushButton* b : {p.page->_perceptualRenderingButton, p.page->_tablesButton, p.page->_advancedSettingsButton})
            if (!b->isChecked())
                click(b);
        ASSERT_TRUE(p.page->_tablesWidget->isVisible());
        click(p.page->_tablesButton);
        EXPECT_FALSE(p.page->_tablesWidget->isVisible());
        click(p.page->_separationSettingsButton);
        EXPECT_FALSE(p.page->_separationSettingsWidget->isVisible());
    }
    EXPECT_TRUE(stored->perceptualNodeExpanded());
    EXPECT_FALSE(stored->tablesNodeExpanded());
    EXPECT_TRUE(stored->advancedNodeExpanded());
    {
        Page again(1);
        EXPECT_TRUE(again.page->_perceptualRenderingButton->isChecked());
        EXPECT_TRUE(again.page->_perceptualRenderingWidget->isVisible());
        EXPECT_FALSE(again.page->_tablesButton->isChecked());
        EXPECT_FALSE(again.page->_tablesWidget->isVisible());
        EXPECT_TRUE(again.page->_advancedSettingsWidget->isVisible());
        EXPECT_TRUE(again.page->_separationSettingsWidget->isVisible()) << "the separations open on every showing";
    }
    stored->setPerceptualNodeExpanded(was[0]);
    stored->setTablesNodeExpanded(was[1]);
    stored->setAdvancedNodeExpanded(was[2]);
}

// Each colour space shows its inks and its view: RGB no separations and an empty view column, CMYK
// the preview, CMYK+N black and its extra inks with the ink curve.
TEST(ProfileSettingsPage, EachColourSpaceShowsItsInks)
{
    const struct {
        int colorSpace;
        const char* picture;
        int inkButtons;   // visible ink curve buttons (black included)
        bool separations;
    } cases[] = {{0, "settings-page-rgb.png", 0, false},
                 {1, "settings-page-cmyk.png", 0, true},
                 {3, "settings-page-cmyk2.png", 3, true},
                 {5, "settings-page-cmyk4.png", 5, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.colorSpace);
        Page p(c.colorSpace);
        PrinterProfileSettingsView& page = *p.page;
        EXPECT_EQ(c.separations, page._separationSettingsWidget->isVisible());
        EXPECT_EQ(c.separations, page._defaultSeparationsCheckBox->isVisible());
        EXPECT_EQ(c.separations, page._maxBlackCheckBox->isVisible());
        const QPushButton* buttons[] = {page._cmyk0Button, page._cmyk1Button, page._cmyk2Button, page._cmyk3Button,
                                        page._cmyk4Button};
        const QLabel* swatches[] = {page._KLabel, page._5Label, page._6Label, page._7Label, page._8Label};
        for (int k = 0; k < 5; ++k) {
            EXPECT_EQ(k < c.inkButtons, buttons[k]->isVisible()) << "ink " << k;
            EXPECT_EQ(c.colorSpace >= 1 && k < std::max(1, c.inkButtons), swatches[k]->isVisible()) << "swatch " << k;
        }
        // The extra inks start as the default inks of their positions (orange first), not black.
        if (c.colorSpace >= 2) {
            const QRegularExpressionMatch rgb =
                QRegularExpression(QStringLiteral("rgb\\( *(\\d+), *(\\d+), *(\\d+)\\)")).match(page._5Label->styleSheet());
            ASSERT_TRUE(rgb.hasMatch()) << page._5Label->styleSheet().toStdString();
            EXPECT_GT(rgb.captured(1).toInt(), 230);
            EXPECT_GT(rgb.captured(1).toInt(), rgb.captured(2).toInt() + 60);
            EXPECT_GT(rgb.captured(2).toInt(), rgb.captured(3).toInt() + 60);
        }
        QWidget* view = c.colorSpace == 0 ? page._emptyWidgetPage
                        : c.colorSpace == 1 ? page._previewWidgetPage
                                            : page._curveWidgetPage;
        EXPECT_EQ(view, page._stackedWidget->currentWidget());
        if (c.colorSpace >= 2) {
            EXPECT_TRUE(page._cmyk0Button->isChecked());
            click(page._cmyk1Button);
            EXPECT_EQ(1, page.selectedInk());
            EXPECT_EQ(QStringLiteral("Hue range:"), page._blackStartHueLikenessLabel->text());
            EXPECT_FALSE(page._inkLimitTss->isVisible());
            stepTo(page._separationRangeTss, 3);
            EXPECT_EQ(3, p.settings()->plusNColorCurveKind(1));
            click(page._cmyk0Button);
            EXPECT_EQ(QStringLiteral("Black start:"), page._blackStartHueLikenessLabel->text());
            EXPECT_TRUE(page._inkLimitTss->isVisible());
        }
        for (QPushButton* b : {page._perceptualRenderingButton, page._tablesButton, page._advancedSettingsButton})
            if (!b->isChecked())
                click(b);
        lumeroc::test::styledSnapshot(page, QLatin1String(c.picture), QStringLiteral(LUMEROC_STYLESHEET));
    }
}

// The white point's value labels: two decimals in a field of 8 for a profile's white point, "-" for
// none; a display profile is refused and the dialog opens again, and cancelling it keeps the type.
TEST(ProfileSettingsPage, WhitePointLabelsAndTheProfileAskedAgain)
{
    Page p(1);
    PrinterProfileSettingsView& page = *p.page;
    p.settings()->setProfileWhitePointType(2);
    p.settings()->setProfileWhitePoint(95.5, -1.25, 3);
    p.model.onUpdateProfileSettings();
    EXPECT_EQ(QStringLiteral("   95.50"), page._Llabel->text());
    EXPECT_EQ(QStringLiteral("   -1.25"), page._Alabel->text());
    EXPECT_EQ(QStringLiteral("    3.00"), page._Blabel->text());
    EXPECT_FALSE(page._loadWhitePointButton->isHidden());
    EXPECT_EQ(215, page._whitePointComboBox->width());

    lumeroc::test::BoxTexts boxes;
    QTemporaryDir dir;
    const QString display = dir.filePath(QStringLiteral("display.icc"));
    cmsHPROFILE srgb = cmsCreate_sRGBProfile();
    cmsSaveProfileToFile(srgb, QFile::encodeName(display).constData());
    cmsCloseProfile(srgb);
    QStringList answers{display, QString()};
    int asked = 0;
    ScopedOverride<PrinterProfileSettingsView::FileChooser> chooser(
        &PrinterProfileSettingsView::setOpenFileChooser, [&](QWidget*, const QString&, const QString&, const QString&) {
            return asked < answers.size() ? answers[asked++] : QString();
        });
    p.settings()->setProfileWhitePointType(1);
    p.model.onUpdateProfileSettings();
    EXPECT_EQ(232, page._whitePointComboBox->width());
    EXPECT_TRUE(page._loadWhitePointButton->isHidden());
    chooseInCombo(page._whitePointComboBox, QStringLiteral("From saved ICC profile"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return asked == 1; }));
    EXPECT_EQ(QStringList{QStringLiteral("Only printer profiles may be used for white point extraction.")}, boxes);
    EXPECT_EQ(QStringLiteral("From saved ICC profile"), page._whitePointComboBox->currentText())
        << "the choice stays while the dialog opens again";
    ASSERT_TRUE(QTest::qWaitFor([&] { return asked == 2; })) << "the dialog opens again";
    EXPECT_EQ(1, p.settings()->profileWhitePointType());
    EXPECT_EQ(QStringLiteral("Custom"), page._whitePointComboBox->currentText()) << "cancelled: back to the type in force";
    EXPECT_EQ(1, boxes.size());
}
