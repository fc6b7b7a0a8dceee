// CxF3 streams: what the engine writes reads back the same, is well-formed CxF3 that xmllint accepts,
// documents of other writers are read, and bad documents fail with a status.
#include "CorvexCxf3.h"
#include "Cxf3TestSupport.h"
#include "EngineTestSupport.h"
#include "TestProfiles.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>

using namespace corvextest;

namespace {

// Derives the last wavelength from the number of values: 36 values from 380 in steps of 10 end at
// 380 + 10 * 35 = 730. The size is cast to int first, which keeps the sum in signed arithmetic.
Color spectral(const std::vector<double>& values, int first, int interval, bool emissive)
{
    int status = -1;
    KvSpectralRange range{first, first + interval * (int(values.size()) - 1), interval};
    Color c(KvColorCreate(values.data(), int(values.size()), KV_CS_SPECTRAL, &range, &status));
    EXPECT_EQ(CX_SUCCESS, status);
    KvColorSetEmmisive(c.get(), emissive ? 1 : 0, &status);
    return c;
}

std::vector<double> ramp(int n, double scale)
{
    std::vector<double> v;
    for (int i = 0; i < n; ++i)
        v.push_back(scale * (i + 1) / n + 1e-7 * i);
    return v;
}

// Puts the text in a file of a temporary directory, which is removed again when the function
// returns, and runs xmllint on it. True needs both a normal exit and exit code 0. If the file
// cannot be opened, output is left as it was.
bool xmllintAccepts(const std::string& text, QString* output)
{
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("doc.cxf"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(text.data(), qint64(text.size()));
    // Closing flushes what is still buffered; xmllint reads the file by its path and could
    // otherwise see just part of it.
    f.close();
    QProcess lint;
    // --noout suppresses the printed document, which leaves the messages on standard error as the
    // part worth keeping.
    lint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), path});
    lint.waitForFinished(30000);
    *output = QString::fromUtf8(lint.readAllStandardError());
    return lint.exitStatus() == QProcess::NormalExit && lint.exitCode() == 0;
}

} // namespace

TEST(Cxf3Stream, ColoursOfEverySpaceSurviveAWriteAndARead)
{
    Stream s = openStream();
    struct Case {
        const char* group;
        int space;
        std::vector<double> values;
    };
    // The values are later compared with ==, without a tolerance, so the written text must carry
    // enough digits to give back the same double, 33.0000001 for instance. CMYK2 and CMYK4 take 4
    // + 2 and 4 + 4 values.
    const std::vector<Case> cases = {
        {"Lab", KV_CS_LAB, {51.25, -12.5, 33.0000001}}, {"XYZ", KV_CS_XYZ, {41.24, 21.26, 1.93}},
        {"LCh", KV_CS_LCH, {60, 30, 359.5}},           {"RGB", KV_CS_RGB, {255, 0, 127.5}},
        {"CMYK", KV_CS_CMYK, {100, 0, 55.5, 3}},        {"CMYK2", KV_CS_CMYK2, {1, 2, 3, 4, 5, 6}},
        {"CMYK4", KV_CS_CMYK4, {1, 2, 3, 4, 5, 6, 7, 8}},
    };
    for (const Case& c : cases)
        addColors(s.get(), c.group, {color(c.space, c.values).get()});
    Color reflect = spectral(ramp(36, 0.9), 380, 10, false);
    Color glow = spectral(ramp(31, 120), 400, 10, true);
    Color odd = spectral(ramp(16, 0.5), 400, 20, false);
    // Three spectra of different layout share one group, so the read has to keep their order and
    // the range that belongs to each.
    addColors(s.get(), "Spectra", {reflect.get(), glow.get(), odd.get()});

    Stream back = reread(s.get());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        std::vector<Color> colors = getColors(back.get(), c.group);
        ASSERT_EQ(1u, colors.size());
        // The status pointer is optional here; null is passed for it.
        EXPECT_EQ(c.space, KvColorGetColorSpace(colors[0].get(), nullptr));
        EXPECT_EQ(c.values, coordinates(colors[0].get()));
    }
    std::vector<Color> spectra = getColors(back.get(), "Spectra");
    ASSERT_EQ(3u, spectra.size());
    struct Layout {
        int first, last, interval;
        bool emissive;
        std::vector<double> values;
    };
    // The last two layouts both run from 400 to 700 and differ in their step: 31 values at 10 nm
    // against 16 values at 20 nm. A read that kept just the two ends would be caught by the
    // interval.
    const Layout layouts[] = {{380, 730, 10, false, ramp(36, 0.9)}, {400, 700, 10, true, ramp(31, 120)},
                              {400, 700, 20, false, ramp(16, 0.5)}};
    for (int i = 0; i < 3; ++i) {
        int first = 0, last = 0, interval = 0, status = -1;
        KvColorGetSpectralParams(spectra[std::size_t(i)].get(), &first, &last, &interval, &status);
        EXPECT_EQ(CX_SUCCESS, status);
        EXPECT_EQ(layouts[i].first, first);
        EXPECT_EQ(layouts[i].last, last);
        EXPECT_EQ(layouts[i].interval, interval);
        EXPECT_EQ(layouts[i].values, coordinates(spectra[std::size_t(i)].get()));
    }
    // The emissive flag travels: an emissive spectrum converts to absolute XYZ, a reflective one does not.
    std::string text = writeText(back.get());
    // The text was written from the stream that had been read back, so finding both element names
    // shows the distinction survived the read as well as the first write.
    EXPECT_NE(std::string::npos, text.find("EmissiveSpectrum"));
    EXPECT_NE(std::string::npos, text.find("ReflectanceSpectrum"));
}

