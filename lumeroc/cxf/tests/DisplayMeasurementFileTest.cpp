// Display measurement documents: a profiling run (options, the four patch kinds with their extra
// targets, flare) is written and read back equal; what a step reads, what a patch-set save leaves
// out, and sets that do not fit their targets. Every written document is checked against the CxF3
// core schema when the test ends.
#include "CxfTestSupport.h"
#include "CorvexString.h"
#include "Cxf3DisplayMeasurementFile.h"
#include "DisplayMeasurementInfo.h"
#include "DisplayRunRecords.h"
#include "DisplayProfileOptionsInfo.h"
#include "MeasuredColorValue.h"
#include "PatchVec.h"
#include "ProfilesDirectory.h"
#include "XYZColorValue.h"

#include <QFile>
#include <QMap>
#include <QXmlStreamReader>

#include <memory>

namespace {

// Gives the coordinates of a patch's target in one colour space, or an empty list when the patch
// has none there. The empty list lets the comparisons treat "no such target" as an ordinary value:
// absent on both sides is equal, absent on one side differs in size.
QVector<double> target(const KvCT::Patch& patch, int space)
{
    KvCT::ColorValue* value = nullptr;
    // The pointer is looked at only after the lookup reports success, and it must be non-null
    // before coordinates() is called.
    return patch.targetColorValue(space, value) && value ? value->coordinates() : QVector<double>();
}

using lumeroc::test::emissiveReading;

// The size is asserted before any indexing, so a shorter list cannot be read past its end. A
// failed ASSERT leaves only this helper, not the calling test, so the caller goes on to its next
// patch; this form of ASSERT also requires the void return type.
void expectNear(const QVector<double>& expected, const QVector<double>& got, const char* what, int kind, int i)
{
    ASSERT_EQ(expected.size(), got.size()) << what << " kind " << kind << " patch " << i;
    // The tolerance has an absolute and a relative part: an expected 0 may differ by 1e-6, an
    // expected 100 by about 1.01e-4. Without the absolute part a zero coordinate would have to
    // match exactly.
    for (int k = 0; k < expected.size(); ++k)
        EXPECT_NEAR(expected[k], got[k], 1e-6 + 1e-6 * std::abs(expected[k])) << what << " kind " << kind << " patch " << i;
}

// The run of the tests: kind 0 measured (3), kind 1 partly measured (2, one reading), kind 2 spot
// colours with Lab and spectral targets (3, measured), kind 3 image colours with Lab targets (2,
// unmeasured); two flare readings that the test owns, as the flare page would.
struct ProfilingRun {
    DisplayMeasurementInfo store;
    // The store is given raw pointers to these objects, so they have to stay alive for as long as
    // its flare list is used; keeping both in one struct ties them together.
    std::vector<std::unique_ptr<KvCT::MeasuredColorValue>> flare;

    ProfilingRun()
    {
        // The numbers after the kind are the patch count and how many of those patches get a
        // reading; the two flags add Lab and spectral targets. Kind 1 below asks for 2 patches and
        // 1 reading, which makes it the incomplete case.
        cxftest::addDisplayPatches(store, 0, 3, 3, false, false);
        cxftest::addDisplayPatches(store, 1, 2, 1, false, false);
        cxftest::addDisplayPatches(store, 2, 3, 3, true, true);
        cxftest::addDisplayPatches(store, 3, 2, 0, true, false);
        QVector<KvCT::MeasuredColorValue*> pointers;
        // The two flare readings are (0.5, 0.6, 0.7) and (1.5, 1.6, 1.7). The round-trip test
        // rebuilds them from the same formula, so a change here has to be made there too.
        for (int i = 0; i < 2; ++i) {
            flare.emplace_back(new KvCT::MeasuredColorValue(DisplayMeasurementInfo::kEmissive, nullptr));
            flare.back()->addColorValue(new KvCT::XYZColorValue(0.5 + i, 0.6 + i, 0.7 + i));
            pointers << flare.back().get();
        }
        store.setFlareMeasurements(pointers);
    }
};

// The shared helper fills the options first and the two assignments then replace its values; in
// the other order the helper could overwrite them. The round-trip test compares standardChartType
// after loading.
void options(DisplayProfileOptionsInfo& o)
{
    lumeroc::test::setDisplayRunOptions(o);
    o.gammaType = 0;
    o.standardChartType = 2;
}

class DisplayMeasurementFileTest : public cxftest::DocumentTest
{
protected:
    QString path(const char* name) const { return home.filePath(QString::fromLatin1(name)); }
    QString text(const QString& file) const { return cxftest::fileText(file); }
    // Each document object gets a pointer to this log's stream. As a fixture member the log
    // outlives the documents created in a test body, and its collected lines explain a failed save
    // or load.
    cxftest::RecordingLog log;
};

} // namespace

