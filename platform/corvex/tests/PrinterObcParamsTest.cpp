// OBC data in printer parameters: attached, written into a CxF3 document embedded in a profile, and read
// back out of the profile as OBC parameters of their own.
#include "CorvexPrinter.h"
#include "Cxf3TestSupport.h"
#include "EngineTestSupport.h"
#include "TestProfiles.h"

#include <vector>

using namespace corvextest;

namespace {

// A reflectance of 31 bands (400-700 nm by 10) rising from low to high.
Color stepSpectrum(double low, double high)
{
    std::vector<double> v;
    // Both ends are exact: i = 0 gives low and i = 30 gives high. From 0.2 to 0.9, the middle band
    // (i = 15, 550 nm) is 0.2 + 0.7 * 15 / 30 = 0.55.
    for (int i = 0; i < 31; ++i)
        v.push_back(low + (high - low) * i / 30.0);
    // The range has to agree with the 31 values passed below: (700 - 400) / 10 + 1 = 31.
    KvSpectralRange range{400, 700, 10};
    int status = -1;
    Color c(KvColorCreate(v.data(), 31, KV_CS_SPECTRAL, &range, &status));
    EXPECT_EQ(CX_SUCCESS, status);
    return c;
}

// Turns colour handles into plain numbers, so that two arrays compare by value with exact equality
// and not by handle.
std::vector<std::vector<double>> valuesOf(KvColorRef* colors, int count)
{
    std::vector<std::vector<double>> out;
    for (int i = 0; i < count; ++i)
        out.push_back(coordinates(colors[i]));
    return out;
}

// The value under name in the parameters' custom attributes. A missing name gives an empty string,
// so a caller expecting "F" fails on its own comparison and not on a null handle.
std::string attribute(KvProfileParamsRef params, const char* name)
{
    int status = -1;
    NameValue map(KvProfilePrinterParamsGetCustomAttributes(params, &status));
    EXPECT_EQ(CX_SUCCESS, status);
    KvUniStringRef value = KvNameValueMapGetValue(map.get(), string(name).get(), &status);
    if (!value)
        return std::string();
    std::string out = text(value);
    // The text is already held in out, so the reference can go.
    KvUniStringRelease(value);
    return out;
}

} // namespace

