// Every kind of CxF3 document the engine and the program write, in one table: each is checked by
// xmllint against the CxF3 core schema, and each kind as written by earlier releases (the fixtures in
// fixtures/legacy, one per kind) still reads to the same content as the document written now.
//
// LUMEROC_CXF_WRITE_LEGACY=<folder> writes the table's documents into that folder instead of checking
// them (how the fixtures were made, before the writer kept to the core schema).
#include "CorvexDisplays.h"
#include "Cxf3ControlWedgeMeasurementFile1_1.h"
#include "Cxf3DisplayMeasurementFile.h"
#include "Cxf3MeasurementFile1_1.h"
#include "Cxf3MeasurementOnlyFile1_1.h"
#include "Cxf3OBCParametersFile.h"
#include "Cxf3OBCProfileFile.h"
#include "Cxf3PatchSetFile1_1.h"
#include "Cxf3UniformityFile1_1.h"
#include "CxfEngineString.h"
#include "CxfTestSupport.h"
#include "CxfWrapper.h"
#include "DisplayMeasurementInfo.h"
#include "DisplayProfileOptionsInfo.h"
#include "DisplayUniformityInfo.h"
#include "LightingInfo.h"
#include "MeasuredColorValue.h"
#include "OBCInfo.h"
#include "Patch.h"
#include "PatchVec.h"
#include "ProfileSettingsInfo.h"
#include "ScopedWorkflowType.h"
#include "SpectralColorValue.h"
#include "TestChartInfo.h"
#include "XYZColorValue.h"
#include "YxyColorValue.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <functional>
#include <memory>