TEST(Cxf3Stream, VersionAttributesAndUserMapsRoundTripInAnyScript)
{
    Stream s = openStream();
    int status = -1;
    EXPECT_TRUE(KvCxf3SetAppVersion(s.get(), string("Quorlen").get(), string("1.1.0").get(), &status));
    Color lab = color(KV_CS_LAB, {50, 1, 2});
    {
        NameValue map = nameValue({{"Patch", "A1"}, {"Zeile", "Grün"}});
        // release() hands the map over to the colour, so the wrapper no longer owns it. The block
        // around it ends the wrapper's life right after that.
        KvColorAddUserMap(lab.get(), string("Location").get(), map.release(), &status);
        ASSERT_EQ(CX_SUCCESS, status);
    }
    addColors(s.get(), "Target", {lab.get()});
    // Covers an accented value, a non-Latin script, the characters that XML needs escaped, and an
    // empty value, which must come back as an empty entry and not vanish.
    NameValue attributes = nameValue({{"Condition", "Lumière"}, {"Name", "日本語 <&> \"q\""}, {"Empty", ""}});
    KvCxf3AddCustomAttributes(s.get(), attributes.get(), &status);
    ASSERT_EQ(CX_SUCCESS, status);

    std::string text = writeText(s.get());
    ASSERT_GE(text.size(), 3u);
    EXPECT_NE("\xEF\xBB\xBF", text.substr(0, 3)) << "no byte-order mark";
    // Position 0 means that nothing, not even white space, comes before the XML declaration.
    EXPECT_EQ(0u, text.find("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));

    KvUniStringRef creator = nullptr, application = nullptr, version = nullptr;
    // Works on the text itself and needs no stream. The three strings it returns are released
    // below.
    ASSERT_TRUE(KvCxf3GetFileVersionOnly(text.c_str(), &creator, &application, &version, &status));
    // Qualified because the local variable named text hides the helper function of that name.
    EXPECT_EQ(KV_CXF3_CREATOR, corvextest::text(creator));
    EXPECT_EQ("Quorlen", corvextest::text(application));
    EXPECT_EQ("1.1.0", corvextest::text(version));
    KvUniStringRelease(creator);
    KvUniStringRelease(application);
    KvUniStringRelease(version);

    Stream back = reread(s.get());
    // The expected side is read from the same object that was added, so the special characters
    // need not be spelled out twice.
    EXPECT_EQ(entries(attributes.get()), customAttributes(back.get()));
    std::vector<Color> colors = getColors(back.get(), "Target");
    ASSERT_EQ(1u, colors.size());
    NameValue location(KvColorGetUserMap(colors[0].get(), string("Location").get(), &status));
    ASSERT_EQ(CX_SUCCESS, status);
    EXPECT_EQ((std::map<std::string, std::string>{{"Patch", "A1"}, {"Zeile", "Grün"}}), entries(location.get()));
}

TEST(Cxf3Stream, ValuesOfOneGroupJoinTheirObjectsAndAreAskedBySpace)
{
    Stream s = openStream();
    Color rgb1 = color(KV_CS_RGB, {0, 0, 0}), rgb2 = color(KV_CS_RGB, {255, 255, 255});
    Color lab1 = color(KV_CS_LAB, {0, 0, 0}), lab2 = color(KV_CS_LAB, {100, 0, 0});
    // Both calls name the same group, first with two RGB colours and then with two Lab colours.
    // After the read there is one group that knows two colour spaces, not two groups of the same
    // name.
    addColors(s.get(), "Target", {rgb1.get(), rgb2.get()});
    addColors(s.get(), "Target", {lab1.get(), lab2.get()});
    Stream back = reread(s.get());
    EXPECT_EQ((std::vector<std::string>{"Target"}), groupNames(back.get()));
    // Device values (RGB) follow the measured ones: the format keeps them apart.
    EXPECT_EQ((std::vector<int>{KV_CS_LAB, KV_CS_RGB}), spacesOf(back.get(), "Target"));
    // Naming a space picks out the Lab values alone: two colours, not four, still in the order in
    // which they were added.
    std::vector<Color> labs = getColors(back.get(), "Target", KV_CS_LAB);
    ASSERT_EQ(2u, labs.size());
    EXPECT_EQ((std::vector<double>{100, 0, 0}), coordinates(labs[1].get()));
    // Two different misses get two different statuses: a group that exists but lacks the space,
    // and a group that does not exist. The array pointer stays null through both, so nothing has
    // to be released.
    KvColorRef* none = nullptr;
    int count = 0, status = -1;
    KvCxf3GetColorsInSpace(back.get(), string("Target").get(), KV_CS_XYZ, &none, &count, &status);
    EXPECT_EQ(CX_COLORSPACE_MISMATCH, status);
    KvCxf3GetColors(back.get(), string("Missing").get(), &none, &count, &status);
    EXPECT_EQ(CX_COLORGROUP_ID_NOT_FOUND, status);
    EXPECT_EQ(nullptr, none);
}

TEST(Cxf3Stream, WhatItWritesIsWellFormedXml)
{
    // xmllint is an external program, so its absence skips the test instead of failing it.
    // GTEST_SKIP also returns, so nothing below runs.
    if (QStandardPaths::findExecutable(QStringLiteral("xmllint")).isEmpty())
        GTEST_SKIP() << "xmllint is not installed";
    // Puts colours, attributes, profile parameters, measured colours, illumination and a
    // calibration standard into one document, so that a single xmllint run covers the output of
    // all these calls.
    Stream s = openStream();
    addColors(s.get(), "M0_0_spec", {spectral(ramp(36, 1), 380, 10, false).get()});
    addColors(s.get(), "CorePatch", {color(KV_CS_CMYK1, {1, 2, 3, 4, 5}).get()});
    // Both the name and the value hold characters that would break the XML if they were written
    // unescaped.
    NameValue attributes = nameValue({{"A&B", "<x>"}});
    KvCxf3AddCustomAttributes(s.get(), attributes.get(), nullptr);
    Params params = printerParams();
    KvCxf3AddProfileParams(s.get(), params.get(), nullptr);
    Color m2 = spectral(ramp(36, 0.8), 380, 10, false);
    KvColorRef measured[] = {m2.get()};
    // Names two groups at once, one for the colours and one for their spectra. The next two calls
    // refer to them by the same names, the illumination to the spectral group and the calibration
    // standard to the other, so the names have to stay in step.
    KvCxf3AddMeasuredColors(s.get(), string("M2_0").get(), string("M2_0_spec").get(), measured, 1, nullptr, nullptr);
    KvCxf3SetMeasurementIllumination(s.get(), string("M2_0_spec").get(), 2, nullptr);
    KvCxf3SetCalibrationStandard(s.get(), string("M2_0").get(), 2, string("HKDI").get(), nullptr);
    QString output;
    // The call fills output before the failure message is put together, so the message shows what
    // xmllint said.
    EXPECT_TRUE(xmllintAccepts(writeText(s.get()), &output)) << output.toStdString();
}

TEST(Cxf3Stream, ReadsDocumentsOfOtherWriters)
{
    Stream s = openStream();
    int status = -1;
    ASSERT_TRUE(KvCxf3ReadStream(s.get(), foreignDocument(), &status)) << KvStatusName(status);
    // Document order, not alphabetical order, which would put Sample first.
    EXPECT_EQ((std::vector<std::string>{"Standard", "Sample"}), groupNames(s.get()));
    std::vector<Color> standard = getColors(s.get(), "Standard");
    ASSERT_EQ(2u, standard.size());
    EXPECT_EQ((std::vector<double>{95.5, -0.25, 1.5}), coordinates(standard[0].get()));
    // Sample holds spectral and CMYK values, so each kind is asked for by its space. The steps of
    // 20 from 400 to 700 stand for 16 bands.
    std::vector<Color> spectra = getColors(s.get(), "Sample", KV_CS_SPECTRAL);
    ASSERT_EQ(1u, spectra.size());
    int first = 0, last = 0, interval = 0;
    KvColorGetSpectralParams(spectra[0].get(), &first, &last, &interval, &status);
    EXPECT_EQ(400, first);
    EXPECT_EQ(700, last);
    EXPECT_EQ(20, interval);
    std::vector<Color> cmyk = getColors(s.get(), "Sample", KV_CS_CMYK);
    EXPECT_EQ((std::vector<double>{10, 20, 30, 40}), coordinates(cmyk[0].get()));

    KvUniStringRef creator = nullptr, application = nullptr, version = nullptr;
    ASSERT_TRUE(KvCxf3GetFileVersionOnly(foreignDocument(), &creator, &application, &version, &status));
    EXPECT_EQ("Another program", text(creator));
    // The application reads as empty text here, while the creator is filled in.
    EXPECT_EQ("", text(application));
    KvUniStringRelease(creator);
    KvUniStringRelease(application);
    KvUniStringRelease(version);
}

TEST(Cxf3Stream, BadDocumentsFailWithAStatusAndKeepTheStream)
{
    const std::string good = foreignDocument();
    struct Case {
        const char* name;
        std::string text;
        int status;
    };
    // Changes the first occurrence. If the piece is no longer in the foreign document, find()
    // gives npos and std::string::replace throws, so a case cannot quietly run on an unchanged
    // document.
    auto replace = [&](const std::string& from, const std::string& to) {
        std::string t = good;
        t.replace(t.find(from), from.size(), to);
        return t;
    };
    // Two kinds of failure: text that is not complete, well-formed XML gives a parse error, while
    // well-formed XML with another root or namespace gives a format error. Taking out one closing
    // Object tag belongs to the first kind, because the tags then no longer match up.
    const std::vector<Case> cases = {
        {"empty", "", CX_FILE_PARSE_ERROR},
        {"not xml", "CGATS.17\nBEGIN_DATA\n", CX_FILE_PARSE_ERROR},
        {"truncated", good.substr(0, good.size() / 2), CX_FILE_PARSE_ERROR},
        {"unclosed root", good.substr(0, good.rfind("</x:CxF>")), CX_FILE_PARSE_ERROR},
        {"wrong namespace", replace("http://colorexchangeformat.com/CxF3-core", "http://example.com/CxF2"),
         CX_INVALID_FILE_FORMAT},
        {"other root", "<?xml version=\"1.0\"?><html/>", CX_INVALID_FILE_FORMAT},
        {"an object left open", replace("</x:Object>", ""), CX_FILE_PARSE_ERROR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stream s = openStream();
        // Something has to be in the stream beforehand; the check after the failed read then shows
        // that the old content was neither dropped nor mixed with half of the new.
        addColors(s.get(), "Kept", {color(KV_CS_LAB, {1, 2, 3}).get()});
        int status = -1;
        EXPECT_FALSE(KvCxf3ReadStream(s.get(), c.text.c_str(), &status));
        EXPECT_EQ(c.status, status) << KvStatusName(status);
        EXPECT_EQ((std::vector<std::string>{"Kept"}), groupNames(s.get()));
        KvUniStringRef a = nullptr, b = nullptr, v = nullptr;
        // The version-only read stops after the file information, so only a broken start fails it.
        bool brokenStart = c.status == CX_INVALID_FILE_FORMAT || c.text.size() < 40;
        // True for four of the cases: the empty text, the CGATS text of 20 characters and the two
        // format errors. The others go wrong further on, so nothing is expected of the
        // version-only read for them.
        if (brokenStart) {
            EXPECT_FALSE(KvCxf3GetFileVersionOnly(c.text.c_str(), &a, &b, &v, &status));
        }
        if (brokenStart) {
            EXPECT_EQ(nullptr, a);
        }
        KvUniStringRelease(a);
        KvUniStringRelease(b);
        KvUniStringRelease(v);
    }
}

// One object whose values cannot be read is left out with a warning that names it and why; the other
// objects of the document are read.
TEST(Cxf3Stream, AnObjectThatCannotBeReadIsSkippedWithAWarning)
{
    const std::string good = foreignDocument();
    auto replace = [&](const std::string& from, const std::string& to) {
        std::string t = good;
        t.replace(t.find(from), from.size(), to);
        return t;
    };
    // The replaced texts differ by one piece each, and groups tells whether the fault cost a whole
    // group: without Paper, Standard still has another object, but without S1 nothing is left of
    // Sample.
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> groups; // the groups read
        std::string warning;             // part of the one warning
    };
    // Sixteen values, matching 400 to 700 in steps of 20. This string and the element built from
    // it must equal the text in the foreign document character for character, since replace()
    // searches for them literally.
    const std::string spectrum = "0.1 0.11 0.12 0.13 0.14 0.15 0.16 0.17 0.18 0.19 0.2 0.21 0.22 0.23 0.24 0.25";
    const std::string spectrumElement =
        "<x:ReflectanceSpectrum ColorSpecification=\"Spec20\" StartWL=\"400\">" + spectrum + "</x:ReflectanceSpectrum>";
    // A custom spectrum of the format at the given wavelengths.
    auto points = [](const std::vector<double>& wavelengths) {
        // QByteArray::number writes a double in its shortest form up to six digits and with a
        // point in any locale, so 400 becomes "400" and 400.5 becomes "400.5". The band value is
        // the same 0.5 throughout; what varies is the wavelengths.
        std::string t = "<x:CustomSpectrum ColorSpecification=\"Spec20\">";
        for (double wl : wavelengths)
            t += "<x:SpectralPoint WL=\"" + QByteArray::number(wl).toStdString() + "\">0.5</x:SpectralPoint>";
        return t + "</x:CustomSpectrum>";
    };
    // The status in the warning follows the fault: a missing component or too few bands is a data
    // error, text that is no number is a bad value, and wavelengths that do not form a rising,
    // even, whole-nanometre grid are a mismatch. Points at 400, 420 and 450 fail because the steps
    // are 20 and 30. The expected line number is counted from the document, as the line breaks
    // before the value plus one, so it follows when lines are added above it. The last case loses
    // single values, not an object, so both groups remain.
    const std::vector<Case> cases = {
        {"missing component", replace("<x:B>1.5</x:B>", ""), {"Standard", "Sample"},
         "Object 'Paper' of ObjectType 'Standard' skipped: its values cannot be read (CX_FILE_DATA_ERROR)."},
        {"non-numeric component", replace("<x:L>95.5</x:L>", "<x:L>bright</x:L>"), {"Standard", "Sample"},
         "'Paper' of ObjectType 'Standard' skipped: its values cannot be read (CX_BAD_VALUE)"},
        // ... and where: the line and element of the value, and what is wrong with it.
        {"non-numeric component, told where", replace("<x:L>95.5</x:L>", "<x:L>bright</x:L>"), {"Standard", "Sample"},
         "(CX_BAD_VALUE). line " + std::to_string(std::count(good.begin(), good.begin() + good.find("<x:L>95.5"), '\n') + 1) +
             ", <L>: \"bright\""},
        {"infinite component", replace("<x:L>95.5</x:L>", "<x:L>inf</x:L>"), {"Standard", "Sample"}, "'Paper'"},
        {"non-numeric spectrum", replace("0.21 0.22", "0.21 zz"), {"Standard"}, "'S1' of ObjectType 'Sample'"},
        {"one-band spectrum", replace(spectrum, "0.1"), {"Standard"},
         "'S1' of ObjectType 'Sample' skipped: its values cannot be read (CX_FILE_DATA_ERROR)"},
        {"a spectrum that does not fit its specification", replace("Increment=\"20\"", "Increment=\"500\""),
         {"Standard"}, "'S1' of ObjectType 'Sample' skipped: its values cannot be read (CX_SPECTRAL_PARAMS_MISMATCH)"},
        {"custom spectrum points at uneven steps", replace(spectrumElement, points({400, 420, 450})), {"Standard"},
         "'S1' of ObjectType 'Sample' skipped: its values cannot be read (CX_SPECTRAL_PARAMS_MISMATCH)"},
        {"custom spectrum points between whole nanometres", replace(spectrumElement, points({400.5, 410.5, 420.5})),
         {"Standard"}, "(CX_SPECTRAL_PARAMS_MISMATCH)"},
        {"custom spectrum points that go down", replace(spectrumElement, points({420, 410, 400})), {"Standard"},
         "(CX_SPECTRAL_PARAMS_MISMATCH)"},
        {"one custom spectrum point", replace(spectrumElement, points({400})), {"Standard"}, "(CX_FILE_DATA_ERROR)"},
        {"a custom spectrum point without its value",
         replace(spectrumElement, "<x:CustomSpectrum ColorSpecification=\"Spec20\"><x:SpectralPoint WL=\"400\"/>"
                                  "<x:SpectralPoint WL=\"410\">0.5</x:SpectralPoint></x:CustomSpectrum>"),
         {"Standard"}, "(CX_BAD_VALUE)"},
        {"a colour type without colour values",
         replace("<other:Note>kept out</other:Note>",
                 "<x:ColorAdobeRGB ColorSpecification=\"Lab\"><x:R>1</x:R><x:G>2</x:G><x:B>3</x:B></x:ColorAdobeRGB>"
                 "<x:ColorDensity ColorSpecification=\"Lab\"><x:Cyan>1</x:Cyan></x:ColorDensity>"),
         {"Standard", "Sample"}, "1 value(s) of the colour type 'ColorAdobeRGB' skipped: there is no matching colour value."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stream s = openStream();
        int status = -1;
        // The read as a whole succeeds although something was left out; the loss is told through
        // the warnings and not through the return value.
        ASSERT_TRUE(KvCxf3ReadStream(s.get(), c.text.c_str(), &status)) << KvStatusName(status);
        EXPECT_EQ(c.groups, groupNames(s.get()));
        KvUniStringRef* warnings = nullptr;
        int count = 0;
        KvCxf3GetReadWarnings(s.get(), &warnings, &count, &status);
        ASSERT_EQ(CX_SUCCESS, status);
        // The texts are copied into std::string before the array is released, because the checks
        // and their messages still need them afterwards.
        std::vector<std::string> texts;
        for (int i = 0; i < count; ++i)
            texts.push_back(text(warnings[i]));
        KvCxf3StringArrayRelease(warnings, count);
        // Has to stop the test here, since front() on an empty vector is undefined. The first
        // warning alone is compared.
        ASSERT_FALSE(texts.empty());
        EXPECT_NE(std::string::npos, texts.front().find(c.warning)) << texts.front();
        // The object that stays keeps its values.
        if (c.groups.size() == 1)
            EXPECT_EQ(2u, getColors(s.get(), "Standard").size());
        else
            EXPECT_EQ(1u, getColors(s.get(), "Sample").size());
    }
    Stream clean = openStream();
    int status = -1;
    ASSERT_TRUE(KvCxf3ReadStream(clean.get(), good.c_str(), &status));
    KvUniStringRef* warnings = nullptr;
    // Starts at -1, so the 0 expected below must have been written by the call. With no warnings
    // the array is null and needs no release.
    int count = -1;
    KvCxf3GetReadWarnings(clean.get(), &warnings, &count, &status);
    EXPECT_EQ(0, count);
    EXPECT_EQ(nullptr, warnings);
}

TEST(Cxf3Stream, AnEmptyObjectCollectionHasNoGroupsAndNoColours)
{
    // Uses the prefix cc where the other document uses x: the namespace is what counts, not the
    // prefix bound to it. An empty collection is a valid document, and asking it for a group gives
    // the same status as asking for an unknown group elsewhere.
    const char* text = "<?xml version=\"1.0\"?><cc:CxF xmlns:cc=\"http://colorexchangeformat.com/CxF3-core\">"
                       "<cc:Resources><cc:ObjectCollection/></cc:Resources></cc:CxF>";
    Stream s = openStream();
    int status = -1;
    ASSERT_TRUE(KvCxf3ReadStream(s.get(), text, &status));
    EXPECT_TRUE(groupNames(s.get()).empty());
    KvColorRef* colors = nullptr;
    int count = 0;
    KvCxf3GetColors(s.get(), string("Target").get(), &colors, &count, &status);
    EXPECT_EQ(CX_COLORGROUP_ID_NOT_FOUND, status);
    EXPECT_EQ(nullptr, colors);
}

TEST(Cxf3Stream, ColoursTheFormatCannotHoldAreRefused)
{
    Stream s = openStream();
    KvUniStringRef message = nullptr;
    int status = -1;
    Color hsv = color(KV_CS_HSV, {1, 2, 3});
    KvColorRef list[] = {hsv.get()};
    // The message is an optional output that the caller releases; the later calls pass null for
    // it. It contains the name of the status, so it can be understood by itself.
    EXPECT_FALSE(KvCxf3AddColors(s.get(), string("X").get(), list, 1, nullptr, &message, &status));
    EXPECT_EQ(CX_COLORSPACE_NOTSUPPORTED, status);
    ASSERT_NE(nullptr, message);
    EXPECT_NE(std::string::npos, text(message).find("CX_COLORSPACE_NOTSUPPORTED"));
    KvUniStringRelease(message);
    // An empty list is refused as well. After both refusals the stream must still have no group,
    // which shows that X is not created ahead of the check on its colours.
    EXPECT_FALSE(KvCxf3AddColors(s.get(), string("X").get(), list, 0, nullptr, nullptr, &status));
    EXPECT_TRUE(groupNames(s.get()).empty());
    EXPECT_FALSE(KvCxf3AddColors(nullptr, string("X").get(), list, 1, nullptr, nullptr, &status));
    EXPECT_EQ(CX_INVALID_HANDLE, status);

    // Values outside the ranges of the format are refused by every add call.
    struct Value {
        const char* what;
        int space;
        std::vector<double> values;
        int status;
    };
    // Each row breaks a limit with one component and keeps the others at plain values, so the
    // refusal can be put down to that one. The CMYK row goes wrong by just 0.5 above 100, and the
    // CMYK1 row has its fault in the fifth value, past the four process colours.
    const std::vector<Value> values = {
        {"L* below 0", KV_CS_LAB, {-0.5, 0, 0}, CX_BAD_VALUE},
        {"C* below 0", KV_CS_LCH, {50, -1, 0}, CX_BAD_VALUE},
        {"negative XYZ", KV_CS_XYZ, {1, -0.1, 1}, CX_BAD_VALUE},
        {"negative RGB", KV_CS_RGB, {-1, 0, 0}, CX_BAD_VALUE},
        {"CMYK above 100", KV_CS_CMYK, {0, 0, 100.5, 0}, CX_BAD_VALUE},
        {"an extra colorant below 0", KV_CS_CMYK1, {0, 0, 0, 0, -3}, CX_BAD_VALUE},
    };
    for (const Value& v : values) {
        SCOPED_TRACE(v.what);
        Color c = color(v.space, v.values);
        KvColorRef one[] = {c.get()};
        EXPECT_FALSE(KvCxf3AddColors(s.get(), string("X").get(), one, 1, nullptr, nullptr, &status));
        EXPECT_EQ(v.status, status);
        // The measured variant must apply the same limits as the plain one. Its status is compared
        // separately, since the variable still holds the result of the call before.
        EXPECT_FALSE(KvCxf3AddMeasuredColors(s.get(), string("X").get(), string("X_spec").get(), one, 1, nullptr, &status));
        EXPECT_EQ(v.status, status);
    }
    // Sixteen values from 340 in steps of 20 reach 640. The 0.5 values themselves are ordinary, so
    // the start wavelength is the thing refused.
    const std::vector<double> flat(16, 0.5);
    Color early = spectral(flat, 340, 20, false);
    KvColorRef one[] = {early.get()};
    EXPECT_FALSE(KvCxf3AddColors(s.get(), string("X").get(), one, 1, nullptr, nullptr, &status));
    EXPECT_EQ(CX_SPECTRAL_PARAMS_MISMATCH, status) << "a spectrum that starts below 360 nm";
    // Looks back over all the refused calls above: none of them may have left a group behind,
    // whether X or X_spec.
    EXPECT_TRUE(groupNames(s.get()).empty());
}

TEST(Cxf3Stream, DocumentInAProfileReadsBackFromTheProfile)
{
    TestProfiles profiles;
    Stream s = openStream();
    int status = -1;
    KvCxf3SetAppVersion(s.get(), string("Quorlen").get(), string("1.1.0").get(), &status);
    addColors(s.get(), "Target", {color(KV_CS_LAB, {50, 10, -10}).get(), color(KV_CS_LAB, {90, 0, 0}).get()});
    std::string text = writeText(s.get());
    std::string out = profiles.path("WithCxf.icc");
    // Reads one profile and writes the result to another path, so the source profile is not the
    // file examined below.
    KvProfileEmbedCxfData(string(profiles.cmyk()).get(), string(out).get(), text.c_str(), &status);
    ASSERT_EQ(CX_SUCCESS, status) << KvStatusName(status);

    // Asks for the tag first, so a document that was never embedded is told apart from one that
    // was embedded but does not read back.
    EXPECT_EQ(1, KvIsTagInProfile(string(out).get(), KV_TAG_CXF, &status));
    String embedded(KvProfileGetCxfDataBuffer(string(out).get(), &status));
    ASSERT_EQ(CX_SUCCESS, status);
    Stream back = openStream();
    // The std::string returned by the helper is a temporary that lives until the end of the full
    // expression, so c_str() stays valid during the read. Storing that pointer for later use would
    // leave it dangling.
    ASSERT_TRUE(KvCxf3ReadStream(back.get(), corvextest::text(embedded.get()).c_str(), &status));
    std::vector<Color> colors = getColors(back.get(), "Target");
    ASSERT_EQ(2u, colors.size());
    EXPECT_EQ((std::vector<double>{90, 0, 0}), coordinates(colors[1].get()));
    // The profile is still a working profile.
    KvProfileRef profile = KvProfileFromPathCreate(string(out).get(), &status);
    EXPECT_EQ(CX_SUCCESS, status);
    // Still CMYK, like the source: embedding a document must not disturb the header of the
    // profile.
    EXPECT_EQ(KV_CS_CMYK, KvProfileGetColorSpace(profile, &status));
    KvProfileRelease(profile);

    // The output path already worked above, so the open error concerns the source profile, which
    // does not exist.
    KvProfileEmbedCxfData(string(profiles.path("missing.icc")).get(), string(out).get(), text.c_str(), &status);
    EXPECT_EQ(CX_FILE_OPEN_ERROR, status);
}