TEST_F(DisplayMeasurementFileTest, RunRoundTripsWithOptionsAndAttributes)
{
    ProfilingRun run;
    DisplayProfileOptionsInfo written;
    options(written);
    const QString file = path("run.cxf");
    {
        // The writer lives only in this block, so what is read back further down comes from the
        // file and not from its state.
        Cxf3DisplayMeasurementFile out(&log.stream);
        // The final true asks for the full save with readings and flare; false would give the
        // patch-set save. The attribute passed here is looked up again after loading.
        ASSERT_TRUE(out.saveToFile(written, run.store, {{QStringLiteral("WorkflowStep"), QStringLiteral("19")}}, file, true))
            << log.lines.join('\n').toStdString();
    }
    // An empty string means that no schema errors were found.
    EXPECT_EQ(QString(), cxftest::schemaErrors({file}));
    // The sets in the order they are collected: per kind the targets, the measurements when the kind
    // is complete, then the extra target sets; the flare last.
    const QString xml = text(file);
    // The quotes belong to the search text. Without them Target would also be found inside
    // OptTarget, and SpotColorTarget inside SpotColorTargetLab.
    const QStringList order{QStringLiteral("\"Target\""), QStringLiteral("\"Measurement\""), QStringLiteral("\"OptTarget\""),
                            QStringLiteral("\"SpotColorTarget\""), QStringLiteral("\"SpotColorMeasurement\""),
                            QStringLiteral("\"SpotColorTargetLab\""), QStringLiteral("\"SpotColorTargetSpectral\""),
                            QStringLiteral("\"ImageExtractedTarget\""), QStringLiteral("\"ImageExtractedTargetLab\""),
                            QStringLiteral("\"FlareMeasurement\"")};
    int at = 0;
    // Each search starts where the previous type was found, so a type that occurs only before that
    // point yields -1 and counts as out of order. After a miss the position stays put, and the
    // remaining types are still checked from the last good one.
    for (const QString& type : order) {
        const int found = xml.indexOf(type, at);
        EXPECT_GE(found, 0) << type.toStdString() << " missing or out of order";
        at = found < 0 ? at : found;
    }
    // One reading for two patches is not enough: the measurement set of a kind is written only
    // when the kind is complete, so the single reading is dropped.
    EXPECT_FALSE(xml.contains(QStringLiteral("\"OptMeasurement\""))) << "kind 1 is not completely measured";
    EXPECT_FALSE(xml.contains(QStringLiteral("\"ImageExtractedMeasurement\"")));

    DisplayProfileOptionsInfo read;
    read.reset(1);
    DisplayMeasurementInfo back;
    QMap<QString, QString> attributes;
    Cxf3DisplayMeasurementFile in(&log.stream);
    // Step 19 is one of the steps that bring back readings and flare as well as targets; the
    // comparisons below depend on that.
    ASSERT_TRUE(in.loadFromFile(file, read, back, attributes, 19)) << log.lines.join('\n').toStdString();
    EXPECT_EQ(QStringLiteral("19"), attributes.value(QStringLiteral("WorkflowStep")));
    // The test passed in only WorkflowStep, so this attribute is added on the way through saving
    // and loading.
    EXPECT_TRUE(attributes.contains(QStringLiteral("MeasuredWhiteResult")));

    for (int kind = 0; kind < 4; ++kind) {
        const PatchList_t& expected = run.store.measurements(kind);
        const PatchList_t& got = back.measurements(kind);
        // Equal counts are asserted first because the loop indexes both lists by the same
        // position.
        ASSERT_EQ(expected.size(), got.size()) << "kind " << kind;
        for (int i = 0; i < expected.size(); ++i) {
            expectNear(target(expected[i], KV_CS_RGB), target(got[i], KV_CS_RGB), "RGB", kind, i);
            // Kinds without Lab or spectral targets compare two empty lists here, which also shows
            // that loading did not invent such targets.
            expectNear(target(expected[i], KV_CS_LAB), target(got[i], KV_CS_LAB), "Lab", kind, i);
            expectNear(target(expected[i], KV_CS_SPECTRAL), target(got[i], KV_CS_SPECTRAL), "spectral", kind, i);
            // Kind 1 was written without its one reading (incomplete).
            expectNear(kind == 1 ? QVector<double>() : emissiveReading(expected[i]), emissiveReading(got[i]), "reading", kind, i);
        }
    }
    EXPECT_TRUE(back.isComplete(0));
    EXPECT_TRUE(back.isComplete(2));
    ASSERT_EQ(2, back.measurementList().size());
    // The readings must return in the order in which they were stored. The -1 passed as kind only
    // marks the failure message as belonging to no patch kind.
    for (int i = 0; i < 2; ++i) {
        KvCT::ColorValue* value = nullptr;
        ASSERT_TRUE(back.measurementList()[i]->colorValue(KV_CS_XYZ, value) && value);
        expectNear({0.5 + i, 0.6 + i, 0.7 + i}, value->coordinates(), "flare", -1, i);
    }

    // Whole numbers and fractions are widened to double so that one loop can compare them all.
    // With a tolerance of 1e-9 the whole numbers have to be equal, and the field name tells which
    // one failed.
    const struct {
        const char* field;
        double expected, got;
    } fields[] = {
        {"whitePointKind", double(written.whitePointKind), double(read.whitePointKind)},
        {"colorTemperature", double(written.colorTemperature), double(read.colorTemperature)},
        {"luminanceChoice", double(written.luminanceChoice), double(read.luminanceChoice)},
        {"luminance", written.luminance, read.luminance},
        {"gammaValue", written.gammaValue, read.gammaValue},
        {"profileType", double(written.profileType), double(read.profileType)},
        {"profileVersion", double(written.profileVersion), double(read.profileVersion)},
        {"chromaticAdaptation", double(written.chromaticAdaptation), double(read.chromaticAdaptation)},
        {"standardChartType", double(written.standardChartType), double(read.standardChartType)},
        {"veilmend", double(written.veilmend), double(read.veilmend)},
    };
    for (const auto& f : fields)
        EXPECT_NEAR(f.expected, f.got, 1e-9) << f.field;
}