TEST(PrinterObcParams, TravelThroughADocumentEmbeddedInAProfile)
{
    int status = -1;
    Params obc(KvProfileOBCParamsCreate(&status));
    Color m0a = stepSpectrum(0.2, 0.9), m0b = stepSpectrum(0.1, 0.5), m2a = stepSpectrum(0.2, 0.8), m2b = stepSpectrum(0.1, 0.45);
    // These arrays only borrow the handles. The Color objects above own them and must live until
    // the comparisons near the end of the test.
    const KvColorRef m0[] = {m0a.get(), m0b.get()}, m2[] = {m2a.get(), m2b.get()};
    // All four spectra differ (m0a and m2a share the low end 0.2 but end at 0.9 and 0.8), so a
    // swap of M0 with M2, or of first with second, would show when they are read back.
    KvProfileOBCParamsSetMeasuredUVSpectrals(obc.get(), m0, m2, 2, &status);
    ASSERT_EQ(CX_SUCCESS, status);
    Color grey = color(KV_CS_LAB, {80, 0, 0});
    const KvColorRef greys[] = {grey.get()};
    // With a count of 1, the one grey target goes with the first entry of m0 and of m2 only.
    KvProfileOBCParamsSetGrayPatches(obc.get(), greys, m0, m2, 1, &status);
    NameValue attributes(KvNameValueMapCreate(&status));
    KvNameValueMapAddValue(attributes.get(), string("GrayRow").get(), string("F").get(), &status);
    KvProfileOBCParamsSetOBCCustomAttributes(obc.get(), attributes.get(), &status);
    ASSERT_EQ(CX_SUCCESS, status);

    Params printer(KvProfilePrinterParamsCreate(&status));
    // Nothing is attached yet, so only the status matters here.
    KvProfilePrinterParamsGetOBCParams(printer.get(), &status);
    EXPECT_EQ(CX_ID_NOT_FOUND, status);
    KvProfilePrinterParamsSetOBCParams(printer.get(), obc.get(), &status);
    ASSERT_EQ(CX_SUCCESS, status);
    // The attribute was set on obc but is asked of printer: attaching makes the OBC attributes
    // visible among the printer's own.
    EXPECT_EQ("F", attribute(printer.get(), "GrayRow"));

    // Into a profile's embedded document and out again.
    TestProfiles profiles;
    Stream stream = openStream();
    KvCxf3AddProfileParams(stream.get(), printer.get(), &status);
    ASSERT_EQ(CX_SUCCESS, status);
    const std::string document = writeText(stream.get());
    String path = string(profiles.cmyk());
    KvProfileEmbedCxfData(path.get(), path.get(), document.c_str(), &status);
    ASSERT_EQ(CX_SUCCESS, status);
    Stream back(KvCxf3ProfileOpenStream(path.get(), &status));
    ASSERT_EQ(CX_SUCCESS, status);
    // Starts empty, so whatever is found in it below came from the profile's document.
    Params read(KvProfilePrinterParamsCreate(&status));
    KvCxf3GetProfileParams(back.get(), read.get(), &status);
    ASSERT_EQ(CX_SUCCESS, status);
    EXPECT_EQ("F", attribute(read.get(), "GrayRow"));
    Params readObc(KvProfilePrinterParamsGetOBCParams(read.get(), &status));
    ASSERT_EQ(CX_SUCCESS, status);

    KvColorRef *r0 = nullptr, *r2 = nullptr;
    int count = 0;
    KvProfileOBCParamsGetMeasuredUVSpectrals(readObc.get(), &r0, &r2, &count, &status);
    ASSERT_EQ(CX_SUCCESS, status);
    ASSERT_EQ(2, count);
    // The cast only fits valuesOf's parameter type; nothing is written through it. The comparison
    // is exact, so values such as 0.2 + 0.7 * 1 / 30 must survive being written as text and parsed
    // again.
    EXPECT_EQ(valuesOf(r0, count), valuesOf(const_cast<KvColorRef*>(m0), 2));
    EXPECT_EQ(valuesOf(r2, count), valuesOf(const_cast<KvColorRef*>(m2), 2));
    // r0 and r2 keep their old addresses after the release; from here they serve only as output
    // arguments.
    KvColorArrayRelease(r0, count);
    KvColorArrayRelease(r2, count);
    const GreyPatches readGreys = greyPatchesOf(readObc.get(), &status);
    ASSERT_EQ(CX_SUCCESS, status);
    EXPECT_EQ(1u, readGreys.targets.size());
    // at() throws if the list came back empty, since the size check before it does not end the
    // test.
    EXPECT_EQ(std::vector<double>({80, 0, 0}), readGreys.targets.at(0));

    // Attaching other OBC parameters replaces the earlier ones whole.
    Params other(KvProfileOBCParamsCreate(&status));
    KvProfilePrinterParamsSetOBCParams(read.get(), other.get(), &status);
    Params replaced(KvProfilePrinterParamsGetOBCParams(read.get(), &status));
    ASSERT_EQ(CX_SUCCESS, status);
    // other was never given spectra, so "not found" shows that nothing was merged; a merge would
    // still deliver the document's two pairs.
    KvProfileOBCParamsGetMeasuredUVSpectrals(replaced.get(), &r0, &r2, &count, &status);
    EXPECT_EQ(CX_ID_NOT_FOUND, status);
}

// Parameters of the wrong kind and measurements that do not pair up are refused.
TEST(PrinterObcParams, WrongKindsAndUnpairedMeasurementsAreRefused)
{
    int status = -1;
    Params printer(KvProfilePrinterParamsCreate(&status));
    Params obc(KvProfileOBCParamsCreate(&status));
    Color spectral = stepSpectrum(0.1, 0.9);
    Color lab = color(KV_CS_LAB, {50, 10, 10});
    const KvColorRef m0[] = {spectral.get()}, m2[] = {lab.get()};
    // The counts agree, but the pair mixes a spectral M0 with a Lab M2.
    KvProfileOBCParamsSetMeasuredUVSpectrals(obc.get(), m0, m2, 1, &status);
    EXPECT_EQ(CX_COLORSPACE_MISMATCH, status);
    // The spectra pair up here, so the refusal can only come from the printer parameters standing
    // where OBC parameters belong.
    KvProfileOBCParamsSetMeasuredUVSpectrals(printer.get(), m0, m0, 1, &status);
    EXPECT_EQ(CX_BAD_PARAMETER, status);
    KvProfileOBCParamsSetMeasuredUVSpectrals(obc.get(), m0, m0, 0, &status);
    EXPECT_EQ(CX_BAD_PARAMETER, status);
    KvProfilePrinterParamsSetOBCParams(printer.get(), printer.get(), &status);
    EXPECT_EQ(CX_BAD_PARAMETER, status);
    // The reverse of the case above: the attached object is of the right kind and the receiver is
    // not.
    KvProfilePrinterParamsSetOBCParams(obc.get(), obc.get(), &status);
    EXPECT_EQ(CX_BAD_PARAMETER, status);
}

