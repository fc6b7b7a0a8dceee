// The colour engine's display calls on the X display of the virtual lab (under xvfb-run): the
// display list with the EDID the lab gives its display, installing and activating a display
// profile (the ICC folder and the X root-window atom, read back with xprop), and video LUTs, which
// the virtual display applies to what the lab's instruments read.
#include "Cxf3TestSupport.h"
#include "DisplayPrediction.h"
#include "EngineTestSupport.h"
#include "SaveFaults.h"
#include "ScreenPatch.h"
#include "TestLab.h"

#include "CorvexDisplays.h"
#include "CorvexSDKWrapper.h"
#include "DisplayProfileUtil.h"
#include "ProfilesDirectory.h"
#include "VideoLutStore.h"
#include "VirtualLab.h"
#include "XDisplays.h"

#include <lcms2.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iostream>
#include <random>

using namespace corvextest;

namespace {

struct DisplayListDeleter {
    int count = 0;
    void operator()(KvDisplayInfoRef* list) const { KvDisplayInfoListRelease(list, count); }
};

std::string taken(KvUniStringRef s)
{
    EXPECT_NE(nullptr, s);
    int status = -1;
    char* utf8 = KvUniStringCopyCStringData(s, &status);
    std::string out = utf8 ? utf8 : "";
    KvUniCStringRelease(utf8);
    KvUniStringRelease(s);
    return out;
}

struct ListedDisplay {
    std::string name, device, hardwareId, manufacturer, serial;
    int id = 0, primary = 0, frequency = 0;
};

std::vector<ListedDisplay> listDisplays(int* statusOut = nullptr)
{
    int count = 0, status = -1;
    KvDisplayInfoRef* list = KvGetDisplayList(&count, &status, 1);
    if (statusOut)
        *statusOut = status;
    std::vector<ListedDisplay> out;
    for (int i = 0; i < count; ++i) {
        ListedDisplay d;
        d.name = taken(KvDisplayInfoGetDisplayName(list[i], &status));
        d.device = taken(KvDisplayInfoGetDeviceName(list[i], &status));
        d.hardwareId = taken(KvDisplayInfoGetDisplayHardwareId(list[i], &status));
        d.manufacturer = taken(KvDisplayInfoGetManufacturerId(list[i], &status));
        d.serial = taken(KvDisplayInfoGetSerialNumberCopy(list[i], &status));
        d.id = KvDisplayInfoGetDisplayId(list[i], &status);
        d.primary = KvDisplayInfoGetIsPrimary(list[i], &status);
        d.frequency = KvDisplayInfoGetFrequency(list[i], &status);
        out.push_back(d);
    }
    KvDisplayInfoListRelease(list, count);
    return out;
}

// The lab, loaded from a private copy of the default lab file: loading puts its display's EDID on
// the X output.
std::unique_ptr<virtuallab::VirtualLab> loadLab(lumeroc::test::TestLab& lab)
{
    lab.write();
    QString error;
    auto loaded = lab.load(&error);
    EXPECT_TRUE(loaded) << error.toStdString();
    return loaded;
}

// The bytes xprop shows for a root-window property (format 8: a list of decimal numbers).
QByteArray xpropBytes(const QString& atom)
{
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {QStringLiteral("-root"), atom});
    EXPECT_TRUE(xprop.waitForFinished(30000));
    const QString out = QString::fromLatin1(xprop.readAllStandardOutput());
    QByteArray bytes;
    const int eq = out.indexOf(QLatin1Char('='));
    if (eq < 0)
        return bytes;
    const QStringList numbers = out.mid(eq + 1).split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString& n : numbers)
        bytes.append(char(n.trimmed().toInt()));
    return bytes;
}

