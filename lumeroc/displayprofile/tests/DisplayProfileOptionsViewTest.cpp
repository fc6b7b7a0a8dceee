// The display settings page: its form, the single-reading delegates, and the page driven as a user
// would (settings saved, options reset, the file dropped back: every option returns; a damaged file
// changes nothing and says so; refused choices end in the page's message, never in an exception).
#include "DisplayProfileOptionsView.h"

#include "ChromaticityWidget.h"
#include "Customization.h"
#include "RGBPrimaries.h"
#include "RGBPrimariesWidget.h"
#include "SaveFaults.h"

#include "DeviceDisplayMeasurementBase.h"
#include "DeviceStatusControlBase.h"
#include "DisplayProfileOptionsInfo.h"
#include "DisplaySelector.h"
#include "MultipleDisplaySelectorWidget.h"
#include "DisplayProfileOptionsModel.h"
#include "DravikStyleSliderWidget.h"
#include "BoxTexts.h"
#include "MessageBoxes.h"
#include "OptionFields.h"
#include "PageEvents.h"
#include "ScopedOverride.h"
#include "ScopedWorkflowType.h"
#include "StyledSnapshot.h"
#include "TempHome.h"
#include "WorkFlow.h"
#include "WorkspaceUtilities.h"
#include "YxyColorValue.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMetaMethod>
#include <QMimeData>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

using lumeroc::test::ScopedOverride;
using lumeroc::test::ScopedWorkflowType;

DisplayInfo standInDisplay(const QString& name, int id, const QString& device)
{
    DisplayInfo display;
    display.displayName = name;
    display.displayId = id;
    display.deviceName = device;
    display.serialNumber = QStringLiteral("SN-%1").arg(id);
    return display;
}

// The attached displays the page's chooser lists, in place of the engine's list, for as long as
// the object lives (the offscreen test platform has no displays to list).
class StandInDisplays
{
public:
    explicit StandInDisplays(const QList<DisplayInfo>& displays) : m_saved(DisplaySelector::instance()->displays())
    {
        DisplaySelector::instance()->setDisplays(displays);
    }
    ~StandInDisplays() { DisplaySelector::instance()->setDisplays(m_saved); }
    StandInDisplays(const StandInDisplays&) = delete;
    StandInDisplays& operator=(const StandInDisplays&) = delete;

private:
    QList<DisplayInfo> m_saved;
};

class OptionsPageTest : public lumeroc::test::TempHomeTest
{
public:
    void SetUp() override
    {
        WorkFlow::setCurrentWorkflow(eWorkflowType(1));
        options.reset(1);
        // The display's own primaries, as the settings file records a colour space of none.
        model.setColorSpace(6);
        model.initiateWorkflow(true);
        page.onUpdateView();
    }
    void TearDown() override
    {
        delete WorkFlow::current();
    }

    // Selects the entry with this text as a user would and runs the combo box's activated slot.
    static void choose(QComboBox* box, const QString& text) { lumeroc::test::chooseInCombo(box, text); }

    void drop(const QUrl& url) { lumeroc::test::dropOnPage(&page, url); }

    // The offer to copy a dropped file into the workspace is declined and not counted.
    lumeroc::test::QuestionDecliningBoxes boxes;
    QString chosenPath;
    ScopedOverride<DisplayProfileOptionsView::FileChooser> chooser{
        &DisplayProfileOptionsView::setFileChooser,
        [this](bool, const QString&, const QString&, const QString&) { return chosenPath; }};
    ScopedWorkflowType workflow{eWorkflowType(1), TestChartColorSpace(0)};
    DisplayProfileOptionsInfo& options = *DisplayProfileOptionsInfo::instance();
    StandInDisplays displays{{standInDisplay(QStringLiteral("Lab display"), 0, QStringLiteral("screen-0"))}};
    DisplayProfileOptionsModel model{&options, nullptr};
    DisplayProfileOptionsView page{&model};
    const Ui::DisplayProfileOptionsForm& form = page.form();
};

} // namespace

