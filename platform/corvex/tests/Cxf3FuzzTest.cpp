// Bounded fuzzing of the CxF3 reader with damaged documents (fixed seed and count): every call answers
// with a status, never crashes, leaks or reads out of bounds (the sanitizers watch), and whatever it
// accepts it can write again.
#include "Cxf3TestSupport.h"

#include <random>

using namespace corvextest;

namespace {

// Builds one document with colour, calibration, attribute and parameter data, then damages a fresh
// copy of it in each of 400 rounds and feeds the result to the reader. The damage is one of five
// kinds drawn from a single seeded generator, so a round depends on the draws of the rounds before
// it. Rejected text is checked for a consistent status and tried with the version call; accepted
// text also goes through the group, measurement, calibration and parameter getters, then is
// written and read once more.
std::string goodDocument()
{
    Stream s = openStream();
    int status = -1;
    KvCxf3SetAppVersion(s.get(), string("Quorlen").get(), string("1.1.0").get(), &status);
    std::vector<double> spectrum(36, 0.5);
    KvColorRef a = KvColorCreate(spectrum.data(), 36, KV_CS_SPECTRAL, nullptr, &status);
    Color lab = color(KV_CS_LAB, {50, 1, 2}), cmyk = color(KV_CS_CMYK1, {1, 2, 3, 4, 5});
    addColors(s.get(), "M2_0_spec", {a, a});
    addColors(s.get(), "Target", {lab.get(), cmyk.get()});
    // The caller's reference goes before the document is written, so the group written below
    // cannot depend on it staying held here.
    KvColorRelease(a);
    KvCxf3SetCalibrationStandard(s.get(), string("M2_0_spec").get(), 2, string("HKDI").get(), &status);
    NameValue attributes = nameValue({{"Name", "x"}});
    KvCxf3AddCustomAttributes(s.get(), attributes.get(), &status);
    Params p = printerParams();
    KvCxf3AddProfileParams(s.get(), p.get(), &status);
    return writeText(s.get()) + foreignDocument();
}

std::string damage(const std::string& good, std::mt19937& random)
{
    std::string t = good;
    // The text must not be empty: size() - 1 would wrap round to the largest std::size_t and the
    // positions drawn would lie outside the string.
    std::uniform_int_distribution<std::size_t> anywhere(0, t.size() - 1);
    std::uniform_int_distribution<int> kind(0, 4), count(1, 6), byte(0, 255);
    switch (kind(random)) {
    case 0: // cut
        t.resize(anywhere(random));
        break;
    case 1: // random bytes
        // A byte drawn as 0 also shortens the document, because the test hands the text over
        // through c_str() without a length.
        for (int i = count(random); i > 0; --i)
            t[anywhere(random)] = char(byte(random));
        break;
    case 2: { // a piece removed (often a tag or a value)
        std::size_t from = anywhere(random);
        t.erase(from, std::min<std::size_t>(t.size() - from, std::size_t(count(random) * 7)));
        break;
    }
    case 3: { // markup characters sprinkled in
        const char marks[] = "<>/\"=&;: -.e";
        // The subtraction leaves out the terminating zero of marks, so 12 characters can be drawn;
        // a byte of 255 gives 255 % 12 = 3, the quotation mark.
        for (int i = count(random); i > 0; --i)
            t[anywhere(random)] = marks[std::size_t(byte(random)) % (sizeof(marks) - 1)];
        break;
    }
    default: { // a piece duplicated
        std::size_t from = anywhere(random);
        // count gives 1 to 6, so the copied piece is 11 to 66 characters long, or less where
        // substr meets the end of the text.
        t.insert(anywhere(random), t.substr(from, std::size_t(count(random) * 11)));
        break;
    }
    }
    return t;
}

} // namespace

TEST(Cxf3Fuzz, DamagedDocumentsNeverCrashTheReader)
{
    std::string good = goodDocument();
    good = good.substr(0, good.find("<?xml", 10)); // the engine's own document only
    std::mt19937 random(20261216);
    int accepted = 0;
    for (int round = 0; round < 400; ++round) {
        std::string text = damage(good, random);
        Stream s = openStream();
        int status = -1;
        bool ok = KvCxf3ReadStream(s.get(), text.c_str(), &status);
        // status starts at -1, outside the accepted range, so a call that returns without setting
        // it fails here.
        EXPECT_TRUE(status >= 0 && status <= CX_STATUS_LAST) << status;
        EXPECT_EQ(ok, status == CX_SUCCESS);
        KvUniStringRef a = nullptr, b = nullptr, c = nullptr;
        if (KvCxf3GetFileVersionOnly(text.c_str(), &a, &b, &c, &status)) {
            KvUniStringRelease(a);
            KvUniStringRelease(b);
            KvUniStringRelease(c);
        }
        if (!ok)
            continue;
        ++accepted;
        for (const std::string& group : groupNames(s.get())) {
            KvColorRef* colors = nullptr;
            int count = 0;
            KvCxf3GetColors(s.get(), string(group).get(), &colors, &count, &status);
            KvColorArrayRelease(colors, count);
            // Every measurement set of the group, in the spaces the program imports, and its standard.
            KvUniStringRef* ids = nullptr;
            int idCount = 0;
            KvCxf3GetMeasurementIDs(s.get(), string(group).get(), &ids, &idCount, &status);
            for (int i = 0; i < idCount; ++i)
                for (int space : {KV_CS_SPECTRAL, KV_CS_LAB}) {
                    KvColorRef* set = nullptr;
                    int n = 0;
                    KvCxf3GetColorsInSpaceForMeasurement(s.get(), string(group).get(), ids[i], space, &set, &n, &status);
                    if (status == CX_SUCCESS)
                        KvColorArrayRelease(set, n);
                }
            KvCxf3StringArrayRelease(ids, idCount);
            KvUniStringRef standard = nullptr;
            KvCxf3GetCalibrationStandard(s.get(), string(group).get(), &standard, &status);
            KvUniStringRelease(standard);
        }
        Params p(KvProfilePrinterParamsCreate(&status));
        KvCxf3GetProfileParams(s.get(), p.get(), &status);
        std::string again = writeText(s.get());
        Stream back = openStream();
        EXPECT_TRUE(KvCxf3ReadStream(back.get(), again.c_str(), &status)) << KvStatusName(status);
    }
    // Without one accepted document the getters and the second write above would not have run, and
    // the test would pass without exercising them.
    EXPECT_GT(accepted, 0);
}