namespace {

using cxftest::measuredPatches;

// The caller owns the returned reference and releases it. The two nulls pass neither a spectral
// range nor a status, so a spectrum made here leaves its wavelength layout to the engine; the
// custom spectrum test below needs 400 to 700 nm and therefore calls KvColorCreate itself.
KvColorRef color(int space, const QVector<double>& v)
{
    return KvColorCreate(v.constData(), v.size(), space, nullptr, nullptr);
}

// Each value is computed from its index instead of being added up, so rounding does not accumulate
// along the list. For example ramp(36, 0.5, 0.1) runs from 0.5 to 0.5 + 0.1 * 35 = 4.0.
QVector<double> ramp(int n, double first, double step)
{
    QVector<double> v;
    for (int i = 0; i < n; ++i)
        v << first + step * i;
    return v;
}

// A new engine map of one name and its value, the caller's to release or hand over.
KvNameValueMapRef oneValueMap(const QString& name, const QString& value)
{
    KvNameValueMapRef map = KvNameValueMapCreate(nullptr);
    // Both strings are named locals, so the buffers behind get() live until the map call below has
    // returned.
    const CxfEngineString key(name), text(value);
    KvNameValueMapAddValue(map, key.get(), text.get(), nullptr);
    return map;
}

using cxftest::fileText;

// Writes the whole stream as UTF-8 and returns it as a QString. A failed write gives a null
// string, which the callers pass on and the test reports as an empty document.
QString streamText(KvStreamHandle stream)
{
    char* text = nullptr;
    int length = 0, status = CX_SUCCESS;
    if (!KvCxf3WriteStream(stream, &text, &length, &status))
        return QString();
    // The text is copied by its stated length before the engine's buffer is released on the next
    // line; result must not refer to that buffer.
    const QString result = QString::fromUtf8(text, length);
    KvUniCStringRelease(text);
    return result;
}

// A stream the engine writes a document into, closed with it.
struct EngineStream {
    KvStreamHandle handle = KvCxf3OpenStream(nullptr);
    EngineStream() = default;
    // Copying is forbidden because two objects with one handle would close the same stream twice.
    EngineStream(const EngineStream&) = delete;
    EngineStream& operator=(const EngineStream&) = delete;
    ~EngineStream() { KvCxf3CloseStream(handle, nullptr); }
    // Lets the object be passed straight to the engine's calls. It works on a const EngineStream
    // too, since the constness covers the handle and not the document behind it.
    operator KvStreamHandle() const { return handle; }
    QString text() const { return streamText(handle); }
};

// Takes over the string it is given: it converts it, releases it and returns the text, so a call
// can be wrapped directly around an engine function that returns a new string. A null gives a null
// QString and nothing is released.
QString engineText(KvUniStringRef s)
{
    if (!s)
        return QString();
    // The qualification matters: a plain engineText(s) would mean this very function and recurse
    // without end.
    const QString text = CxfIO::engineText(s);
    KvUniStringRelease(s);
    return text;
}

// Owned engine objects of the writers below.
struct Colors {
    // Holds one reference to each colour, which the destructor releases. Each handle must be put
    // in here once and not be released elsewhere.
    QVector<KvColorRef> list;
    ~Colors()
    {
        for (KvColorRef c : list)
            KvColorRelease(c);
    }
    // The engine's calls take a bare array and a separate count, so the number passed beside
    // data() must not exceed size().
    KvColorRef* data() { return list.data(); }
    int size() const { return list.size(); }
};

// Colour i starts at base + 0.01 * i and rises by 0.005 a band, so no two colours of one call are
// alike. With base 0.1, colour 2 runs from 0.12 to 0.12 + 0.005 * 35 = 0.295 over 36 bands.
Colors spectra(int n, double base, int bands = 36)
{
    Colors c;
    for (int i = 0; i < n; ++i)
        c.list << color(KV_CS_SPECTRAL, ramp(bands, base + 0.01 * i, 0.005));
    return c;
}

// Two of the four channels change with the index, so a swapped or dropped colour shows: colour 0
// is 0, 50, 0, 5 and colour 3 is 30, 50, 0, 8.
Colors cmyk(int n)
{
    Colors c;
    for (int i = 0; i < n; ++i)
        c.list << color(KV_CS_CMYK, {10.0 * i, 50.0, 0.0, 5.0 + i});
    return c;
}

// The caller owns the returned parameters; paramsDocument releases them for some callers, others
// do it themselves. The ink limit and the black generation stay this function's own after the
// setters have been given them, which is why each is released here.
KvProfileParamsRef printerParams()
{
    KvProfileParamsRef params = KvProfilePrinterParamsCreate(nullptr);
    KvProfilePrinterParamsSetSaturation(params, 42, nullptr);
    KvProfilePrinterParamsSetColorSpace(params, KV_CS_CMYK, nullptr);
    KvInkLimitRef limit = KvInkLimitCreate(KV_CS_CMYK, 290, nullptr);
    KvProfilePrinterParamsSetInkLimit(params, limit, nullptr);
    KvInkLimitRelease(limit);
    // The two arrays are read in pairs by index, and the 3 passed with them is their common
    // length. A point added to one needs its partner in the other and a new count.
    const double k[] = {0, 50, 100}, l[] = {100, 50, 0};
    KvBlackGenerationRef black = KvBlackGenerationCreate(0, 1, 40, k, l, 3, 1, nullptr);
    KvProfilePrinterParamsSetBlackGeneration(params, black, nullptr);
    KvBlackGenerationRelease(black);
    return params;
}

// ---------------------------------------------------------------- the engine's documents

QString engineEveryColourType()
{
    const EngineStream s;
    // One row for each colour space, with as many values as that space has channels. Spectra
    // appear twice, with 36 and with 31 bands, so that two wavelength layouts are written.
    const struct {
        const char* group;
        int space;
        QVector<double> values;
    } kinds[] = {
        {"XYZ", KV_CS_XYZ, {41.2, 21.3, 1.9}},
        {"Lab", KV_CS_LAB, {50, -20.5, 30}},
        {"LCh", KV_CS_LCH, {50, 36.2, 124}},
        {"Yxy", KV_CS_YXY, {21.3, 0.3127, 0.329}},
        {"Luv", KV_CS_LUV, {50, 12.5, -3}},
        {"RGB", KV_CS_RGB, {255, 0, 12}},
        {"CMYK", KV_CS_CMYK, {100, 0, 50, 0}},
        {"Spectra", KV_CS_SPECTRAL, ramp(36, 0.2, 0.01)},
        {"Spectra31", KV_CS_SPECTRAL, ramp(31, 0.25, 0.01)},
    };
    for (const auto& k : kinds) {
        KvColorRef c = color(k.space, k.values);
        // Only the Lab colour carries a user map, so the document has one colour with attributes
        // of its own among others that have none.
        if (k.space == KV_CS_LAB) {
            const CxfEngineString name(QStringLiteral("Location"));
            // The colour takes the map over.
            KvColorAddUserMap(c, name.get(), oneValueMap(QStringLiteral("Row"), QStringLiteral("3")), nullptr);
        }
        const CxfEngineString group(QLatin1String(k.group));
        KvCxf3AddColors(s, group.get(), &c, 1, nullptr, nullptr, nullptr);
        // The stream does not take the colour over, unlike the colour and its user map above, so
        // the reference is released on each turn.
        KvColorRelease(c);
    }
    const CxfEngineString spectra(QStringLiteral("Spectra")), hkdi(QStringLiteral("HKDI"));
    KvCxf3SetCalibrationStandard(s, spectra.get(), 2, hkdi.get(), nullptr);
    const CxfEngineString application(QStringLiteral("Lumeroc")), version(QStringLiteral("1.1"));
    KvCxf3SetAppVersion(s, application.get(), version.get(), nullptr);
    return s.text();
}

// Measurement sets of every condition the engine keeps, each with its own values.
QString engineMeasurementConditions()
{
    const EngineStream s;
    const struct {
        const char* group;
        int illumination, filter;
    } sets[] = {{"M0_Measurement", 0, 1}, {"M1_Measurement", 1, 5}, {"M2_Measurement", 2, 2}};
    int n = 0;
    for (const auto& set : sets) {
        // The base moves on with each set, 0.1, 0.15 and 0.2, while the three colours inside a set
        // lie 0.01 apart. The sets therefore share no starting value, and a measurement filed
        // under the wrong condition changes the document.
        Colors c = spectra(3, 0.1 + 0.05 * n++);
        const CxfEngineString group(QLatin1String(set.group)), id(QLatin1String(set.group) + QStringLiteral("_spec"));
        const CxfEngineString device(QStringLiteral("Spectrel"));
        // The set is made known by its id first, and the colours and condition settings that
        // follow refer to the same id. Adding measured colours under a new id works as well, as
        // the round trip test further down does.
        KvCxf3AddMeasurementCondition(s, id.get(), nullptr);
        KvCxf3AddMeasuredColors(s, group.get(), id.get(), c.data(), c.size(), nullptr, nullptr);
        KvCxf3SetMeasurementIllumination(s, id.get(), set.illumination, nullptr);
        KvCxf3SetMeasurementFilterType(s, id.get(), set.filter, nullptr);
        KvCxf3SetMeasurementType(s, id.get(), 1, device.get(), nullptr);
        // The calibration standard goes by the name of the colour group, while the illumination,
        // filter and type above go by the id of the measurement set. Both are engine strings, so
        // the compiler does not notice a swap.
        KvCxf3SetCalibrationStandard(s, group.get(), 1, nullptr, nullptr);
    }
    return s.text();
}

// Values outside the ranges of the format's spectra, emissive spectra, device RGB that is no sRGB, CMYK
// with one to four extra colorants and a measurement set whose name is no XML name.
QString engineOutOfRangeAndDeviceValues()
{
    const EngineStream s;
    // Adds one colour and releases it, so the callers hand their reference over and must not use
    // it again. With a set name the colour goes in as a measurement of that set, without one as a
    // plain colour of the group.
    auto add = [&](const char* group, KvColorRef c, const char* set = nullptr) {
        const CxfEngineString g{QLatin1String(group)};
        if (set) {
            const CxfEngineString id(QString::fromUtf8(set));
            KvCxf3AddMeasuredColors(s, g.get(), id.get(), &c, 1, nullptr, nullptr);
        } else {
            KvCxf3AddColors(s, g.get(), &c, 1, nullptr, nullptr, nullptr);
        }
        KvColorRelease(c);
    };
    QVector<double> high = ramp(36, 0.5, 0.1); // up to 4, above the reflectance range
    // With one band below zero and the last at 4, the same spectrum leaves the range at both ends.
    high[3] = -0.02;
    add("Fluorescent", color(KV_CS_SPECTRAL, high));
    KvColorRef emissive = color(KV_CS_SPECTRAL, ramp(36, 0.001, 0.002));
    // The flag has to be set before the colour is added, because add releases the colour and
    // leaves no later chance.
    KvColorSetEmmisive(emissive, 1, nullptr);
    add("Display", emissive, "Display spec 1");
    KvColorRef dark = color(KV_CS_SPECTRAL, ramp(36, 0.0, 0.001)); // a radiance of 0
    KvColorSetEmmisive(dark, 1, nullptr);
    add("Dark", dark);
    add("DeviceRGB", color(KV_CS_RGB, {12.5, 0, 255}));
    add("WideRGB", color(KV_CS_RGB, {1023, 512, 0}));
    // Builds 5 to 8 channels: for extra = 2 the values are 10, 20, 30, 40, 5, 10 and the space is
    // KV_CS_CMYK1 + 1. This relies on the constants for one to four extra colorants being
    // consecutive.
    for (int extra = 1; extra <= 4; ++extra) {
        QVector<double> v{10, 20, 30, 40};
        for (int i = 0; i < extra; ++i)
            v << 5.0 * (i + 1);
        // The temporary byte array behind constData() lives until this whole statement ends, and
        // add has made its own string from it by then.
        add(QStringLiteral("CMYK%1").arg(extra).toLatin1().constData(), color(KV_CS_CMYK1 + extra - 1, v));
    }
    return s.text();
}

QString engineAddData()
{
    const EngineStream s;
    Colors targets = cmyk(4), measured = spectra(4, 0.2);
    KvProfileParamsRef params = printerParams();
    // Here the measurements come before the targets, while the calls for UV data and OBC data
    // below take the targets first. All are arrays of the same handle type, so only the order at
    // the call keeps them apart. The 4 must match both lists.
    KvCxf3AddData(s, 4, measured.data(), targets.data(), params, nullptr, 0, nullptr);
    KvProfileParamsRelease(params);
    return s.text();
}

QString engineMeasurementDataWithAttributes()
{
    const EngineStream s;
    Colors targets = cmyk(3), measured = spectra(3, 0.3);
    // The name contains a letter outside ASCII, so the document also shows that attribute text
    // survives the way to UTF-8 and back.
    KvNameValueMapRef map = oneValueMap(QStringLiteral("Operator"), QStringLiteral("Åsa"));
    KvCxf3AddMeasurementDataWithCustomAttributes(s, 3, measured.data(), targets.data(), nullptr, map, nullptr, nullptr);
    KvNameValueMapRelease(map);
    return s.text();
}

QString engineUvData()
{
    const EngineStream s;
    Colors targets = cmyk(3), m0 = spectra(3, 0.3), m2 = spectra(3, 0.25);
    KvCxf3AddUvInclUvExclData(s, 3, targets.data(), m0.data(), m2.data(), nullptr, nullptr, nullptr, nullptr);
    return s.text();
}

QString engineObcData()
{
    const EngineStream s;
    Colors targets = cmyk(3), m0 = spectra(3, 0.3), m2 = spectra(3, 0.25);
    // The gray patches are a second group with its own count, 2 against 3 for the chart, so the
    // two counts in the call below cannot be exchanged unnoticed.
    Colors grays = cmyk(2), grayM0 = spectra(2, 0.6), grayM2 = spectra(2, 0.55);
    KvProfileParamsRef params = printerParams();
    KvCxf3AddOBCData(s, 3, targets.data(), m0.data(), m2.data(), 2, grays.data(), grayM0.data(), grayM2.data(), params,
                     nullptr, nullptr, nullptr);
    KvProfileParamsRelease(params);
    return s.text();
}

QString engineAmbientData()
{
    Colors light;
    light.list << color(KV_CS_SPECTRAL, ramp(36, 0.002, 0.0001));
    // The flag is set on the handle inside the list, so the colour passed on through data() is the
    // emissive one.
    KvColorSetEmmisive(light.list[0], 1, nullptr);
    return engineText(KvAmbientDataMarshalToCxf3(1, light.data(), nullptr, nullptr, nullptr));
}

// Uses up the parameters: they are released here after the text is made, so a caller returns this
// call as its last step and does not release them itself.
QString paramsDocument(KvProfileParamsRef params)
{
    const QString text = engineText(KvMarshalProfileParamsToCxf3(params, nullptr, nullptr));
    KvProfileParamsRelease(params);
    return text;
}

QString printerParamsDocument()
{
    KvProfileParamsRef params = printerParams();
    const CxfEngineString orange(QStringLiteral("Orange")), green(QStringLiteral("Green"));
    // The array holds bare references into orange and green, which have to stay alive as long as
    // it is used; that is why they are named locals and not temporaries.
    const KvUniStringRef names[] = {orange.get(), green.get()};
    KvProfilePrinterParamsSetExtraColorNames(params, names, 2, nullptr);
    const double fractions[] = {0, 0.5, 1}, percentages[] = {0, 40, 100};
    KvInkGenerationRef ink = KvInkGenerationCreate(40, 60, 1, fractions, percentages, 3, nullptr);
    KvProfilePrinterParamsSetExtraColorInkGeneration(params, ink, 1, nullptr);
    KvInkGenerationRelease(ink);
    KvNameValueMapRef map = oneValueMap(QStringLiteral("Paper"), QStringLiteral("Matte"));
    KvProfilePrinterParamsSetCustomAttributes(params, map, nullptr);
    KvNameValueMapRelease(map);
    return paramsDocument(params);
}

QString linkParamsDocument()
{
    KvProfileParamsRef params = KvProfileLinkParamsCreate(nullptr);
    KvProfileParamsSetNumber(params, "Intent", 1, nullptr);
    const CxfEngineString source(QStringLiteral("press.icc"));
    KvProfileParamsSetText(params, "SourceProfile", source.get(), nullptr);
    return paramsDocument(params);
}

QString obcParamsDocument()
{
    KvProfileParamsRef params = KvProfileOBCParamsCreate(nullptr);
    // These lists are released only after the return expression has been evaluated, so the gray
    // patches are still alive while the document is written.
    Colors targets = cmyk(2), m0 = spectra(2, 0.6), m2 = spectra(2, 0.55);
    KvProfileOBCParamsSetGrayPatches(params, targets.data(), m0.data(), m2.data(), 2, nullptr);
    return paramsDocument(params);
}

QString displayParamsDocument()
{
    KvProfileParamsRef params = KvProfileDisplayParamsCreate(nullptr);
    KvProfileParamsSetNumber(params, "WhitePointKelvin", 6500, nullptr);
    KvNameValueMapRef map = oneValueMap(QStringLiteral("Veilmend"), QStringLiteral("1"));
    KvProfileDisplayParamsSetCustomAttributes(params, map, nullptr);
    KvNameValueMapRelease(map);
    return paramsDocument(params);
}

// ---------------------------------------------------------------- the program's documents

TestChartInfo measuredChart(const QList<int>& conditions, int n = 4)
{
    // The one chart behind the measurement, OBC and wrapper documents. The condition list decides
    // which measurements its patches carry; callers pass an empty list for the unmeasured kinds.
    TestChartInfo chart;
    chart.setColorSpace(ChartColorSpaceCMYK);
    chart.setCalibrationStandard(1);
    chart.setTitleString(QStringLiteral("Chart"));
    chart.setPatches(measuredPatches(n, conditions, 0.2, 0.1, true), QStringLiteral("All"));
    return chart;
}

// Builds n patches that have targets only. RGB patch 4 is 135, 48, 128 and CMYK patch 4 is 20, 14,
// 20, 96; a space other than RGB gets the four CMYK values. Red is 255 - 30 * i, so it stays at or
// above zero up to nine patches.
PatchList_t targetPatches(int space, int n)
{
    PatchList_t list;
    for (int i = 0; i < n; ++i) {
        QVector<double> v = space == KV_CS_RGB ? QVector<double>{255.0 - 30 * i, 12.0 * i, 128.0}
                                               : QVector<double>{5.0 * i, 10.0 + i, 20.0, 100.0 - i};
        KvColorRef c = color(space, v);
        // PatchVec works on the list it points to, so the target added through this temporary ends
        // up in list itself.
        KvCT::PatchVec(&list).kvAddTargets(&c, 1);
        KvColorRelease(c);
    }
    return list;
}

QString patchSet(int space, bool settings)
{
    Cxf3PatchSetFile1_1 file(nullptr);
    TestChartInfo chart;
    chart.setTitleString(QStringLiteral("Set"));
    chart.setColorSpace(space == KV_CS_RGB ? ChartColorSpaceRGB : ChartColorSpaceCMYK);
    PatchList_t targets = targetPatches(space, 5);
    // A step that fails ends in an empty string, which the table test reports under the name of
    // the kind. The other writers of program documents below report failure the same way.
    if (!file.addTargetColors(QStringLiteral("Target"), space, targets))
        return QString();
    if (settings && !file.addCustomAttributes(chart.serializeToCxf()))
        return QString();
    return file.streamText();
}

QString patchGroups()
{
    TestChartInfo chart;
    chart.setTitleString(QStringLiteral("Groups"));
    chart.setColorSpace(ChartColorSpaceCMYK);
    // The calls are given 5, 4, 3 and 2 patches, different numbers on purpose of comparison: a
    // group that loses patches or takes those of another changes the content.
    chart.setCorePatches(targetPatches(KV_CS_CMYK, 5));
    // The spot colours first: setting them makes the chart's Spot group anew.
    chart.setSpotColors(targetPatches(KV_CS_CMYK, 4));
    chart.setPatches(targetPatches(KV_CS_CMYK, 3), QStringLiteral("Spot"));
    chart.setImagePatches(targetPatches(KV_CS_CMYK, 2));
    Cxf3PatchSetFile1_1 file(nullptr);
    return file.saveTestChartInfo(chart) ? file.streamText() : QString();
}

QString undefinedTarget()
{
    Cxf3PatchSetFile1_1 file(nullptr);
    return file.addUndefinedTarget() ? file.streamText() : QString();
}

QString measurementDocument(const QString& path, const QList<int>& conditions, bool withTargets)
{
    TestChartInfo chart = measuredChart(conditions);
    // The factory chooses the class from withTargets and the version, and the casts below find out
    // which one it made. A null or some other class matches neither cast, leaves ok false and so
    // gives an empty text.
    std::unique_ptr<Cxf3MeasurementFile> file(Cxf3MeasurementFile::create(path, withTargets, CxfVersion1_1));
    bool ok = false;
    if (auto* only = dynamic_cast<Cxf3MeasurementOnlyFile1_1*>(file.get())) {
        // Measurements are made optional only for the chart that has none, and this has to happen
        // before the save. A measured chart is saved with the requirement in force.
        only->setMeasurementsOptional(conditions.isEmpty());
        ok = only->saveWorkflowMeasurements(chart, {{QStringLiteral("Rows"), QStringLiteral("18")}});
    } else if (auto* current = dynamic_cast<Cxf3MeasurementFile1_1*>(file.get())) {
        ok = current->saveMeasurementsToFile(chart, {{QStringLiteral("Operator"), QStringLiteral("Åsa")}});
    }
    // The text is read back from disk while the file object still exists, so the save must have
    // finished writing by the time it returns true.
    return ok ? fileText(path) : QString();
}

// The wedge itself is either measured under conditions 0 and 2 or has targets only, while the
// reference is measured under condition 2 in both cases. The two kinds therefore differ only in
// the wedge patches.
QString controlWedge(const QString& path, bool measured)
{
    PatchList_t wedge = measured ? measuredPatches(3, {0, 2}, 0.3, 0.05, false) : targetPatches(KV_CS_CMYK, 3);
    PatchList_t reference = measuredPatches(3, {2}, 0.35, 0.05, false);
    std::unique_ptr<Cxf3ControlWedgeMeasurementFile> doc(Cxf3ControlWedgeMeasurementFile::create(path, CxfVersion1_1));
    TestChartInfo chart;
    chart.setColorSpace(ChartColorSpaceCMYK);
    return doc && doc->saveWorkflow(wedge, reference, chart, {{QStringLiteral("Reference"), QStringLiteral("Press")}})
               ? fileText(path)
               : QString();
}

// A display run with its patches, one flare measurement and options, built alike for each document
// made from it. The store is given bare pointers to the flare values, so flare owns them here for
// as long as the run exists.
struct DisplayRun {
    DisplayMeasurementInfo store;
    std::vector<std::unique_ptr<KvCT::MeasuredColorValue>> flare;
    DisplayProfileOptionsInfo options;
    DisplayRun()
    {
        cxftest::addDisplayPatches(store, 0, 3, 3, false, false);
        cxftest::addDisplayPatches(store, 2, 2, 2, true, true);
        cxftest::addDisplayPatches(store, 3, 2, 2, true, false);
        QVector<KvCT::MeasuredColorValue*> pointers;
        flare.emplace_back(new KvCT::MeasuredColorValue(DisplayMeasurementInfo::kEmissive, nullptr));
        flare.back()->addColorValue(new KvCT::XYZColorValue(0.5, 0.6, 0.7));
        pointers << flare.back().get();
        store.setFlareMeasurements(pointers);
        // The reset comes first, so that the three values assigned after it are the ones that
        // stand.
        options.reset(1);
        options.colorTemperature = 6200;
        options.luminance = 140.0;
        options.gammaValue = 2.4;
    }
};

QString displayRun(const QString& path, bool includeMeasurements)
{
    DisplayRun run;
    // Declared before the writer that is given its stream, the log is destroyed after it, so the
    // writer does not outlive the stream it logs to.
    cxftest::RecordingLog log;
    Cxf3DisplayMeasurementFile out(&log.stream);
    return out.saveToFile(run.options, run.store, {{QStringLiteral("WorkflowStep"), QStringLiteral("19")}}, path,
                          includeMeasurements)
               ? fileText(path)
               : QString();
}

QString displayRunText()
{
    DisplayRun run;
    cxftest::RecordingLog log;
    Cxf3DisplayMeasurementFile out(&log.stream);
    KvProfileParamsRef params = KvProfileDisplayParamsCreate(nullptr);
    QString text;
    const bool ok = out.saveToString(run.store, params, text, true);
    // The writer borrows the parameters, so they are released here whether or not the save
    // succeeded.
    KvProfileParamsRelease(params);
    return ok ? text : QString();
}

QString uniformityRun(const QString& folder)
{
    DisplayUniformityInfo run;
    run.setGridSize(3);
    run.displayName = QStringLiteral("Lab Display");
    for (int p = 0; p < run.positionCount(); ++p)
        for (int level : DisplayUniformityInfo::levels().keys()) {
            // Each position is 2 percent darker than the one before and each level halves the
            // light. Position 4 at level 1 gives 0.92 / 2 = 0.46, hence an XYZ of 43.7, 46 and
            // about 50.1. The shift needs levels that are zero or more.
            const double scale = (1.0 - 0.02 * p) / (1 << level);
            KvColorRef c = color(KV_CS_XYZ, {95.0 * scale, 100.0 * scale, 108.9 * scale});
            PatchList_t one;
            KvCT::PatchVec(&one).kvAddMeasurements(5, &c, 1);
            KvColorRelease(c);
            // The patch list is made anew for each reading, so its first entry is the patch just
            // measured.
            run.positions()[p][level] = one[0];
        }
    // The asset folder is kept with its closing slash. The folder itself is one below the one the
    // test creates for the kind, so it is made here before the save.
    run.assetFolder = folder + QLatin1Char('/');
    QDir().mkpath(folder);
    std::unique_ptr<Cxf3UniformityFile1_1> out(Cxf3UniformityFile1_1::create(CxfVersion1_1));
    return out && out->saveAssetFile(run) ? fileText(out->assetFilePath()) : QString();
}

OBCInfo defaultObc()
{
    OBCInfo obc;
    obc.setPatches(measuredPatches(4, {0, 2}, 0.5, 0.05, true));
    obc.setTitle(QStringLiteral("Matte stock"));
    obc.setGlossLevel(1);
    obc.setGrayChartType(1);
    // The gray patches are listed in reverse, so a writer or reader that sorts them or falls back
    // to the chart's order changes the content. Each index must stay below the four patches set
    // above.
    obc.setGrayPatchIndices({3, 2, 1, 0});
    return obc;
}

QString obcParameters(const QString& path, int version)
{
    TestChartInfo chart = measuredChart({0, 2});
    OBCInfo obc = defaultObc();
    std::unique_ptr<Cxf3OBCParametersFile> file(Cxf3OBCParametersFile::create(path, version));
    return file && file->saveOBCFile(chart, obc) ? fileText(path) : QString();
}

ProfileSettingsInfo settingsOf()
{
    ProfileSettingsInfo settings;
    // The defaults go in first; the three settings after them would otherwise be at risk of being
    // replaced.
    settings.setDefaults(true);
    settings.setColorSpace(1);
    settings.setInkLimit(280);
    settings.setSaturation(70);
    return settings;
}

QString obcWorkflow(const QString& path, int version, bool measured)
{
    // The unmeasured workflow combines a chart without conditions with a blank OBCInfo, while
    // settings, lighting and attributes stay the same as in the measured one.
    TestChartInfo chart = measuredChart(measured ? QList<int>{0, 2} : QList<int>{});
    OBCInfo obc = measured ? defaultObc() : OBCInfo();
    ProfileSettingsInfo settings = settingsOf();
    LightingInfo lighting = ViewingIlluminant(5000.0);
    std::unique_ptr<Cxf3OBCProfileFile> file(Cxf3OBCProfileFile::create(path, version));
    return file && file->saveOBCWorkflow(chart, obc, settings, lighting,
                                         {{QStringLiteral("WorkflowName"), QStringLiteral("Press A")}})
               ? fileText(path)
               : QString();
}

// The kind number goes to the wrapper unchanged. The table calls this for the same chart,
// condition 2 only, with 3 and with 1, so those two documents differ by that number alone.
QString wrapperChart(const QList<int>& conditions, int kind)
{
    TestChartInfo chart = measuredChart(conditions);
    return CxfWrapper::instance()->serializeTestChartInfoToCxf(chart, kind);
}

QString wrapperObcData()
{
    TestChartInfo chart = measuredChart({0, 2});
    return CxfWrapper::instance()->serializeOBCDataToCxf(chart, nullptr, defaultObc().patches(),
                                                        {{QStringLiteral("Job"), QStringLiteral("7")}});
}

QString wrapperPrinterWorkflow(bool withObc)
{
    TestChartInfo chart = measuredChart({0, 2});
    return CxfWrapper::instance()->serializePrinterWorkflowToCxf(chart, withObc ? defaultObc() : OBCInfo(), settingsOf(),
                                                                 ViewingIlluminant(6500.0),
                                                                 {{QStringLiteral("Job"), QStringLiteral("7")}});
}

QString wrapperProfileParams()
{
    KvProfileParamsRef params = printerParams();
    const QString text = CxfWrapper::instance()->profileParamsToCxf(params);
    KvProfileParamsRelease(params);
    return text;
}

// The Yxy value and the lux are present in both forms; the spectral form adds a spectrum ahead of
// them. The two kinds thus show what the wrapper writes with and without spectral data.
QString wrapperAmbient(bool spectral)
{
    KvCT::MeasuredColorValue measured(5, nullptr);
    if (spectral)
        measured.addColorValue(new KvCT::SpectralColorValue(ramp(36, 0.002, 0.0001), 6));
    measured.addColorValue(new KvCT::YxyColorValue(212.5, 0.3457, 0.3585));
    measured.setLux(667.6);
    QString text;
    return CxfWrapper::instance()->serializeAmbientMeasurementToCxf(measured, text) ? text : QString();
}

QString wrapperMeasurementStream(bool uv)
{
    PatchList_t patches = measuredPatches(4, {0, 2}, 0.2, 0.1, true);
    KvStreamHandle stream = KvCxf3OpenStream(nullptr);
    QString errorText;
    const bool ok = uv ? CxfWrapper::instance()->writeUVinclUVexclMeasurementsToCxf(stream, patches, nullptr, nullptr,
                                                                                     errorText)
                       : CxfWrapper::instance()->writeMeasurementsToCxf(stream, patches, nullptr, nullptr);
    // The text has to be taken before the stream is closed on the next line, and the stream is
    // closed on failure as well.
    const QString text = ok ? streamText(stream) : QString();
    KvCxf3CloseStream(stream, nullptr);
    return text;
}

// ---------------------------------------------------------------- the table

struct Kind {
    // The name also makes the kind's folder, its written document and the trace in failures. It
    // must be unique and fit for a file name, and renaming a kind means renaming its fixture with
    // it.
    const char* name; // also the fixture's file name
    // Gets a folder that already exists and belongs to this kind alone, and returns the document's
    // text, or an empty string when a step failed.
    std::function<QString(const QString& folder)> write;
};

const std::vector<Kind>& kinds()
{
    // Built at the first call and shared from then on, so its order is fixed for the whole run;
    // the test relies on that to find the kind for a path by index. A new row also needs a legacy
    // fixture of its name.
    static const std::vector<Kind> table = {
        // The engine.
        {"engine-colour-types", [](const QString&) { return engineEveryColourType(); }},
        {"engine-measurement-conditions", [](const QString&) { return engineMeasurementConditions(); }},
        {"engine-custom-and-device-values", [](const QString&) { return engineOutOfRangeAndDeviceValues(); }},
        {"engine-targets-and-measurements", [](const QString&) { return engineAddData(); }},
        {"engine-measurements-with-attributes", [](const QString&) { return engineMeasurementDataWithAttributes(); }},
        {"engine-uv-included-and-excluded", [](const QString&) { return engineUvData(); }},
        {"engine-obc-data", [](const QString&) { return engineObcData(); }},
        {"engine-ambient-data", [](const QString&) { return engineAmbientData(); }},
        {"params-printer", [](const QString&) { return printerParamsDocument(); }},
        {"params-link", [](const QString&) { return linkParamsDocument(); }},
        {"params-obc", [](const QString&) { return obcParamsDocument(); }},
        {"params-display", [](const QString&) { return displayParamsDocument(); }},
        // Patch sets.
        {"patch-set-rgb", [](const QString&) { return patchSet(KV_CS_RGB, false); }},
        {"patch-set-cmyk-with-settings", [](const QString&) { return patchSet(KV_CS_CMYK, true); }},
        {"patch-set-groups", [](const QString&) { return patchGroups(); }},
        {"patch-set-undefined-target", [](const QString&) { return undefinedTarget(); }},
        // Measurements.
        {"measurement-m0-m1-m2",
         [](const QString& f) { return measurementDocument(f + QStringLiteral("/m.cxf"), {0, 1, 2}, true); }},
        {"measurement-m2", [](const QString& f) { return measurementDocument(f + QStringLiteral("/m2.cxf"), {2}, true); }},
        {"measurement-only",
         [](const QString& f) { return measurementDocument(f + QStringLiteral("/only.cxf"), {0, 2}, false); }},
        {"measurement-only-unmeasured",
         [](const QString& f) { return measurementDocument(f + QStringLiteral("/none.cxf"), {}, false); }},
        {"control-wedge", [](const QString& f) { return controlWedge(f + QStringLiteral("/wedge.cxf"), true); }},
        {"control-wedge-unmeasured",
         [](const QString& f) { return controlWedge(f + QStringLiteral("/wedge0.cxf"), false); }},
        // Display runs.
        {"display-run", [](const QString& f) { return displayRun(f + QStringLiteral("/run.cxf"), true); }},
        {"display-patch-set", [](const QString& f) { return displayRun(f + QStringLiteral("/set.cxf"), false); }},
        {"display-run-text", [](const QString&) { return displayRunText(); }},
        {"uniformity", [](const QString& f) { return uniformityRun(f + QStringLiteral("/uni")); }},
        // OBC documents.
        {"obc-parameters", [](const QString& f) { return obcParameters(f + QStringLiteral("/obc.cxf"), CxfVersion1_1); }},
        {"obc-parameters-1.0",
         [](const QString& f) { return obcParameters(f + QStringLiteral("/obc10.cxf"), CxfVersion1_0); }},
        {"obc-workflow",
         [](const QString& f) { return obcWorkflow(f + QStringLiteral("/press.pwxf"), CxfVersion1_1, true); }},
        {"obc-workflow-unmeasured",
         [](const QString& f) { return obcWorkflow(f + QStringLiteral("/press0.pwxf"), CxfVersion1_1, false); }},
        {"obc-workflow-1.0",
         [](const QString& f) { return obcWorkflow(f + QStringLiteral("/press10.pwxf"), CxfVersion1_0, true); }},
        // The CxF wrapper's texts.
        {"wrapper-chart-measured", [](const QString&) { return wrapperChart({0, 2}, 3); }},
        {"wrapper-chart-m2", [](const QString&) { return wrapperChart({2}, 3); }},
        {"wrapper-chart-targets", [](const QString&) { return wrapperChart({2}, 1); }},
        {"wrapper-obc-data", [](const QString&) { return wrapperObcData(); }},
        {"wrapper-printer-workflow", [](const QString&) { return wrapperPrinterWorkflow(false); }},
        {"wrapper-printer-workflow-obc", [](const QString&) { return wrapperPrinterWorkflow(true); }},
        {"wrapper-profile-params", [](const QString&) { return wrapperProfileParams(); }},
        {"wrapper-ambient-spectral", [](const QString&) { return wrapperAmbient(true); }},
        {"wrapper-ambient-yxy", [](const QString&) { return wrapperAmbient(false); }},
        {"wrapper-measurements", [](const QString&) { return wrapperMeasurementStream(false); }},
        {"wrapper-uv-measurements", [](const QString&) { return wrapperMeasurementStream(true); }},
    };
    return table;
}

// What the engine reads from a document, as the text it writes of it, with the times of writing and
// of the files' names left out.
QString content(const QString& text)
{
    KvStreamHandle s = KvCxf3OpenStream(nullptr);
    int status = CX_SUCCESS;
    QString written;
    // Reading a document and writing it again brings old and new forms into the present writer's
    // spelling, so what still differs is content the engine understood differently. An unreadable
    // document gives an empty string.
    if (KvCxf3ReadStream(s, text.toUtf8().constData(), &status))
        written = streamText(s);
    KvCxf3CloseStream(s, nullptr);
    // Turns a time such as 2020-01-02T03:04:05.678Z into (time), with the fraction and the Z both
    // optional. Without this, two documents written at different moments would not compare equal.
    static const QRegularExpression time(QStringLiteral("\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d(\\.\\d+)?Z?"));
    return written.replace(time, QStringLiteral("(time)"));
}

// Googletest makes a new fixture object for each test, so the printer workflow type and the CMYK
// chart space are set up before the test body and given back after it.
class CxfDocumentKindsTest : public cxftest::DocumentTest
{
protected:
    const lumeroc::test::ScopedWorkflowType workflow{WorkflowPrinterProfileDod, ChartColorSpaceCMYK};
};

} // namespace