// Workflow documents read whole: what a document lacks comes back null; a damaged document, or one whose
// measurements and ink colours do not pair up, gives a status and a message and hands nothing out.
TEST(PrinterObcParams, WorkflowDocumentsReadWholeOrNotAtAll)
{
    int status = -1;
    Color a = color(KV_CS_LAB, {90, 1, 2}), b = color(KV_CS_LAB, {50, 3, 4}), c = color(KV_CS_LAB, {20, 5, 6});
    Color ink = color(KV_CS_CMYK, {0, 0, 0, 0});
    Params printer(KvProfilePrinterParamsCreate(&status));
    // A marker value, looked for again in the parameters each complete document gives back.
    KvProfileParamsSetNumber(printer.get(), "Smoothness", 3, &status);

    Stream inksOnly = openStream();
    addColors(inksOnly.get(), "Target", {ink.get(), ink.get(), ink.get()});
    // Three inks against two measurements.
    Stream unpaired = openStream();
    addColors(unpaired.get(), "Target", {ink.get(), ink.get(), ink.get()});
    addColors(unpaired.get(), "Measurement", {a.get(), b.get()});
    Stream whole = openStream();
    const KvColorRef inks[] = {ink.get(), ink.get(), ink.get()}, measured[] = {a.get(), b.get(), c.get()};
    ASSERT_EQ(1, KvCxf3AddData(whole.get(), 3, measured, inks, printer.get(), nullptr, 0, &status));
    // The same three colours in reverse, so the first L* tells which group was read: 90 from the
    // measurements added above, 20 from this one. With three in each group, either pairs with the
    // inks.
    addColors(whole.get(), "VISMeasurement", {c.get(), b.get(), a.get()});
    const std::string wholeText = writeText(whole.get());

    struct Case {
        const char* what;
        std::string text;
        const char* selectedGroup;
        // A status of -1 means any failure will do; other values must match exactly.
        int status, count;
        bool measurements, inks, params;
        double firstL; // L* of the first measurement read, when there are measurements
    };
    const std::vector<Case> cases = {
        {"whole", wholeText, nullptr, CX_SUCCESS, 3, true, true, true, 90},
        {"selected group", wholeText, "VISMeasurement", CX_SUCCESS, 3, true, true, true, 20},
        {"inks only", writeText(inksOnly.get()), nullptr, CX_SUCCESS, 3, false, true, false, 0},
        {"unpaired", writeText(unpaired.get()), nullptr, CX_CXF_MARSHAL_DATA_SIZE_MISMATCH, 0, false, false, false, 0},
        {"cut", wholeText.substr(0, wholeText.size() / 2), nullptr, -1, 0, false, false, false, 0},
        {"not a document", "\x01\x02 binary", nullptr, -1, 0, false, false, false, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Made anew for each case, so a group selected in one does not carry over to the next.
        std::unique_ptr<KvCxf3ProcessFileParams, void (*)(KvCxf3ProcessFileParamsRef)> process(
            KvCxf3ProcessFileParamsCreate(&status), KvCxf3ProcessFileParamsRelease);
        if (k.selectedGroup)
            KvCxf3ProcessFileParamsSetSelectedColorGroupName(process.get(), string(k.selectedGroup).get(), &status);
        Stream s = openStream();
        // The outputs start null and the count at 0, so a failed read must leave them that way to
        // pass the checks below.
        KvColorRef *m = nullptr, *t = nullptr;
        KvProfileParamsRef p = nullptr;
        KvUniStringRef message = nullptr;
        int count = 0;
        const int ok = KvDataUnmarshalFromCxf3(s.get(), k.text.c_str(), &m, &t, &count, &p, &message, process.get(),
                                              &status);
        if (k.status == -1) {
            EXPECT_NE(CX_SUCCESS, status);
        } else {
            EXPECT_EQ(k.status, status) << KvStatusName(status);
        }
        // The return value, the status and the message must tell the same story: 1 with success
        // and no message, or a failure with one.
        EXPECT_EQ(k.status == CX_SUCCESS, ok == 1);
        EXPECT_EQ(k.status != CX_SUCCESS, message != nullptr);
        EXPECT_EQ(k.count, count);
        EXPECT_EQ(k.measurements, m != nullptr);
        EXPECT_EQ(k.inks, t != nullptr);
        EXPECT_EQ(k.params, p != nullptr);
        if (m) {
            EXPECT_EQ(k.firstL, coordinates(m[0])[0]);
        }
        if (p) {
            EXPECT_EQ(3, KvProfileParamsGetNumber(p, "Smoothness", &status));
            KvProfileParamsRelease(p);
        }
        if (message)
            KvUniStringRelease(message);
    }
}