// A display-profile object aiming at D65, gamma 2.2 and 100 cd/m2, with the initial set of 27
// patches and a grid of gridPoints per channel.
KvDisplayProfileObjectRef newProfileObject(int version, int gridPoints)
{
    int status = -1;
    Params params(KvProfileDisplayParamsCreate(&status));
    KvProfileDisplayParamsSetWhitePointCIEIlluminant(params.get(), 2, &status);
    KvProfileDisplayParamsSetGamma(params.get(), 2.2, &status);
    KvProfileDisplayParamsSetLuminanceType(params.get(), 0, &status);
    KvProfileDisplayParamsSetTargetLuminosity(params.get(), 100.0, &status);
    KvProfileDisplayParamsSetHitTargetLuminosity(params.get(), 1, &status);
    KvProfileDisplayParamsSetProfileVersion(params.get(), version, &status);
    KvProfileDisplayParamsSetNumInitialPatchSet(params.get(), 27, &status);
    KvProfileDisplayParamsSetNumIterativeGridPoints(params.get(), gridPoints, &status);
    EXPECT_EQ(CX_SUCCESS, status);
    KvDisplayProfileObjectRef object = KvDisplayProfileObjectRefCreate(params.get(), &status);
    EXPECT_EQ(CX_SUCCESS, status);
    return object;
}

// Measures both previews of the object (the initial set, then the grid) with measure, which gives
// the XYZ (cd/m2) of an 8-bit RGB, and builds the profile.
void measureAndBuild(KvDisplayProfileObjectRef object, const std::function<virtuallab::Xyz(int, int, int)>& measure)
{
    for (int which : {0, 1}) {
        int count = 0;
        int status = -1;
        KvColorRef* rgb = KvDisplayProfileObjectGetTargetPreview(object, &count, which, &status);
        ASSERT_EQ(CX_SUCCESS, status);
        std::vector<Color> measured;
        std::vector<KvColorRef> handles;
        for (int i = 0; i < count; ++i) {
            const std::vector<double> v = coordinates(rgb[i]);
            const virtuallab::Xyz xyz = measure(int(std::lround(v[0])), int(std::lround(v[1])), int(std::lround(v[2])));
            measured.push_back(color(KV_CS_XYZ, {xyz.X, xyz.Y, xyz.Z}));
            handles.push_back(measured.back().get());
        }
        EXPECT_EQ(CX_SUCCESS, KvDiplayProfileObjectSetPatches(object, rgb, handles.data(), count));
        KvColorArrayRelease(rgb, count);
    }
    EXPECT_EQ(CX_SUCCESS, KvDiplayProfileObjectBuildProfile(object));
}

QString saveProfile(KvDisplayProfileObjectRef object, const QString& folder, const QString& fileName)
{
    const QString path = QDir(folder).filePath(fileName);
    String name = string("Virtual display");
    String file = string(path.toStdString());
    EXPECT_EQ(CX_SUCCESS, KvDisplayProfileObjectSaveProfile(object, name.get(), file.get()));
    return path;
}

// The virtual display profiled by the engine from its model (no screen needed): every patch the
// engine proposes is turned into light by the lab's display model and measured as XYZ.
QString buildProfileOfTheLabDisplay(const virtuallab::VirtualLab& lab, const QString& folder, std::vector<double>& luts)
{
    KvDisplayProfileObjectRef object = newProfileObject(2, 4);
    measureAndBuild(object, [&](int r, int g, int b) {
        return lab.colorimetry().absoluteXyz(lab.display().emission8(r, g, b));
    });
    const QString path = saveProfile(object, folder, QStringLiteral("Virtual display.icc"));
    int status = -1;
    luts.assign(768, 0.0);
    KvDisplayProfileObjectGetVideoLuts(object, luts.data(), 256, &status);
    EXPECT_EQ(CX_SUCCESS, status);
    KvDisplayProfileObjectRefRelease(object);
    return path;
}

} // namespace