// Runs in two stages. The loop writes each kind, saves it and compares its content with the
// fixture; afterwards all saved documents are checked against the schema together. An assertion
// that fails inside the loop ends the test before the schema stage.
TEST_F(CxfDocumentKindsTest, EveryKindIsValidAndReadsAsItsEarlierForm)
{
    const QString legacyOut = qEnvironmentVariable("LUMEROC_CXF_WRITE_LEGACY");
    // The closing comparison counts against the table's own size and would also hold for an empty
    // table, so this floor makes sure there is something to test. The table has 42 rows.
    ASSERT_GE(kinds().size(), 36u);
    QStringList paths;
    for (const Kind& kind : kinds()) {
        SCOPED_TRACE(kind.name);
        const QString folder = home.filePath(QString::fromLatin1(kind.name));
        QDir().mkpath(folder);
        const QString text = kind.write(folder);
        ASSERT_FALSE(text.isEmpty());
        const QString path = home.filePath(QStringLiteral("%1.cxf").arg(QLatin1String(kind.name)));
        {
            // The inner block closes the file, and so flushes it, before it is copied or handed to
            // xmllint.
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(text.toUtf8());
        }
        paths << path;
        if (!legacyOut.isEmpty()) {
            // QFile::copy refuses to overwrite an existing file, so the old fixture is removed
            // first; otherwise a second run would leave it unchanged.
            QFile::remove(legacyOut + QLatin1Char('/') + QFileInfo(path).fileName());
            QFile::copy(path, legacyOut + QLatin1Char('/') + QFileInfo(path).fileName());
            continue;
        }
        const QString legacy = fileText(QStringLiteral(LUMEROC_CXF_FIXTURES "/legacy/%1.cxf").arg(QLatin1String(kind.name)));
        ASSERT_FALSE(legacy.isEmpty()) << "no fixture of the earlier form";
        const QString now = content(text);
        ASSERT_FALSE(now.isEmpty());
        EXPECT_EQ(now, content(legacy));
    }
    if (!legacyOut.isEmpty()) {
        // The search goes into subfolders because many kinds save files of their own below their
        // folder, besides the copy the loop makes.
        for (QDirIterator files(home.path(), QDir::Files, QDirIterator::Subdirectories); files.hasNext();)
            damaged(files.next()); // documents of the earlier writer, not checked
        return;
    }
    // One run of xmllint over all of them; its complaints name the file (its folder escaped).
    const QString errors = cxftest::schemaErrors(paths);
    int valid = 0;
    for (int i = 0; i < paths.size(); ++i) {
        // The slash before the name and the colon or the word after it tie a message to the whole
        // file name. A complaint about one document is then not counted against another whose name
        // merely ends or begins the same.
        const QString name = QLatin1Char('/') + QFileInfo(paths[i]).fileName();
        const bool failed = errors.contains(name + QLatin1Char(':')) || errors.contains(name + QStringLiteral(" fails"));
        // The index is valid for the table because the loop above added exactly one path for each
        // kind, in table order.
        EXPECT_FALSE(failed) << kinds()[std::size_t(i)].name;
        valid += failed ? 0 : 1;
    }
    // Prints the full xmllint output once when any document failed; the expectation in the loop
    // only names the kinds.
    EXPECT_EQ(int(kinds().size()), valid) << errors.toStdString();
}