// The document read as any XML reader does, without the program's CxF reader: every reading and
// flare value is tristimulus XYZ under an emissive specification, with the numbers the run holds;
// the patches' RGB is device RGB (never sRGB colorimetry), with the run's numbers.
TEST_F(DisplayMeasurementFileTest, ReadingsAreLabelledAsEmittedLightForAnyReader)
{
    ProfilingRun run;
    DisplayProfileOptionsInfo written;
    options(written);
    const QString file = path("emitted.cxf");
    ASSERT_TRUE(Cxf3DisplayMeasurementFile(&log.stream).saveToFile(written, run.store, file, true));

    QFile in(file);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&in);
    QMap<QString, QString> measurementType;   // specification id -> its MeasurementType
    // The loop is flat and keeps no element stack, so these strings remember the surroundings last
    // entered. A value is filed under the specification, object type and container seen most
    // recently before it.
    QString specification, objectType, valueSpec, component;
    // Objects sharing a type append to one list in document order, which is what allows comparison
    // with the run's patches by index afterwards.
    QMap<QString, QList<QVector<double>>> xyzByObjectType;
    QMap<QString, QStringList> specsByObjectType;
    QVector<double> xyz, rgb;
    QMap<QString, QList<QVector<double>>> rgbByObjectType;
    QStringList rgbElements;   // every RGB element, with its container
    while (!xml.atEnd()) {
        xml.readNext();
        const QString name = xml.name().toString();
        if (xml.isStartElement()) {
            // Only a specification with an Id sets the key. The MeasurementType text that follows
            // is stored under it, so the Id has to be taken when the element starts, before its
            // children are read.
            if (name == QLatin1String("ColorSpecification") && xml.attributes().hasAttribute(QStringLiteral("Id")))
                specification = xml.attributes().value(QStringLiteral("Id")).toString();
            else if (name == QLatin1String("MeasurementType"))
                measurementType[specification] = xml.readElementText();
            else if (name == QLatin1String("Object"))
                objectType = xml.attributes().value(QStringLiteral("ObjectType")).toString();
            else if (name == QLatin1String("ColorCIEXYZ")) {
                // A non-empty valueSpec also serves as the sign of being inside a ColorCIEXYZ, so
                // X, Y and Z elsewhere are ignored. A value without a specification reference
                // would collect no coordinates and fail the size comparison later.
                valueSpec = xml.attributes().value(QStringLiteral("ColorSpecification")).toString();
                xyz.clear();
            } else if (!valueSpec.isEmpty() && (name == QLatin1String("X") || name == QLatin1String("Y") || name == QLatin1String("Z")))
                xyz << xml.readElementText().toDouble();
            else if (name == QLatin1String("DeviceColorValues") || name == QLatin1String("ColorValues"))
                component = name;
            else if (name.startsWith(QLatin1String("Color")) && name.endsWith(QLatin1String("RGB"))) {
                // The container is recorded with the name because the same RGB element could stand
                // under either kind of value list. The test on the start and end of the name
                // catches other RGB variants too, so they would show up in the final comparison.
                rgbElements << component + QLatin1Char('/') + name;
                rgb.clear();
            } else if (name == QLatin1String("R") || name == QLatin1String("G") || name == QLatin1String("B"))
                rgb << xml.readElementText().toDouble();
        } else if (xml.isEndElement() && name.startsWith(QLatin1String("Color")) && name.endsWith(QLatin1String("RGB"))) {
            // The triple is stored at the end tag, once R, G and B have been gathered. objectType
            // still names the enclosing object, as it changes only when another Object starts.
            rgbByObjectType[objectType] << rgb;
        } else if (xml.isEndElement() && name == QLatin1String("ColorCIEXYZ")) {
            xyzByObjectType[objectType] << xyz;
            specsByObjectType[objectType] << valueSpec;
            // Clearing this ends the collecting of X, Y and Z until the next ColorCIEXYZ begins.
            valueSpec.clear();
        }
    }
    // atEnd() also becomes true on a parse error, so the loop can stop early; this is checked
    // before the collected values are relied on.
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    for (const char* type : {"Measurement", "SpotColorMeasurement", "FlareMeasurement"}) {
        const QStringList specs = specsByObjectType.value(QLatin1String(type));
        // Without this, a type that is missing from the document would pass, because the loop
        // below would have nothing to check.
        ASSERT_FALSE(specs.isEmpty()) << type;
        for (const QString& spec : specs)
            EXPECT_EQ(measurementType.value(spec), QStringLiteral("Colorimetric_Emissive")) << type << " " << spec.toStdString();
    }
    const QList<QVector<double>> readings = xyzByObjectType.value(QStringLiteral("Measurement"));
    const PatchList_t& patches = run.store.measurements(0);
    ASSERT_EQ(readings.size(), patches.size());
    for (int i = 0; i < patches.size(); ++i)
        expectNear(emissiveReading(patches[i]), readings[i], "reading", 0, i);
    ASSERT_FALSE(rgbElements.isEmpty());
    // Reduced to distinct entries, the list must hold exactly one: any RGB element in another
    // container or of another name would add a second entry and fail the comparison.
    rgbElements.removeDuplicates();
    EXPECT_EQ(rgbElements, QStringList{QStringLiteral("DeviceColorValues/ColorRGB")});
    const QList<QVector<double>> targets = rgbByObjectType.value(QStringLiteral("Target"));
    ASSERT_EQ(targets.size(), patches.size());
    for (int i = 0; i < patches.size(); ++i)
        expectNear(target(patches[i], KV_CS_RGB), targets[i], "target", 0, i);
}

