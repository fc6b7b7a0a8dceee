// The profile step on the virtual lab's X display (xvfb-run): readings of the lab display taken
// as the measurement run takes them (linear LUTs, the run's engine object built and its LUT loaded
// for the white and black readings), then the page saves the profile into the colour folder and
// installs it. Judged from outside our own readers: the root window's _ICC_PROFILE atom (xprop),
// the LUT the lab display now holds against the profile's vcgt read by Little CMS, the white and
// luminance the lab display shows through it, the result panel against a computation from the
// readings, and ArgyllCMS reading the profile (its white by xicclu). The profile carries its
// readings (the gamut of a loaded profile), and the before/after view shows an image as Little CMS
// converts it into the old and the new profile while the display switches between them. A build
// that fails puts the previous profile and its LUTs back. A monitor that holds its own calibration
// takes the built profile's tables.
#include "DisplayIccProfileModel.h"
#include "DisplayIccProfileView.h"
#include "DisplayMeasureTestPatchesModel.h"
#include "DisplayPacing.h"
#include "GamutDescription.h"
#include "DisplayTestSupport.h"
#include "RootAtom.h"

#include "CorvexSDKWrapper.h"
#include "Customization.h"
#include "DeviceProfileRecordManager.h"
#include "DisplayMeasurementInfo.h"
#include "DisplayMeasurementModel.h"
#include "DisplayProfileOptionsInfo.h"
#include "DisplayProfileUtil.h"
#include "DisplayProfileWrapper.h"
#include "DisplaySelector.h"
#include "LabDisplay.h"
#include "LabProfileBuild.h"
#include "IccProfileView.h"
#include "LutsPlot.h"
#include "MainLogText.h"
#include "MessageBoxes.h"
#include "MonitorControl.h"
#include "MonitorSettingsUtil.h"
#include "MonitorState.h"
#include "MultipleDisplaySelectorWidget.h"
#include "PatchVec.h"
#include "ProfilesDirectory.h"
#include "BoxTexts.h"
#include "ProgramOutput.h"
#include "SaveFaults.h"
#include "ScopedOverride.h"
#include "ScreenPatch.h"
#include "TestLab.h"
#include "VirtualLab.h"
#include "WorkFlow.h"
#include "WorkflowSettings.h"

#include "CorvexCxf3.h"
#include "CurrentWorkflow.h"

#include <lcms2.h>
#include <tiffio.h>
#include <qwt_plot_curve.h>

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <iostream>

using lumeroc::test::ScopedOverride;

