// Printer-QA workflow documents: the control wedge and the reference chart with their measurement
// sets, the placeholder of an unmeasured workflow, version 1.0 files and damaged input.
#include "Cxf3ControlWedgeMeasurementFile1_1.h"
#include "ColorValue.h"
#include "CxfTestSupport.h"
#include "Exception.h"
#include "MeasuredColorValue.h"
#include "Patch.h"
#include "TempHome.h"
#include "TestChartInfo.h"
#include "ExpectRead.h"

#include <QFile>

#include <memory>

namespace {

// Saves workflows of wedge and reference patches to files in a temporary home, loads them again
// and compares patches, measurement conditions and attributes. save() and load() open a new
// document object for each call, so what a test sees after loading has come from the file. The
// other tests cover workflows with one or both lists empty, a document that refuses to save
// without wedge patches, and files cut short at two places. In the cut cases the caller's lists
// and attributes must survive the refusal.
class ControlWedgeFileTest : public cxftest::DocumentTest
{
protected:

    QString path(const char* name) { return home.filePath(QString::fromLatin1(name)); }

    // Returns false both when create gives no document and when saving fails. The chart carries
    // only a colour space, since the patches are passed separately.
    bool save(const QString& file, PatchList_t wedge, PatchList_t reference, const QMap<QString, QString>& attributes)
    {
        std::unique_ptr<Cxf3ControlWedgeMeasurementFile> doc(Cxf3ControlWedgeMeasurementFile::create(file, CxfVersion1_1));
        TestChartInfo chart;
        chart.setColorSpace(ChartColorSpaceCMYK);
        return doc && doc->saveWorkflow(wedge, reference, chart, attributes);
    }

    // The lists and attributes are the caller's own, so a test can fill them beforehand and see
    // whether a refused load touched them.
    bool load(const QString& file, PatchList_t& wedge, PatchList_t& reference, QMap<QString, QString>& attributes,
              QString* failure = nullptr)
    {
        int code = -1;
        QString unreadable;
        std::unique_ptr<Cxf3ControlWedgeMeasurementFile> doc(
            Cxf3ControlWedgeMeasurementFile::openForRead(file, code, unreadable));
        // Copied before doc is tested, so the reason reaches the caller even when no document was
        // opened.
        if (failure)
            *failure = unreadable;
        TestChartInfo chart;
        return doc && doc->loadWorkflow(wedge, reference, chart, attributes);
    }
};

// Looks at the first patch only. An empty list and a list of unmeasured patches both give an empty
// result, so the tests check the list size as well.
QList<int> conditionsOf(const PatchList_t& list)
{
    QList<int> conditions;
    if (!list.isEmpty())
        list.first().measurementConditions(conditions);
    return conditions;
}

// Gives -1.0 when the condition, its first colour value or that value's first coordinate is
// missing. The expected values are all positive, so a gap cannot pass for a match.
double firstBandValue(const KvCT::Patch& patch, int condition)
{
    KvCT::MeasuredColorValue* measured = nullptr;
    KvCT::ColorValue* value = nullptr;
    if (!patch.measuredColor(condition, measured) || !measured || !measured->colorValueByIndex(0, value) || !value)
        return -1.0;
    return value->coordinates().value(0, -1.0);
}

} // namespace

TEST_F(ControlWedgeFileTest, WedgeAndReferenceRoundTrip)
{
    const QString file = path("qa.cxf");
    PatchList_t wedge = cxftest::measuredPatches(4, {0, 2}, 0.2, 0.1, true);
    PatchList_t reference = cxftest::measuredPatches(6, {1}, 0.4, 0.05, false);
    ASSERT_TRUE(save(file, wedge, reference, {{QStringLiteral("ReferenceFileName"), QStringLiteral("ref.cxf")},
                                              {QStringLiteral("ControlWedgeType"), QStringLiteral("Strip 24")}}));

    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    // The number after M is the measurement condition: the wedge was measured in 0 and 2, the
    // reference in 1.
    for (const char* part : {"ControlWedgeTarget", "ReferenceTarget", "M0_ControlWedgeMeasurement_spec",
                             "M2_ControlWedgeMeasurement_spec", "M1_ReferenceMeasurement_spec"})
        EXPECT_TRUE(text.contains(part)) << part;
    EXPECT_FALSE(text.contains("TargetNotYetDefined"));

    PatchList_t wedgeBack, referenceBack;
    QMap<QString, QString> attributes;
    ASSERT_TRUE(load(file, wedgeBack, referenceBack, attributes));
    ASSERT_EQ(4, wedgeBack.size());
    ASSERT_EQ(6, referenceBack.size());
    EXPECT_EQ(QList<int>({0, 2}), conditionsOf(wedgeBack));
    EXPECT_EQ(QList<int>({1}), conditionsOf(referenceBack));
    // Expects 0.28 and 0.43 for the last wedge patch in conditions 0 and 2, and 0.5 for the last
    // reference patch. The differing sums would expose swapped conditions or swapped lists, and
    // using the last patch also checks the order.
    EXPECT_NEAR(0.2 + 0.03 + 0.05, firstBandValue(wedgeBack[3], 0), 1e-6);
    EXPECT_NEAR(0.2 + 0.03 + 0.2, firstBandValue(wedgeBack[3], 2), 1e-6);
    EXPECT_NEAR(0.4 + 0.05 + 0.05, firstBandValue(referenceBack[5], 1), 1e-6);
    EXPECT_EQ(QStringLiteral("ref.cxf"), attributes.value(QStringLiteral("ReferenceFileName")));
    EXPECT_EQ(QStringLiteral("Strip 24"), attributes.value(QStringLiteral("ControlWedgeType")));
}

