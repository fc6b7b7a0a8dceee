// The chromaticity diagram: where a chromaticity lands on each picture, the markers painted there
// in their colours, the luminance and white-point lines, and the view switch.
#include "ChromaticityWidget.h"

#include "DisplayProfileOptionsInfo.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QRadioButton>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

TEST(ChromaticityWidget, ChromaticitiesLandWhereTheDiagramsPutThem)
{
    // The origin lies near the lower left corner and pixel rows count downward: as y goes from 0
    // to 0.9, the row falls from 991 to 99. Positions scale with the picture, so about half the
    // size turns column 422 into 210.
    EXPECT_EQ(ChromaticityWidget::xyToPixel(0.5, 0.25, QSize(800, 1025)), QPoint(422, 744));
    EXPECT_EQ(ChromaticityWidget::xyToPixel(0.5, 0.25, QSize(400, 512)), QPoint(210, 372));
    EXPECT_EQ(ChromaticityWidget::xyToPixel(0, 0, QSize(800, 1025)), QPoint(49, 991));
    EXPECT_EQ(ChromaticityWidget::xyToPixel(0.9, 0.9, QSize(800, 1025)), QPoint(721, 99));
    const QPointF uv = ChromaticityWidget::uvToPixel(0.2, 0.5, QSize(600, 600));
    // uvToPixel keeps fractions of a pixel, hence a tolerance here where the xy positions are
    // compared exactly.
    EXPECT_NEAR(uv.x(), 210.41, 0.01);
    EXPECT_NEAR(uv.y(), 119.14, 0.01);
}

TEST(ChromaticityWidget, TheTextLinesShowTheValuesAsTheyAreSet)
{
    ChromaticityWidget widget;
    EXPECT_EQ(widget.luminanceText(), QStringLiteral("Luminance Label - DO NOT TRANSLATE"));
    EXPECT_EQ(widget.whitePointText(), QStringLiteral("WhitePoint Label - DO NOT TRANSLATE"));
    struct Case {
        double lux, luminance;
        QString text;
    };
    // An illuminance of -1 leaves that part out and prints the luminance with three decimals,
    // while 0 lx is still shown as a value. Next to an illuminance the luminance has up to six
    // significant digits: 80 stays 80, 123.4567 becomes 123.457 and 1234567 turns into
    // 1.23457e+06.
    const Case cases[] = {
        {-1, 80, QStringLiteral("Luminance: 80.000 cd/m\u00B2")},
        {0, 80, QStringLiteral("Illuminance:  0.000 lx  =>  Luminance:  80 cd/m\u00B2")},
        {250, 80, QStringLiteral("Illuminance:  250.000 lx  =>  Luminance:  80 cd/m\u00B2")},
        {250, 123.4567, QStringLiteral("Illuminance:  250.000 lx  =>  Luminance:  123.457 cd/m\u00B2")},
        {250, 1234567, QStringLiteral("Illuminance:  250.000 lx  =>  Luminance:  1.23457e+06 cd/m\u00B2")},
    };
    for (const Case& c : cases) {
        widget.setIlluminanceAndLuminance(c.lux, c.luminance);
        EXPECT_EQ(widget.luminanceText(), c.text);
    }
    widget.setLuminanceNative();
    EXPECT_EQ(widget.luminanceText(), QStringLiteral("Luminance:  Native"));

    DisplayProfileOptionsInfo* options = DisplayProfileOptionsInfo::instance();
    // The options object is shared by the whole process, so the kind is kept here and put back at
    // the end. The checks in between are EXPECTs, which do not leave the test early, so the
    // restoring line is reached even when one fails.
    const int kind = options->whitePointKind;
    options->whitePointKind = 3;
    widget.setWhitePoint(0.3127, 0.329, Qt::black);
    EXPECT_EQ(widget.whitePointText(), QStringLiteral("White Point: x: 0.313  y: 0.329"));
    widget.on_btnUPrimeVPrime_toggled(true);
    EXPECT_EQ(widget.whitePointText(), QStringLiteral("White Point: x: 0.313  y: 0.329")) << "no text update on a switch";
    widget.refreshWhitePointLabel();
    // With x 0.3127 and y 0.329 the denominator -2x + 12y + 3 is 6.3226, so u' = 1.2508 / 6.3226 =
    // 0.198 and v' = 2.961 / 6.3226 = 0.468.
    EXPECT_EQ(widget.whitePointText(), QStringLiteral("White Point: u': 0.198, v': 0.468"));
    // For this kind the label shows no numbers, although the widget was given a white point
    // before.
    options->whitePointKind = 4;
    widget.refreshWhitePointLabel();
    EXPECT_EQ(widget.whitePointText(), QStringLiteral("White Point: Native"));
    options->whitePointKind = kind;
}