TEST_F(DisplayMeasurementFileTest, StepAndSaveKindDecideWhatTravels)
{
    ProfilingRun run;
    DisplayProfileOptionsInfo written;
    options(written);
    const QString full = path("full.cxf"), patchSet = path("patchset.cxf");
    // Both files come from the same run and options, so the differences found below are due to the
    // last argument alone.
    ASSERT_TRUE(Cxf3DisplayMeasurementFile(&log.stream).saveToFile(written, run.store, full, true));
    ASSERT_TRUE(Cxf3DisplayMeasurementFile(&log.stream).saveToFile(written, run.store, patchSet, false));

    // A patch-set save holds targets and their extra sets only.
    const QString xml = text(patchSet);
    for (const char* absent : {"\"Measurement\"", "\"SpotColorMeasurement\"", "\"FlareMeasurement\""})
        EXPECT_FALSE(xml.contains(QLatin1String(absent))) << absent;
    EXPECT_TRUE(xml.contains(QLatin1String("\"SpotColorTargetSpectral\"")));

    // Step 18 reads targets only, 19 and 39 also readings and flare.
    const struct {
        int step;
        bool readings;
    } cases[] = {{18, false}, {19, true}, {39, true}, {16, false}};
    // The same full file is loaded for each step into fresh objects, so readings from one step
    // cannot make the next look complete. The three targets of kind 0 are expected for all four
    // steps, including 16, which like 18 brings neither readings nor flare.
    for (const auto& c : cases) {
        DisplayProfileOptionsInfo read;
        DisplayMeasurementInfo back;
        ASSERT_TRUE(Cxf3DisplayMeasurementFile(&log.stream).loadFromFile(full, read, back, c.step)) << c.step;
        EXPECT_EQ(3, back.measurements(0).size()) << c.step;
        EXPECT_EQ(c.readings, back.isComplete(0)) << c.step;
        EXPECT_EQ(c.readings, back.hasFlareMeasurements()) << c.step;
    }
}

