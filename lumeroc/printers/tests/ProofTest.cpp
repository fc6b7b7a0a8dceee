// The proof of a printer profile against the reference target: the program's own profile of the
// virtual lab's printer, an outside tool for every number (ArgyllCMS spec2cie for the reference Lab,
// lcms2 for the device values the profile gives, libtiff and lcms2 for the saved chart, xmllint for the
// spectra), the out-of-gamut marks of a wide and of a small RGB profile, and the page as a user drives it.
#include "ArgyllSpec2cie.h"
#include "CorvexChart.h"
#include "IccProfileModel.h"
#include "IccProfileView.h"
#include "LightingInfo.h"
#include "MessageBoxes.h"
#include "OBCInfo.h"
#include "PageEvents.h"
#include "ProofFixture.h"
#include "PrinterIccProfileModel.h"
#include "PrinterIccProfileView.h"
#include "PrinterLabChart.h"
#include "ProfileSettingsInfo.h"
#include "ProfilesDirectory.h"
#include "BoxRecorder.h"
#include "ScopedOverride.h"
#include "SievegridModel.h"
#include "SievegridView.h"
#include "StyledSnapshot.h"
#include "TestChartInfo.h"
#include "WorkFlow.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPrinter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QUrl>
#include <QXmlStreamReader>

#include <gtest/gtest.h>
#include <lcms2.h>
#include <tiffio.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <numeric>
#include <map>
#include <memory>

using lumeroc::test::ScopedOverride;

namespace {

using Lab = std::array<double, 3>;

QString runTool(const QString& program, const QStringList& arguments, int* exitCode)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, arguments);
    if (!p.waitForFinished(120000)) {
        *exitCode = -1;
        return p.errorString();
    }
    *exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return QString::fromLocal8Bit(p.readAll());
}

// The 24 reflectance spectra of the shared resource file, read here with Qt's own XML reader.
std::vector<std::vector<double>> referenceSpectra()
{
    std::vector<std::vector<double>> spectra;
    QFile file(QStringLiteral(TINTGRID_CXF));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("ReflectanceSpectrum")) {
            std::vector<double> s;
            for (const QString& v : xml.readElementText().split(QLatin1Char(' '), Qt::SkipEmptyParts))
                s.push_back(v.toDouble());
            spectra.push_back(s);
        }
    }
    return spectra;
}

// Lab D50 (2 degree) of the spectra by ArgyllCMS spec2cie, relative to a perfect white.
std::vector<Lab> argyllLab(const std::vector<std::vector<double>>& spectra, const QString& folder)
{
    QVector<QVector<double>> reflectances;
    for (const std::vector<double>& r : spectra)
        reflectances << QVector<double>(r.begin(), r.end());
    QString why;
    const QVector<QVector<double>> found =
        lumeroc::test::spec2cieLabs(reflectances, QStringLiteral("D50"), QStringLiteral("1931_2"), folder, &why);
    EXPECT_EQ(found.size(), reflectances.size()) << why.toStdString();
    std::vector<Lab> labs;
    for (const QVector<double>& lab : found)
        labs.push_back({{lab[0], lab[1], lab[2]}});
    return labs;
}

double deltaE2000(const Lab& a, const Lab& b)
{
    const cmsCIELab x{a[0], a[1], a[2]}, y{b[0], b[1], b[2]};
    return cmsCIE2000DeltaE(&x, &y, 1, 1, 1);
}

// A matrix-shaper RGB profile (D50 white, gamma 2.2) with the given primaries, written with lcms2.
QString rgbProfile(const QString& path, const cmsCIExyYTRIPLE& primaries)
{
    const cmsCIExyY white = *cmsD50_xyY();
    cmsToneCurve* gamma = cmsBuildGamma(nullptr, 2.2);
    cmsToneCurve* curves[3] = {gamma, gamma, gamma};
    cmsHPROFILE profile = cmsCreateRGBProfile(&white, &primaries, curves);
    cmsSetDeviceClass(profile, cmsSigOutputClass);
    EXPECT_TRUE(cmsSaveProfileToFile(profile, QFile::encodeName(path).constData()));
    cmsCloseProfile(profile);
    cmsFreeToneCurve(gamma);
    return path;
}

