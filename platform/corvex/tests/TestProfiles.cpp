/*
 * Builds six small ICC profiles with Little CMS when the object is constructed and saves them into
 * a temporary folder that is removed with the object, so the paths it hands out are good only
 * while it lives. Each profile is filled with its tags first and then passed to save, which writes
 * and closes it. The CMYK profile is sampled from two callbacks that convert through sRGB and Lab
 * transforms. Failures are reported as test failures.
 */
#include "TestProfiles.h"

#include "LcmsTables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>

namespace corvextest {

namespace {

// Little CMS stores its own copy of a written tag, so the text can be freed at once.
void describe(cmsHPROFILE profile, const wchar_t* text)
{
    cmsMLU* mlu = cmsMLUalloc(nullptr, 1);
    cmsMLUsetWide(mlu, "en", "US", text);
    cmsWriteTag(profile, cmsSigProfileDescriptionTag, mlu);
    cmsMLUfree(mlu);
}

// Subtractive model: RGB = (1 - ink) (1 - K), seen as sRGB.
int cmykToLab(const cmsUInt16Number in[], cmsUInt16Number out[], void* cargo)
{
    // An ink value of 65535 is full coverage. Full cyan alone gives RGB (0, 1, 1), and full black
    // gives (0, 0, 0) whatever the other inks are. The non-zero return lets the sampling go on.
    cmsHTRANSFORM srgbToLab = static_cast<cmsHTRANSFORM>(cargo);
    double rgb[3];
    for (int c = 0; c < 3; ++c)
        rgb[c] = (1.0 - in[c] / 65535.0) * (1.0 - in[3] / 65535.0);
    double lab[3];
    cmsDoTransform(srgbToLab, rgb, lab, 1);
    cmsCIELab l{lab[0], lab[1], lab[2]};
    cmsFloat2LabEncoded(out, &l);
    return 1;
}

int labToCmyk(const cmsUInt16Number in[], cmsUInt16Number out[], void* cargo)
{
    // Goes back without black: K is 0 throughout, so pure black returns as full cyan, magenta and
    // yellow. Lab colours outside sRGB are clamped first, as a channel of 1.2 would otherwise give
    // negative ink and wrap in 16 bits.
    cmsHTRANSFORM labToSrgb = static_cast<cmsHTRANSFORM>(cargo);
    cmsCIELab l;
    cmsLabEncoded2Float(&l, in);
    double lab[3] = {l.L, l.a, l.b};
    double rgb[3];
    cmsDoTransform(labToSrgb, lab, rgb, 1);
    for (int c = 0; c < 3; ++c)
        out[c] = cmsUInt16Number(std::lround((1.0 - std::min(1.0, std::max(0.0, rgb[c]))) * 65535.0));
    out[3] = 0;
    return 1;
}

} // namespace

// The exponent is 1.0, 1.1 or 1.2 for channels 0 to 2, so swapped channels show: level 128 gives
// about 0.502, 0.469 and 0.437. Levels 0 and 255 give 0 and 1 on all three.
double TestProfiles::vcgt(int c, int i)
{
    return std::pow(i / 255.0, 1.0 + 0.1 * c);
}

// Uses EXPECT checks because the ASSERT macros return from the function, which a constructor does
// not allow.
TestProfiles::TestProfiles()
{
    EXPECT_TRUE(m_dir.isValid());

    cmsHPROFILE srgb = cmsCreate_sRGBProfile();
    describe(srgb, L"Test sRGB");
    cmsHANDLE dict = cmsDictAlloc(nullptr);
    cmsDictAddEntry(dict, L"CreatorApp", L"Lumeroc", nullptr, nullptr);
    cmsDictAddEntry(dict, L"CreatorType", L"OBCPrinter", nullptr, nullptr);
    cmsWriteTag(srgb, cmsSigMetaTag, dict);
    cmsDictFree(dict);
    save(srgb, "sRGB.icc");

    save(cmsCreateLab4Profile(nullptr), "Lab.icc");

    cmsCIExyY d65{0.3127, 0.3290, 1.0};
    cmsCIExyYTRIPLE primaries{{0.64, 0.33, 1.0}, {0.30, 0.60, 1.0}, {0.15, 0.06, 1.0}};
    // Gamma 2.2 from a 1 % floor: Y = 0.01 + 0.99 x^2.2.
    double params[7] = {2.2, std::pow(0.99, 1.0 / 2.2), 0.0, 0.0, 0.0, 0.01, 0.01};
    // Type 5 is (a x + b)^g + e from d upwards. Here a^2.2 is 0.99 and d is 0, so the linear part
    // below d is not reached: x = 0 gives 0.01 and x = 1 gives 1.
    cmsToneCurve* curve = cmsBuildParametricToneCurve(nullptr, 5, params);
    // One curve serves all three channels and is freed once, after the profile has stored its
    // copies.
    cmsToneCurve* curves[3] = {curve, curve, curve};
    cmsHPROFILE display = cmsCreateRGBProfile(&d65, &primaries, curves);
    cmsFreeToneCurve(curve);
    describe(display, L"Test display");
    cmsToneCurve* vcgtCurves[3];
    for (int c = 0; c < 3; ++c) {
        cmsUInt16Number table[256];
        for (int i = 0; i < 256; ++i)
            table[i] = cmsUInt16Number(std::lround(vcgt(c, i) * 65535.0));
        vcgtCurves[c] = cmsBuildTabulatedToneCurve16(nullptr, 256, table);
    }
    // This tag takes an array of three curve pointers, in the order red, green, blue.
    cmsWriteTag(display, cmsSigVcgtTag, vcgtCurves);
    for (auto* c : vcgtCurves)
        cmsFreeToneCurve(c);
    cmsCIEXYZ lumi{0.0, 120.0, 0.0};
    cmsWriteTag(display, cmsSigLuminanceTag, &lumi);
    // The list has no device coordinates (the 0), which is why each colour is appended with null
    // for them.
    cmsNAMEDCOLORLIST* colorants = cmsAllocNamedColorList(nullptr, 6, 0, "", "");
    const char* names[6] = {"Cyan", "Magenta", "Yellow", "Black", "Orange", "Green"};
    const double labs[6][3] = {{55, -37, -50}, {48, 74, -3}, {89, -5, 93}, {16, 0, 0}, {65, 50, 70}, {60, -70, 20}};
    for (int i = 0; i < 6; ++i) {
        // The display's PCS is XYZ, so the colorant table holds XYZ.
        cmsCIELab lab{labs[i][0], labs[i][1], labs[i][2]};
        cmsCIEXYZ xyz;
        cmsLab2XYZ(cmsD50_XYZ(), &xyz, &lab);
        cmsUInt16Number pcs[3];
        cmsFloat2XYZEncoded(pcs, &xyz);
        cmsAppendNamedColor(colorants, names[i], pcs, nullptr);
    }
    cmsWriteTag(display, cmsSigColorantTableTag, colorants);
    cmsFreeNamedColorList(colorants);
    // A raw tag is written byte for byte, so the type signature "text" and its four reserved zero
    // bytes are put in front by hand. The + 1 below keeps the text's closing zero.
    std::vector<unsigned char> cxf{'t', 'e', 'x', 't', 0, 0, 0, 0};
    cxf.insert(cxf.end(), cxfText(), cxfText() + std::strlen(cxfText()) + 1);
    cmsWriteRawTag(display, cmsTagSignature(0x43784633), cxf.data(), cmsUInt32Number(cxf.size()));
    save(display, "Display.icc");

    // Display P3: D65, the P3 primaries and the sRGB curve.
    cmsCIExyYTRIPLE p3{{0.680, 0.320, 1.0}, {0.265, 0.690, 1.0}, {0.150, 0.060, 1.0}};
    // Type 4 is (a x + b)^g from d upwards and c x below it. The two parts meet near 0.0031 at x =
    // 0.04045, and x = 1 gives 1.
    double srgbCurve[5] = {2.4, 1.0 / 1.055, 0.055 / 1.055, 1.0 / 12.92, 0.04045};
    cmsToneCurve* p3Curve = cmsBuildParametricToneCurve(nullptr, 4, srgbCurve);
    cmsToneCurve* p3Curves[3] = {p3Curve, p3Curve, p3Curve};
    cmsHPROFILE displayP3 = cmsCreateRGBProfile(&d65, &p3, p3Curves);
    cmsFreeToneCurve(p3Curve);
    describe(displayP3, L"Test Display P3");
    save(displayP3, "DisplayP3.icc");

    // Grey of gamma 2.2 on D50.
    cmsToneCurve* greyCurve = cmsBuildGamma(nullptr, 2.2);
    cmsHPROFILE grey = cmsCreateGrayProfile(cmsD50_xyY(), greyCurve);
    cmsFreeToneCurve(greyCurve);
    describe(grey, L"Test grey");
    save(grey, "Grey.icc");

    // CMYK through lookup tables of a subtractive model.
    cmsHPROFILE builtinSrgb = cmsCreate_sRGBProfile();
    // Opened anew because save has already closed the earlier sRGB and Lab handles. The transforms
    // made from these are handed to the sampling callbacks and must stay alive until both tables
    // are written.
    cmsHPROFILE labProfile = cmsCreateLab4Profile(nullptr);
    cmsHTRANSFORM toLab = cmsCreateTransform(builtinSrgb, TYPE_RGB_DBL, labProfile, TYPE_Lab_DBL,
                                             INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOCACHE);
    cmsHTRANSFORM fromLab = cmsCreateTransform(labProfile, TYPE_Lab_DBL, builtinSrgb, TYPE_RGB_DBL,
                                               INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOCACHE);
    // A placeholder starts empty, so version, class, colour space and PCS are set by hand before
    // the tables.
    cmsHPROFILE cmyk = cmsCreateProfilePlaceholder(nullptr);
    cmsSetProfileVersion(cmyk, 2.1);
    cmsSetDeviceClass(cmyk, cmsSigOutputClass);
    cmsSetColorSpace(cmyk, cmsSigCmykData);
    cmsSetPCS(cmyk, cmsSigLabData);
    describe(cmyk, L"Test CMYK");
    cmsWriteTag(cmyk, cmsSigMediaWhitePointTag, cmsD50_XYZ());
    writeSampledTable(cmyk, 17, 4, 3, cmykToLab, toLab, {cmsSigAToB0Tag, cmsSigAToB1Tag});
    writeSampledTable(cmyk, 33, 3, 4, labToCmyk, fromLab, {cmsSigBToA0Tag, cmsSigBToA1Tag});
    save(cmyk, "CMYK.icc");
    cmsDeleteTransform(toLab);
    cmsDeleteTransform(fromLab);
    cmsCloseProfile(builtinSrgb);
    cmsCloseProfile(labProfile);
}

// Only joins the names; the file need not exist, so tests can also place files of their own here.
std::string TestProfiles::path(const std::string& name) const
{
    return m_dir.filePath(QString::fromStdString(name)).toStdString();
}

// Closes the profile even when saving fails, so the handle must not be used after this call.
void TestProfiles::save(cmsHPROFILE profile, const std::string& name) const
{
    EXPECT_TRUE(cmsSaveProfileToFile(profile, path(name).c_str())) << name;
    cmsCloseProfile(profile);
}

// A missing file and an empty one both give an empty vector.
std::vector<unsigned char> TestProfiles::read(const std::string& path)
{
    std::vector<unsigned char> bytes;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return bytes;
    // An int, so that the byte 255 is not taken for the end of the file.
    int c;
    while ((c = std::fgetc(f)) != EOF)
        bytes.push_back(static_cast<unsigned char>(c));
    std::fclose(f);
    return bytes;
}

void TestProfiles::write(const std::string& path, const std::vector<unsigned char>& bytes)
{
    // Creates or truncates the file, so empty bytes leave an empty file. A failed open leaves this
    // function only, and the calling test runs on.
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(nullptr, f);
    if (!bytes.empty())
        std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

} // namespace corvextest