// Spot colours read from a Lab file have Lab targets and no spectral ones: all four travel with
// their Lab, and no spectral set is written for them.
TEST_F(DisplayMeasurementFileTest, SpotColoursWithoutSpectralTargetsAreKept)
{
    DisplayMeasurementInfo store;
    // Neither kind has readings, which suits the patch-set save used here, and step 18 is enough
    // to read the targets back.
    cxftest::addDisplayPatches(store, 0, 3, 0, false, false);
    cxftest::addDisplayPatches(store, 2, 4, 0, true, false);
    DisplayProfileOptionsInfo written;
    options(written);
    const QString file = path("spots.cxf");
    ASSERT_TRUE(Cxf3DisplayMeasurementFile(&log.stream).saveToFile(written, store, file, false));
    const QString xml = text(file);
    EXPECT_TRUE(xml.contains(QLatin1String("\"SpotColorTargetLab\"")));
    EXPECT_FALSE(xml.contains(QLatin1String("\"SpotColorTargetSpectral\"")));

    DisplayProfileOptionsInfo read;
    DisplayMeasurementInfo back;
    ASSERT_TRUE(Cxf3DisplayMeasurementFile(&log.stream).loadFromFile(file, read, back, 18));
    const PatchList_t& spots = back.measurements(2);
    ASSERT_EQ(4, spots.size());
    for (int i = 0; i < spots.size(); ++i) {
        expectNear(target(store.measurements(2)[i], KV_CS_LAB), target(spots[i], KV_CS_LAB), "Lab", 2, i);
        // Loading must not fill in a spectral target for a spot colour that was given only Lab.
        EXPECT_TRUE(target(spots[i], KV_CS_SPECTRAL).isEmpty()) << i;
    }
}