// The program's printer profile of the virtual lab's printer, built once from the 1617-patch chart.
class ProofTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_folder = new QTemporaryDir;
        s_profile = new QString(prooftest::buildVirtualPressProfile(s_folder->path()));
    }
    static void TearDownTestSuite()
    {
        delete s_profile;
        delete s_folder;
    }

    static QString profile() { return s_profile ? *s_profile : QString(); }
    static QString folder() { return s_folder->path(); }

    static QTemporaryDir* s_folder;
    static QString* s_profile;
};

QTemporaryDir* ProofTest::s_folder = nullptr;
QString* ProofTest::s_profile = nullptr;

} // namespace

TEST(ProofResource, TheSharedSpectraAreValidCxf3WithTwentyFourSpectraOf36Bands)
{
    int code = 0;
    const QString log = runTool(QStringLiteral("xmllint"), {QStringLiteral("--noout"), QStringLiteral("--schema"),
                                                            QStringLiteral(LUMEROC_CXF_SCHEMA), QStringLiteral(TINTGRID_CXF)},
                                &code);
    EXPECT_EQ(0, code) << log.toStdString();
    const auto spectra = referenceSpectra();
    ASSERT_EQ(24u, spectra.size());
    for (const auto& s : spectra)
        ASSERT_EQ(36u, s.size());
    // The target column by column: its dark skin first, its white fourth, its black last, as the
    // target gives them; the bottom row between them, greys from light to dark.
    const std::vector<double> darkSkin{0.0546, 0.0582, 0.0602, 0.0605, 0.06,   0.06,   0.0604, 0.0604, 0.0604,
                                       0.0605, 0.0608, 0.0615, 0.0634, 0.0695, 0.0763, 0.0792, 0.0804, 0.0826,
                                       0.088,  0.0997, 0.1164, 0.1335, 0.1436, 0.1478, 0.1517, 0.1592, 0.1699,
                                       0.1809, 0.1894, 0.1907, 0.1854, 0.18,   0.1808, 0.1875, 0.1974, 0.212};
    const std::vector<double> white{0.1249, 0.2093, 0.3975, 0.6434, 0.7927, 0.84,   0.8551, 0.8642, 0.8732,
                                    0.878,  0.8819, 0.8858, 0.8875, 0.8897, 0.893,  0.8936, 0.8971, 0.9013,
                                    0.9021, 0.9075, 0.9091, 0.9135, 0.9164, 0.9181, 0.9198, 0.9197, 0.924,
                                    0.9286, 0.9322, 0.9313, 0.9317, 0.9339, 0.9367, 0.9401, 0.941,  0.9432};
    EXPECT_EQ(darkSkin, spectra[0]);
    EXPECT_EQ(white, spectra[3]);
    for (double r : spectra[23]) {
        EXPECT_GE(r, 0.0329);
        EXPECT_LE(r, 0.035);
    }
    const auto mean = [](const std::vector<double>& s) { return std::accumulate(s.begin(), s.end(), 0.0) / s.size(); };
    for (std::size_t patch = 4; patch < 24; patch += 4)
        EXPECT_GT(mean(spectra[patch - 1]), mean(spectra[patch + 3])) << "patch " << patch;
    SievegridModel model;
    EXPECT_EQ(24, model.spectralCount());
    EXPECT_FALSE(model.chartPixmap(300, 400).isNull());
}

