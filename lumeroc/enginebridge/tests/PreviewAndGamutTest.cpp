/*
 * Holds the bridge's preview conversion and gamut answers against Little CMS working on the same
 * profiles, and fixes the results of value helpers, name-value maps and the profile lookup. For a
 * preview, the same pixels go through ImagePreviewTransform and through plainLcms(), and no byte
 * may differ by more than one. For a gamut answer, labOf() turns device values into Lab and
 * answerFor() puts that colour to the checker. Where a call fails, its status is read before the
 * next call on the same object, which may set another.
 */
#include "BridgeTestProfiles.h"
#include "CorvexUtilities.h"
#include "Customization.h"
#include "GamutChecker.h"
#include "ImagePreviewTransform.h"
#include "Logger.h"
#include "MainLogText.h"
#include "ProfilesDirectory.h"
#include "ScopedOverride.h"

#include <gtest/gtest.h>

#include <vector>

#include <QDir>
#include <QFile>
#include <QImage>

#include <lcms2.h>

#include <algorithm>
#include <cstdlib>
#include <random>

namespace {

// ---------------------------------------------------------------- preview transform

// A test picture: smooth ramps in both directions and a band of random pixels.
QImage testPicture(int width, int height, QImage::Format format)
{
    // The picture is always painted in 32 bits and converted at the end, so the cases start from
    // the same pixels whatever format they ask for.
    QImage image(width, height, QImage::Format_ARGB32);
    // The fixed seed repeats the same pixels on every run, so a difference that shows up once can
    // be looked at again.
    std::mt19937 random(20261217);
    std::uniform_int_distribution<int> byte(0, 255);
    // Rows 0, 4, 8 and so on are random and opaque, the others are ramps with varying alpha. In a
    // 640 by 480 picture the pixel at x = 320, y = 241 gets red 127, green 128, blue 255 - 127 =
    // 128 and alpha 128 + 64 = 192.
    for (int y = 0; y < height; ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            row[x] = y % 4 == 0 ? qRgba(byte(random), byte(random), byte(random), 255)
                                : qRgba(255 * x / width, 255 * y / height, 255 - 255 * x / width, 128 + (x % 128));
    }
    return image.convertToFormat(format);
}

// The same conversion straight through Little CMS.
QImage plainLcms(const QImage& in, cmsUInt32Number inFormat, const QString& source, const QString& display,
                 const QString& proof, bool alpha)
{
    cmsHPROFILE s = cmsOpenProfileFromFile(QFile::encodeName(source).constData(), "r");
    cmsHPROFILE d = cmsOpenProfileFromFile(QFile::encodeName(display).constData(), "r");
    // An empty proof path means no proof: the null handle then selects the plain transform below.
    cmsHPROFILE p = proof.isEmpty() ? nullptr : cmsOpenProfileFromFile(QFile::encodeName(proof).constData(), "r");
    // Without cmsFLAGS_SOFTPROOFING Little CMS ignores the proof profile and converts straight to
    // the display. Without cmsFLAGS_COPY_ALPHA it does not write the fourth byte of the output.
    const cmsUInt32Number flags = (alpha ? cmsFLAGS_COPY_ALPHA : 0) | (p ? cmsFLAGS_SOFTPROOFING : 0);
    // The intents are 0, perceptual, for the conversion and 1, relative colorimetric, for the
    // proof. TYPE_BGRA_8 is the byte order of QImage's 32-bit pixels on a little-endian machine.
    cmsHTRANSFORM t = p ? cmsCreateProofingTransform(s, inFormat, d, TYPE_BGRA_8, p, 0, 1, flags)
                        : cmsCreateTransform(s, inFormat, d, TYPE_BGRA_8, 0, flags);
    QImage out(in.width(), in.height(), alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    // Where alpha is not copied, the fourth byte keeps the 255 written here, so the comparison
    // sees an opaque picture.
    out.fill(0xffffffffu);
    // Both row lengths are handed over because QImage pads rows to a multiple of four bytes, which
    // matters for three-byte pixels, and because 16-bit input rows are longer than the output
    // rows.
    if (t)
        cmsDoTransformLineStride(t, in.constBits(), out.bits(), cmsUInt32Number(in.width()), cmsUInt32Number(in.height()),
                                 cmsUInt32Number(in.bytesPerLine()), cmsUInt32Number(out.bytesPerLine()), 0, 0);
    if (t)
        cmsDeleteTransform(t);
    // Any of the three may be null, the proof on purpose and the others when a file did not open.
    for (cmsHPROFILE h : {s, d, p})
        if (h)
            cmsCloseProfile(h);
    // A failed transform gives a null image, not the white one, so a caller has to test for it
    // before comparing.
    return t ? out : QImage();
}

// Gives the largest difference of any single byte, alpha included. Both images need four bytes per
// pixel, and the second must be at least as large as the first, since only the size of the first
// is used.
int largestDifference(const QImage& a, const QImage& b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        const uchar* pa = a.constScanLine(y);
        const uchar* pb = b.constScanLine(y);
        for (int i = 0; i < a.width() * 4; ++i)
            largest = std::max(largest, std::abs(int(pa[i]) - int(pb[i])));
    }
    return largest;
}

TEST(ImagePreviewTransformTest, MatchesLittleCmsWithinOneCodeValue)
{
    BridgeTestProfiles profiles;
    const struct {
        const char* name;
        QImage::Format format;
        cmsUInt32Number lcmsFormat;
        QString proof;
        // Tells plainLcms() whether the source has a fourth channel to carry over. It is false
        // only for RGB888, which has three.
        bool alpha;
    } cases[] = {
        {"RGB32 soft proof on the CMYK press", QImage::Format_RGB32, TYPE_BGRA_8, profiles.cmyk(), true},
        {"ARGB32 soft proof keeps alpha", QImage::Format_ARGB32, TYPE_BGRA_8, profiles.cmyk(), true},
        {"RGB888 without proof", QImage::Format_RGB888, TYPE_RGB_8, QString(), false},
        {"16-bit RGBA soft proof", QImage::Format_RGBA64, TYPE_RGBA_16, profiles.cmyk(), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage picture = testPicture(640, 480, c.format);
        ImagePreviewTransform preview;
        // Source, display and proof are the same three profiles that plainLcms() gets below. A
        // different set on either side would make the comparison meaningless.
        ASSERT_TRUE(preview.setProfiles(profiles.srgb(), profiles.wideDisplay(), c.proof));
        const QImage shown = preview.apply(picture);
        ASSERT_FALSE(shown.isNull()) << preview.status();
        ASSERT_EQ(shown.size(), picture.size());
        const QImage expected = plainLcms(picture, c.lcmsFormat, profiles.srgb(), profiles.wideDisplay(), c.proof, c.alpha);
        ASSERT_FALSE(expected.isNull());
        // One code value is left for rounding: 128 against 129 passes, 128 against 130 does not.
        EXPECT_LE(largestDifference(shown, expected), 1);
        if (!c.alpha) {
            EXPECT_EQ(qAlpha(shown.pixel(3, 3)), 255);
        }
    }
}

TEST(ImagePreviewTransformTest, CmykPixelsOnTheDisplay)
{
    BridgeTestProfiles profiles;
    const int width = 64, height = 16;
    std::vector<unsigned char> cmyk(std::size_t(width * height * 4));
    // As 37 is odd, 256 bytes in a row take every value once, and that is exactly one row of 64
    // pixels. The first pixel is 0, 37, 74, 111, and byte 7 wraps from 259 to 3.
    for (std::size_t i = 0; i < cmyk.size(); ++i)
        cmyk[i] = static_cast<unsigned char>((i * 37) % 256);
    ImagePreviewTransform preview;
    ASSERT_TRUE(preview.setProfiles(profiles.cmyk(), profiles.srgb()));
    const QImage shown = preview.apply(cmyk.data(), KV_PIXELS_CMYK_8, width * 4, width, height);
    ASSERT_FALSE(shown.isNull()) << preview.status();
    // The image uses the buffer without copying it, so the vector has to live as long as the
    // image. Four bytes per pixel is all that matters here, as TYPE_CMYK_8 tells Little CMS how to
    // read them.
    const QImage wrapped(cmyk.data(), width, height, width * 4, QImage::Format_RGB32); // only a byte carrier
    const QImage expected = plainLcms(wrapped, TYPE_CMYK_8, profiles.cmyk(), profiles.srgb(), QString(), false);
    EXPECT_LE(largestDifference(shown, expected), 1);
    EXPECT_EQ(qAlpha(shown.pixel(0, 0)), 255);
}

TEST(ImagePreviewTransformTest, UnfitInputGivesNoImageAndAStatus)
{
    BridgeTestProfiles profiles;
    ImagePreviewTransform preview;
    // Without profiles there is nothing to convert with, so even a sound picture gives a null
    // image.
    EXPECT_TRUE(preview.apply(testPicture(4, 4, QImage::Format_RGB32)).isNull());
    EXPECT_EQ(preview.status(), CX_OBJECT_NOT_INITIALIZED);
    EXPECT_FALSE(preview.setProfiles(profiles.srgb(), profiles.path("missing.icc")));
    EXPECT_FALSE(preview.isValid());
    // The damage is done to a copy, as the intact CMYK profile is needed again below. A cut at
    // 1000 bytes leaves the 128-byte ICC header whole, so a look at the header's signature alone
    // would not find it.
    QFile damaged(profiles.copy(profiles.cmyk(), "damaged.icc"));
    ASSERT_TRUE(damaged.resize(1000));
    EXPECT_FALSE(preview.setProfiles(profiles.srgb(), profiles.srgb(), damaged.fileName()));
    EXPECT_EQ(preview.status(), CX_NOT_VALID_ICC);

    // The same object has to work again after failed attempts, and the checks below need valid
    // profiles so that only the pixels are at fault.
    ASSERT_TRUE(preview.setProfiles(profiles.srgb(), profiles.srgb(), profiles.cmyk()));
    const unsigned char cmyk[4] = {0, 0, 0, 0};
    EXPECT_TRUE(preview.apply(cmyk, KV_PIXELS_CMYK_8, 4, 1, 1).isNull()) << "CMYK pixels into an sRGB source";
    EXPECT_EQ(preview.status(), CX_COLORSPACE_MISMATCH);
    // RGB pixels suit the sRGB source, so only the row length is wrong: one pixel needs 3 bytes
    // and the row has 2.
    EXPECT_TRUE(preview.apply(cmyk, KV_PIXELS_RGB_8, 2, 1, 1).isNull()) << "a row shorter than its pixels";
    EXPECT_EQ(preview.status(), CX_BUFFER_TOO_SMALL);
    EXPECT_TRUE(preview.apply(cmyk, 99, 4, 1, 1).isNull());
    EXPECT_EQ(preview.status(), CX_BAD_PARAMETER);
}

// ---------------------------------------------------------------- gamut checker

// A Lab D50 colour of device values through a profile, made by Little CMS.
std::vector<double> labOf(const QString& profile, const std::vector<double>& rgb)
{
    cmsHPROFILE p = cmsOpenProfileFromFile(QFile::encodeName(profile).constData(), "r");
    // With a null white point Little CMS makes the Lab profile for D50, the white the checker's
    // Lab colours are given in.
    cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
    // The device values are doubles from 0 to 1, and the vector has to hold three of them, as
    // TYPE_RGB_DBL reads that many without knowing its size.
    cmsHTRANSFORM t = cmsCreateTransform(p, TYPE_RGB_DBL, lab, TYPE_Lab_DBL, INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOCACHE);
    std::vector<double> out(3, 0.0);
    cmsDoTransform(t, rgb.data(), out.data(), 1);
    cmsDeleteTransform(t);
    cmsCloseProfile(lab);
    cmsCloseProfile(p);
    return out;
}

GamutChecker::Answer answerFor(const GamutChecker& checker, const std::vector<double>& lab)
{
    int status = -1;
    KvColorRef color = KvColorCreate(lab.data(), 3, KV_CS_LAB, nullptr, &status);
    // The answer is stored first so that the colour can be released before the return.
    const GamutChecker::Answer answer = checker.isOutOfGamut(color);
    KvColorRelease(color);
    return answer;
}

TEST(GamutCheckerTest, SrgbColoursInsideAndWideGamutColoursOutside)
{
    BridgeTestProfiles profiles;
    GamutChecker checker;
    ASSERT_TRUE(checker.setProfile(profiles.srgb()));
    // The inside cases keep every component between 0.1 and 0.8, clear of the faces of the sRGB
    // cube, where a small rounding could turn the answer.
    const struct {
        const char* name;
        QString space;
        std::vector<double> rgb;
        GamutChecker::Answer answer;
    } cases[] = {
        {"sRGB mid grey", profiles.srgb(), {0.5, 0.5, 0.5}, GamutChecker::Answer::InGamut},
        {"sRGB skin tone", profiles.srgb(), {0.8, 0.6, 0.5}, GamutChecker::Answer::InGamut},
        {"sRGB muted green", profiles.srgb(), {0.3, 0.6, 0.35}, GamutChecker::Answer::InGamut},
        {"sRGB dark blue", profiles.srgb(), {0.1, 0.15, 0.5}, GamutChecker::Answer::InGamut},
        {"Rec. 2020 green", profiles.wideDisplay(), {0.0, 1.0, 0.0}, GamutChecker::Answer::OutOfGamut},
        {"Rec. 2020 cyan", profiles.wideDisplay(), {0.0, 0.9, 0.9}, GamutChecker::Answer::OutOfGamut},
        {"ProPhoto green", profiles.prophoto(), {0.1, 0.8, 0.1}, GamutChecker::Answer::OutOfGamut},
        {"ProPhoto saturated blue", profiles.prophoto(), {0.1, 0.1, 0.8}, GamutChecker::Answer::OutOfGamut},
    };
    // Each colour is converted through the profile of its own space and then judged against sRGB,
    // so the device numbers alone say nothing: {0, 1, 0} is outside only because it is read as
    // Rec. 2020.
    for (const auto& c : cases)
        EXPECT_EQ(answerFor(checker, labOf(c.space, c.rgb)), c.answer) << c.name;

    // A colour the boundary cannot place is not judged either way.
    const double rgb[3] = {10, 20, 30};
    int status = -1;
    // Made here and not with answerFor(), which always builds a Lab colour.
    KvColorRef device = KvColorCreate(rgb, 3, KV_CS_RGB, nullptr, &status);
    EXPECT_EQ(checker.isOutOfGamut(device), GamutChecker::Answer::NotChecked);
    KvColorRelease(device);
}

TEST(GamutCheckerTest, AnInactiveCheckerMakesNoClaim)
{
    BridgeTestProfiles profiles;
    GamutChecker fresh;
    EXPECT_EQ(answerFor(fresh, {50, 0, 0}), GamutChecker::Answer::NotChecked);

    GamutChecker checker;
    ASSERT_TRUE(checker.setProfile(profiles.srgb()));
    QFile damaged(profiles.copy(profiles.srgb(), "damaged.icc"));
    // 150 bytes hold the 128-byte header, the tag count and the first 12-byte tag entry up to byte
    // 144, and end within the second entry.
    ASSERT_TRUE(damaged.resize(150));
    for (const QString& unusable : {profiles.path("missing.icc"), damaged.fileName()}) {
        // The old boundary goes with the failed profile: no answer from a stale gamut.
        EXPECT_FALSE(checker.setProfile(unusable));
        EXPECT_FALSE(checker.isActive());
        // The two colours would draw opposite answers from a kept sRGB boundary, the grey inside
        // and the green outside, so either kind of stale answer would show.
        EXPECT_EQ(answerFor(checker, {50, 0, 0}), GamutChecker::Answer::NotChecked);
        EXPECT_EQ(answerFor(checker, labOf(profiles.wideDisplay(), {0, 1, 0})), GamutChecker::Answer::NotChecked);
    }
    EXPECT_TRUE(lumeroc::test::mainLogText().contains("GamutChecker::isOutOfGamut(): No active profile."));
    // A failed profile does not spoil the checker for good: the next usable one makes it answer
    // again.
    ASSERT_TRUE(checker.setProfile(profiles.srgb()));
    EXPECT_EQ(answerFor(checker, {50, 0, 0}), GamutChecker::Answer::InGamut);
}

// ---------------------------------------------------------------- values and folders

TEST(CorvexUtilitiesTest, DaylightAndColourSpaceCodes)
{
    const QList<double> d65 = CorvexUtilities::convertColorTempTo_xy(6504);
    // The list has to be checked before it is indexed, because a temperature that cannot be
    // converted, such as 100, gives an empty one.
    ASSERT_EQ(d65.size(), 2);
    EXPECT_NEAR(d65[0], 0.3127, 0.0005);
    EXPECT_NEAR(d65[1], 0.3290, 0.0005);
    EXPECT_TRUE(CorvexUtilities::convertColorTempTo_xy(100).isEmpty());
    EXPECT_EQ(CorvexUtilities::daylightTemperature(4), -1);
    EXPECT_EQ(CorvexUtilities::daylightWhitePoint_xy(0).size(), 2);
    EXPECT_TRUE(CorvexUtilities::colorSpaceShortName(12).isEmpty());
    EXPECT_EQ(CorvexUtilities::colorSpaceShortName(13), QStringLiteral("5 CLR"));
    // Two channels match no device space and give KV_CS_UNKNOWN, so a caller has to expect that
    // value.
    EXPECT_EQ(CorvexUtilities::deviceColorSpaceForChannels(2), KV_CS_UNKNOWN);
    EXPECT_EQ(CorvexUtilities::deviceColorSpaceForChannels(6), KV_CS_CMYK2);
    EXPECT_EQ(CorvexUtilities::coordinateCount(12), 36);
    EXPECT_EQ(CorvexUtilities::channelCountForProfileKind(32), 6);
    // The length of the list decides: four values make a colour, which the caller releases, and
    // two give null.
    KvColorRef cmyk = CorvexUtilities::deviceColorFromList({10, 20, 30, 40});
    EXPECT_NE(cmyk, nullptr);
    KvColorRelease(cmyk);
    EXPECT_EQ(CorvexUtilities::deviceColorFromList({1, 2}), nullptr);
}

TEST(CorvexUtilitiesTest, BlackCurvePointsIntoArrays)
{
    const QList<BlackCoordinate> curve{{0, 30}, {12.5, 60}, {100, 100}};
    // The arrays start at -1, which no point of the curve holds, so an element left unwritten
    // would show.
    double k[3] = {-1, -1, -1}, l[3] = {-1, -1, -1};
    // The return value is the number of points written. No array length is passed, so the caller
    // has to provide room for as many values as the list has points.
    ASSERT_EQ(CorvexUtilities::pointsToArrays(curve, k, l), 3);
    EXPECT_EQ(std::vector<double>(k, k + 3), (std::vector<double>{0, 12.5, 100}));
    EXPECT_EQ(std::vector<double>(l, l + 3), (std::vector<double>{30, 60, 100}));
    double untouched[1] = {-7};
    // An empty list gives -1 and not 0, and the -7 shows that nothing was written.
    EXPECT_EQ(CorvexUtilities::pointsToArrays({}, untouched, untouched), -1);
    EXPECT_EQ(untouched[0], -7);
    EXPECT_EQ(CorvexUtilities::pointsToArrays(curve, nullptr, l), -1);
    EXPECT_EQ(CorvexUtilities::pointsToArrays(curve, k, nullptr), -1);
}

TEST(CorvexUtilitiesTest, NameValueMapsBothWays)
{
    int status = -1;
    KvNameValueMapRef map = KvNameValueMapCreate(&status);
    EXPECT_TRUE(CorvexUtilities::nameValueMapToQMap(map).isEmpty());
    // The check mark shows that values outside Latin-1 survive. QMap sorts by key, so the order in
    // which the engine returns the entries does not affect the comparison.
    const QMap<QString, QString> entries{{"CreatorApp", "Quorlen"}, {"Paper", "Matte ✓"}, {"Inks", "CMYK"}};
    CorvexUtilities::qMapToNameValueMap(map, entries);
    EXPECT_EQ(CorvexUtilities::nameValueMapToQMap(map), entries);
    QMap<QString, QString> loaded;
    // The second reader reports success separately and fills a map of the caller's. It has to find
    // the same entries as nameValueMapToQMap().
    EXPECT_TRUE(CorvexUtilities::loadCxf3NameValueMap(map, loaded));
    EXPECT_EQ(loaded, entries);
    KvNameValueMapRelease(map);
}

TEST(ProfilesDirectoryTest, InstalledProfilesAreFoundByPlainFileNamesOnly)
{
    BridgeTestProfiles profiles;
    const QString colorDir = profiles.path("icc");
    ASSERT_TRUE(QDir().mkpath(colorDir));
    // The override is held in a variable so that it lasts for the whole test, and it has to be in
    // place before the first lookup.
    lumeroc::test::ScopedOverride<QByteArray> dir = lumeroc::test::scopedEnvironment("LUMEROC_COLOR_DIR", QFile::encodeName(colorDir));
    ASSERT_TRUE(QFile::copy(profiles.srgb(), QDir(colorDir).filePath("Mine.icm")));
    EXPECT_EQ(ProfilesDirectory::userColorFolder(), colorDir);
    // value(0) gives empty text for an empty list, where indexing would be invalid, so a missing
    // folder shows as a failed comparison.
    EXPECT_EQ(ProfilesDirectory::colorReadFolders().value(0), colorDir);
    EXPECT_TRUE(ProfilesDirectory::colorReadFolders().contains("/usr/share/color/icc"));
    EXPECT_EQ(ProfilesDirectory::findInstalledProfile("Mine.icm"), QDir(colorDir).filePath("Mine.icm"));
    // "../icc/Mine.icm" does lead to the existing file when taken from the colour folder, so it
    // has to be turned down for its path and not because nothing is there. "Mine" lacks the
    // extension, and "Absent.icc" is a plain name without a file.
    for (const char* unfit : {"", "../icc/Mine.icm", "icc/Mine.icm", "Mine", "..", "/etc/passwd", "Absent.icc"})
        EXPECT_TRUE(ProfilesDirectory::findInstalledProfile(QString::fromUtf8(unfit)).isEmpty()) << unfit;
}

} // namespace
