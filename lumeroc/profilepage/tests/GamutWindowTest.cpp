// The gamut window: view state from the mouse and the angle slots, shells built from the colour
// engine, and a drawn comparison of two profiles (under xvfb, through Mesa).
#include "GamutWindow.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QWheelEvent>

#include <lcms2.h>

#include <cmath>
#include <memory>

namespace {

class ProbeWindow : public GamutWindow
{
public:
    using GamutWindow::mouseMoveEvent;
    using GamutWindow::mousePressEvent;
    using GamutWindow::wheelEvent;
    using GamutWindow::tilt;
};

QString saveProfile(cmsHPROFILE profile, const QTemporaryDir& dir, const char* name)
{
    const QString path = dir.filePath(QString::fromLatin1(name));
    cmsSaveProfileToFile(profile, QFile::encodeName(path).constData());
    cmsCloseProfile(profile);
    return path;
}

// extractGamutBoundary only builds for a page that has measured patches.
PatchList_t onePatch()
{
    PatchList_t patches;
    patches.append(KvCT::Patch());
    return patches;
}

std::unique_ptr<GamutDescription> shellOf(const QString& path)
{
    float* v = nullptr;
    int* f = nullptr;
    int n = 0, m = 0;
    GamutWindow::extractGamutBoundary(v, f, n, m, onePatch(), true, path);
    if (n < 1 || m < 1)
        return nullptr;
    return std::make_unique<GamutDescription>(v, n, f, m);
}

} // namespace

TEST(GamutWindowTest, AnglesWrapWithTheCRemainder)
{
    const struct {
        int angle, expected;
    } cases[] = {{-400, -40}, {725, 5}, {-40, 320}, {359, 359}};
    GamutWindow window;
    for (const auto& c : cases) {
        window.setTilt(c.angle);
        EXPECT_EQ(c.expected, window.tiltAngle()) << c.angle;
        window.setRotation(c.angle);
        EXPECT_EQ(c.expected, window.rotationAngle()) << c.angle;
    }
}

TEST(GamutWindowTest, MouseTurnsAndWheelZoomsWithinTheLimit)
{
    ProbeWindow window;
    const struct {
        double tiltBefore;
        int dy;
        double tiltAfter;
    } moves[] = {{40, 1, 40}, {40, -1, 39}, {-40, 1, 321}};
    for (const auto& m : moves) {
        window.tilt = m.tiltBefore;
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(100, 100), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        window.mousePressEvent(&press);
        QMouseEvent move(QEvent::MouseMove, QPointF(100, 100 + m.dy), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        window.mouseMoveEvent(&move);
        EXPECT_EQ(m.tiltAfter, window.tiltAngle()) << m.tiltBefore << " " << m.dy;
    }
    auto notchBack = [&] {
        QWheelEvent wheel(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        window.wheelEvent(&wheel);
    };
    for (int i = 0; i < 64; ++i)
        notchBack();
    EXPECT_NEAR(12.8, 320.0 + window.zoomOffset(), 0.01);
    notchBack();
    EXPECT_NEAR(12.8, 320.0 + window.zoomOffset(), 0.01) << "the 65th notch goes below the smallest extent";
}

TEST(GamutWindowTest, BoundaryFromTheEngineIndexesItsOwnVertices)
{
    QTemporaryDir dir;
    const QString srgb = saveProfile(cmsCreate_sRGBProfile(), dir, "sRGB.icc");
    float* v = nullptr;
    int* f = nullptr;
    int n = 0, m = 0;
    GamutWindow::extractGamutBoundary(v, f, n, m, onePatch(), true, srgb);
    ASSERT_GT(n, 0);
    ASSERT_GT(m, 0);
    for (int i = 0; i < 3 * m; ++i)
        ASSERT_TRUE(f[i] >= 0 && f[i] < n);
    // a*, b*, L* order: the white point lies at L* 100 on the grey axis.
    bool white = false;
    for (int i = 0; i < n; ++i)
        white = white || (std::fabs(v[3 * i + 2] - 100.0f) < 0.1f && std::fabs(v[3 * i]) < 0.5f);
    EXPECT_TRUE(white);
    delete[] v;
    delete[] f;

    // No shell, and no arrays, for what the engine cannot read or without measurements.
    const struct {
        QString path;
        bool measured;
    } refusals[] = {{dir.filePath(QStringLiteral("missing.icc")), true}, {srgb, false}, {QString(), true}};
    for (const auto& r : refusals) {
        GamutWindow::extractGamutBoundary(v, f, n, m, onePatch(), r.measured, r.path);
        EXPECT_EQ(nullptr, v);
        EXPECT_EQ(nullptr, f);
        EXPECT_EQ(-1, n);
        EXPECT_EQ(-1, m);
    }
}

TEST(GamutWindowTest, UpdateWithoutMeasurementsChangesNothingButTheName)
{
    GamutWindow window;
    GamutDescription* source = nullptr;
    GamutDescription* destination = nullptr;
    window.onUpdateGamutGraph(QString(), PatchList_t(), false, true, &source, &destination, true, true);
    EXPECT_EQ(nullptr, source);
    EXPECT_TRUE(window.descriptions().isEmpty());
}

// Two profiles compared as the page shows them (translucent, slot colours, no depth test): a
// display space and a printer's, each larger than the other somewhere, so the picture holds both
// shells' colours. The picture is kept where LUMEROC_SCREENSHOT_DIR names a folder.
TEST(GamutWindowTest, ComparisonOfTwoProfilesShowsBothShells)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs an X server (xvfb) for OpenGL";
    QTemporaryDir dir;
    std::unique_ptr<GamutDescription> srgb = shellOf(saveProfile(cmsCreate_sRGBProfile(), dir, "sRGB.icc"));
    std::unique_ptr<GamutDescription> cmyk = shellOf(QStringLiteral(CMYK_PROFILE));
    ASSERT_TRUE(srgb && cmyk);
    GamutWindow window;
    window.useGreyBackground();
    srgb->assignSlot(0, QStringLiteral("sRGB.icc"), QString());
    cmyk->assignSlot(1, QStringLiteral("proof-cmyk.icc"), QString());
    window.setGamutDescriptions({srgb.get(), cmyk.get()});
    window.setGamutDepthTesting(false);
    window.resize(900, 700);
    window.show();
    QApplication::processEvents();
    QImage picture = window.grabFramebuffer();
    ASSERT_FALSE(picture.isNull());
    const QByteArray keep = qgetenv("LUMEROC_SCREENSHOT_DIR");
    if (!keep.isEmpty())
        picture.save(QDir(QFile::decodeName(keep)).filePath(QStringLiteral("gamut-comparison.png")));

    // Pixels whose hue is that of each shell's fill (blended over grey and lit, so by hue only).
    auto count = [&](const QColor& fill) {
        int n = 0;
        for (int y = 0; y < picture.height(); y += 2)
            for (int x = 0; x < picture.width(); x += 2) {
                const QColor c = picture.pixelColor(x, y);
                if (c.hsvSaturation() > 40 && std::abs(c.hsvHue() - fill.hsvHue()) < 12)
                    ++n;
            }
        return n;
    };
    EXPECT_GT(count(gamutFillPalette.at(0)), 1000) << "no blue sRGB shell";
    EXPECT_GT(count(gamutFillPalette.at(1)), 1000) << "no orange CMYK shell";
    window.clearGamutDescriptions();
}