// Right after set-up: the host's own name stays, the stacks show their documented first pages, the
// two measure-mode boxes hold their three modes, and every by-name slot of the page finds its object.
TEST_F(OptionsPageTest, FormIsBuiltAndEverySlotFindsItsObject)
{
    QWidget named;
    named.setObjectName(QStringLiteral("host"));
    Ui::DisplayProfileOptionsForm other;
    other.setupUi(&named);
    EXPECT_EQ(QStringLiteral("host"), named.objectName());
    EXPECT_EQ(-1, other.whitePointComboBox->currentIndex());
    EXPECT_EQ(other.uvPrimePage, other.whitePointStackedWidget->currentWidget());
    EXPECT_EQ(other.emptyLumPage, other.luminanceStackedWidget->currentWidget());
    EXPECT_EQ(other.customRatioPage, other.contrastRatioStackedWidget->currentWidget());
    EXPECT_EQ(450, other.widget->maximumWidth());
    for (QComboBox* modes : {other.cbMeasureModes, other.cbLumMeasureModes}) {
        ASSERT_EQ(3, modes->count());
        EXPECT_EQ(QStringLiteral("... ambient light"), modes->itemText(0));
        EXPECT_EQ(QStringLiteral("... paper in booth"), modes->itemText(2));
    }

    const QMetaObject* meta = page.metaObject();
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        const QString name = QString::fromLatin1(meta->method(i).name());
        if (!name.startsWith(QLatin1String("on_")))
            continue;
        const QString object = name.mid(3, name.lastIndexOf(QLatin1Char('_')) - 3);
        EXPECT_NE(nullptr, page.findChild<QObject*>(object)) << name.toStdString();
    }
}

// Which single readings each delegate may keep; the limits are strict.
TEST(MeasureDelegates, AcceptTheirReadingsOnly)
{
    BlackLuminanceMeasureDelegate black;
    WhiteLuminanceMeasureDelegate whiteLuminance;
    WhitePatchMeasureDelegate whitePatch;
    struct Case {
        double Y, x, y;
        bool black, whiteLuminance, whitePatch;
    };
    const Case cases[] = {
        {9.99, 0.31, 0.33, true, false, true},   {10.0, 0.31, 0.33, false, false, true},
        {10.01, 0.31, 0.33, false, true, true},  {0.2, 0.0, 0.33, true, false, false},
        {150.0, 0.31, 0.0, false, true, false},  {0.01, 0.3, 0.3, true, false, true},
        {120.0, -0.1, 0.3, false, true, false},
    };
    for (const Case& c : cases) {
        const KvCT::YxyColorValue reading(c.Y, c.x, c.y);
        SCOPED_TRACE(testing::Message() << "Y " << c.Y << " x " << c.x << " y " << c.y);
        EXPECT_EQ(c.black, black.acceptsMeasurement(reading));
        EXPECT_EQ(c.whiteLuminance, whiteLuminance.acceptsMeasurement(reading));
        EXPECT_EQ(c.whitePatch, whitePatch.acceptsMeasurement(reading));
    }
    EXPECT_TRUE(black.measuresLuminance());
    EXPECT_FALSE(black.measuresWhitePoint());
    EXPECT_TRUE(whitePatch.measuresWhitePoint());
}