namespace {

// A read-back colour: its space, values, layout and emissive flag.
struct ReadColor {
    // The values are plain copies that need no engine object. first and interval are filled for
    // spectra only and stay 0 for other spaces.
    int space = -1;
    std::vector<double> values;
    int first = 0, interval = 0;
    bool emissive = false;
};

// Returns the colours of one measurement set in the engine's order. A set that cannot be read
// gives an empty list, so callers check the size before they index into it.
std::vector<ReadColor> colorsOfSet(KvStreamHandle s, const QString& set)
{
    const CxfEngineString id(set);
    KvColorRef* colors = nullptr;
    int count = 0, status = CX_SUCCESS;
    std::vector<ReadColor> out;
    if (!KvCxf3GetColorsByMeasurementID(s, id.get(), &colors, &count, &status))
        return out;
    for (int i = 0; i < count; ++i) {
        ReadColor c;
        c.space = KvColorGetColorSpace(colors[i], nullptr);
        // The vector is sized first because the engine writes the coordinates straight into its
        // memory.
        c.values.resize(std::size_t(KvColorGetNumberOfCoordinates(colors[i], nullptr)));
        KvColorGetCoordinates(colors[i], c.values.data(), nullptr);
        int last = 0;
        if (c.space == KV_CS_SPECTRAL)
            KvColorGetSpectralParams(colors[i], &c.first, &last, &c.interval, nullptr);
        c.emissive = KvColorGetEmmisive(colors[i], nullptr) == 1;
        out.push_back(c);
    }
    // The array and its colours go back in one call, after their values have been copied into out.
    KvColorArrayRelease(colors, count);
    return out;
}

KvStreamHandle readStream(const QString& text)
{
    KvStreamHandle s = KvCxf3OpenStream(nullptr);
    int status = CX_SUCCESS;
    // An expectation and not an assertion, because googletest's fatal assertions work only in
    // functions that return void. The caller gets the stream in either case and has to close it.
    EXPECT_TRUE(KvCxf3ReadStream(s, text.toUtf8().constData(), &status)) << status;
    return s;
}

// The condition of a set as read: illumination, filter type and part of M1 (-1 where it has none).
struct Condition {
    int illumination = -1, filter = -1, part = -1;
    bool operator==(const Condition& o) const
    {
        return illumination == o.illumination && filter == o.filter && part == o.part;
    }
};

// Googletest finds this operator beside the type and uses it in failure messages, which then read
// like M1 filter 5 part 2.
std::ostream& operator<<(std::ostream& os, const Condition& c)
{
    return os << "M" << c.illumination << " filter " << c.filter << " part " << c.part;
}

// The statuses are not looked at. A getter that writes nothing leaves its field at -1, which
// differs from each illumination and filter the test expects, so the comparison brings it to
// light.
Condition conditionOf(KvStreamHandle s, const QString& set)
{
    const CxfEngineString id(set);
    Condition c;
    int status = CX_SUCCESS;
    KvCxf3GetMeasurementIllumination(s, id.get(), &c.illumination, &status);
    KvCxf3GetMeasurementFilterType(s, id.get(), &c.filter, &status);
    KvCxf3GetMeasurementM1Part(s, id.get(), &c.part, &status);
    return c;
}

} // namespace