TEST_F(ProofTest, LabAndDeviceValuesAgreeWithArgyllAndTheProfilePredictsTheReference)
{
    ASSERT_FALSE(profile().isEmpty());
    SievegridModel model;
    QSignalSpy animated(&model, &SievegridModel::sgAnimateUpdate);
    ASSERT_TRUE(model.setActiveProfile(profile()));
    EXPECT_EQ(1, animated.size());
    EXPECT_EQ(1, model.colorSpaceIndex());
    EXPECT_EQ(QFileInfo(profile()).canonicalFilePath(), model.profilePath());
    ASSERT_EQ(24, model.patchCount());

    // Lab (D50) of the reference spectra as ArgyllCMS computes them.
    const auto spectra = referenceSpectra();
    const std::vector<Lab> argyll = argyllLab(spectra, folder());
    ASSERT_EQ(24u, argyll.size());
    for (int i = 0; i < 24; ++i) {
        double lab[3];
        ASSERT_TRUE(model.labOf(i, lab));
        EXPECT_LT(deltaE2000({{lab[0], lab[1], lab[2]}}, argyll[std::size_t(i)]), 0.2) << "patch " << i + 1;
    }

    // The device values: what Little CMS gives for the same Lab through the profile, absolute
    // colorimetric (ArgyllCMS's icclib here reads no version 4 profile).
    cmsHPROFILE labProfile = cmsCreateLab4Profile(cmsD50_xyY());
    cmsHPROFILE printer = cmsOpenProfileFromFile(QFile::encodeName(profile()).constData(), "r");
    ASSERT_TRUE(printer);
    cmsHTRANSFORM toDevice = cmsCreateTransform(labProfile, TYPE_Lab_DBL, printer, TYPE_CMYK_DBL,
                                                INTENT_ABSOLUTE_COLORIMETRIC, 0);
    ASSERT_TRUE(toDevice);
    QList<QVector<double>> lcmsCmyk;
    for (const Lab& l : argyll) {
        const cmsCIELab in{l[0], l[1], l[2]};
        double out[4];
        cmsDoTransform(toDevice, &in, out, 1);
        lcmsCmyk << QVector<double>{out[0], out[1], out[2], out[3]};
    }
    // The out-of-gamut markers against Little CMS's round trip of the reference through the profile
    // (the device values clipped to the inks' range): a patch that comes back within 0.8 (CIE 1976)
    // is printable and unmarked, never a grey is marked, and a marked patch does not come back. (How
    // far out a marked one lies is not judged here: near the surface the profile's inverse table
    // itself is a few units off.)
    cmsHTRANSFORM toLab = cmsCreateTransform(printer, TYPE_CMYK_DBL, labProfile, TYPE_Lab_DBL,
                                             INTENT_ABSOLUTE_COLORIMETRIC, 0);
    ASSERT_TRUE(toLab);
    int marked = 0;
    for (int i = 0; i < 24; ++i) {
        double inks[4];
        for (int c = 0; c < 4; ++c)
            inks[c] = std::min(100.0, std::max(0.0, lcmsCmyk[i][c]));
        cmsCIELab back;
        cmsDoTransform(toLab, inks, &back, 1);
        const cmsCIELab reference{argyll[std::size_t(i)][0], argyll[std::size_t(i)][1], argyll[std::size_t(i)][2]};
        const double trip = cmsDeltaE(&reference, &back);
        const int marker = model.markerOf(i);
        marked += marker != 0;
        if (trip < 0.8 || std::hypot(reference.a, reference.b) < 3.0) {
            EXPECT_EQ(0, marker) << "patch " << i + 1 << " comes back within " << trip;
        }
        if (marker != 0) {
            EXPECT_GT(trip, 0.8) << "marked patch " << i + 1;
        }
    }
    cmsDeleteTransform(toLab);
    std::cout << "proof: " << marked << " of 24 patches marked out of gamut\n";
    cmsDeleteTransform(toDevice);
    cmsCloseProfile(printer);
    cmsCloseProfile(labProfile);
    QList<printerlab::Device> printed;
    for (int i = 0; i < 24; ++i) {
        const QVector<double> ours = model.outputOf(i);
        ASSERT_EQ(4, ours.size());
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(lcmsCmyk[i][c], ours[c], 1.0) << "patch " << i + 1 << " channel " << c;
        printed << printerlab::Device(ours);
    }

    // The patches printed with those values on the virtual lab's printer (read as the profile was
    // made, M2) come back as the reference: mean CIEDE2000 of the in-gamut patches within 1.5.
    const std::vector<printerlab::Lab> readings = printerlab::measure(printed);
    ASSERT_EQ(24u, readings.size());
    double sum = 0;
    int inGamut = 0;
    for (int i = 0; i < 24; ++i) {
        if (model.markerOf(i) != 0)
            continue;
        const double d = deltaE2000({{readings[std::size_t(i)][0], readings[std::size_t(i)][1], readings[std::size_t(i)][2]}},
                                    argyll[std::size_t(i)]);
        sum += d;
        ++inGamut;
    }
    ASSERT_GT(inGamut, 12);
    std::cout << "proof: " << inGamut << " patches in gamut, mean CIEDE2000 " << sum / inGamut << "\n";
    EXPECT_LE(sum / inGamut, 1.5);
}