// Targets chosen on the page, saved through the page, the options reset, and the file dropped back
// on the page (its name holds characters a URL encodes): every option comes back and the title
// shows the file's name. The drop goes through the URL's local path, not a text edit of the URL.
TEST_F(OptionsPageTest, SaveResetDropGivesEveryOptionBack)
{
    struct Case {
        const char* what;
        std::function<void(OptionsPageTest&)> choose;
    };
    const Case cases[] = {
        {"D65, 120 cd/m2, gamma 2.2, native contrast",
         [](OptionsPageTest& t) {
             choose(t.form.whitePointComboBox, QStringLiteral("CIE Illuminant D65"));
             choose(t.form.luminanceComboBox, QStringLiteral("120 cd/m\u00b2"));
             choose(t.form.gammaComboBox, QStringLiteral("Standard (default)"));
             choose(t.form.cbContrastRatio, QStringLiteral("Native"));
         }},
        {"D50, 160 cd/m2, custom gamma 2.4, custom ratio, flare",
         [](OptionsPageTest& t) {
             choose(t.form.whitePointComboBox, QStringLiteral("CIE Illuminant D50"));
             choose(t.form.luminanceComboBox, QStringLiteral("160 cd/m\u00b2 (ISO 3664 condition P2)"));
             t.form.gammaTss->setData(2.4f);
             emit t.form.gammaTss->dataChanged(2.4f);
             t.form.contrastRatioTss->setData(500.7f);
             choose(t.form.cbContrastRatio, QStringLiteral("Custom..."));
             t.form.chkFlare->setChecked(true);
             emit t.form.chkFlare->clicked(true);
         }},
        {"xy white, custom 95 cd/m2, ICC black point, sRGB curve",
         [](OptionsPageTest& t) {
             t.form.xTss->setData(0.3f);
             t.form.yTss->setData(0.32f);
             choose(t.form.whitePointComboBox, QStringLiteral("xy..."));
             t.form.luminanceSliderTss->setData(95.0f);
             choose(t.form.luminanceComboBox, QStringLiteral("Custom..."));
             choose(t.form.cbContrastRatio, QStringLiteral("ICC PCS Black point (287:1)"));
             choose(t.form.gammaComboBox, QStringLiteral("sRGB"));
         }},
        {"native white, 100 cd/m2, custom black 0.5",
         [](OptionsPageTest& t) {
             choose(t.form.whitePointComboBox, QStringLiteral("Native"));
             choose(t.form.luminanceComboBox, QStringLiteral("100 cd/m\u00b2"));
             t.form.edCustomBlackPointLum->setText(QStringLiteral("0.5"));
             choose(t.form.cbContrastRatio, QStringLiteral("Custom Black Point"));
         }},
        {"native luminance, temperature white",
         [](OptionsPageTest& t) {
             t.form.colorTempSliderTss->setData(6500);
             choose(t.form.whitePointComboBox, QStringLiteral("Daylight Temperature..."));
             choose(t.form.cbContrastRatio, QStringLiteral("Native"));
             choose(t.form.luminanceComboBox, QStringLiteral("Native"));
         }},
    };
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString name = QStringLiteral("my settings #%1 100%").arg(++number);
        const QString path = home.filePath(name + QStringLiteral(".dpxf"));
        boxes.clear();
        model.initiateWorkflow(true);
        page.onUpdateView();
        c.choose(*this);
        const QVariantList chosen = snapshot(options);

        chosenPath = path;
        page.onSaveButtonPressed(eWorkflowStep(16));
        ASSERT_TRUE(QFile::exists(path)) << boxes.value(0).text.toStdString();
        EXPECT_EQ(name, form.displayProfileOptionsTitleLabel->text());

        model.initiateWorkflow(true);
        page.onUpdateView();
        drop(QUrl::fromLocalFile(path));
        expectSame(chosen, options, c.what);
        EXPECT_EQ(name, page.pageName());
        EXPECT_TRUE(boxes.isEmpty()) << boxes.value(0).text.toStdString();
    }
}

// A damaged settings file leaves the current options as they were and says it cannot be loaded;
// a drop that names no local file, or a file of another kind, is ignored.
// A luminance reading the model refuses reaches the user as the page's warning box.
TEST_F(OptionsPageTest, ARefusedLuminanceReadingIsShownAsAWarning)
{
    KvCT::MeasuredColorValue dim(5, nullptr);
    dim.addColorValue(new KvCT::YxyColorValue(0.7, 0.31, 0.33));
    EXPECT_TRUE(model.keepLuminanceMeasurement(dim));
    ASSERT_EQ(1, boxes.size());
    EXPECT_EQ(int(kMessageWarning), boxes.first().kind);
    EXPECT_EQ(QStringLiteral("Invalid luminance measurement."), boxes.first().text);
}