TEST(DisplayEdid, ParsesTheIdentityAndRefusesDamagedBlocks)
{
    virtuallab::DisplayEdid edid;
    edid.manufacturer = QStringLiteral("QRS");
    edid.productCode = 0xbeef;
    edid.serialNumber = 424242;
    edid.serial = QStringLiteral("AB-12");
    edid.name = QStringLiteral("Bench <1>");
    const QByteArray block = edid.block();
    std::vector<unsigned char> bytes(block.begin(), block.end());
    const corvex::Edid good = corvex::Edid::parse(bytes);
    ASSERT_TRUE(good.valid);
    EXPECT_EQ("QRS", good.manufacturer);
    EXPECT_EQ(0xbeefu, good.productCode);
    EXPECT_EQ(424242u, good.serialNumber);
    EXPECT_EQ("AB-12", good.serialText);
    EXPECT_EQ("Bench <1>", good.name);

    struct Damage {
        const char* what;
        std::function<void(std::vector<unsigned char>&)> apply;
    };
    const Damage damages[] = {
        {"short block", [](std::vector<unsigned char>& b) { b.resize(127); }},
        {"wrong header", [](std::vector<unsigned char>& b) { b[1] = 0; }},
        {"wrong checksum", [](std::vector<unsigned char>& b) { b[20] ^= 1; }},
        {"letter out of range", [](std::vector<unsigned char>& b) { b[9] = 0; b[127] = 0; }},
    };
    for (const Damage& d : damages) {
        std::vector<unsigned char> damaged = bytes;
        d.apply(damaged);
        EXPECT_FALSE(corvex::Edid::parse(damaged).valid) << d.what;
    }
    // The stable identifier follows the identity, not the position or the timing.
    std::vector<unsigned char> otherTiming = bytes;
    otherTiming[56] ^= 0x10;
    otherTiming[127] = static_cast<unsigned char>(otherTiming[127] - 0x10);
    EXPECT_EQ(corvex::stableDisplayId(good, "HDMI-1"), corvex::stableDisplayId(corvex::Edid::parse(otherTiming), "DP-2"));
    EXPECT_GE(corvex::stableDisplayId(good, "x"), 1024);
}

TEST(DisplayList, ListsTheLabDisplayWithItsEdidIdentity)
{
    if (!lumeroc::test::ScreenPatch::available())
        GTEST_SKIP() << "needs an X display (xvfb-run)";
    lumeroc::test::TestLab lab;
    lab.set(QStringLiteral("display.edid.serial"), QStringLiteral("VD-7"));
    lab.set(QStringLiteral("display.edid.serialNumber"), 7);
    auto loaded = loadLab(lab);
    ASSERT_TRUE(loaded);

    int status = -1;
    const std::vector<ListedDisplay> displays = listDisplays(&status);
    ASSERT_EQ(CX_SUCCESS, status);
    ASSERT_EQ(1u, displays.size());
    const ListedDisplay& d = displays[0];
    EXPECT_EQ("Lab Display", d.name);
    EXPECT_EQ("screen", d.device);              // Xvfb's one output
    EXPECT_EQ("LMR", d.manufacturer);
    EXPECT_EQ("LMR-1001", d.hardwareId);        // product code 4097
    EXPECT_EQ("VD-7", d.serial);
    EXPECT_GE(d.id, 1024);
    // Listed again, it keeps its identifier; the identifier addresses it as its place 0 does.
    EXPECT_EQ(d.id, listDisplays()[0].id);
    corvex::XConnection x;
    ASSERT_TRUE(x.open());
    EXPECT_EQ(x.find(d.id).name, x.find(0).name);
    EXPECT_ANY_THROW(x.find(d.id + 1));
}

