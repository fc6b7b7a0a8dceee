// The gallery: every shared widget in its states, painted on a real X display (xvfb-run) and saved
// as PNG into $LUMEROC_GALLERY_DIR (default /tmp/lumeroc-widgets-gallery) for a person to look at,
// with the colours the overlays and the glossy button must show checked on the way.
#include "DragIntroWidget.h"
#include "DravikStyleSliderWidget.h"
#include "HeadsUpHelpWidget.h"
#include "KvGlossyButton.h"
#include "KvShrinkWidget.h"
#include "PatchWidget.h"
#include "PatchWithLabel.h"
#include "QDravikCheckableButton.h"
#include "ReflectionContainerWidget.h"
#include "ReflectionWidget.h"
#include "ResolveMismatchDialog.h"
#include "ImportDeclareAndConvertDialog.h"
#include "SelectMeasurementConditionDialog.h"
#include "SlidingStackedWidget.h"
#include "SpectralCurvePlot.h"
#include "StyleSheetEditor.h"
#include "StyledSnapshot.h"
#include "WidgetMask.h"
#include "WidgetsTestSupport.h"
#include "iPhotoButton.h"

#include <QDir>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <cmath>

using widgetstest::TestAnimationClock;

namespace {

// Every picture takes its folder from here, so the default path is written in one place.
QString galleryFolder()
{
    return lumeroc::test::galleryFolder(QStringLiteral("/tmp/lumeroc-widgets-gallery"));
}

// Shows the widget, lets it paint, and saves what the screen shows of it.
QImage shoot(QWidget& widget, const QString& name)
{
    // The widget has to be shown and given time to settle first: layouts, polishing and pending
    // events take effect then, and a picture taken earlier could miss them.
    widget.show();
    widget.raise();
    widgetstest::settle(10);
    const QImage image = widget.grab().toImage();
    // save() reports failure through its result, for example when the folder cannot be written.
    // EXPECT is used since ASSERT needs a function returning void, and this one returns the image.
    EXPECT_TRUE(image.save(galleryFolder() + "/" + name + ".png")) << name.toStdString();
    return image;
}

// A dialog's picture, and the dialog at its own size fits a small laptop's 1366x768 screen with
// room for a panel: nothing of it, its buttons included, can lie off such a screen.
void shootDialog(QWidget& dialog, const QString& name)
{
    // The picture comes first because it shows the dialog; before that the frame geometry cannot
    // include a window manager's frame.
    shoot(dialog, name);
    const QSize frame = dialog.frameGeometry().size();
    EXPECT_LE(frame.width(), 1366) << name.toStdString();
    // 48 pixels are kept free for the panel, which leaves 720 for the dialog with its frame.
    EXPECT_LE(frame.height(), 768 - 48) << name.toStdString();
}

// A white page of the size.
std::unique_ptr<QWidget> whitePage(int w, int h)
{
    // The known white background makes colours predictable: a black layer of opacity a leaves a
    // grey of 255 - a. The caller owns the page, and the page owns the children given to it.
    auto page = std::make_unique<QWidget>();
    page->setAutoFillBackground(true);
    QPalette palette = page->palette();
    palette.setColor(QPalette::Window, Qt::white);
    page->setPalette(palette);
    page->resize(w, h);
    return page;
}

void expectGrey(const QImage& image, QPoint at, int grey, const char* what)
{
    // All three channels must match the same grey, so a colour cast fails too. The tolerance of 2
    // absorbs rounding when layers are blended.
    const QColor c = image.pixelColor(at);
    EXPECT_NEAR(c.red(), grey, 2) << what;
    EXPECT_NEAR(c.green(), grey, 2) << what;
    EXPECT_NEAR(c.blue(), grey, 2) << what;
}

TEST(Gallery, HelpOverlaysOverWhite)
{
    // Lets the test move the fades forward by set amounts, so that each picture is taken at a
    // known stage.
    TestAnimationClock clock;
    auto page = whitePage(747, 445);
    auto* overlay = new HeadsUpHelpWidget(page.get());
    overlay->setGeometry(page->rect());
    overlay->fadeIn();
    clock.advanceBy(400);
    // Asserted before the colour is checked, since the grey follows from it: black at opacity 200
    // over white leaves 255 - 200 = 55.
    ASSERT_EQ(overlay->opacity(), 200);
    expectGrey(shoot(*page, "headsup-full"), QPoint(730, 150), 55, "heads-up overlay at full strength");

    overlay->fadeOut();
    // A short step leaves the overlay partly faded for its picture; the longer step after it
    // carries the fade on before the next page is built.
    clock.advanceBy(48);
    shoot(*page, "headsup-fading-out");
    clock.advanceBy(400);

    auto intro = whitePage(684, 300);
    auto* strip = new DragIntroWidget(intro.get());
    strip->setGeometry(intro->rect());
    strip->fadeIn();
    clock.advanceBy(400);
    // At opacity 240 white darkens to 255 - 240 = 15.
    ASSERT_EQ(strip->opacity(), 240);
    const QImage introImage = shoot(*intro, "dragintro-full");
    expectGrey(introImage, QPoint(670, 140), 15, "drag introduction at full strength");
    // The widget covers the whole 300-pixel page but darkens only its top 150 pixels. The point at
    // y = 140 lies inside the strip and the one at y = 200 below it, where the page must still be
    // pure white.
    expectGrey(introImage, QPoint(670, 200), 255, "below the 150-pixel strip");
}

TEST(Gallery, GlossyButtons)
{
    auto page = whitePage(560, 110);
    auto* row = new QHBoxLayout(page.get());
    // The buttons are created without a parent; adding them to the page's layout makes the page
    // their owner. They stand from left to right in the order of the calls.
    auto add = [&](int size) {
        auto* b = new KvGlossyButton;
        b->setFixedSize(size, size);
        row->addWidget(b);
        return b;
    };
    // The first two buttons have the same colour and differ by one pixel, 70 against 71, to catch
    // both sides of the size at which the drawing changes.
    KvGlossyButton* small = add(70);
    small->setColor(QColor(30, 90, 200));
    KvGlossyButton* large = add(71);
    large->setColor(QColor(30, 90, 200));
    KvGlossyButton* checked = add(90);
    checked->setCheckable(true);
    checked->setChecked(true);
    checked->setText("Done");
    checked->setColor(QColor(40, 170, 60));
    KvGlossyButton* busy = add(90);
    busy->setText("Busy");
    // Puts the button into its running state, with a progress value and the extra text on top, so
    // that one picture shows them together. The run is stopped again at the end of the test.
    busy->onRunProgressTimer(true);
    busy->onUpdateProgressValue(60);
    busy->setShowMetaInfo(true);
    busy->onUpdateMetaInfo("12");
    KvGlossyButton* marked = add(90);
    marked->setText("Next");
    marked->setColor(QColor(220, 220, 220));
    marked->setUseCheck(true);
    marked->setIconCheckSize(28);
    KvGlossyButton* disabled = add(90);
    disabled->setText("Off");
    disabled->setEnabled(false);
    const QImage image = shoot(*page, "glossy-buttons");

    // Left of the body (x = 5 in the button): the picture of the 71-pixel button, nothing (the white
    // page) beside the 70-pixel one, whose shadow lies right of its body.
    const QPoint smallAt = small->mapTo(page.get(), QPoint(0, 0));
    // The positions are read after the picture, because the layout places the buttons only when
    // the page is shown. mapTo() turns a button's corner into page coordinates, which are also the
    // coordinates in the image.
    const QPoint largeAt = large->mapTo(page.get(), QPoint(0, 0));
    expectGrey(image, smallAt + QPoint(5, 35), 255, "70 px: no picture");
    // x = 63 is close to the right edge of the 70-pixel button and y = 35 is half its height. The
    // limits on the grey only tell drawn from blank and do not fix an exact shade.
    EXPECT_LT(qGray(image.pixel(smallAt + QPoint(63, 35))), 200) << "70 px: the shadow";
    EXPECT_LT(qGray(image.pixel(largeAt + QPoint(5, 35))), 250) << "71 px: the picture";
    busy->onRunProgressTimer(false);
}

TEST(Gallery, SlidersSwitchesAndPhotoButtons)
{
    auto page = whitePage(420, 200);
    // A style sheet set on the page also reaches its children, so the controls are drawn with
    // white text on dark grey. This test compares no colours; its pictures are meant for the eye.
    page->setStyleSheet("background: rgb(80, 80, 80); color: white;");
    auto* column = new QVBoxLayout(page.get());
    auto* plain = new DravikStyleSliderWidget;
    column->addWidget(plain);
    auto* decimals = new DravikStyleSliderWidget;
    // One decimal place goes with the value 7.5, which a slider of whole numbers could not show.
    decimals->setNumDecimal(1);
    decimals->setData(7.5f);
    column->addWidget(decimals);
    auto* named = new DravikStyleSliderWidget;
    // The names are picked by value, so three names need an upper limit of 2. The value 1 then
    // stands for "Medium".
    named->setTextList({"Light", "Medium", "Heavy"});
    named->setUseText(true);
    named->setUpperLimit(2);
    named->setData(1);
    column->addWidget(named);
    auto* switches = new QHBoxLayout;
    auto* off = new QDravikCheckableButton;
    off->setFixedSize(35, 16);
    auto* on = new QDravikCheckableButton;
    on->setFixedSize(35, 16);
    on->setChecked(true);
    auto* plainWell = new QDravikCheckableButton;
    plainWell->setFixedSize(35, 16);
    // The third switch differs from the first only in this setting, which puts the two variants
    // side by side.
    plainWell->setLockWell(false);
    switches->addWidget(off);
    switches->addWidget(on);
    switches->addWidget(plainWell);
    auto* photo = new iPhotoButton(nullptr, ":/oxelg2style/glossybutton/updatewheel/image1.png",
                                   ":/oxelg2style/glossybutton/updatewheel/image4.png", "Home", true);
    auto* photoSelected = new iPhotoButton(nullptr, ":/oxelg2style/glossybutton/updatewheel/image1.png",
                                           ":/oxelg2style/glossybutton/updatewheel/image4.png", "Help", true);
    // The button is selected by a click, as a user would do it, so the picture shows the state
    // that follows from its own handling.
    photoSelected->click();
    switches->addWidget(photo);
    switches->addWidget(photoSelected);
    column->addLayout(switches);
    shoot(*page, "sliders-switches-photo-buttons");
}

TEST(Gallery, SlidingStackMidSlide)
{
    TestAnimationClock clock;
    SlidingStackedWidget stack;
    for (const char* colour : {"rgb(200, 60, 60)", "rgb(60, 160, 60)", "rgb(60, 80, 200)"}) {
        // count() is read before the page is added, so the pages are numbered 0, 1 and 2, like
        // their indexes in the stack.
        auto* page = new QLabel(QString("page %1").arg(stack.count()));
        page->setAlignment(Qt::AlignCenter);
        page->setStyleSheet(QString("background: %1; color: white; font: 24px;").arg(colour));
        stack.addWidget(page);
    }
    // The size is set before the first picture and the slide, so all three pictures have the same
    // 300x160 area.
    stack.resize(300, 160);
    shoot(stack, "slidingstack-page0");
    stack.slideInIdx(1);
    // 160 ms catches the slide on its way, with parts of both pages in view. The further 600 ms
    // below bring it to rest on page 1.
    clock.advanceBy(160);
    shoot(stack, "slidingstack-mid-slide");
    clock.advanceBy(600);
    shoot(stack, "slidingstack-page1");
}

TEST(Gallery, ReflectionMaskAndSwatches)
{
    TestAnimationClock clock;
    auto page = whitePage(420, 300);
    page->setStyleSheet("background: rgb(80, 80, 80);");
    auto* source = new QLabel("Chart", page.get());
    source->setAlignment(Qt::AlignCenter);
    source->setStyleSheet("background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 rgb(40,40,160), stop:1 rgb(220,120,40)); color: white; font: 28px;");
    source->setGeometry(10, 10, 200, 100);
    auto* reflection = new ReflectionWidget(page.get());
    // The source ends at y = 10 + 100 = 110, exactly where the reflection starts, so the two touch
    // without a gap.
    reflection->setGeometry(10, 110, 200, 60);
    reflection->setSourceWidget(source);
    for (int i = 0; i < 5; ++i) {
        auto* patch = new PatchWidget(40, 30, 8, page.get());
        // The patches are 38 high but only 30 apart, so neighbours overlap by 8 pixels: the first
        // covers y = 10 to 47 and the second starts at 40. Later siblings are stacked on top.
        patch->setGeometry(240, 10 + i * 30, 40, 38);
        patch->setColor(QColor::fromHsv(i * 60, 200, 230));
        // Patches 0, 2 and 4 get state 1, so both states alternate down the column.
        if (i % 2 == 0)
            patch->setState(1);
    }
    auto* mask = new WidgetMask(page.get());
    mask->setShowWaitCursor(true);
    mask->fadeIn(QRect(300, 150, 110, 140));
    // Lets the fade-in advance before the picture, as the mask would otherwise be caught at its
    // start.
    clock.advanceBy(300);
    mask->timesup();
    shoot(*page, "reflection-patches-mask");

    QGraphicsScene scene(0, 0, 260, 120);
    for (int row = 0; row < 4; ++row)
        for (int c = 0; c < 4; ++c) {
            // The row gives the letter A to D and the column the number. Hue, saturation and
            // brightness shift with both, and the extremes, 150, 240 and 90, stay within the
            // ranges fromHsv() accepts.
            auto* item = new PatchWithLabel(60, 28, QColor::fromHsv(row * 40 + c * 10, 120 + c * 40, 240 - c * 50),
                                            QString(QChar('A' + row)), c);
            // Only the first item of row D hides its label, next to others that keep theirs for
            // comparison.
            if (row == 3 && c == 0)
                item->hideLabel();
            // The last column ends at 3 * 64 + 60 = 252 and the last row at 3 * 30 + 28 = 118, so
            // the grid fits the 260x120 scene. The scene owns the items once they are added.
            item->setPos(c * 64, row * 30);
            scene.addItem(item);
        }
    // Declared after the scene, so it is destroyed first and never refers to a scene that is gone.
    QGraphicsView view(&scene);
    view.resize(280, 140);
    shoot(view, "patch-with-label-scene");

    ReflectionContainerWidget container;
    auto* inner = new QLabel("Page in a reflection container");
    inner->setStyleSheet("background: rgb(43, 43, 43); color: white;");
    container.setWidget(inner);
    container.resize(300, 120);
    shoot(container, "reflection-container");

    KvShrinkWidget shrink;
    shrink.setImage(":/oxelg2style/EZ-Mode-Guide-90-104x104.png");
    shrink.setShowImage(true);
    shrink.resize(104, 104);
    shoot(shrink, "shrink-panel-image");
}

TEST(Gallery, SpectralPlots)
{
    SpectralCurvePlot reflectance;
    reflectance.setPlotType(0, true);
    for (int condition = 0; condition < 3; ++condition) {
        // An S-shaped curve from about 0.1 to 0.8, with 0.1 + 0.7 / 2 = 0.45 at i = 14. M0 gets an
        // extra rise at the start, 0.05 * 8 = 0.4 at i = 0 and none from i = 8 on. M1 and M2 have
        // equal values, so their curves coincide.
        QVector<double> values(36);
        for (int i = 0; i < 36; ++i)
            values[i] = 0.1 + 0.7 / (1 + std::exp(-(i - 14) / 2.5)) + (condition == 0 && i < 8 ? 0.05 * (8 - i) : 0.0);
        reflectance.setYAxisMaximum(1.0);
        reflectance.addCurve(values, QString("M%1").arg(condition));
    }
    reflectance.resize(480, 300);
    shoot(reflectance, "spectral-plot-reflectance");

    SpectralCurvePlot lamp;
    lamp.setSpectrumBackground(true);
    lamp.setPlotType(2, false);
    // A bell curve on a base of 40, with its peak of 40 + 60 = 100 at i = 20. That is exactly the
    // axis maximum set below, so the top of the curve touches the upper limit.
    QVector<double> values(36);
    for (int i = 0; i < 36; ++i)
        values[i] = 40 + 60 * std::exp(-std::pow((i - 20) / 8.0, 2));
    lamp.setYAxisMaximum(100);
    lamp.addCurve(values, "D50 lamp");
    lamp.resize(480, 300);
    shoot(lamp, "spectral-plot-light-source");
}

TEST(Gallery, Dialogs)
{
    ResolveMismatchDialog mismatch(nullptr);
    mismatch.setProblemDescription("The measurements and the reference were measured under different conditions.");
    mismatch.setChoiceLabel(1, "Measurements");
    // The first side gets three choices and the second only one, so the picture shows a list and a
    // plain label together. Index 2 preselects "M2 - UV excluded".
    mismatch.loadChoices(1, {"M0 - UV included", "M1 - D50", "M2 - UV excluded"});
    mismatch.setCurrentChoice(1, 2);
    mismatch.setChoiceLabel(2, "Reference");
    mismatch.loadChoices(2, {"M1 - D50"});
    mismatch.setRemedyDescription("Choose the condition to compare for each side.");
    shootDialog(mismatch, "dialog-resolve-mismatch");

    SelectMeasurementConditionDialog condition;
    shootDialog(condition, "dialog-select-measurement-condition");

    const QMap<int, QString> standards{{0, "Unknown"}, {1, "KVGA - Torvane"}, {2, "HKDI - Halvirk"},
                                       {3, "KVDI - Torvane Legacy"}, {4, "NIST - NIST"}, {5, "Reference - External standard"}};
    // Built without a conversion function, which suits mode 0: nothing is converted there, so no
    // import choices are needed.
    ImportDeclareAndConvertDialog declare;
    // A long text with several paragraphs puts the size check in shootDialog() under strain, since
    // the prompt adds to the height of the dialog.
    declare.setPrompt("Quorlen recommends measurements that are calibrated to the KVGA - Torvane standard here. The "
                      "measurement file you want to import does not use a known standard.\n\nNo conversion to the "
                      "KVGA - Torvane standard is known for these measurements: they are imported unchanged and keep "
                      "the standard you declare.\n\nIf you know the calibration, you can declare it here.");
    declare.setMode(0, QString());
    declare.setDeclareChoices(standards);
    declare.setDeclaredCalibration(0);
    shootDialog(declare, "dialog-declare-calibration");

    // This function ignores the target and offers KVGA beside the declared standard. For the
    // declared 2 it yields two entries, with KVGA first because the map is sorted by key.
    ImportDeclareAndConvertDialog convert([](int declared, int) {
        return QMap<int, QString>{{declared, "HKDI (no conversion)"}, {1, "KVGA (recommended)"}};
    });
    convert.setPrompt("Quorlen recommends measurements that are calibrated to the KVGA - Torvane standard here. The "
                      "measurement file you want to import uses a different standard.");
    convert.setMode(1, "Measurement file");
    convert.setTargetCalibration(1);
    // Set before the list of standards is filled, so the value 2 has to be kept until the matching
    // entry arrives.
    convert.setDeclaredCalibration(2);
    convert.setDeclareChoices({{2, "HKDI - Halvirk"}});
    shootDialog(convert, "dialog-import-and-convert");

    StyleSheetEditor editor(nullptr);
    shootDialog(editor, "dialog-style-sheet-editor");
}

} // namespace