// A settings file saved through the page is the old file or the whole new one under every fault,
// and a save that fails says so in the page's box with the file and the system's cause.
TEST_F(OptionsPageTest, SavedSettingsAreWholeOrNotAtAllAndAFailureSaysWhy)
{
    choose(form.whitePointComboBox, QStringLiteral("CIE Illuminant D65"));
    ASSERT_TRUE(QDir(home.path()).mkdir(QStringLiteral("saves")));
    const QString target = home.filePath(QStringLiteral("saves/desk.dpxf"));
    const QString failure = QStringLiteral("Unable to save display settings.\n\n");
    lumeroc::test::expectSaveSurvivesFaults(target.toStdString(), "settings of an earlier day\n", [&](std::string& message) {
        boxes.clear();
        chosenPath = target;
        page.onSaveButtonPressed(eWorkflowStep(16));
        // The page's one box of a failed save, else what came instead (which names no file).
        const bool failed = boxes.size() == 1 && boxes.first().text.startsWith(failure);
        message = failed ? boxes.first().text.toStdString() : std::to_string(boxes.size()) + " other boxes";
        return boxes.isEmpty();
    });
}

TEST_F(OptionsPageTest, DamagedSettingsFileKeepsTheOptions)
{
    choose(form.whitePointComboBox, QStringLiteral("CIE Illuminant D55"));
    choose(form.luminanceComboBox, QStringLiteral("  80 cd/m\u00b2"));
    const QVariantList current = snapshot(options);
    const QString title = form.displayProfileOptionsTitleLabel->text();

    const QString damaged = home.filePath(QStringLiteral("damaged.DPXF"));
    QFile file(damaged);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<?xml version=\"1.0\"?><cc:CxF xmlns:cc=\"http://colorexchangeformat.com/CxF3-core\"><cc:Reso");
    file.close();
    drop(QUrl::fromLocalFile(damaged));

    expectSame(current, options, "after the damaged file");
    ASSERT_EQ(1, boxes.size());
    EXPECT_EQ(int(kMessageWarning), boxes.first().kind);
    EXPECT_EQ(QStringLiteral("Cannot load display settings file."), boxes.first().text);
    EXPECT_EQ(title, form.displayProfileOptionsTitleLabel->text());

    boxes.clear();
    drop(QUrl(QStringLiteral("https://example.org/settings.dpxf")));
    drop(QUrl::fromLocalFile(home.filePath(QStringLiteral("notes.txt"))));
    EXPECT_TRUE(boxes.isEmpty());
    expectSame(current, options, "after ignored drops");
}