TEST(DisplayInstall, CopiesIntoTheIccFolderAndSetsTheRootAtom)
{
    if (!lumeroc::test::ScreenPatch::available())
        GTEST_SKIP() << "needs an X display (xvfb-run)";
    lumeroc::test::TestLab lab;
    auto loaded = loadLab(lab);
    ASSERT_TRUE(loaded);
    QTemporaryDir work;
    std::vector<double> luts;
    const QString built = buildProfileOfTheLabDisplay(*loaded, work.path(), luts);
    const QString colorDir = QDir(work.path()).filePath(QStringLiteral("icc"));
    qputenv("LUMEROC_COLOR_DIR", QFile::encodeName(colorDir));
    const int id = listDisplays().at(0).id;

    int status = -1;
    String path = string(built.toStdString());
    KvInstallActivateDisplayProfile(path.get(), id, &status);
    ASSERT_EQ(CX_SUCCESS, status);
    const QString installed = QDir(colorDir).filePath(QStringLiteral("Virtual display.icc"));
    QFile source(built), copy(installed);
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly)) << "not in the ICC folder";
    const QByteArray bytes = source.readAll();
    EXPECT_EQ(bytes, copy.readAll());
    EXPECT_EQ(bytes, xpropBytes(QStringLiteral("_ICC_PROFILE")));

    // The display's profile reads back as the installed file.
    KvUniStringRef assigned = KvDisplayProfileGetPathWithMonitorIndex(id, &status);
    ASSERT_EQ(CX_SUCCESS, status);
    EXPECT_EQ(installed.toStdString(), taken(assigned));

    // What cannot be installed leaves the atom as it was.
    QFile notIcc(QDir(work.path()).filePath(QStringLiteral("notes.icc")));
    ASSERT_TRUE(notIcc.open(QIODevice::WriteOnly));
    notIcc.write(QByteArray(400, 'x'));
    notIcc.close();
    struct Refusal {
        std::string path;
        int display;
        int status;
    };
    const Refusal refusals[] = {
        {notIcc.fileName().toStdString(), id, CX_ERROR_INSTALL_PROFILE},
        {QDir(work.path()).filePath(QStringLiteral("missing.icc")).toStdString(), id, CX_FILE_OPEN_ERROR},
        {built.toStdString(), id + 1, CX_NO_DISPLAYS_FOUND},
    };
    for (const Refusal& r : refusals) {
        String p = string(r.path);
        KvInstallActivateDisplayProfile(p.get(), r.display, &status);
        EXPECT_EQ(r.status, status) << r.path;
    }
    EXPECT_EQ(bytes, xpropBytes(QStringLiteral("_ICC_PROFILE")));
    qunsetenv("LUMEROC_COLOR_DIR");
}

// The profile copied into the ICC folder is the old file or the whole new one under every fault, and
// a copy that fails names the file and the system's cause in the engine's reason. The root window's
// profile atom is put back as it was.
TEST(DisplayInstall, TheCopyIsWholeOrNotAtAllAndAFailureSaysWhy)
{
    if (!lumeroc::test::ScreenPatch::available())
        GTEST_SKIP() << "needs an X display (xvfb-run)";
    QTemporaryDir work;
    const QString source = QDir(work.path()).filePath(QStringLiteral("Office sRGB.icc"));
    cmsHPROFILE srgb = cmsCreate_sRGBProfile();
    ASSERT_TRUE(cmsSaveProfileToFile(srgb, QFile::encodeName(source).constData()));
    cmsCloseProfile(srgb);
    const QString colorDir = QDir(work.path()).filePath(QStringLiteral("icc"));
    ASSERT_TRUE(QDir().mkpath(colorDir));
    qputenv("LUMEROC_COLOR_DIR", QFile::encodeName(colorDir));
    corvex::XConnection x;
    ASSERT_TRUE(x.open());
    const std::string atom = corvex::XConnection::profileAtom(x.find(0).place);
    std::vector<unsigned char> before;
    const bool hadAtom = x.rootProperty(atom, 16 << 20, before);

    const String path = string(source.toStdString());
    lumeroc::test::expectSaveSurvivesFaults(QDir(colorDir).filePath(QStringLiteral("Office sRGB.icc")).toStdString(),
                                            std::string(300, 'o'), [&](std::string& message) {
                                                int status = -1;
                                                KvInstallActivateDisplayProfile(path.get(), 0, &status);
                                                message = status == CX_SUCCESS ? "" : KvLastErrorReason();
                                                return status == CX_SUCCESS;
                                            });
    if (hadAtom)
        x.setRootProperty(atom, before);
    else
        x.deleteRootProperty(atom);
    qunsetenv("LUMEROC_COLOR_DIR");
}