// M0, M1 part 1, M1 part 2 and M2 sets in one document: each comes back with its own condition and
// values. The part of M1 travels in the engine's resources; an earlier document or another writer's
// that names the part in its illumination gives it too.
TEST_F(CxfDocumentKindsTest, MeasurementConditionsRoundTripWithThePartOfM1)
{
    struct Set {
        const char* name;
        Condition condition;
    };
    // The two M1 sets have the same illumination 1 and filter 5 and differ in the part alone, so a
    // lost part makes one of them fail.
    const Set sets[] = {
        {"M0_Measurement", {0, 1, -1}},
        {"M1P1_Measurement", {1, 5, 1}},
        {"M1P2_Measurement", {1, 5, 2}},
        {"M2_Measurement", {2, 2, -1}},
    };
    const EngineStream s;
    double base = 0.1;
    for (const Set& set : sets) {
        // The base goes up before it is used, so the sets start near 0.15, 0.2, 0.25 and 0.3. The
        // first band of the first colour is exactly this base, as nothing but zeros is added to
        // it.
        Colors values = spectra(3, base += 0.05);
        const CxfEngineString group(QLatin1String(set.name)), id(QLatin1String(set.name) + QStringLiteral("_spec"));
        int status = CX_SUCCESS;
        ASSERT_TRUE(KvCxf3AddMeasuredColors(s, group.get(), id.get(), values.data(), values.size(), nullptr, &status));
        KvCxf3SetMeasurementIllumination(s, id.get(), set.condition.illumination, &status);
        KvCxf3SetMeasurementFilterType(s, id.get(), set.condition.filter, &status);
        if (set.condition.part > 0)
            KvCxf3SetMeasurementM1Part(s, id.get(), set.condition.part, &status);
        ASSERT_EQ(CX_SUCCESS, status) << set.name;
    }
    int status = CX_SUCCESS;
    const CxfEngineString first(QStringLiteral("M0_Measurement_spec"));
    // Only parts 1 and 2 exist, so 3 has to be refused. The set must also be left as it was:
    // further down its condition is still expected to have no part.
    KvCxf3SetMeasurementM1Part(s, first.get(), 3, &status);
    EXPECT_EQ(CX_BAD_PARAMETER, status);
    const QString text = s.text();
    checkDocument(text);
    // The core content names the plain daylight illumination for both parts, and no name with a
    // part in it may appear anywhere in the document.
    EXPECT_TRUE(text.contains(QLatin1String("<cc:DeviceIllumination>M1_Daylight</cc:DeviceIllumination>")));
    EXPECT_FALSE(text.contains(QLatin1String("M1_Part")));

    KvStreamHandle back = readStream(text);
    base = 0.1;
    for (const Set& set : sets) {
        SCOPED_TRACE(set.name);
        const QString id = QLatin1String(set.name) + QStringLiteral("_spec");
        EXPECT_EQ(set.condition, conditionOf(back, id));
        const std::vector<ReadColor> colors = colorsOfSet(back, id);
        ASSERT_EQ(3u, colors.size());
        // The comparison is exact on purpose. The base is reset and added up in the same steps as
        // when writing, so it carries the same rounding, and the document has to bring back the
        // very same double.
        EXPECT_EQ(base += 0.05, colors[0].values[0]);
    }
    KvCxf3CloseStream(back, nullptr);

    // Illuminations that name the part, as earlier documents and other writers wrote them.
    for (int part : {1, 2}) {
        QString earlier = fileText(QStringLiteral(LUMEROC_CXF_FIXTURES "/peer/measured-chart.cxf"));
        // Makes sure that the replacement below has something to replace; otherwise the unchanged
        // document would be read and the part would not be tested.
        ASSERT_TRUE(earlier.contains(QLatin1String("M1_Daylight")));
        earlier.replace(QLatin1String("M1_Daylight"), QStringLiteral("M1_Part%1").arg(part));
        KvStreamHandle peer = readStream(earlier);
        EXPECT_EQ((Condition{1, 5, part}), conditionOf(peer, QStringLiteral("m1")));
        // The M2 set of the same document must not pick up a part from its neighbour.
        EXPECT_EQ((Condition{2, 2, -1}), conditionOf(peer, QStringLiteral("m2")));
        KvCxf3CloseStream(peer, nullptr);
    }
}