TEST_F(ProofTest, SaveAsEmbedsTheProfileByteForByteWithThePatchesColumnByColumn)
{
    SievegridModel model;
    ASSERT_TRUE(model.setActiveProfile(profile()));
    const QString tif = QDir(folder()).filePath(QStringLiteral("proof.tif"));
    ASSERT_TRUE(model.saveChartImage(tif, 0));

    int code = 0;
    const QString info = runTool(QStringLiteral("tiffinfo"), {tif}, &code);
    EXPECT_EQ(0, code) << info.toStdString();
    EXPECT_TRUE(info.contains(QLatin1String("separated"))) << info.toStdString();
    TIFF* t = TIFFOpen(QFile::encodeName(tif).constData(), "r");
    ASSERT_TRUE(t);
    uint32_t size = 0;
    void* data = nullptr;
    ASSERT_EQ(1, TIFFGetField(t, TIFFTAG_ICCPROFILE, &size, &data));
    QFile file(profile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray(static_cast<const char*>(data), int(size)));
    // lcms2 takes the embedded profile as the CMYK output profile it is.
    cmsHPROFILE embedded = cmsOpenProfileFromMem(data, size);
    ASSERT_TRUE(embedded);
    EXPECT_EQ(cmsSigCmykData, cmsGetColorSpace(embedded));
    cmsCloseProfile(embedded);

    // Each patch where an engine generator of the same layout places it, holding the model's device
    // values; the first four make the left column, top to bottom.
    uint32_t width = 0, height = 0;
    TIFFGetField(t, TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(t, TIFFTAG_IMAGELENGTH, &height);
    std::vector<std::vector<uint8_t>> rows(height, std::vector<uint8_t>(std::size_t(TIFFScanlineSize(t))));
    for (uint32_t y = 0; y < height; ++y)
        ASSERT_EQ(1, TIFFReadScanline(t, rows[y].data(), y, 0));
    TIFFClose(t);
    std::vector<KvColorRef> colours;
    for (int i = 0; i < 24; ++i) {
        const double v[4] = {double(i), 0, 0, 0};
        colours.push_back(KvColorCreate(v, 4, KV_CS_CMYK, nullptr, nullptr));
    }
    int status = 0;
    KvTestChartGeneratorRef generator = KvTestChartGeneratorCreate(colours.data(), 24, &status);
    KvTestChartGeneratorSetInstrumentLayoutType(generator, KV_CHART_LAYOUT_TINTGRID, &status);
    KvTestChartGeneratorSetPrintMargins(generator, 0, 0, 0, 0, &status);
    ASSERT_EQ(0, status);
    double firstX = 0;
    for (int i = 0; i < 24; ++i) {
        int page = 0;
        double x, y, w, h;
        KvTestChartGeneratorGetPatchPlacement(generator, i, &page, &x, &y, &w, &h, &status);
        ASSERT_EQ(0, status);
        EXPECT_EQ(1, page);
        if (i == 0)
            firstX = x;
        if (i < 4) {
            EXPECT_DOUBLE_EQ(firstX, x) << "patch " << i + 1 << " is in the first column";
        }
        const int px = int((x + w / 2) / 2.54 * 300), py = int((y + h / 2) / 2.54 * 300);
        ASSERT_LT(uint32_t(px), width);
        ASSERT_LT(uint32_t(py), height);
        const QVector<double> expected = model.outputOf(i);
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(expected[c] * 2.55, rows[std::size_t(py)][std::size_t(px) * 4 + std::size_t(c)], 0.51)
                << "patch " << i + 1 << " channel " << c;
    }
    KvTestChartGeneratorRelease(generator);
    for (KvColorRef c : colours)
        KvColorRelease(c);
}

TEST(ProofMarkers, AWideGamutMarksNoPatchASmallOneTheSaturatedOnesNeverAGrey)
{
    QTemporaryDir dir;
    const QString wide = rgbProfile(dir.filePath(QStringLiteral("wide.icc")),
                                    {{0.7347, 0.2653, 1.0}, {0.1152, 0.8264, 1.0}, {0.1566, 0.0177, 1.0}});
    const QString small = rgbProfile(dir.filePath(QStringLiteral("small.icc")),
                                     {{0.42, 0.34, 1.0}, {0.31, 0.43, 1.0}, {0.29, 0.29, 1.0}});
    SievegridModel model;
    EXPECT_EQ(-1, model.updateGamutWarning(true)) << "no profile yet";
    ASSERT_TRUE(model.setActiveProfile(wide));
    EXPECT_EQ(0, model.colorSpaceIndex());
    EXPECT_EQ(0, model.updateGamutWarning(true));

    ASSERT_TRUE(model.setActiveProfile(small));
    const int marked = model.updateGamutWarning(true);
    EXPECT_GT(marked, 4);
    EXPECT_LT(marked, 24);
    int counted = 0;
    for (int i = 0; i < 24; ++i) {
        double lab[3];
        ASSERT_TRUE(model.labOf(i, lab));
        const double chroma = std::hypot(lab[1], lab[2]);
        const int marker = model.markerOf(i);
        if (chroma < 3.0) {
            EXPECT_EQ(0, marker) << "grey patch " << i + 1 << " is printable on any RGB device";
        }
        if (marker != 0) {
            ++counted;
            EXPECT_GT(chroma, 10.0) << "patch " << i + 1;
            EXPECT_EQ(lab[0] > 35.0 ? 1 : 2, marker) << "patch " << i + 1;
        }
    }
    EXPECT_EQ(marked, counted);

    // The marks show in the preview and go again when switched off.
    const QImage off = (model.updateGamutWarning(false), model.chartPixmap(600, 800).toImage());
    EXPECT_EQ(0, model.updateGamutWarning(false));
    model.updateGamutWarning(true);
    const QImage on = model.chartPixmap(600, 800).toImage();
    ASSERT_EQ(off.size(), on.size());
    int changed = 0;
    for (int y = 0; y < on.height(); ++y)
        for (int x = 0; x < on.width(); ++x)
            changed += on.pixel(x, y) != off.pixel(x, y);
    EXPECT_GT(changed, marked * 20);
    EXPECT_LT(changed, on.width() * on.height() / 20);
}

TEST(ProofModel, ARefusedProfileLeavesThePreviousOneActive)
{
    QTemporaryDir dir;
    const QString rgb = rgbProfile(dir.filePath(QStringLiteral("rgb.icc")),
                                   {{0.64, 0.33, 1.0}, {0.30, 0.60, 1.0}, {0.15, 0.06, 1.0}});
    QFile text(dir.filePath(QStringLiteral("notes.icc")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a profile");
    text.close();
    SievegridModel model;
    ASSERT_TRUE(model.setActiveProfile(rgb));
    const QString active = model.profilePath();
    const struct {
        const char* what;
        QString path;
    } cases[] = {
        {"empty path", QString()},
        {"missing file", dir.filePath(QStringLiteral("gone.icc"))},
        {"not a profile", text.fileName()},
        {"a Lab profile", ProfilesDirectory::instance()->labProfilePath()},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(model.setActiveProfile(c.path)) << c.what;
        EXPECT_EQ(active, model.profilePath()) << c.what;
        EXPECT_EQ(0, model.colorSpaceIndex()) << c.what;
        EXPECT_EQ(24, model.patchCount()) << c.what;
    }
}

TEST_F(ProofTest, ThePageTakesDroppedProfilesAndShowsTheTargetOnlyAfterAWrittenChart)
{
    SievegridModel model;
    SievegridView page(&model);
    page.resize(1200, 800);
    page.show();
    QApplication::processEvents();
    auto* title = page.findChild<QLabel*>(QStringLiteral("_titleLabel"));
    auto* print = page.findChild<QPushButton*>(QStringLiteral("_btnPrint"));
    auto* save = page.findChild<QPushButton*>(QStringLiteral("_btnSaveAs"));
    auto* gamut = page.findChild<QCheckBox*>(QStringLiteral("_outOfGamutCkb"));
    ASSERT_TRUE(title && print && save && gamut);
    EXPECT_FALSE(print->isEnabled());
    EXPECT_EQ(QStringLiteral("Select a profile..."), title->text());

    auto drop = [&page](const QList<QUrl>& urls) { lumeroc::test::dropOnPage(&page, urls); };
    // A text file, a remote address and an empty drop change nothing.
    QFile notes(QDir(folder()).filePath(QStringLiteral("notes.txt")));
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.close();
    drop({QUrl::fromLocalFile(notes.fileName())});
    drop({QUrl(QStringLiteral("http://example.invalid/press.icc"))});
    drop({});
    EXPECT_FALSE(model.hasActiveProfile());
    // A profile named in upper case, dropped with another: the first is taken.
    const QString upper = QDir(folder()).filePath(QStringLiteral("PRESS.ICM"));
    QFile::remove(upper);
    ASSERT_TRUE(QFile::copy(profile(), upper));
    drop({QUrl::fromLocalFile(upper), QUrl::fromLocalFile(notes.fileName())});
    EXPECT_EQ(QStringLiteral("PRESS.ICM"), title->text());
    EXPECT_TRUE(print->isEnabled());
    EXPECT_TRUE(save->isEnabled());
    EXPECT_EQ(SievegridView::ChartPreview, page.processStep());
    lumeroc::test::styledSnapshot(page, QStringLiteral("proof-page.png"), QStringLiteral(LUMEROC_STYLESHEET));

    // Markers on a small-gamut profile, then off again.
    const QString small = rgbProfile(QDir(folder()).filePath(QStringLiteral("small.icc")),
                                     {{0.42, 0.34, 1.0}, {0.31, 0.43, 1.0}, {0.29, 0.29, 1.0}});
    page.setActiveProfile(small);
    const QImage plain = page.displayedPixmap().toImage();
    gamut->click();
    EXPECT_TRUE(page.outOfGamutIndicator());
    EXPECT_NE(plain, page.displayedPixmap().toImage());
    lumeroc::test::styledSnapshot(page, QStringLiteral("proof-page-markers.png"), QStringLiteral(LUMEROC_STYLESHEET));
    gamut->click();
    EXPECT_EQ(plain, page.displayedPixmap().toImage());

    // Save As: cancelled, then a folder that does not exist (the page says which file, and why),
    // then a real file.
    const QString missing = QDir(folder()).filePath(QStringLiteral("no/such/folder/chart.tif"));
    QStringList answers{QString(), missing, QDir(folder()).filePath(QStringLiteral("saved.tif"))};
    ScopedOverride<SievegridView::SaveFileDialog> dialog(&SievegridView::setSaveFileDialog,
                                                         [&](const QString& caption, const QString& name, const QString&) {
                                                             EXPECT_EQ(QStringLiteral("Save Tintgrid Chart Image as"), caption);
                                                             EXPECT_EQ(QStringLiteral("NewTintgridChart"), name);
                                                             return answers.takeFirst();
                                                         });
    const lumeroc::test::BoxRecorder boxes;   // answered No
    save->click();
    EXPECT_EQ(SievegridView::ChartPreview, page.processStep()) << "cancelled";
    save->click();
    EXPECT_EQ(SievegridView::ChartPreview, page.processStep()) << "nothing was written";
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("Unable to save images to %1.\n\n%1: %2")
                                             .arg(missing, QString::fromLocal8Bit(std::strerror(ENOENT)))});
    save->click();
    EXPECT_TRUE(QFile::exists(QDir(folder()).filePath(QStringLiteral("saved.tif"))));
    EXPECT_EQ(SievegridView::TargetOverlay, page.processStep());
    EXPECT_NE(plain, page.displayedPixmap().toImage());
    lumeroc::test::styledSnapshot(page, QStringLiteral("proof-page-target.png"), QStringLiteral(LUMEROC_STYLESHEET));
    // Another profile shows the chart alone again.
    page.setActiveProfile(upper);
    EXPECT_EQ(SievegridView::ChartPreview, page.processStep());
}