namespace {

constexpr int kBuildMs = 120000;

using lumeroc::test::linearLuts;
using lumeroc::test::toVector;
using lumeroc::test::vcgtByLittleCms;

// McCamy's approximation of the correlated colour temperature, independent of the engine's.
double mcCamy(double x, double y)
{
    const double n = (x - 0.3320) / (0.1858 - y);
    return 449.0 * n * n * n + 3525.0 * n * n + 6823.3 * n + 5520.33;
}

class DisplayProfileInstallTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!lumeroc::test::ScreenPatch::available())
            GTEST_SKIP() << "needs an X display (xvfb-run)";
        // The lab's monitor needs none of the gaps a real one does between its transfers.
        monitorcontrol::setPause([](int) {});
        lumeroc::test::openLabDisplay(lab, loaded, display);
        if (HasFatalFailure())
            return;
        options.reset(1);   // D65, 120 cd/m2, gamma 2.2, native contrast
        options.standardChartType = 0;
        options.displayIndex = display;
        options.displayName = QStringLiteral("Lab display");
        ASSERT_TRUE(DisplayProfileUtil::setLinearLuts(display));
    }

    void TearDown() override
    {
        qunsetenv("LUMEROC_VIRTUAL_LAB");
        options.releaseDisplayProfileObject();
        delete WorkFlow::current();
        monitorcontrol::setPause(nullptr);
    }

    std::array<double, 3> labXyz(int r, int g, int b, const std::vector<std::uint16_t>& luts) const
    {
        const virtuallab::Xyz xyz = loaded->colorimetry().absoluteXyz(loaded->display().emissionThroughLut(r, g, b, luts));
        return {xyz.X, xyz.Y, xyz.Z};
    }

    // What the run leaves: the targets the engine proposes, each read on the lab display through
    // linear LUTs, in the store and in the options' engine object. With build, the object is
    // built, its LUT loaded and white and black read through it, as the run's last step does.
    void measure(bool build)
    {
        lumeroc::test::takeLabReadings(options, store, display, build,
                                       [this](int r, int g, int b, const std::vector<std::uint16_t>& luts) {
                                           return labXyz(r, g, b, luts);
                                       });
    }

    // Presses Create on the page and waits for the outcome; the boxes shown are collected.
    QList<QVariant> create(DisplayIccProfileView& page, const QString& name)
    {
        return lumeroc::test::createProfile(model, page, name, kBuildMs);
    }

    // A profile of this suite from a complete run, created through a page of its own under `name`
    // (the page gone again afterwards).
    void createMeasuredProfile(const QString& name)
    {
        measure(true);
        model.setMeasurementStore(&store);
        DisplayIccProfileView page(&model);
        ASSERT_EQ(create(page, name).value(0).toBool(), true);
    }

    // The first bytes of the root window's _ICC_PROFILE atom, as xprop prints them.
    static QByteArray rootAtomStart() { return lumeroc::test::rootAtomBytes(QStringLiteral("_ICC_PROFILE"), 16); }

    QByteArray fileStart(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.read(16) : QByteArray();
    }

    // Readings taken, the profile built and saved through the page: installed and active, its vcgt
    // in the display, the target shown through it, and the result panel and outside readers agree.
    void installedAndActive(const char* name, bool projector)
    {
        options.profileVersion = 0;   // ICC version 2: the ArgyllCMS reader takes no version 4 profile
        // The target white and luminance: D65 at 120 cd/m2, or the lab display's own white.
        const auto native = labXyz(255, 255, 255, linearLuts());
        const cmsCIEXYZ targetWhite = projector ? cmsCIEXYZ{native[0] / native[1], 1.0, native[2] / native[1]}
                                                : cmsCIEXYZ{0.95047, 1.0, 1.08883};
        const double targetLuminance = projector ? native[1] : 120.0;
        measure(true);
        model.setMeasurementStore(&store);
        DisplayIccProfileView page(&model);
        page.resize(1100, 800);
        page.show();
        const QList<QVariant> outcome = create(page, QString::fromLatin1(name));
        ASSERT_EQ(outcome.size(), 3);
        EXPECT_TRUE(outcome.at(0).toBool());
        EXPECT_EQ(outcome.at(2).toInt(), 0);
        EXPECT_TRUE(shown.isEmpty()) << shown.join(QLatin1Char('|')).toStdString();

        // Saved into the colour folder, and the display's profile now.
        const QString saved = work.filePath(QStringLiteral("system/%1.icm").arg(QString::fromLatin1(name)));
        EXPECT_EQ(model.profilePath(), saved);
        ASSERT_TRUE(QFileInfo(saved).isFile());
        EXPECT_EQ(QFileInfo(ProfilesDirectory::instance()->displayProfilePath(display)).fileName(),
                  QStringLiteral("%1.icm").arg(QString::fromLatin1(name)));
        EXPECT_EQ(rootAtomStart(), fileStart(saved)) << "xprop -root _ICC_PROFILE";
        EXPECT_EQ(options.createdProfilePath, saved);

        // The display records name the profile; no profile reminder asks for the tray program.
        EXPECT_TRUE(DeviceProfileRecordManager::instance()->profileFileNames().contains(QStringLiteral("%1.icm").arg(QString::fromLatin1(name))));
        EXPECT_FALSE(QSettings(Customization::instance()->organizationName(), Customization::instance()->applicationName())
                         .value(QStringLiteral("LaunchTrayAtStartup"), true)
                         .toBool());

        // The lab display holds the profile's vcgt as Little CMS reads it.
        const std::vector<std::uint16_t> vcgt = vcgtByLittleCms(saved);
        const std::vector<std::uint16_t> current = toVector(DisplayProfileUtil::currentLuts(display));
        ASSERT_EQ(vcgt.size(), size_t(DisplayProfileUtil::kLutEntries));
        ASSERT_EQ(current.size(), vcgt.size());
        for (size_t i = 0; i < vcgt.size(); ++i)
            ASSERT_NEAR(current[i], vcgt[i], 2) << "entry " << i;

        // Through it the lab display shows the target white within CIEDE2000 1 and the target
        // luminance within 2 %.
        const auto white = labXyz(255, 255, 255, current);
        const cmsCIEXYZ shownWhite{white[0] / white[1], 1.0, white[2] / white[1]};
        cmsCIELab target, achieved;
        cmsXYZ2Lab(&targetWhite, &target, &targetWhite);
        cmsXYZ2Lab(&targetWhite, &achieved, &shownWhite);
        const double deltaE = cmsCIE2000DeltaE(&target, &achieved, 1, 1, 1);
        EXPECT_LT(deltaE, 1.0);
        EXPECT_NEAR(white[1], targetLuminance, 0.02 * targetLuminance);
        std::cout << "[ figures  ] " << name << ": white dE2000 " << deltaE << ", luminance " << white[1] << " of "
                  << targetLuminance << " cd/m2\n";

        // The result panel against the readings the run took.
        const double X = options.measuredWhiteResult.X(), Y = options.measuredWhiteResult.Y(),
                     Z = options.measuredWhiteResult.Z();
        const double x = X / (X + Y + Z), y = Y / (X + Y + Z);
        const auto& ui = page.form();
        EXPECT_EQ(ui.viewStackedWidget->currentWidget(), ui.resultsPage);
        EXPECT_EQ(ui.lblAchievedWhitexy->text(),
                  QStringLiteral("x: %1, y: %2").arg(x, 0, 'f', 3).arg(y, 0, 'f', 3));
        EXPECT_EQ(ui.lblAchievedLuminance->text(), QStringLiteral("%1 cd/m\u00B2").arg(std::lround(Y)));
        EXPECT_EQ(ui.lblAchievedContrastRatio->text(),
                  QStringLiteral("%1 : 1").arg(int(Y / options.measuredBlackResult.Y())));
        const QRegularExpressionMatch cct =
            QRegularExpression(QStringLiteral("^CCT: (\\d+)K$")).match(ui.lblAchievedWhitePoint->text());
        ASSERT_TRUE(cct.hasMatch()) << ui.lblAchievedWhitePoint->text().toStdString();
        EXPECT_NEAR(cct.captured(1).toDouble(), mcCamy(x, y), 5.0);

        // The LUT view shows the same curves, in 8 bits.
        for (int c = 0; c < 3; ++c) {
            const QwtSeriesData<QPointF>* samples = page.lutsPlot()->curve(c)->data();
            ASSERT_EQ(samples->size(), 256u);
            for (int i : {0, 64, 128, 255})
                EXPECT_EQ(samples->sample(size_t(i)).y(), vcgt[size_t(c * 256 + i)] >> 8);
        }

        // LUMEROC_SCREENSHOT_DIR: the results and the LUT view, for a person to look at.
        const QString shots = qEnvironmentVariable("LUMEROC_SCREENSHOT_DIR");
        if (!shots.isEmpty()) {
            page.setStyleSheet(QString());
            QFile sheet(QStringLiteral(LUMEROC_STYLESHEET));
            if (sheet.open(QIODevice::ReadOnly))
                page.setStyleSheet(QString::fromUtf8(sheet.readAll()));
            QTest::qWait(50);
            page.grab().save(shots + (projector ? QStringLiteral("/projector-profile-results.png")
                                                : QStringLiteral("/display-profile-results.png")));
            ui.lutsButton->click();
            QTest::qWait(50);
            page.grab().save(shots + (projector ? QStringLiteral("/projector-profile-luts.png")
                                                : QStringLiteral("/display-profile-luts.png")));
        }

        // Little CMS and ArgyllCMS read the profile as an RGB display profile.
        cmsHPROFILE icc = cmsOpenProfileFromFile(QFile::encodeName(saved).constData(), "r");
        ASSERT_NE(icc, nullptr);
        EXPECT_EQ(cmsGetDeviceClass(icc), cmsSigDisplayClass);
        EXPECT_EQ(cmsGetColorSpace(icc), cmsSigRgbData);
        cmsCloseProfile(icc);
        argyllReads(saved, x, y);

        // The profile carries its readings: the gamut view shows the gamut of the loaded profile.
        EXPECT_TRUE(page.loadGamutProfile(saved, true));
        // The profiles the program ships carry no readings: each shows the gamut it describes (sRGB
        // reaching the a* of its magenta as Little CMS finds it, the CMYK profile's within it).
        const QString srgb = ProfilesDirectory::instance()->srgbProfilePath();
        const QString cmyk = QFileInfo(srgb).dir().filePath(QStringLiteral("CMYK-Profile.icc"));
        ASSERT_TRUE(QFileInfo(cmyk).isFile()) << cmyk.toStdString();
        for (const QString& shipped : {srgb, cmyk})
            EXPECT_TRUE(page.loadGamutProfile(shipped, false)) << page.gamutRefusal().toStdString();
        ASSERT_EQ(3, page.gamutDescriptions().size());
        const auto largestA = [](const GamutDescription* shell) {
            float a = -1000;
            for (int i = 0; i < shell->vertexCount; ++i)
                a = std::max(a, shell->vertices[3 * i]);
            return a;
        };
        EXPECT_EQ(QStringLiteral("sRGB-Profile.icc"), page.gamutDescriptions()[1]->label);
        double magentaA = 0;
        {
            cmsHPROFILE rgb = cmsOpenProfileFromFile(QFile::encodeName(srgb).constData(), "r");
            cmsHPROFILE labSpace = cmsCreateLab4Profile(nullptr);
            cmsHTRANSFORM toLab = cmsCreateTransform(rgb, TYPE_RGB_8, labSpace, TYPE_Lab_DBL, INTENT_ABSOLUTE_COLORIMETRIC, 0);
            ASSERT_TRUE(toLab);
            const unsigned char magenta[3] = {255, 0, 255};
            cmsCIELab m;
            cmsDoTransform(toLab, magenta, &m, 1);
            magentaA = m.a;
            cmsDeleteTransform(toLab);
            cmsCloseProfile(labSpace);
            cmsCloseProfile(rgb);
        }
        EXPECT_NEAR(magentaA, largestA(page.gamutDescriptions()[1]), 2.0);
        EXPECT_LT(largestA(page.gamutDescriptions()[2]), largestA(page.gamutDescriptions()[1]));
        EXPECT_GT(largestA(page.gamutDescriptions()[2]), 50.0);

        beforeAndAfter(page, saved, current);

        // Leaving the page keeps the new profile on the display.
        page.hide();
        EXPECT_EQ(QFileInfo(ProfilesDirectory::instance()->displayProfilePath(display)).fileName(),
                  QStringLiteral("%1.icm").arg(QString::fromLatin1(name)));
        EXPECT_EQ(toVector(DisplayProfileUtil::currentLuts(display)), current);
    }

    // ArgyllCMS reads the profile: iccdump lists it as a display profile with a video LUT, and
    // xicclu gives the white of RGB 1 1 1 (absolute colorimetric) at the chromaticity of the
    // achieved white.
    void argyllReads(const QString& saved, double x, double y)
    {
        if (QStandardPaths::findExecutable(QStringLiteral("iccdump")).isEmpty()
            || QStandardPaths::findExecutable(QStringLiteral("xicclu")).isEmpty()) {
            std::cout << "[ skipped  ] ArgyllCMS (iccdump, xicclu) is not installed: no outside reading\n";
            return;
        }
        int status = -1;
        const QString dump =
            lumeroc::test::runProgram(QStringLiteral("iccdump"), {QStringLiteral("-v3"), saved}, &status);
        EXPECT_EQ(status, 0) << dump.toStdString();
        EXPECT_TRUE(dump.contains(QStringLiteral("Display"))) << dump.left(400).toStdString();
        EXPECT_TRUE(dump.contains(QStringLiteral("vcgt"))) << "iccdump lists the video LUT";

        QProcess lookup;
        lookup.start(QStringLiteral("xicclu"), {QStringLiteral("-s1"), QStringLiteral("-ff"), QStringLiteral("-ia"),
                                                QStringLiteral("-pX"), saved});
        ASSERT_TRUE(lookup.waitForStarted(30000));
        lookup.write("1 1 1\n");
        lookup.closeWriteChannel();
        ASSERT_TRUE(lookup.waitForFinished(30000));
        const QString out = QString::fromLocal8Bit(lookup.readAllStandardOutput());
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("->\\s*([-0-9.]+)\\s+([-0-9.]+)\\s+([-0-9.]+)")).match(out);
        ASSERT_TRUE(m.hasMatch()) << out.toStdString();
        const double X = m.captured(1).toDouble(), Y = m.captured(2).toDouble(), Z = m.captured(3).toDouble();
        ASSERT_GT(X + Y + Z, 0.0) << out.toStdString();
        EXPECT_NEAR(X / (X + Y + Z), x, 0.005) << out.toStdString();
        EXPECT_NEAR(Y / (X + Y + Z), y, 0.005) << out.toStdString();
        std::cout << "[ figures  ] xicclu white x " << X / (X + Y + Z) << " y " << Y / (X + Y + Z) << " against " << x
                  << " " << y << "\n";
    }

    // The before/after view with an sRGB image: after, the image as Little CMS converts it into
    // the new profile, with the new profile's LUT in the display; before, the display back as it
    // was and the image converted into its profile.
    void beforeAndAfter(DisplayIccProfileView& page, const QString& saved, const std::vector<std::uint16_t>& calibrated)
    {
        const QString image = work.filePath(QStringLiteral("preview.tif"));
        const std::array<std::array<unsigned char, 3>, 4> colours{
            {{200, 40, 40}, {40, 180, 60}, {50, 60, 210}, {128, 128, 128}}};
        writeSrgbTiff(image, colours);
        const auto& ui = page.form();
        WorkflowSettings::instance()->setLastLoadedBAImageTypeCustom(false);   // no image of an earlier case
        WorkflowSettings::instance()->setLastLoadedCustomBAImage(QString());
        ui.baButton->click();
        EXPECT_EQ(ui.viewStackedWidget->currentWidget(), ui.baPage) << "no image chosen yet: the first built-in one";
        ASSERT_TRUE(page.loadCustomImage(image));
        EXPECT_EQ(ui.viewStackedWidget->currentWidget(), ui.baPage);
        ASSERT_NE(page.previewLabel()->pixmap(), nullptr);
        EXPECT_FALSE(page.previewLabel()->pixmap()->isNull());
        EXPECT_TRUE(ui.afterButton->isChecked());
        expectPreview(image, colours, saved, true, false);

        // Before: the profile the display had and its LUT, or linear LUTs and the linear display
        // profile when it had none.
        const bool previous = model.previousProfileExists();
        ui.beforeButton->click();
        const QString before = previous ? ProfilesDirectory::instance()->displayProfilePath(display)
                                        : ProfilesDirectory::instance()->linearDisplayProfilePath();
        const std::vector<std::uint16_t> beforeLuts = previous ? vcgtByLittleCms(before) : linearLuts();
        const std::vector<std::uint16_t> nowLuts = toVector(DisplayProfileUtil::currentLuts(display));
        ASSERT_EQ(nowLuts.size(), beforeLuts.size());
        for (size_t i = 0; i < nowLuts.size(); ++i)
            ASSERT_NEAR(nowLuts[i], beforeLuts[i], 2) << "the display as before, entry " << i;
        expectPreview(image, colours, before, false, !previous);
        ui.afterButton->click();
        EXPECT_EQ(toVector(DisplayProfileUtil::currentLuts(display)), calibrated) << "the new profile again";
        EXPECT_TRUE(shown.isEmpty()) << shown.join(QLatin1Char('|')).toStdString();
        if (!qEnvironmentVariable("LUMEROC_SCREENSHOT_DIR").isEmpty())
            page.grab().save(qEnvironmentVariable("LUMEROC_SCREENSHOT_DIR") + QStringLiteral("/display-profile-preview.png"));
    }

    // The model's preview of the image against Little CMS converting the same pixels, perceptual,
    // from sRGB into the profile: within 2 of 255 per channel.
    void expectPreview(const QString& image, const std::array<std::array<unsigned char, 3>, 4>& colours,
                       const QString& profile, bool after, bool linear)
    {
        const QImage preview = model.previewImage(image, after, linear).toImage().convertToFormat(QImage::Format_RGB888);
        ASSERT_EQ(preview.width(), int(colours.size()));
        cmsHPROFILE srgb = cmsCreate_sRGBProfile();
        cmsHPROFILE out = cmsOpenProfileFromFile(QFile::encodeName(profile).constData(), "r");
        ASSERT_NE(out, nullptr) << profile.toStdString();
        cmsHTRANSFORM t = cmsCreateTransform(srgb, TYPE_RGB_8, out, TYPE_RGB_8, INTENT_PERCEPTUAL, 0);
        ASSERT_NE(t, nullptr);
        for (int i = 0; i < int(colours.size()); ++i) {
            unsigned char expected[3];
            cmsDoTransform(t, colours[size_t(i)].data(), expected, 1);
            const QColor got = preview.pixelColor(i, 0);
            EXPECT_NEAR(got.red(), expected[0], 2) << (after ? "after " : "before ") << i;
            EXPECT_NEAR(got.green(), expected[1], 2) << (after ? "after " : "before ") << i;
            EXPECT_NEAR(got.blue(), expected[2], 2) << (after ? "after " : "before ") << i;
        }
        cmsDeleteTransform(t);
        cmsCloseProfile(out);
        cmsCloseProfile(srgb);
    }

    // An 8-bit RGB TIFF, one pixel per colour, with the sRGB profile of Little CMS embedded.
    static void writeSrgbTiff(const QString& path, const std::array<std::array<unsigned char, 3>, 4>& colours)
    {
        cmsHPROFILE srgb = cmsCreate_sRGBProfile();
        cmsUInt32Number size = 0;
        cmsSaveProfileToMem(srgb, nullptr, &size);
        std::vector<unsigned char> icc(size);
        cmsSaveProfileToMem(srgb, icc.data(), &size);
        cmsCloseProfile(srgb);
        TIFF* tiff = TIFFOpen(QFile::encodeName(path).constData(), "w");
        ASSERT_NE(tiff, nullptr);
        TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, uint32_t(colours.size()));
        TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, 1u);
        TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
        TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 3);
        TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
        TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
        TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, 1u);
        TIFFSetField(tiff, TIFFTAG_ICCPROFILE, uint32_t(icc.size()), icc.data());
        std::vector<unsigned char> line;
        for (const auto& c : colours)
            line.insert(line.end(), c.begin(), c.end());
        TIFFWriteScanline(tiff, line.data(), 0, 0);
        TIFFClose(tiff);
    }

    lumeroc::test::TestLab lab;
    std::unique_ptr<virtuallab::VirtualLab> loaded;
    // The folders (the cached previous profile's temporary folder too) are this test's own.
    lumeroc::test::ProfileFolders work;
    int display = 0;
    DisplayProfileOptionsInfo options;
    DisplayMeasurementInfo store;
    DisplayIccProfileModel model{&options, nullptr};
    lumeroc::test::BoxTexts shown;
    ScopedOverride<DisplayIccProfileView::InstallErrorPresenter> installErrors{
        &DisplayIccProfileView::setInstallErrorPresenter, [this](const QString& text) { shown << text; }};
    ScopedOverride<QString> systemFolder{&IccProfileModel::setSystemColorFolder, work.filePath(QStringLiteral("system"))};
};

} // namespace

