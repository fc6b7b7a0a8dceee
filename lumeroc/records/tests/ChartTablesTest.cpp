// The chart colour-space, save-format, correction-count and paper tables.
#include "ChartColorSpaces.h"
#include "PaperFormats.h"

#include <gtest/gtest.h>

TEST(ChartColorSpaces, EngineCodesChannelsAndNamesFollowTheTable)
{
    struct Row {
        int colorSpace, engineCode, channels;
        const char* name;
    };
    // From CMYK on, the channel count is the four process inks plus the extra ones, so index 4,
    // "CMYK + 3", has 7. The row for -1 is the placeholder shown before a choice and has no
    // channels.
    const Row rows[] = {{-1, 29, 0, "Please select..."}, {0, 5, 3, "RGB"},       {1, 9, 4, "CMYK"},
                        {2, 13, 5, "CMYK + 1"},          {3, 14, 6, "CMYK + 2"}, {4, 15, 7, "CMYK + 3"},
                        {5, 16, 8, "CMYK + 4"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.colorSpace);
        EXPECT_EQ(r.engineCode, colorSpaceToEngineCode(r.colorSpace));
        EXPECT_EQ(r.channels, colorSpaceChannelCount(r.colorSpace));
        EXPECT_EQ(QString::fromLatin1(r.name), chartColorSpaceNames().value(r.colorSpace));
        if (r.colorSpace >= 0) {
            EXPECT_EQ(r.colorSpace, engineCodeToColorSpace(r.engineCode));
        }
    }
    // An index past the table gets the same code as the placeholder, so 29 cannot lead back to a
    // real colour space and returns -1.
    EXPECT_EQ(29, colorSpaceToEngineCode(6));
    EXPECT_EQ(-1, engineCodeToColorSpace(29));
    EXPECT_EQ(-1, engineCodeToColorSpace(1));
    EXPECT_EQ(0, colorSpaceChannelCount(-2));
    // Six entries without -1: unlike the chart list, the printer list has no placeholder row.
    EXPECT_EQ(6, printerColorSpaceNames().size());
    EXPECT_EQ(QStringLiteral("CMYK+4 Printer"), printerColorSpaceNames().value(5));
    EXPECT_FALSE(printerColorSpaceNames().contains(-1));
}

TEST(ChartColorSpaces, SaveFormatsAndCorrectionCounts)
{
    EXPECT_EQ((QStringList{"TIFF Files (*.tif)", "Adobe PDF Files (*.pdf)", "EPS Files (*.eps)"}), saveAsFilters(1));
    EXPECT_EQ(saveAsFilters(1), saveAsFilters(0));
    // Both 2 and -1 offer EPS alone, while 0 and 1 offer all three formats.
    EXPECT_EQ(QStringList{"EPS Files (*.eps)"}, saveAsFilters(2));
    EXPECT_EQ(QStringList{"EPS Files (*.eps)"}, saveAsFilters(-1));
    EXPECT_EQ(2, saveFormatToEngineCode(2));
    EXPECT_EQ(-1, saveFormatToEngineCode(3));
    EXPECT_EQ(-1, saveFormatToEngineCode(-1));
    EXPECT_EQ(QStringLiteral("pdf"), saveAsExtensions().value(SaveAsPdf));
    // QMap returns its values in ascending key order, so this checks the order as well as the
    // texts.
    EXPECT_EQ((QStringList{"None", "5 Patches", "17 Patches", "25 Patches"}), colorCorrectionPatchCountNames().values());
}

TEST(PaperFormats, ListsCodesAndOrientation)
{
    const QMap<int, QString> mm = paperFormatNames(true), in = paperFormatNames(false);
    EXPECT_EQ(16, mm.size());
    EXPECT_EQ(16, in.size());
    // The codes have gaps, so a position in the list is not a paper code; a choice has to be
    // turned back into its code through the map's key.
    for (int missing : {11, 12, 14, 19}) {
        EXPECT_FALSE(mm.contains(missing));
        EXPECT_FALSE(in.contains(missing));
        EXPECT_EQ(QString(), mm.value(missing));
    }
    EXPECT_EQ(QStringLiteral("Paper Size Letter  216 x 279 mm"), mm.value(16));
    EXPECT_EQ(QStringLiteral("Paper Size Letter  8.5 x 11 in"), in.value(16));
    EXPECT_EQ(QStringLiteral("Paper Size  B5_JIS 7.2 x 10.1 in"), in.value(8));
    EXPECT_EQ(QStringLiteral("Paper Size Photo 203 x 254 mm"), mm.value(17));
    EXPECT_EQ(16, mm.key(QStringLiteral("Paper Size Letter  216 x 279 mm"), 0));
    // The reverse lookup compares the whole text, unit and spacing included. An inch name is not
    // found in the millimetre map and gives the fallback 0.
    EXPECT_EQ(0, mm.key(QStringLiteral("Paper Size Letter  8.5 x 11 in"), 0));

    // 19 has no name in either list but still converts, whereas 20 and -1 are refused.
    EXPECT_EQ(19, paperFormatToEngineCode(19));
    EXPECT_EQ(-1, paperFormatToEngineCode(20));
    EXPECT_EQ(-1, paperFormatToEngineCode(-1));
    const QList<int> landscape = {1, 2, 8, 9, 10, 13, 16, 17, 18};
    // Runs one step past both ends of the codes, where the answer has to be false.
    for (int code = -1; code <= 20; ++code)
        EXPECT_EQ(landscape.contains(code), paperFormatPrefersLandscape(code)) << code;
    EXPECT_EQ(QStringLiteral("Landscape"), paperOrientationNames().value(1));
    EXPECT_EQ(QStringLiteral("in"), dimensionUnitNames().value(0));
    EXPECT_EQ(QStringLiteral("mm"), dimensionUnitNames().value(2));
}