TEST(ChromaticityWidget, TheMeasuredWhiteAndTheTargetAreMarkedOnBothDiagrams)
{
    ChromaticityWidget widget;
    widget.resize(570, 451);
    widget.show();
    EXPECT_FALSE(widget.legendWidget()->isVisible()) << "no achieved point yet";
    widget.setWhitePoint(0.3127, 0.329, Qt::black);
    widget.setAchievedWhitePoint(0.345, 0.358, Qt::red);
    EXPECT_TRUE(widget.legendWidget()->isVisible());

    const QImage xy = widget.xyPicture().toImage();
    ASSERT_FALSE(xy.isNull());
    const QPoint target = ChromaticityWidget::xyToPixel(0.3127, 0.329, xy.size());
    const QPoint achieved = ChromaticityWidget::xyToPixel(0.345, 0.358, xy.size());
    // The achieved point lies up and to the right of the target. The target is sampled to its left
    // and below, the achieved point to its right and above, so the sampled sides face away from
    // the other marker.
    EXPECT_EQ(xy.pixelColor(target + QPoint(-3, 0)), QColor(Qt::black));
    EXPECT_EQ(xy.pixelColor(target + QPoint(0, 3)), QColor(Qt::black));
    EXPECT_EQ(xy.pixelColor(achieved + QPoint(3, 0)), QColor(Qt::red));
    EXPECT_EQ(xy.pixelColor(achieved + QPoint(0, -3)), QColor(Qt::red));
    // The diagram itself: inside the spectral locus (the white points) it is coloured, outside it
    // (x 0.05, y 0.25 lies left of the 480-490 nm edge; x 0.7, y 0.45 right of the 580-600 nm
    // edge) it is the dark grey ground.
    for (const QPointF& outside : {QPointF(0.05, 0.25), QPointF(0.7, 0.45)}) {
        const QColor ground = xy.pixelColor(ChromaticityWidget::xyToPixel(outside.x(), outside.y(), xy.size()));
        EXPECT_LT(ground.lightness(), 100);
        EXPECT_LT(ground.hsvSaturation(), 30);
    }
    const QColor green = xy.pixelColor(ChromaticityWidget::xyToPixel(0.2, 0.7, xy.size()));
    EXPECT_GT(green.green(), 200);
    EXPECT_LT(green.red(), 150);
    // At y 0.36, above the target's 0.329, the sample lies off the black marker, which would fail
    // the lightness check.
    const QColor white = xy.pixelColor(ChromaticityWidget::xyToPixel(0.3127, 0.36, xy.size()));
    EXPECT_GT(white.lightness(), 200) << "near the white point the diagram is light";

    const QImage uv = widget.uvPicture().toImage();
    ASSERT_FALSE(uv.isNull());
    // The test works out u'v' itself: the denominator is 6.606, giving u' of about 0.209 and v' of
    // about 0.488. The red marker in the second picture is thus checked against the formula and
    // not against the widget's own conversion.
    const QPointF p = ChromaticityWidget::uvToPixel(4 * 0.345 / (-2 * 0.345 + 12 * 0.358 + 3),
                                                    9 * 0.358 / (-2 * 0.345 + 12 * 0.358 + 3), uv.size());
    EXPECT_EQ(uv.pixelColor(int(p.x() + 3), int(p.y())), QColor(Qt::red));

    // The picture is written only when the variable names a directory; no expectation depends on
    // it.
    const QString shots = qEnvironmentVariable("LUMEROC_SCREENSHOT_DIR");
    if (!shots.isEmpty())
        widget.grab().save(QDir(shots).filePath(QStringLiteral("chromaticity-widget.png")));
}