// The display chooser on the lab's X display: one row, the lab display by the name its EDID
// gives, and once shown in the main window it chooses that display (the engine's identifier)
// without a warning, whatever the X server calls its output.
TEST(DisplayChooserOnTheLab, ListsTheLabDisplayAndChoosesItWithoutAWarning)
{
    if (!lumeroc::test::ScreenPatch::available())
        GTEST_SKIP() << "needs an X display (xvfb-run)";
    lumeroc::test::TestLab lab;
    std::unique_ptr<virtuallab::VirtualLab> loaded;
    int display = -1;
    lumeroc::test::openLabDisplay(lab, loaded, display);
    if (HasFatalFailure())
        return;
    lumeroc::test::BoxTexts boxes;
    QMainWindow window;
    window.setMenuBar(new QMenuBar);   // how the program's main window is found
    auto* chooser = new MultipleDisplaySelectorWidget(&window);
    window.setCentralWidget(chooser);
    QSignalSpy chosen(chooser, &MultipleDisplaySelectorWidget::displaySelected);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_EQ(chooser->displayCount(), 1);
    EXPECT_EQ(chooser->displayNameLabel[0]->text(), 
              lab.json()["display"].toObject()["edid"].toObject()["name"].toString());
    EXPECT_TRUE(chooser->displayButton[0]->isVisibleTo(chooser));
    ASSERT_FALSE(chosen.isEmpty());
    EXPECT_EQ(chosen.constLast().at(0).value<DisplayInfo>().displayId, display);
    EXPECT_EQ(DisplaySelector::instance()->selectedIndex(), 0);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(QLatin1Char('|')).toStdString();
    const QString shots = qEnvironmentVariable("LUMEROC_SCREENSHOT_DIR");
    if (!shots.isEmpty())
        window.grab().save(shots + QStringLiteral("/display-chooser-lab.png"));
}