// A custom spectrum (values outside the ranges of the format's spectra, reflective and emissive) and
// device RGB that is no whole number come back exactly, as the same doubles; the document is valid.
TEST_F(CxfDocumentKindsTest, CustomSpectraAndFractionalRgbRoundTripExactly)
{
    // Every third band is about -0.033 and the others climb from about 3.14 to 7.14, so the
    // spectrum leaves the range on both sides. Thirds and sevenths have no short decimal form, so
    // a value written with too few digits comes back as another double.
    QVector<double> reflective;
    for (int i = 0; i < 31; ++i)
        reflective << (i % 3 == 0 ? -0.1 / 3 : 3.0 + i / 7.0);
    // Begins with an exact zero and then rises to only about 1.2e-6, which a fixed number of
    // decimals would flatten.
    QVector<double> emissive;
    for (int i = 0; i < 36; ++i)
        emissive << (i == 0 ? 0.0 : 1e-7 * i / 3.0);
    // Covers a half that must be rounded, the double next to 0.3 that 0.1 + 0.2 yields, values
    // beyond 16 bits and one close to zero.
    const QVector<double> rgbs[] = {{12.5, 0, 255}, {255.0 / 3, 0.1 + 0.2, 200.25}, {65535.5, 32767.5, 1e-9}};
    const EngineStream s;
    // From 400 to 700 in steps of 10 makes 31 points, which has to equal the number of values in
    // reflective.
    KvSpectralRange range{400, 700, 10};
    int status = CX_SUCCESS;
    KvColorRef custom = KvColorCreate(reflective.constData(), reflective.size(), KV_CS_SPECTRAL, &range, &status);
    ASSERT_EQ(CX_SUCCESS, status);
    KvColorRef light = color(KV_CS_SPECTRAL, emissive);
    KvColorSetEmmisive(light, 1, nullptr);
    const CxfEngineString fluorescent(QStringLiteral("Fluorescent")), fluorescentSet(QStringLiteral("Fluorescent_spec"));
    const CxfEngineString lamp(QStringLiteral("Lamp")), lampSet(QStringLiteral("Lamp_spec"));
    const CxfEngineString device(QStringLiteral("Device")), deviceSet(QStringLiteral("Device_spec"));
    ASSERT_TRUE(KvCxf3AddMeasuredColors(s, fluorescent.get(), fluorescentSet.get(), &custom, 1, nullptr, &status));
    ASSERT_TRUE(KvCxf3AddMeasuredColors(s, lamp.get(), lampSet.get(), &light, 1, nullptr, &status));
    KvColorRelease(custom);
    KvColorRelease(light);
    // All three colours go into one set, one call each, and are expected back in this order below.
    for (const QVector<double>& v : rgbs) {
        KvColorRef rgb = color(KV_CS_RGB, v);
        ASSERT_TRUE(KvCxf3AddMeasuredColors(s, device.get(), deviceSet.get(), &rgb, 1, nullptr, &status));
        KvColorRelease(rgb);
    }
    const QString text = s.text();
    checkDocument(text);
    EXPECT_TRUE(text.contains(QLatin1String("<cc:SpectralPoint WL=\"400\">")));
    EXPECT_TRUE(text.contains(QLatin1String("<cc:R>13</cc:R>"))) << "the nearest whole number for other readers";

    KvStreamHandle back = readStream(text);
    const std::vector<ReadColor> c = colorsOfSet(back, QStringLiteral("Fluorescent_spec"));
    ASSERT_EQ(1u, c.size());
    // Compares the doubles for equality, without a tolerance, since the promise is an exact
    // return.
    EXPECT_EQ(std::vector<double>(reflective.begin(), reflective.end()), c[0].values);
    EXPECT_EQ(400, c[0].first);
    EXPECT_EQ(10, c[0].interval);
    EXPECT_FALSE(c[0].emissive);
    const std::vector<ReadColor> l = colorsOfSet(back, QStringLiteral("Lamp_spec"));
    ASSERT_EQ(1u, l.size());
    EXPECT_EQ(std::vector<double>(emissive.begin(), emissive.end()), l[0].values);
    EXPECT_TRUE(l[0].emissive);
    const std::vector<ReadColor> d = colorsOfSet(back, QStringLiteral("Device_spec"));
    ASSERT_EQ(3u, d.size());
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(KV_CS_RGB, d[i].space);
        EXPECT_EQ(std::vector<double>(rgbs[i].begin(), rgbs[i].end()), d[i].values) << i;
    }
    KvCxf3CloseStream(back, nullptr);

    // Without the engine's resources (another program kept only the core content) the whole numbers
    // stand; a record that does not fit its value is passed over.
    QString core = text;
    // The greedy match runs from the first opening tag to the last closing one, across lines, and
    // takes all the engine's records out. The space or bracket after the name keeps longer element
    // names from matching.
    core.remove(QRegularExpression(QStringLiteral("<cc:CustomResources[ >].*</cc:CustomResources>"),
                                   QRegularExpression::DotMatchesEverythingOption));
    QString mismatched = text;
    // Leaves two numbers in the record of a colour with three channels. The record no longer fits,
    // so the channels of the core content, 13, 0 and 255, are expected instead.
    mismatched.replace(QRegularExpression(QStringLiteral("(<kv:DeviceValue [^>]*>)12.5 0 255<")),
                       QStringLiteral("\\1 12.5 0<"));
    QString edited = text; // another program changed the channel after the engine wrote it
    // The record still says 12.5, which rounds to 13, but the channel now says 40. The
    // disagreement shows that the record is out of date, so the edited channel has to win.
    edited.replace(QLatin1String("<cc:R>13</cc:R>"), QLatin1String("<cc:R>40</cc:R>"));
    const struct {
        const char* what;
        QString text;
        std::vector<double> values;
        bool othersExact; // the other colours' records stay
    } others[] = {{"core content only", core, {13, 0, 255}, false},
                  {"a record of another count", mismatched, {13, 0, 255}, true},
                  {"a channel changed since", edited, {40, 0, 255}, true}};
    for (const auto& other : others) {
        SCOPED_TRACE(other.what);
        // Guards the replacements above: if the written form changed and a pattern stopped
        // matching, the texts would be equal and the case would test nothing.
        ASSERT_NE(text, other.text);
        KvStreamHandle rounded = readStream(other.text);
        const std::vector<ReadColor> r = colorsOfSet(rounded, QStringLiteral("Device_spec"));
        ASSERT_EQ(3u, r.size());
        EXPECT_EQ(other.values, r[0].values);
        // One record that is passed over must not cost the next colour its own: it still has to
        // give 85, 0.1 + 0.2 and 200.25 exactly. With the core content alone no records are left,
        // so this is not expected there.
        if (other.othersExact) {
            EXPECT_EQ(std::vector<double>(rgbs[1].begin(), rgbs[1].end()), r[1].values);
        }
        KvCxf3CloseStream(rounded, nullptr);
    }
}