// Point after point on the same widget, then a new size: each picture is the one a fresh widget
// of that size draws for the last point alone (the earlier markers leave no trace), and after the
// resize the pictures take the new size.
TEST(ChromaticityWidget, EachPictureShowsOnlyTheLastPointsAlsoAfterAResize)
{
    ChromaticityWidget widget;
    widget.resize(570, 451);
    widget.show();
    const QPointF points[] = {{0.64, 0.33}, {0.3, 0.6}, {0.15, 0.06}, {0.3127, 0.329}};
    for (const QPointF& p : points)
        widget.setWhitePoint(p.x(), p.y(), Qt::black);
    // Set just once, before the loop, while the fresh widgets get it each time. Equal pictures
    // therefore also show that the achieved point survives the resize.
    widget.setAchievedWhitePoint(0.345, 0.358, Qt::red);
    QSize before;
    for (const QSize& size : {QSize(570, 451), QSize(700, 560)}) {
        SCOPED_TRACE(size.width());
        widget.resize(size);
        // Lets the pending resize be handled before any picture is read.
        QApplication::processEvents();
        widget.setWhitePoint(0.3127, 0.329, Qt::black);
        ChromaticityWidget fresh;
        fresh.resize(size);
        fresh.show();
        QApplication::processEvents();
        fresh.setWhitePoint(0.3127, 0.329, Qt::black);
        fresh.setAchievedWhitePoint(0.345, 0.358, Qt::red);
        const QImage xy = widget.xyPicture().toImage(), uv = widget.uvPicture().toImage();
        ASSERT_FALSE(xy.isNull());
        EXPECT_TRUE(xy == fresh.xyPicture().toImage());
        EXPECT_TRUE(uv == fresh.uvPicture().toImage());
        // This is the first point set above. The pixel three to the left of it is where a black
        // marker would show, as the target's does in the marker test.
        const QPoint red = ChromaticityWidget::xyToPixel(0.64, 0.33, xy.size());
        EXPECT_NE(xy.pixelColor(red + QPoint(-3, 0)), QColor(Qt::black)) << "no marker of an earlier point";
        // A default QSize is invalid, so the first pass only records the size and the second
        // compares with it.
        if (before.isValid()) {
            EXPECT_NE(xy.size(), before) << "scaled for the new place";
        }
        before = xy.size();
    }
}

TEST(ChromaticityWidget, TheViewSwitchTellsTheHostFirst)
{
    ChromaticityWidget widget;
    QSignalSpy views(&widget, &ChromaticityWidget::sgShoeSoleViewChanged);
    widget.setViewButtonsVisible(true);
    widget.findChild<QRadioButton*>(QStringLiteral("btnUPrimeVPrime"))->click();
    EXPECT_TRUE(widget.isUPrimeVPrimeView());
    widget.findChild<QRadioButton*>(QStringLiteral("btnXYZ"))->click();
    EXPECT_FALSE(widget.isUPrimeVPrimeView());
    // One signal per switch, carrying true for the u'v' view. This is an ASSERT because the lines
    // below index both entries.
    ASSERT_EQ(views.size(), 2);
    EXPECT_TRUE(views.at(0).at(0).toBool());
    EXPECT_FALSE(views.at(1).at(0).toBool());
}

} // namespace