TEST_F(ControlWedgeFileTest, PartlyDefinedWorkflows)
{
    // Nothing measured yet: the placeholder, two empty lists on load.
    const QString empty = path("empty.cxf");
    // Two empty lists are a valid workflow here, unlike for the document built directly in the
    // last test, which refuses them.
    ASSERT_TRUE(save(empty, {}, {}, {{QStringLiteral("ControlWedgeType"), QStringLiteral("Strip")}}));
    PatchList_t wedge, reference;
    QMap<QString, QString> attributes;
    ASSERT_TRUE(load(empty, wedge, reference, attributes));
    EXPECT_TRUE(wedge.isEmpty());
    EXPECT_TRUE(reference.isEmpty());
    EXPECT_EQ(QStringLiteral("Strip"), attributes.value(QStringLiteral("ControlWedgeType")));

    // Wedge targets only (never measured): stored with targets and no measurement.
    const QString targetsOnly = path("targets.cxf");
    ASSERT_TRUE(save(targetsOnly, cxftest::measuredPatches(3, {}, 0.2, 0.1, false), {}, {}));
    ASSERT_TRUE(load(targetsOnly, wedge, reference, attributes));
    EXPECT_EQ(3, wedge.size());
    // The size check above gives this its meaning: three patches came back, and the first has no
    // measurement.
    EXPECT_TRUE(conditionsOf(wedge).isEmpty());
    EXPECT_TRUE(reference.isEmpty());
}

TEST_F(ControlWedgeFileTest, Version1_0WithoutWedgeAndDamagedFilesAreRefused)
{
    cxftest::RecordingLog log;
    // Constructed directly instead of through create(), with a log stream so that the reason for
    // the refusal can be checked.
    Cxf3ControlWedgeMeasurementFile old(&log.stream);
    PatchList_t wedge, reference;
    TestChartInfo chart;
    EXPECT_FALSE(old.saveWorkflow(wedge, reference, chart, {}));
    EXPECT_TRUE(log.contains(QStringLiteral("Saving a v1.0 workflow needs the control wedge patches.")));
    QMap<QString, QString> none;
    EXPECT_FALSE(old.loadWorkflow(wedge, reference, chart, none));
    // An unknown version yields no document at all, the case save() guards against with its null
    // test.
    EXPECT_EQ(nullptr, Cxf3ControlWedgeMeasurementFile::create(path("x.cxf"), CxfVersionUnknown));

    // A file cut off: cut after its version information it is refused quietly and the lists keep what
    // they held; cut inside it, the user is told and Exception is thrown (openForRead throws as
    // readVersion does).
    const QString good = path("good.cxf");
    ASSERT_TRUE(save(good, cxftest::measuredPatches(3, {2}, 0.2, 0.1, false), {}, {}));
    QFile in(good);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const QByteArray whole = in.readAll();
    // The first match lies in the opening tag and the last in the closing tag.
    const int versionStart = whole.indexOf("FileInformation>");
    const int versionEnd = whole.lastIndexOf("FileInformation>");
    // Stops the test if the text is missing or occurs only once, because both searches would then
    // give the same position.
    ASSERT_LT(versionStart, versionEnd);
    // Guarantees that a cut at two thirds of the file keeps the whole version element.
    ASSERT_LT(versionEnd, whole.size() * 2 / 3);
    struct Cut { const char* where; int length; bool versionUnread; };
    const Cut cuts[] = {{"after the version information", whole.size() * 2 / 3, false},
                        {"inside the version information", versionStart + 20, true}};
    for (const Cut& c : cuts) {
        SCOPED_TRACE(c.where);
        const QString cut = path("cut.cxf");
        ASSERT_TRUE(writeDamaged(cut, whole.left(c.length)));
        // Two and one patches differ from the three and none in the file, so a list replaced by
        // the load would show in its size.
        PatchList_t wedgeKept = cxftest::measuredPatches(2, {}, 0.2, 0.1, false);
        PatchList_t referenceKept = cxftest::measuredPatches(1, {}, 0.2, 0.1, false);
        QMap<QString, QString> attributes{{QStringLiteral("kept"), QStringLiteral("yes")}};
        // The reader gives its message to the caller (nothing shown, nothing thrown); for a version
        // it could not read the engine's reason follows: the cut document's last line, and the
        // element left open.
        bool loaded = true;
        QString failure;
        // loaded starts as true, so a call that threw before assigning it could not pass for a
        // refusal.
        EXPECT_NO_THROW(loaded = load(cut, wedgeKept, referenceKept, attributes, &failure));
        EXPECT_FALSE(loaded);
        if (c.versionUnread) {
            const int lines = whole.left(c.length).count('\n') + 1;
            EXPECT_TRUE(failure.startsWith(
                QStringLiteral("Error reading CxF version information: \n\n%1\n\nline %2").arg(cut).arg(lines)))
                << failure.toStdString();
            EXPECT_TRUE(failure.contains(QLatin1String("not closed"))) << failure.toStdString();
        } else {
            // The version was readable, so opening reports no reason and only the false result
            // tells of the refusal.
            EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
        }
        EXPECT_EQ(2, wedgeKept.size());
        EXPECT_EQ(1, referenceKept.size());
        EXPECT_EQ(QStringLiteral("yes"), attributes.value(QStringLiteral("kept")));
    }
}