// The video LUT of the built profile comes back out of the file as the engine computed it, and
// as Little CMS reads the 'vcgt' tag on its own.
TEST(DisplayLuts, VcgtOfABuiltProfileRoundTripsThroughExtract)
{
    lumeroc::test::TestLab lab;
    lab.write();
    QString error;
    QFile file(lab.path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    auto model = virtuallab::VirtualLab::parse(file.readAll(), QFileInfo(lab.path()).absolutePath(), &error);
    ASSERT_TRUE(model) << error.toStdString();
    QTemporaryDir work;
    std::vector<double> engineLuts;
    const QString built = buildProfileOfTheLabDisplay(*model, work.path(), engineLuts);

    int status = -1, count = 0;
    String path = string(built.toStdString());
    KvProfileExtractDisplayLutData(path.get(), nullptr, &count, &status);
    ASSERT_EQ(CX_SUCCESS, status);
    ASSERT_EQ(768, count);
    std::vector<uint16_t> extracted(768);
    KvProfileExtractDisplayLutData(path.get(), extracted.data(), &count, &status);
    ASSERT_EQ(CX_SUCCESS, status);

    cmsHPROFILE icc = cmsOpenProfileFromFile(built.toLocal8Bit().constData(), "r");
    ASSERT_NE(nullptr, icc);
    auto* curves = static_cast<cmsToneCurve**>(cmsReadTag(icc, cmsSigVcgtTag));
    ASSERT_NE(nullptr, curves);
    double worstEngine = 0, worstLcms = 0;
    bool identity = true;
    for (int c = 0; c < 3; ++c)
        for (int i = 0; i < 256; ++i) {
            const double got = extracted[std::size_t(c * 256 + i)] / 65535.0;
            worstEngine = std::max(worstEngine, std::abs(got - engineLuts[std::size_t(c * 256 + i)]));
            worstLcms = std::max(worstLcms, std::abs(got - cmsEvalToneCurveFloat(curves[c], float(i / 255.0))));
            identity = identity && std::abs(got - i / 255.0) < 1e-3;
        }
    cmsCloseProfile(icc);
    EXPECT_FALSE(identity) << "the calibration should change the display's curves";
    EXPECT_LT(worstEngine, 1.0 / 4096);
    EXPECT_LT(worstLcms, 1.0 / 65535 + 1e-6);

    // A buffer too small is refused rather than overrun.
    count = 767;
    KvProfileExtractDisplayLutData(path.get(), extracted.data(), &count, &status);
    EXPECT_EQ(CX_BUFFER_TOO_SMALL, status);
}

TEST(DisplayLuts, TheLabDisplayShowsThePixelThroughTheLoadedLut)
{
    if (!lumeroc::test::ScreenPatch::available())
        GTEST_SKIP() << "needs an X display (xvfb-run)";
    lumeroc::test::TestLab lab;
    auto loaded = loadLab(lab);
    ASSERT_TRUE(loaded);
    lumeroc::test::ScreenPatch patch;
    ASSERT_TRUE(patch.show(QColor(200, 120, 40)));
    auto readY = [&] {
        virtuallab::Spectrum radiance;
        QString error;
        EXPECT_TRUE(loaded->readScreen(std::nullopt, radiance, &error)) << error.toStdString();
        return loaded->colorimetry().absoluteXyz(radiance);
    };
    const virtuallab::Xyz plain = readY();

    // A LUT that halves red, keeps green and inverts blue.
    std::vector<uint16_t> luts(768);
    for (int i = 0; i < 256; ++i) {
        luts[std::size_t(i)] = uint16_t(i * 257 / 2);
        luts[std::size_t(256 + i)] = uint16_t(i * 257);
        luts[std::size_t(512 + i)] = uint16_t((255 - i) * 257);
    }
    int status = -1;
    KvSetLUTs(0, luts.data(), 768, &status);
    ASSERT_EQ(CX_SUCCESS, status);

    // The store holds it and the engine reports it as the display's current tables.
    uint16_t* current = nullptr;
    int count = 0;
    KvGetCurrentLUTs(0, &current, &count, &status);
    ASSERT_EQ(CX_SUCCESS, status);
    ASSERT_EQ(768, count);
    EXPECT_TRUE(std::equal(luts.begin(), luts.end(), current));

    const virtuallab::Xyz through = readY();
    const virtuallab::Xyz expected = loaded->colorimetry().absoluteXyz(
        loaded->display().emission(200 * 257 / 2 / 65535.0, 120 / 255.0, 215 / 255.0));
    EXPECT_NEAR(expected.Y, through.Y, 1e-6 * expected.Y);
    EXPECT_NEAR(expected.Z, through.Z, 1e-6 * expected.Z);
    EXPECT_GT(std::abs(through.Y - plain.Y), 1.0);

    // Counts other than 768 are refused and change nothing.
    for (int wrong : {0, 767, 769}) {
        std::vector<uint16_t> other(std::size_t(std::max(wrong, 1)), 0);
        KvSetLUTs(0, other.data(), wrong, &status);
        EXPECT_EQ(CX_ERROR_SET_LUTS, status) << wrong;
    }
    EXPECT_NEAR(through.Y, readY().Y, 1e-9);

    // Linear tables give the plain reading back.
    KvSetLinearLUTs(0, &status);
    ASSERT_EQ(CX_SUCCESS, status);
    EXPECT_NEAR(plain.Y, readY().Y, 1e-9);

    // A damaged store makes the reading fail with a reason, not read garbage.
    KvSetLUTs(0, luts.data(), 768, &status);
    ASSERT_EQ(CX_SUCCESS, status);
    corvex::XConnection x;
    const QString store = os::VideoLutStore::path(QString::fromStdString(x.name()), QStringLiteral("screen"));
    ASSERT_TRUE(QFile::exists(store));
    QFile damaged(store);
    ASSERT_TRUE(damaged.open(QIODevice::Append));
    damaged.write("x");
    damaged.close();
    virtuallab::Spectrum radiance;
    QString error;
    EXPECT_FALSE(loaded->readScreen(std::nullopt, radiance, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("not a video LUT file"))) << error.toStdString();
    KvSetLinearLUTs(0, &status);
}

// The program's side: the bridge lists the lab display, and installing a profile of this suite
// loads its video LUT, while a foreign profile is installed without touching the LUT.
TEST(DisplayBridge, ListsAndInstallsThroughTheEngine)
{
    if (!lumeroc::test::ScreenPatch::available())
        GTEST_SKIP() << "needs an X display (xvfb-run)";
    lumeroc::test::TestLab lab;
    auto loaded = loadLab(lab);
    ASSERT_TRUE(loaded);
    // The technology type comes from the lookup the device records install, asked with the
    // display's name and hardware identifier.
    CorvexSDKWrapper::MatrixSelector previous = CorvexSDKWrapper::setMatrixSelector(
        [](const QString& name, const QString& hardwareId) { return name + QLatin1Char('|') + hardwareId; });
    const QList<DisplayInfo> displays = CorvexSDKWrapper::instance()->getDisplayList();
    CorvexSDKWrapper::setMatrixSelector(std::move(previous));
    ASSERT_EQ(1, displays.size());
    EXPECT_EQ(QStringLiteral("Lab Display"), displays[0].displayName);
    EXPECT_EQ(QStringLiteral("Lab Display|") + displays[0].hardwareId, displays[0].calibrationMatrix);
    // The output keeps the EDID the first lab of this X server gave it.
    const ListedDisplay engine = listDisplays().at(0);
    EXPECT_EQ(engine.serial, displays[0].serialNumber.toStdString());
    EXPECT_EQ(engine.id, displays[0].displayId);
    EXPECT_EQ(QStringLiteral("LMR"), displays[0].manufacturerId);
    EXPECT_EQ(QStringLiteral("screen"), displays[0].deviceName);
    const int id = displays[0].displayId;

    QTemporaryDir work;
    qputenv("LUMEROC_COLOR_DIR", QFile::encodeName(QDir(work.path()).filePath(QStringLiteral("icc"))));
    std::vector<double> engineLuts;
    const QString foreign = buildProfileOfTheLabDisplay(*loaded, work.path(), engineLuts);
    const QString ours = QDir(work.path()).filePath(QStringLiteral("ours.icc"));
    ASSERT_TRUE(QFile::copy(foreign, ours));
    ASSERT_TRUE(CorvexSDKWrapper::instance()->setProfileMetadataValue(ours, QStringLiteral("CreatorApp"),
                                                                      QStringLiteral("Quorlen")));
    ASSERT_TRUE(DisplayProfileUtil::setLinearLuts(id));
    const QVector<unsigned short> linear = DisplayProfileUtil::currentLuts(id);
    ASSERT_EQ(768, linear.size());

    QString message;
    EXPECT_TRUE(DisplayProfileUtil::installDisplayProfile(foreign, id, message)) << message.toStdString();
    EXPECT_EQ(linear, DisplayProfileUtil::currentLuts(id));
    EXPECT_EQ(QDir(qEnvironmentVariable("LUMEROC_COLOR_DIR")).filePath(QStringLiteral("Virtual display.icc")),
              ProfilesDirectory::instance()->displayProfilePath(id));

    EXPECT_TRUE(DisplayProfileUtil::installDisplayProfile(ours, id, message)) << message.toStdString();
    QVector<unsigned short> vcgt;
    ASSERT_TRUE(DisplayProfileUtil::extractDisplayLuts(ours, vcgt));
    EXPECT_EQ(vcgt, DisplayProfileUtil::currentLuts(id));
    EXPECT_NE(linear, vcgt);
    EXPECT_EQ(QDir(qEnvironmentVariable("LUMEROC_COLOR_DIR")).filePath(QStringLiteral("ours.icc")),
              ProfilesDirectory::instance()->displayProfilePath(id));

    DisplayProfileUtil::setLinearLuts(id);
    qunsetenv("LUMEROC_COLOR_DIR");
}

// The virtual display profiled as a user would: every patch the engine proposes is painted full
// screen and read by the lab through the X display, with linear video LUTs. The built profile's
// video LUT is then loaded, and the profile must predict the display seen through that LUT (the
// lab's model truth) for 500 random colours: mean CIEDE2000 below 0.5, none above 2.
TEST(DisplayProfiling, TheVirtualDisplayMeasuredOnScreenIsPredictedByItsProfile)
{
    if (!lumeroc::test::ScreenPatch::available())
        GTEST_SKIP() << "needs an X display (xvfb-run)";
    lumeroc::test::TestLab lab;
    auto loaded = loadLab(lab);
    ASSERT_TRUE(loaded);
    int status = -1;
    KvSetLinearLUTs(0, &status);
    ASSERT_EQ(CX_SUCCESS, status);

    KvDisplayProfileObjectRef object = newProfileObject(4, 5);
    ASSERT_NE(nullptr, object);
    lumeroc::test::ScreenPatch screen;
    measureAndBuild(object, [&](int r, int g, int b) {
        EXPECT_TRUE(screen.show(QColor(r, g, b)));
        virtuallab::Spectrum radiance;
        QString error;
        EXPECT_TRUE(loaded->readScreen(std::nullopt, radiance, &error)) << error.toStdString();
        return loaded->colorimetry().absoluteXyz(radiance);
    });
    QTemporaryDir work;
    const QString path = saveProfile(object, work.path(), QStringLiteral("lab-display.icc"));
    KvDisplayProfileObjectRefRelease(object);
    String file = string(path.toStdString());

    // The profile's LUT goes into the display, which the lab then shows through it.
    int count = 768;
    std::vector<uint16_t> luts(768);
    KvProfileExtractDisplayLutData(file.get(), luts.data(), &count, &status);
    ASSERT_EQ(CX_SUCCESS, status);
    KvSetLUTs(0, luts.data(), 768, &status);
    ASSERT_EQ(CX_SUCCESS, status);

    const lumeroc::test::PredictionError error = lumeroc::test::predictionError(
        path,
        [&](int r, int g, int b) {
            const virtuallab::Xyz xyz =
                loaded->colorimetry().absoluteXyz(loaded->display().emissionThroughLut(r, g, b, luts));
            return std::array<double, 3>{xyz.X, xyz.Y, xyz.Z};
        },
        500, 21);
    EXPECT_GE(error.mean, 0.0) << "the profile cannot be read";
    EXPECT_LT(error.mean, 0.5);
    EXPECT_LT(error.max, 2.0);
    std::cout << "profile of the lab display: mean dE2000 " << error.mean << ", max " << error.max << "\n";
    KvSetLinearLUTs(0, &status);
}
