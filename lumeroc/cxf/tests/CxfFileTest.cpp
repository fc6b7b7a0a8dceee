// Import of CxF3 files that other programs wrote (hand-made fixtures built on the format's structure).
#include "CxfFile.h"
#include "CxfTestSupport.h"

#include "MeasuredColorValue.h"
#include "Patch.h"

#include <QFile>

namespace {

using cxftest::fixture;

// Adds nothing to DocumentTest except a suite name of its own; what the tests share comes from
// that base.
class CxfFileTest : public cxftest::DocumentTest
{
};

// The fixture of that name opened and parsed.
void openParsed(CxfFile& file, const QString& name)
{
    // ASSERT_TRUE only leaves this helper, not the test that called it. Callers therefore wrap the
    // call in ASSERT_NO_FATAL_FAILURE, or they would go on with a file that never opened.
    ASSERT_TRUE(file.open(fixture(name)));
    ASSERT_TRUE(file.parse());
}

} // namespace

TEST_F(CxfFileTest, TargetsAndMeasurementsOfAForeignChart)
{
    CxfFile file;
    ASSERT_NO_FATAL_FAILURE(openParsed(file, QStringLiteral("foreign-chart.cxf")));
    QStringList names;
    // A type qualifies when it has colours in the spaces asked for, so of the chart's object types
    // only Target comes back.
    ASSERT_TRUE(file.objectTypesWithColorSpaces({KV_CS_LAB, KV_CS_SPECTRAL}, names));
    EXPECT_EQ(QStringList{QStringLiteral("Target")}, names);
    QString targetType, measurementType;
    ASSERT_TRUE(file.findObjectType(targetType, true));
    ASSERT_TRUE(file.findObjectType(measurementType, false));
    PatchList_t patches;
    ASSERT_TRUE(file.getTargetColors(targetType, KV_CS_CMYK, patches));
    ASSERT_EQ(2, patches.size());
    // The condition comes from the file's measurement description: M0 illumination.
    ASSERT_TRUE(file.getMeasuredColors(measurementType, patches, -1));
    // The measurements were read with -1 instead of a fixed condition, so they are found under 0
    // and the lookup under 2 has to fail.
    KvCT::MeasuredColorValue* m0 = nullptr;
    EXPECT_TRUE(patches[1].measuredColor(0, m0));
    KvCT::MeasuredColorValue* m2 = nullptr;
    EXPECT_FALSE(patches[1].measuredColor(2, m2));

    // Into an empty list the measurements make new patches; into a list of another length they fail.
    PatchList_t fresh;
    EXPECT_TRUE(file.getMeasuredColors(measurementType, fresh, 2));
    EXPECT_EQ(2, fresh.size());
    // Two patches plus a copy of the first make three, one more than the file's two measurements.
    PatchList_t three = fresh + fresh.mid(0, 1);
    EXPECT_FALSE(file.getMeasuredColors(measurementType, three, 2));
    EXPECT_FALSE(file.getTargetColors(targetType, KV_CS_LAB, patches)) << "Lab is no target colour space";
    EXPECT_FALSE(file.getMeasuredColors(QStringLiteral("Swatches"), fresh, 2)) << "RGB is no measurement";
}

TEST_F(CxfFileTest, FilesWithoutMeasurementsOrColours)
{
    CxfFile empty;
    ASSERT_NO_FATAL_FAILURE(openParsed(empty, QStringLiteral("empty-collection.cxf")));
    QStringList names;
    EXPECT_FALSE(empty.objectTypesWithColorSpaces({KV_CS_LAB, KV_CS_SPECTRAL}, names));
    PatchList_t patches;
    EXPECT_FALSE(empty.getMeasuredColors(QStringLiteral("Target"), patches, 2));
    EXPECT_FALSE(empty.getTargetColors(QStringLiteral("Target"), KV_CS_CMYK, patches));
    EXPECT_TRUE(patches.isEmpty());

    // When open() fails nothing is held, so parse() and close() both report false as well.
    CxfFile missing;
    EXPECT_FALSE(missing.open(home.filePath(QStringLiteral("missing.cxf"))));
    EXPECT_FALSE(missing.parse());
    EXPECT_FALSE(missing.close());

    const QString truncated = home.filePath(QStringLiteral("truncated.cxf"));
    QFile f(truncated);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<cc:CxF xmlns:cc=\"http://colorexchangeformat.com/CxF3-core\"><cc:Resources><cc:Obj");
    // QFile buffers its writes; closing here puts the bytes into the file before CxfFile opens it.
    f.close();
    CxfFile broken;
    ASSERT_TRUE(broken.open(truncated));
    // The text stops inside a tag name. open() does not judge the content, so the fault shows only
    // in parse(), and the file stays open until close().
    EXPECT_FALSE(broken.parse());
    EXPECT_TRUE(broken.close());
    EXPECT_FALSE(broken.close()) << "a second close does nothing";
}

TEST_F(CxfFileTest, CxfTextHeldInMemory)
{
    QFile f(fixture(QStringLiteral("foreign-chart.cxf")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    CxfFile file;
    // openText() stands in for both open() and parse(): the queries below follow it directly.
    ASSERT_TRUE(file.openText(QString::fromUtf8(f.readAll())));
    PatchList_t patches;
    QString type;
    ASSERT_TRUE(file.findObjectType(type, true));
    EXPECT_TRUE(file.getTargetColors(type, KV_CS_CMYK, patches));
    // An attribute without a value is not well-formed XML, so the text is refused.
    EXPECT_FALSE(file.openText(QStringLiteral("<not cxf/>")));
}