TEST_F(DisplayMeasurementFileTest, SetsThatDoNotFitTheirTargetsAreLeftOut)
{
    DisplayMeasurementInfo store;
    cxftest::addDisplayPatches(store, 0, 3, 3, false, false);
    QVector<KvColorRef> targets, readings;
    // The wrapper works on the store's own patch list through a pointer, so the store has to
    // outlive it. It supplies targets and readings in the vector form that saveDisplayDataToCxf3
    // takes.
    KvCT::PatchVec vec(&store.measurements(0));
    ASSERT_TRUE(vec.kvTargets(KV_CS_RGB, targets));
    ASSERT_TRUE(vec.kvMeasurements(DisplayMeasurementInfo::kEmissive, KV_CS_XYZ, readings));
    // Leaves two readings for three targets. The writer still accepts both sets; it is on loading
    // that the mismatch shows.
    readings.removeLast();

    DisplayProfileOptionsInfo written;
    options(written);
    // These parameters are released by hand, and only after the writer that uses them has
    // finished.
    KvProfileParamsRef params = written.createDisplayParams(1);
    ASSERT_TRUE(params);
    QString cxf;
    {
        Cxf3DisplayMeasurementFile out(&log.stream);
        ASSERT_TRUE(out.saveDisplayDataToCxf3({{QStringLiteral("Target"), targets},
                                               {QStringLiteral("Measurement"), readings}},
                                              params));
        // The text is taken while the writer still exists, as it goes away at the end of this
        // block.
        cxf = out.streamText();
    }
    KvProfileDisplayParamsRelease(params);
    // This document was produced as a string and not saved to a path, so it is handed to the check
    // explicitly.
    checkDocument(cxf);

    DisplayProfileOptionsInfo read;
    DisplayMeasurementInfo back;
    ASSERT_TRUE(Cxf3DisplayMeasurementFile(&log.stream).loadFromCxfString(cxf, read, back, 19));
    // The mismatch costs only the readings: all three targets arrive, kind 0 stays incomplete, and
    // kind 1 is empty because no set was written for it.
    EXPECT_EQ(3, back.measurements(0).size());
    EXPECT_FALSE(back.isComplete(0)) << "two readings for three targets are not applied";
    EXPECT_TRUE(back.measurements(1).isEmpty());

    // The same text embedded in a display profile reads back from the profile.
    const QString profile = path("display.icc");
    // Embedding is done on a copy, which leaves the sRGB profile as it was; it is used again below
    // as the profile that has no CxF data.
    ASSERT_TRUE(QFile::copy(ProfilesDirectory::instance()->srgbProfilePath(), profile));
    {
        // Input and output name the same file, so the copy is rewritten in place.
        CorvexString input(profile), output(profile);
        // Starting from -1 means that a 0 afterwards was set by the call. The temporary UTF-8
        // buffer lives until the end of the call statement, so its pointer stays valid throughout.
        int status = -1;
        KvProfileEmbedCxfData(input.uniString(), output.uniString(), cxf.toUtf8().constData(), &status);
        ASSERT_EQ(0, status);
    }
    // A fresh store is used so that the three targets counted below can only have come from the
    // profile.
    DisplayMeasurementInfo fromProfile;
    ASSERT_TRUE(Cxf3DisplayMeasurementFile(&log.stream).loadFromProfile(profile, read, fromProfile, 19));
    EXPECT_EQ(3, fromProfile.measurements(0).size());

    // Nothing to write at all is a failure, and so is a profile without CxF data.
    EXPECT_FALSE(Cxf3DisplayMeasurementFile(&log.stream).saveDisplayDataToCxf3({}, nullptr));
    EXPECT_FALSE(Cxf3DisplayMeasurementFile(&log.stream).loadFromProfile(ProfilesDirectory::instance()->srgbProfilePath(),
                                                                         read, fromProfile, 19));
    QFile notAProfile(path("plain.icc"));
    ASSERT_TRUE(notAProfile.open(QIODevice::WriteOnly));
    notAProfile.write("not a profile");
    // Closing flushes the text to disk before the file is opened again by name, so the load meets
    // real content that is not a profile instead of an empty file.
    notAProfile.close();
    EXPECT_FALSE(Cxf3DisplayMeasurementFile(&log.stream).loadFromProfile(notAProfile.fileName(), read, back, 19));
}