// A choice the page refuses is answered with its message at the slot; the combo box goes back to
// the last accepted choice and the options stay as they were.
TEST_F(OptionsPageTest, RefusedChoicesShowTheirMessageAndChangeNothing)
{
    choose(form.luminanceComboBox, QStringLiteral("120 cd/m\u00b2"));
    form.edCustomBlackPointLum->setText(QStringLiteral("0.5"));
    choose(form.cbContrastRatio, QStringLiteral("Custom Black Point"));
    ASSERT_TRUE(boxes.isEmpty());
    QVariantList before = snapshot(options);

    choose(form.luminanceComboBox, QStringLiteral("Native"));
    ASSERT_EQ(1, boxes.size());
    EXPECT_EQ(int(kMessageCritical), boxes.first().kind);
    EXPECT_EQ(QStringLiteral("To select Native luminance, \nyou cannot have a contrast ratio with a fixed black point."),
              boxes.first().text);
    EXPECT_NE(QStringLiteral("Native"), form.luminanceComboBox->currentText());
    expectSame(before, options, "native luminance refused");

    boxes.clear();
    choose(form.cbContrastRatio, QStringLiteral("Native"));
    choose(form.luminanceComboBox, QStringLiteral("Native"));
    ASSERT_TRUE(boxes.isEmpty());
    before = snapshot(options);
    for (const QString& fixed : {QStringLiteral("Custom Black Point"), QStringLiteral("Measured Black Point")}) {
        boxes.clear();
        choose(form.cbContrastRatio, fixed);
        ASSERT_EQ(1, boxes.size()) << fixed.toStdString();
        EXPECT_EQ(QStringLiteral("To select a fixed black point, \nyou must also select a fixed white point (white "
                                 "luminance cannot be Native)."),
                  boxes.first().text);
        EXPECT_EQ(QStringLiteral("Native"), form.cbContrastRatio->currentText());
        expectSame(before, options, "fixed black point refused");
    }
}