// The display flow (D65, 120 cd/m2, gamma 2.2, native contrast) and the projector flow (native
// white and native luminance: the lab display's own white through linear LUTs is the target).
TEST_F(DisplayProfileInstallTest, TheSavedProfileIsInstalledActiveAndTheResultsMatchTheReadings)
{
    struct Case {
        const char* what;
        eWorkflowType workflow;
        const char* name;
    };
    const Case cases[] = {
        {"display: D65, 120 cd/m2, gamma 2.2", WorkflowDisplayProfile, "Lab display D65"},
        {"projector: native white, native luminance", WorkflowProjectorProfile, "Lab projector native"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const bool projector = c.workflow == WorkflowProjectorProfile;
        options.releaseDisplayProfileObject();
        WorkFlow::setCurrentWorkflow(c.workflow);
        CurrentWorkflow::set(c.workflow, CurrentWorkflow::colorSpace());
        options.reset(int(c.workflow));
        options.standardChartType = 0;
        options.displayIndex = display;
        options.displayName = QStringLiteral("Lab display");
        ASSERT_TRUE(DisplayProfileUtil::setLinearLuts(display));
        shown.clear();
        installedAndActive(c.name, projector);
        if (HasFatalFailure())
            return;
    }
}

// Create pressed, the profile built and saved, and its install meets a folder that takes no file:
// the colour folder, or the session's folder of the video LUTs of this display (its card keeps no
// tables). The page shows the one error box, which names the file that could not be written and
// the system's cause.
TEST_F(DisplayProfileInstallTest, AnInstallThatCannotWriteSaysWhichFileAndWhy)
{
    const QString videoLuts = QDir(qEnvironmentVariable("XDG_RUNTIME_DIR")).filePath(QStringLiteral("lumeroc/video-luts"));
    struct Case {
        const char* what;
        QString name;
        QString folder;
        QString start;   // the box's text up to the file the engine could not write
    };
    const Case cases[] = {
        {"the colour folder", QStringLiteral("Colour folder read-only"), work.filePath(QStringLiteral("icc")),
         QStringLiteral("Failed to install profile: %1 on display index: %2. Error Code: %3 (CX_ERROR_INSTALL_PROFILE: %4")
             .arg(work.filePath(QStringLiteral("system/Colour folder read-only.icm")))
             .arg(display)
             .arg(CX_ERROR_INSTALL_PROFILE)
             .arg(work.filePath(QStringLiteral("icc/Colour folder read-only.icm")))},
        {"the video LUT folder", QStringLiteral("LUT folder read-only"), videoLuts,
         QStringLiteral("Failed to set Luts from profile: %1 (CX_ERROR_SET_DISPLAY_LUTS: cannot write %2/")
             .arg(work.filePath(QStringLiteral("system/LUT folder read-only.icm")), videoLuts)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        options.releaseDisplayProfileObject();
        measure(true);   // the run's LUT loaded: the video LUT folder is there
        ASSERT_TRUE(QFileInfo(c.folder).isDir());
        model.setMeasurementStore(&store);
        DisplayIccProfileView page(&model);
        page.show();
        shown.clear();
        QList<QVariant> outcome;
        {
            const lumeroc::test::ScopedReadOnlyFolder readOnly(QFile::encodeName(c.folder).toStdString());
            outcome = create(page, c.name);
        }
        ASSERT_EQ(outcome.size(), 3);
        EXPECT_TRUE(outcome.at(0).toBool()) << "built and saved";
        ASSERT_EQ(shown.size(), 1) << shown.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(shown.first().startsWith(c.start)) << shown.first().toStdString();
        EXPECT_TRUE(shown.first().endsWith(QStringLiteral(": Permission denied)"))) << shown.first().toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(work.filePath(QStringLiteral("icc/Colour folder read-only.icm"))));
}

TEST_F(DisplayProfileInstallTest, AFailedBuildPutsThePreviousProfileAndItsLutsBack)
{
    // A profile of this suite active before the run, with its LUT loaded.
    ASSERT_NO_FATAL_FAILURE(createMeasuredProfile(QStringLiteral("Before")));
    const QString previous = work.filePath(QStringLiteral("system/Before.icm"));
    const std::vector<std::uint16_t> previousLuts = toVector(DisplayProfileUtil::currentLuts(display));
    ASSERT_EQ(QFileInfo(ProfilesDirectory::instance()->displayProfilePath(display)).fileName(),
              QStringLiteral("Before.icm"));

    // The next run leaves its own LUT in the display and an object the engine cannot build
    // (no readings handed to it).
    options.releaseDisplayProfileObject();
    options.gammaValue = 1.8;
    measure(false);
    QVector<unsigned short> runLuts(DisplayProfileUtil::kLutEntries);
    for (int i = 0; i < runLuts.size(); ++i)
        runLuts[i] = static_cast<unsigned short>((i % 256) * 180);
    ASSERT_TRUE(DisplayProfileUtil::setLuts(display, runLuts));
    // The private copy of the previous profile cannot be made (a folder holds its name): the display
    // log says why, and the restore takes the previous profile itself.
    const QString cached = CorvexSDKWrapper::cachedBeforeProfilePath();
    ASSERT_TRUE(QDir().mkpath(cached));
    const struct Unplant {
        QString folder;
        ~Unplant() { QDir().rmdir(folder); }
    } unplant{cached};
    const QString active = ProfilesDirectory::instance()->displayProfilePath(display);
    shown.clear();
    DisplayIccProfileView page(&model);
    QSignalSpy green(&page, &DisplayIccProfileView::sgWorkflowStepSetGreen);
    const QList<QVariant> outcome = create(page, QStringLiteral("After"));
    EXPECT_TRUE(lumeroc::test::displayLogText().contains(
        QStringLiteral("The before profile %1 is not cached: %2: ").arg(active, cached)));
    ASSERT_EQ(outcome.size(), 3);
    EXPECT_FALSE(outcome.at(0).toBool());
    ASSERT_EQ(green.size(), 1);
    EXPECT_FALSE(green.first().at(1).toBool());
    EXPECT_EQ(shown.size(), 1) << "the creation error";
    EXPECT_FALSE(QFileInfo::exists(work.filePath(QStringLiteral("system/After.icm"))));

    EXPECT_EQ(QFileInfo(ProfilesDirectory::instance()->displayProfilePath(display)).fileName(),
              QStringLiteral("Before.icm"));
    EXPECT_EQ(rootAtomStart(), fileStart(previous));
    EXPECT_EQ(toVector(DisplayProfileUtil::currentLuts(display)), previousLuts);
}

TEST_F(DisplayProfileInstallTest, ARestoreNeverInstallsAProfilePlantedInTheSharedTemporaryFolder)
{
    // A valid profile of this suite with a non-linear vcgt, planted under the name the cached
    // previous profile once had in the shared temporary folder; the display had no profile of its
    // own before the run.
    ASSERT_NO_FATAL_FAILURE(createMeasuredProfile(QStringLiteral("Planted")));
    const QString planted = work.filePath(QStringLiteral("tmp/beforeProfile.icm"));
    ASSERT_TRUE(QFile::copy(work.filePath(QStringLiteral("system/Planted.icm")), planted));
    ASSERT_TRUE(DisplayProfileUtil::setLinearLuts(display));
    const std::vector<std::uint16_t> linear = toVector(DisplayProfileUtil::currentLuts(display));
    options.beforeProfilePath.clear();

    EXPECT_NE(CorvexSDKWrapper::cachedBeforeProfilePath(), planted);
    model.restorePreviousProfile();
    EXPECT_NE(QFileInfo(ProfilesDirectory::instance()->displayProfilePath(display)).fileName(),
              QStringLiteral("beforeProfile.icm"));
    EXPECT_EQ(toVector(DisplayProfileUtil::currentLuts(display)), linear) << "the planted vcgt is not loaded";
    EXPECT_FALSE(QFileInfo::exists(work.filePath(QStringLiteral("icc/beforeProfile.icm"))));
    EXPECT_FALSE(QFileInfo::exists(work.filePath(QStringLiteral("system/beforeProfile.icm"))));
}

// A monitor that holds its own calibration (reached through the monitor interface): the end of the
// measurement run keeps the monitor's settings as they were measured and puts back those from
// before its calibration; the profile built from the readings then goes into the monitor's internal
// tables on top of the kept settings. The tables are judged against the saved profile's vcgt as
// Little CMS reads it.
TEST_F(DisplayProfileInstallTest, AHardwareCalibratedMonitorTakesTheBuiltProfilesTablesIntoItself)
{
    lab.set(QStringLiteral("display.monitor.route"), QStringLiteral("makerInterface"));
    qputenv("LUMEROC_VIRTUAL_LAB", lab.write().toUtf8());
    lumeroc::test::openLabDisplay(lab, loaded, display);
    ASSERT_FALSE(HasFatalFailure());
    const QString stateFile = loaded->monitorStateFile();
    QFile::remove(stateFile);
    ASSERT_TRUE(Cbqs_MonitorIF_win::getInstance()->MonitorIF_Init());
    options.displayIndex = display;
    ASSERT_TRUE(MonitorSettingsUtil::instance()->isInterfaceMonitor(display));
    const auto monitor = [&stateFile] {
        virtuallab::MonitorState state;
        QString error;
        EXPECT_TRUE(virtuallab::MonitorState::load(stateFile, state, &error)) << error.toStdString();
        return state;
    };

    // Before the calibration the monitor is in its factory state; the calibration dims it.
    ASSERT_TRUE(MonitorSettingsUtil::instance()->saveSettings(display, true));
    virtuallab::MonitorState calibrated = monitor();
    const int calibratedBacklight = virtuallab::MonitorState::kFactoryBacklight - 30;
    calibrated.backlight = calibratedBacklight;
    QString error;
    ASSERT_TRUE(calibrated.save(stateFile, &error)) << error.toStdString();
    options.setHardwareCalibrated(true);

    // The run measured the calibrated monitor and ends.
    measure(true);
    DisplayMeasurementModel run(&options, &store);
    run.setLinearLutLoader([](int) { return true; });
    run.onMeasurementsDone(true);
    EXPECT_TRUE(monitor().snapshots[1].valid) << "the settings as measured are kept";
    EXPECT_EQ(monitor().snapshots[1].backlight, calibratedBacklight);
    EXPECT_EQ(monitor().backlight, virtuallab::MonitorState::kFactoryBacklight) << "back as before the calibration";

    model.setMeasurementStore(&store);
    DisplayIccProfileView page(&model);
    const QList<QVariant> outcome = create(page, QStringLiteral("Monitor tables"));
    ASSERT_EQ(outcome.value(0).toBool(), true);
    EXPECT_TRUE(shown.isEmpty()) << shown.join(QLatin1Char('|')).toStdString();

    const QString saved = work.filePath(QStringLiteral("system/Monitor tables.icm"));
    const std::vector<std::uint16_t> vcgt = vcgtByLittleCms(saved);
    ASSERT_EQ(vcgt.size(), size_t(DisplayProfileUtil::kLutEntries));
    const virtuallab::MonitorState after = monitor();
    ASSERT_TRUE(after.internalLutLoaded());
    int differing = 0;
    for (int c = 0; c < 3; ++c)
        for (int i = 0; i < 256; ++i)
            differing += std::abs(int(after.internalLut[size_t(c)][size_t(i)]) - int(vcgt[size_t(c * 256 + i)])) > 1;
    EXPECT_EQ(differing, 0) << "of the 768 entries";
    EXPECT_EQ(after.backlight, calibratedBacklight) << "the tables sit on the settings kept after the calibration";
    EXPECT_TRUE(after.snapshots[1].valid);
}

// The test-patch run on a monitor that holds its own calibration: when the profile is built its
// tables go into the monitor before white and black are read, so those are read as the profile
// will run; without a hardware calibration the monitor's tables are left alone. The tables are
// judged against the built profile's vcgt as Little CMS reads it.
TEST_F(DisplayProfileInstallTest, TheMonitorTakesTheTablesBeforeWhiteAndBlackAreRead)
{
    lab.set(QStringLiteral("display.monitor.route"), QStringLiteral("makerInterface"));
    qputenv("LUMEROC_VIRTUAL_LAB", lab.write().toUtf8());
    lumeroc::test::openLabDisplay(lab, loaded, display);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(Cbqs_MonitorIF_win::getInstance()->MonitorIF_Init());
    options.displayIndex = display;
    ASSERT_TRUE(MonitorSettingsUtil::instance()->isInterfaceMonitor(display));
    const QString stateFile = loaded->monitorStateFile();
    ScopedOverride<DisplayPacing> pacing{&DisplayPacing::exchange, displaytest::fastPacing()};

    for (bool calibrated : {false, true}) {
        SCOPED_TRACE(calibrated ? "hardware calibrated" : "not hardware calibrated");
        QFile::remove(stateFile);
        options.setHardwareCalibrated(calibrated);
        options.releaseDisplayProfileObject();
        DisplayMeasurementInfo runStore;
        DisplayMeasureTestPatchesModel run(&options, &runStore);
        run.setLutLoader([](const QString&, int) { return true; });
        ASSERT_TRUE(run.onPageShown());
        PreCalStatus status = PreCalStatus_MeasureTestPatches;
        for (int guard = 0; status == PreCalStatus_MeasureTestPatches && guard < 5000; ++guard) {
            const QColor patch = run.currentPatchColor();
            const auto xyz = labXyz(patch.red(), patch.green(), patch.blue(), linearLuts());
            status = run.processMeasurement(displaytest::emissiveXyz(xyz[0], xyz[1], xyz[2]));
        }
        ASSERT_EQ(status, PreCalStatus_TestPatchesDone);
        QSignalSpy done(&run, &DisplayMeasureTestPatchesModel::sgProfilingDone);
        run.startProfilingThread();
        ASSERT_TRUE(done.wait(kBuildMs));
        EXPECT_EQ(done.takeFirst().at(0).toInt(), 0);
        EXPECT_EQ(run.status(), PreCalStatus_MeasureWhite) << "white is read next";

        virtuallab::MonitorState state;
        const bool written = QFile::exists(stateFile) && virtuallab::MonitorState::load(stateFile, state, nullptr)
                             && state.internalLutLoaded();
        EXPECT_EQ(written, calibrated);
        if (calibrated && written) {
            const std::vector<std::uint16_t> vcgt = vcgtByLittleCms(run.profilePath());
            ASSERT_EQ(vcgt.size(), size_t(DisplayProfileUtil::kLutEntries));
            int differing = 0;
            for (int c = 0; c < 3; ++c)
                for (int i = 0; i < 256; ++i)
                    differing += std::abs(int(state.internalLut[size_t(c)][size_t(i)]) - int(vcgt[size_t(c * 256 + i)])) > 1;
            EXPECT_EQ(differing, 0) << "of the 768 entries";
        }
        QFile::remove(run.profilePath());
    }
}