// The custom black luminance is taken from 0.3 to 10 cd/m2 (checked on the value times 10000,
// truncated); anything else is refused with its message and the field shows the kept value again.
TEST_F(OptionsPageTest, CustomBlackLuminanceLimits)
{
    choose(form.luminanceComboBox, QStringLiteral("120 cd/m\u00b2"));
    form.edCustomBlackPointLum->setText(QStringLiteral("1"));
    choose(form.cbContrastRatio, QStringLiteral("Custom Black Point"));
    struct Case {
        const char* text;
        bool accepted;
        const char* message;
    };
    const Case cases[] = {
        {"0.3", true, ""},
        {"0.2999", false, "Black luminance must be between 0.3 and 10."},
        {"10", true, ""},
        {"10.00009", true, ""},
        {"10.0001", false, "Black luminance must be between 0.3 and 10."},
        {"abc", false, "Input is not a valid floating-point number: abc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        boxes.clear();
        const double before = model.customBlackLuminance();
        form.edCustomBlackPointLum->setText(QString::fromLatin1(c.text));
        emit form.edCustomBlackPointLum->returnPressed();
        emit form.edCustomBlackPointLum->editingFinished();
        if (c.accepted) {
            EXPECT_TRUE(boxes.isEmpty());
            EXPECT_DOUBLE_EQ(QString::fromLatin1(c.text).toDouble(), model.customBlackLuminance());
        } else {
            ASSERT_EQ(1, boxes.size()) << "one check for Return and leaving the field";
            EXPECT_EQ(QString::fromLatin1(c.message), boxes.first().text);
            EXPECT_DOUBLE_EQ(before, model.customBlackLuminance());
            EXPECT_EQ(QString::number(before, 'f', 3), form.edCustomBlackPointLum->text());
        }
    }
}

// Moving the gamma slider away from 2.2 makes the curve custom; back to 2.2 makes it standard.
TEST_F(OptionsPageTest, GammaSliderSwitchesBetweenStandardAndCustom)
{
    choose(form.gammaComboBox, QStringLiteral("Standard (default)"));
    struct Step {
        float value;
        const char* shown;
        int type;
    };
    for (const Step& s : {Step{2.4f, "Custom", 1}, Step{2.2f, "Standard (default)", 0}}) {
        form.gammaTss->setData(s.value);
        emit form.gammaTss->dataChanged(s.value);
        EXPECT_EQ(QString::fromLatin1(s.shown), form.gammaComboBox->currentText());
        EXPECT_EQ(s.type, model.gammaType());
        EXPECT_NEAR(double(s.value), model.gammaValue(), 1e-6);
    }
}

// The page as a user sees it, with the program's style sheet (kept where LUMEROC_SCREENSHOT_DIR
// names a folder).
TEST_F(OptionsPageTest, Picture)
{
    QFile sheet(QStringLiteral(":/stylesheet.qss"));
    ASSERT_TRUE(sheet.open(QIODevice::ReadOnly));
    qApp->setStyleSheet(QString::fromUtf8(sheet.readAll()));
    page.resize(1000, 900);
    page.show();
    choose(form.whitePointComboBox, QStringLiteral("CIE Illuminant D65"));
    choose(form.luminanceComboBox, QStringLiteral("Custom..."));
    QApplication::processEvents();
    const QImage picture = page.grab().toImage();
    qApp->setStyleSheet(QString());
    EXPECT_FALSE(picture.isNull());
    lumeroc::test::keepPicture(picture, QStringLiteral("display-options.png"));
}

// The target diagram shows the white point and luminance chosen on the page.
TEST_F(OptionsPageTest, TheDiagramShowsTheChosenTargets)
{
    struct Case {
        const char* white;
        QString luminance;
        QString whiteText;
        QString luminanceText;
    };
    const Case cases[] = {
        {"CIE Illuminant D65", QStringLiteral("120 cd/m\u00B2"), QStringLiteral("White Point: x: 0.313  y: 0.329"),
         QStringLiteral("Luminance: 120.000 cd/m\u00B2")},
        {"Native", QStringLiteral("Native"), QStringLiteral("White Point: Native"),
         QStringLiteral("Luminance:  Native")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.white);
        choose(form.whitePointComboBox, QLatin1String(c.white));
        choose(form.luminanceComboBox, c.luminance);
        EXPECT_EQ(form.chromaticityWidget->whitePointText(), c.whiteText);
        EXPECT_EQ(form.chromaticityWidget->luminanceText(), c.luminanceText);
    }
}

// Custom primaries typed into the chooser (in an edition that shows it) reach the options when the
// page is left; fixed primaries are not handed over.
TEST_F(OptionsPageTest, CustomPrimariesAreHandedOverOnHide)
{
    page.show();
    RGBPrimariesWidget* primaries = form.primariesWidget;
    primaries->show();
    const std::pair<double, double> before = options.redPrimary();
    primaries->setPrimariesType(RGBPrimaries::sRGB);
    page.hide();
    EXPECT_EQ(options.redPrimary(), before) << "fixed primaries stay the colour space's";

    page.show();
    primaries->show();
    primaries->setPrimariesType(RGBPrimaries::CustomXY);
    const float typed[6] = {0.68f, 0.31f, 0.26f, 0.69f, 0.14f, 0.05f};
    for (int i = 0; i < 6; ++i)
        primaries->xyEditor(i)->setData(typed[i]);
    page.hide();
    EXPECT_NEAR(options.redPrimary().first, 0.68, 1e-6);
    EXPECT_NEAR(options.redPrimary().second, 0.31, 1e-6);
    EXPECT_NEAR(options.greenPrimary().first, 0.26, 1e-6);
    EXPECT_NEAR(options.greenPrimary().second, 0.69, 1e-6);
    EXPECT_NEAR(options.bluePrimary().first, 0.14, 1e-6);
    EXPECT_NEAR(options.bluePrimary().second, 0.05, 1e-6);
}

// The display chooser lists the attached displays, one row each; picking one makes it the display
// of the options and selects its place in the selector, and the readings taken for another
// display are marked stale (the measurement and profile steps turn grey). With no display listed
// the page warns at each showing.
TEST_F(OptionsPageTest, TheDisplayChooserListsTheDisplaysAndAChoiceReachesTheOptions)
{
    StandInDisplays two{{standInDisplay(QStringLiteral("Office"), 3, QStringLiteral("DP-1")),
                         standInDisplay(QStringLiteral("Studio"), 7, QStringLiteral("DP-2"))}};
    options.displayIndex = 3;
    DisplayProfileOptionsView chooserPage{&model};
    MultipleDisplaySelectorWidget* strip = chooserPage.form().multiDisplayWidget;
    ASSERT_EQ(strip->displayCount(), 2);
    EXPECT_EQ(strip->displayNameLabel[0]->text(), QStringLiteral("Office"));
    EXPECT_EQ(strip->displaySerialNumberLabel[1]->text(), QStringLiteral("SN-7"));
    EXPECT_FALSE(strip->displayButton[2]->isVisibleTo(strip));

    QList<int> stale;
    QObject::connect(&chooserPage, &DisplayProfileOptionsView::sgWorkflowStepSetGreen,
                     [&stale](eWorkflowStep step, bool green) {
                         if (!green)
                             stale << int(step);
                     });
    strip->displayButton[1]->click();
    EXPECT_EQ(options.displayName, QStringLiteral("Studio"));
    EXPECT_EQ(options.displayIndex, 7);
    EXPECT_EQ(options.displaySerialNumber, QStringLiteral("SN-7"));
    EXPECT_EQ(DisplaySelector::instance()->selectedIndex(), 1) << "the place in the list, not the identifier";
    EXPECT_TRUE(stale.contains(19) && stale.contains(20)) << stale.size();

    // The same display again changes nothing.
    stale.clear();
    strip->displayButton[1]->click();
    EXPECT_TRUE(stale.isEmpty());
    EXPECT_TRUE(boxes.isEmpty()) << boxes.value(0).text.toStdString();

    StandInDisplays none{{}};
    DisplayProfileOptionsView emptyPage{&model};
    if (emptyPage.form().multiDisplayWidget->displayCount() != 0)
        return;   // the engine lists this machine's displays when the list is empty
    for (int showing = 1; showing <= 2; ++showing) {
        emptyPage.show();
        emptyPage.hide();
        ASSERT_EQ(boxes.size(), showing);
        EXPECT_EQ(boxes.last().text,
                  QStringLiteral("Failed to enumerate the displays correctly. Please re-start the application."));
    }
}

// A single reading: "Measure..." puts the instrument panel on the instrument page with its status
// under the white point and turns the target controls off; another mode replaces the panel; the
// panel's Cancel gives the earlier white point back with the controls on. The black point's panel
// puts its status under the luminance and offers no Save.
TEST_F(OptionsPageTest, TheInstrumentPanelTakesASingleReadingAndCancelGivesTheChoiceBack)
{
    page.show();
    choose(form.whitePointComboBox, QStringLiteral("CIE Illuminant D65"));
    const int kindBefore = options.whitePointKind;
    choose(form.whitePointComboBox, QStringLiteral("Measure..."));
    EXPECT_EQ(form.deviceStackedWidget->currentWidget(), form.devicePage);
    QList<DeviceDisplayMeasurementBase*> panels = form.devicePage->findChildren<DeviceDisplayMeasurementBase*>();
    ASSERT_EQ(panels.size(), 1);
    EXPECT_TRUE(panels.first()->isVisibleTo(&page));
    ASSERT_NE(panels.first()->statusPanel(), nullptr);
    EXPECT_EQ(panels.first()->statusPanel()->parentWidget(), form.deviceStatusForWhitePoint);
    EXPECT_FALSE(form.whitePointComboBox->isEnabled());
    EXPECT_FALSE(form.luminanceComboBox->isEnabled());

    ASSERT_GE(form.cbMeasureModes->count(), 2);
    choose(form.cbMeasureModes, form.cbMeasureModes->itemText(1));
    panels = form.devicePage->findChildren<DeviceDisplayMeasurementBase*>();
    ASSERT_EQ(panels.size(), 1) << "the earlier panel is gone";
    EXPECT_EQ(form.deviceStatusForWhitePoint->findChildren<DeviceStatusControlBase*>(QString(), Qt::FindDirectChildrenOnly)
                  .size(),
              1);

    panels.first()->cancelMeasurementButton->click();
    EXPECT_EQ(options.whitePointKind, kindBefore);
    EXPECT_TRUE(form.whitePointComboBox->isEnabled());
    EXPECT_EQ(form.deviceStackedWidget->currentWidget(), form.shoeSolePage);

    // A fixed black point needs a fixed white luminance.
    choose(form.luminanceComboBox, QStringLiteral("120 cd/m\u00b2"));
    choose(form.cbContrastRatio, QStringLiteral("Measured Black Point"));
    panels = form.devicePage->findChildren<DeviceDisplayMeasurementBase*>();
    ASSERT_EQ(panels.size(), 1);
    EXPECT_EQ(panels.first()->statusPanel()->parentWidget(), form.deviceStatusForLuminance);
    EXPECT_FALSE(panels.first()->saveButton->isVisibleTo(panels.first()));
    EXPECT_TRUE(boxes.isEmpty()) << boxes.value(0).text.toStdString();
    page.hide();
}

namespace {

// An edition that calibrates its displays by their own hardware only and protects their screens.
class HardwareOnlyEdition : public Customization
{
public:
    bool hardwareCalibrationOnly() const override { return true; }
    bool paintsCentredPatch() const override { return true; }
    bool offersRgbPrimariesPreset(int) const override { return true; }
};

} // namespace

// The primaries chooser shows in an edition that calibrates by hardware only; an edition that
// protects the screen offers no standard luminance above 120 cd/m2 and warns of a custom one above
// it (never of the display's native luminance); the shipped edition does neither.
TEST_F(OptionsPageTest, TheEditionsSwitchesShowThePrimariesAndTheLuminanceWarning)
{
    HardwareOnlyEdition hardwareOnly;
    const struct {
        const char* name;
        Customization* edition;
        bool switchesOn;
    } editions[] = {{"shipped edition", Customization::instance(), false}, {"hardware only", &hardwareOnly, true}};
    for (const auto& e : editions) {
        SCOPED_TRACE(e.name);
        ScopedOverride<Customization*> edition{&Customization::exchange, e.edition};
        DisplayProfileOptionsView shown{&model};
        const Ui::DisplayProfileOptionsForm& f = shown.form();
        shown.onUpdateView();
        shown.show();
        EXPECT_EQ(f.primariesWidget->isVisibleTo(&shown), e.switchesOn);
        EXPECT_EQ(f.luminanceComboBox->findText(QStringLiteral("160 cd/m\u00B2 (ISO 3664 condition P2)")) >= 0,
                  !e.switchesOn);
        EXPECT_EQ(f.luminanceComboBox->findText(QStringLiteral("250 cd/m\u00B2")) >= 0, !e.switchesOn);

        const struct {
            const char* choice;
            float custom;
            bool warns;
        } luminances[] = {{"Custom...", 121.0f, true}, {"Custom...", 120.0f, false}, {"Native", 0.0f, false},
                          {"120 cd/m\u00B2", 0.0f, false}};
        for (const auto& l : luminances) {
            SCOPED_TRACE(l.choice);
            choose(f.luminanceComboBox, QString::fromUtf8(l.choice));
            if (l.custom > 0.0f) {
                f.luminanceSliderTss->setData(l.custom);
                emit f.luminanceSliderTss->dataChanged(l.custom);
                EXPECT_EQ(model.luminance(), int(l.custom));
            }
            EXPECT_EQ(f.luminanceWarningWidget->isVisibleTo(&shown), e.switchesOn && l.warns) << l.custom;
        }
        const QByteArray keep = qgetenv("LUMEROC_SCREENSHOT_DIR");
        if (!keep.isEmpty() && e.switchesOn) {
            choose(f.luminanceComboBox, QStringLiteral("Custom..."));
            f.luminanceSliderTss->setData(140.0f);
            emit f.luminanceSliderTss->dataChanged(140.0f);
            shown.resize(1100, 900);
            shown.grab().save(QDir(QFile::decodeName(keep)).filePath(QStringLiteral("options-hardware-only.png")));
        }
        shown.hide();
    }
}
