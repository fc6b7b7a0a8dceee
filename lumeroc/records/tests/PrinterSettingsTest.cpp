// The printer profile settings and the OBC record: ink limit against the colour space, the codes the
// engine takes, the defaults' black curve, the name-value maps of documents, the OBC grey standards and
// the lighting's text form.
#include "GlossLevels.h"
#include "IlluminantLists.h"
#include "LightingInfo.h"
#include "MeasuredColorValue.h"
#include "OBCInfo.h"
#include "Patch.h"
#include "ProfileSettingsInfo.h"
#include "SpectralColorValue.h"

#include <gtest/gtest.h>

TEST(ProfileSettingsInfo, InkLimitFollowsTheColorSpace)
{
    struct Case {
        const char* what;
        int colorSpace;
        double asked, stored;
    };
    // The cap is 100 for each ink: 300 for RGB, 400 for CMYK and 800 for CMYK+4. Without a colour
    // space (-1) there is no cap, so 450 stays, but the floor of 120 still lifts 50.
    const Case cases[] = {
        {"no colour space: no upper bound", -1, 450, 450},
        {"no colour space: at least 120", -1, 50, 120},
        {"CMYK caps at 400", 1, 450, 400},
        {"CMYK keeps 280", 1, 280, 280},
        {"CMYK+4 caps at 800", 5, 900, 800},
        {"RGB caps at 300", 0, 310, 300},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        ProfileSettingsInfo settings;
        // The colour space comes first, because it decides the cap and because changing it resets
        // the limit.
        settings.setColorSpace(k.colorSpace);
        settings.setInkLimit(k.asked);
        EXPECT_EQ(k.stored, settings.inkLimit());
    }
    // A new colour space resets the limit; the same one keeps a chosen limit.
    ProfileSettingsInfo settings;
    settings.setColorSpace(2);
    // Code 2 is CMYK with one extra ink, so the reset gives 5 times 100.
    EXPECT_EQ(500, settings.inkLimit());
    settings.setInkLimit(260);
    settings.setColorSpace(2);
    // Setting the code that is already there is no change, so the chosen 260 stays instead of
    // going back to 500.
    EXPECT_EQ(260, settings.inkLimit());
}

TEST(ProfileSettingsInfo, EngineCodes)
{
    // The same value is fed to both directions, once as a setting and once as an engine code. The
    // fields ending in Back hold the result of the way from the engine; the curve has one field
    // because both directions agree.
    struct Case {
        int value, blackType, blackTypeBack, curve, tableSize, tableSizeBack;
    };
    // Black types 0, 1 and 2 are mirrored to 2, 1 and 0; other values become 3 towards the engine
    // and -1 back. Table sizes 0 to 3 move up by one to 1 to 4, and other values become 5, or -1
    // on the way back. Curve types up to 8 pass unchanged, while -1 and 9 both give -1.
    const Case cases[] = {
        {-1, 3, -1, -1, 5, -1}, {0, 2, 2, 0, 1, -1}, {1, 1, 1, 1, 2, 0}, {2, 0, 0, 2, 3, 1},
        {3, 3, -1, 3, 4, 2},    {4, 3, -1, 4, 5, 3}, {8, 3, -1, 8, 5, -1}, {9, 3, -1, -1, 5, -1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.value);
        EXPECT_EQ(k.blackType, toEngineBlackType(k.value));
        EXPECT_EQ(k.blackTypeBack, fromEngineBlackType(k.value));
        EXPECT_EQ(k.curve, toEngineBlackCurveType(k.value));
        EXPECT_EQ(k.curve, fromEngineBlackCurveType(k.value));
        EXPECT_EQ(k.tableSize, toEngineTableSizeAToB(k.value));
        EXPECT_EQ(k.tableSize, toEngineTableSizeBToA(k.value));
        EXPECT_EQ(k.tableSizeBack, fromEngineTableSizeAToB(k.value));
        EXPECT_EQ(k.tableSizeBack, fromEngineTableSizeBToA(k.value));
    }
}

// The defaults end with the engine's preset curve 4 from BlackStart 30 to 100 % black: no black at the
// curve's start (the paper), the maximum at its end.
TEST(ProfileSettingsInfo, DefaultsCarryThePresetBlackCurve)
{
    ProfileSettingsInfo settings;
    settings.setProfileWhitePointType(2);
    settings.setProfileWhitePoint(95, 1, -3);
    // With false the white point set above survives the defaults; with true, further down, it is
    // cleared as well.
    settings.setDefaults(false);
    EXPECT_EQ(2, settings.profileWhitePointType());
    const QList<BlackCoordinate>& curve = settings.blackCurve();
    // The loop and the looks at the first and last point need at least two points.
    ASSERT_GE(curve.size(), 2);
    // y must rise from point to point, while x, the amount of black, may stand still but never
    // fall.
    for (int i = 1; i < curve.size(); ++i) {
        EXPECT_GT(curve[i].y(), curve[i - 1].y());
        EXPECT_GE(curve[i].x(), curve[i - 1].x());
    }
    EXPECT_NEAR(0.0, curve.first().x(), 1e-9);
    EXPECT_NEAR(100.0, curve.last().x(), 1e-9);
    settings.setDefaults(true);
    EXPECT_EQ(0, settings.profileWhitePointType());
    // -999 is the value of a white point that is not set.
    EXPECT_EQ(-999, settings.profileWhitePointL());
}

TEST(ProfileSettingsInfo, NameValueMaps)
{
    ProfileSettingsInfo written;
    written.setTableType(2);
    written.setPerceptualType(1);
    written.setProfileWhitePointType(1);
    written.setProfileWhitePoint(94.25, 0.5, -2.125);
    QMap<QString, QString> map = written.toNameValueMap();
    // Numbers are written with four decimals. The three used here fit into that exactly, so they
    // can be compared without a tolerance after reading.
    EXPECT_EQ(QStringLiteral("94.2500"), map.value(QStringLiteral("ProfileWhitePoint_L")));
    map.insert(QStringLiteral("ProfileFilename"), QStringLiteral("press.icc"));
    // A key the settings do not know must not disturb the reading of the others.
    map.insert(QStringLiteral("Unknown"), QStringLiteral("x"));

    ProfileSettingsInfo without;
    // With false the white point in the map is passed over, type included, although its entries
    // are there. The other entries are read as usual.
    without.fromNameValueMap(map, false);
    EXPECT_EQ(2, without.tableType());
    EXPECT_EQ(1, without.perceptualType());
    EXPECT_EQ(QStringLiteral("press.icc"), without.profileFileName());
    EXPECT_EQ(0, without.profileWhitePointType());
    EXPECT_EQ(-999, without.profileWhitePointL());

    ProfileSettingsInfo with;
    with.fromNameValueMap(map, true);
    EXPECT_EQ(1, with.profileWhitePointType());
    EXPECT_EQ(94.25, with.profileWhitePointL());
    EXPECT_EQ(-2.125, with.profileWhitePointB());

    // Without a white-point type the map carries no white point.
    ProfileSettingsInfo plain;
    // New settings have white point type 0, and then the entry is left out instead of being
    // written as -999.
    EXPECT_FALSE(plain.toNameValueMap().contains(QStringLiteral("ProfileWhitePoint_L")));
    // A number that does not read keeps the setting.
    with.fromNameValueMap({{QStringLiteral("TableType"), QStringLiteral("two")}}, false);
    // The 2 was read from the map above. A failed conversion taken at face value would have put 0
    // here.
    EXPECT_EQ(2, with.tableType());
}

// Extra inks: a shared record stays the caller's, an owned copy goes with the settings (and their copies).
TEST(ProfileSettingsInfo, ExtraInkRecords)
{
    PlusNColorInfo inks;
    PlusNColor orange = PlusNColorInfo::defaultColor(1);
    orange.neutralAmount = 20;
    orange.preserveGamut = false;
    inks.setColor(1, orange);
    ProfileSettingsInfo settings;
    // Without a record the settings answer with the default for the ink.
    EXPECT_EQ(50.0, settings.plusNColorNeutralAmount(1));
    // With false the settings just point to the record. It lives on the stack of this test, so
    // they must not delete it.
    settings.setPlusNColorInfo(&inks, false);
    EXPECT_EQ(20.0, settings.plusNColorNeutralAmount(1));
    settings.setPlusNColorInfoCopy(&inks);
    EXPECT_NE(&inks, settings.plusNColorInfo());
    // Copying the settings copies an owned record too.
    ProfileSettingsInfo copy = settings;
    // The original goes back to its defaults, so the 20 found below can come only from a record
    // that the copy holds itself.
    inks.resetColors();
    EXPECT_EQ(20.0, copy.plusNColorNeutralAmount(1));
    EXPECT_FALSE(copy.plusNColorPreserveGamut(1));
    // If both pointed to one owned record, each would delete it at the end.
    EXPECT_NE(settings.plusNColorInfo(), copy.plusNColorInfo());
}

TEST(OBCInfo, AttributesSetWhatTheyName)
{
    OBCInfo obc;
    // The order is N8, N6.5, N5, N3.5, and -1 means that no row has been chosen.
    EXPECT_EQ(QVector<int>({-1, -1, -1, -1}), obc.grayPatchIndices());
    obc.setFromNameValueMap({{QStringLiteral("TitleString"), QStringLiteral("Matte")},
                             {QStringLiteral("GlossLevel"), QStringLiteral("2")},
                             {QStringLiteral("N8Index"), QStringLiteral("12")},
                             {QStringLiteral("N5Index"), QStringLiteral("not a number")},
                             {QStringLiteral("N35Index"), QStringLiteral("47")},
                             {QStringLiteral("Other"), QStringLiteral("3")}});
    EXPECT_TRUE(obc.grayChartUpdated());
    EXPECT_EQ(QStringLiteral("Matte"), obc.title());
    // "2" names no gloss level: high gloss. A row that is no number is unset, not row "A".
    EXPECT_EQ(0, obc.glossLevel());
    // The two unset rows have different reasons: the map has no entry for N6.5, and the one for N5
    // is no number. Both end at -1, and the rows around them are read all the same.
    EXPECT_EQ(QVector<int>({12, -1, -1, 47}), obc.grayPatchIndices());
    OBCInfo back;
    // The unset rows make the trip as well: they are written as the text -1 and read back as that
    // number.
    back.setFromNameValueMap(obc.toNameValueMap());
    EXPECT_EQ(obc.grayPatchIndices(), back.grayPatchIndices());
    EXPECT_EQ(obc.title(), back.title());
    obc.clear();
    EXPECT_TRUE(obc.title().isEmpty());
    EXPECT_EQ(QVector<int>({-1, -1, -1, -1}), obc.grayPatchIndices());
}

TEST(OBCInfo, FreshRecordAndGlossNames)
{
    OBCInfo obc;
    const QMap<QString, QString> fresh = obc.toNameValueMap();
    EXPECT_TRUE(fresh.value(QStringLiteral("TitleString")).isEmpty());
    EXPECT_EQ(QStringLiteral("High Gloss"), fresh.value(QStringLiteral("GlossLevel")));
    EXPECT_EQ(QStringLiteral("0"), fresh.value(QStringLiteral("GrayChartType")));
    for (const char* key : {"N8Index", "N65Index", "N5Index", "N35Index"})
        EXPECT_EQ(QStringLiteral("-1"), fresh.value(QLatin1String(key))) << key;

    // Gloss text read back: names exactly, older level numbers, anything else high gloss.
    const struct {
        const char* text;
        int level;
    } gloss[] = {{"Matte", 1}, {"Unknown", -1}, {"High Gloss", 0}, {"matte", 0}, {"MATTE", 0},
                 {"Satin", 0}, {"1", 1},        {"", 0}};
    // Each record starts as matte, so the rows that end at 0 show that text without a known level
    // replaces the old level and does not keep it. Lower-case "matte" is one of them, because
    // names must match exactly.
    for (const auto& row : gloss) {
        OBCInfo read;
        read.setGlossLevel(1);
        // Unknown gloss text still counts as a successful read.
        EXPECT_TRUE(read.setFromNameValueMap({{QStringLiteral("GlossLevel"), QLatin1String(row.text)}}));
        EXPECT_EQ(row.level, read.glossLevel()) << row.text;
    }
    // -1 is a level with a name but without grey standards; 5 further down has neither.
    obc.setGlossLevel(-1);
    EXPECT_EQ(QStringLiteral("Unknown"), obc.toNameValueMap().value(QStringLiteral("GlossLevel")));
    EXPECT_TRUE(obc.grayStandardPatches().isEmpty());
    obc.setGlossLevel(5);
    EXPECT_TRUE(obc.toNameValueMap().value(QStringLiteral("GlossLevel")).isEmpty());
    EXPECT_TRUE(obc.grayStandardPatches().isEmpty());
}

// The grey standards are the built-in curves of the record's gloss level, measured under M2: high gloss
// for 0, matte for 1, in the order N8, N6.5, N5, N3.5.
TEST(OBCInfo, GreyStandardsAreTheGlossLevelsCurvesUnderM2)
{
    GlossLevels* levels = GlossLevels::instance();
    const QVector<double> highGloss[] = {levels->highGlossN8().coordinates(), levels->highGlossN65().coordinates(),
                                         levels->highGlossN5().coordinates(), levels->highGlossN35().coordinates()};
    const QVector<double> matte[] = {levels->matteN8().coordinates(), levels->matteN65().coordinates(),
                                     levels->matteN5().coordinates(), levels->matteN35().coordinates()};
    // Indexed by gloss level first, 0 for high gloss and 1 for matte, then by grey in the order
    // the record must use for its standards.
    const QVector<double>* curves[] = {highGloss, matte};
    // One record serves both levels, so the second round also shows that a change of level
    // replaces the patches made for the first.
    OBCInfo obc;
    for (int level : {0, 1}) {
        SCOPED_TRACE(level);
        obc.setGlossLevel(level);
        const PatchList_t& standards = obc.grayStandardPatches();
        ASSERT_EQ(4, standards.size());
        for (int k = 0; k < 4; ++k) {
            const KvCT::Patch& patch = standards[k];
            // A standard holds one measurement and no target, so there is nothing under M0 or M1
            // that could be used by mistake.
            EXPECT_EQ(1, patch.measurementCount());
            EXPECT_TRUE(patch.targetColors().isEmpty());
            KvCT::MeasuredColorValue* measured = nullptr;
            ASSERT_TRUE(patch.measuredColor(2, measured)) << "N-grey " << k << " under M2";
            KvCT::ColorValue* value = nullptr;
            // Type 12 asks the measurement for its spectrum, which the cast below confirms. The
            // value stays with the patch.
            ASSERT_TRUE(measured->findColorValue(KvCT::ColorTypeList(QVector<int>{12}), value));
            const auto* spectrum = dynamic_cast<const KvCT::SpectralColorValue*>(value);
            ASSERT_NE(nullptr, spectrum);
            EXPECT_EQ(curves[level][k], spectrum->coordinates()) << k;
            EXPECT_EQ(1, spectrum->calibrationStandard());
        }
    }
    // The two finishes are different greys.
    for (int k = 0; k < 4; ++k)
        EXPECT_NE(highGloss[k], matte[k]) << k;
}

TEST(OBCInfo, RowsTypesAndReset)
{
    OBCInfo obc;
    // A row that does not read is unset, never row "A" (which would count as a complete choice).
    obc.setFromNameValueMap({{QStringLiteral("N8Index"), QStringLiteral("x")},
                             {QStringLiteral("GrayChartType"), QStringLiteral("y")}});
    EXPECT_EQ(-1, obc.n8Index());
    EXPECT_FALSE(obc.hasN8Match());
    EXPECT_EQ(0, obc.grayChartType());
    // Row 0 is a real choice, which is why an unset row has to be -1 and cannot be 0.
    obc.setN8Index(0);
    EXPECT_TRUE(obc.hasN8Match());
    obc.setGrayChartType(7);
    // The setter brings 7 down to 1, whereas onGrayChartUpdated below stores the number as it is
    // given.
    EXPECT_EQ(1, obc.grayChartType());
    obc.onGrayChartUpdated(7);
    EXPECT_EQ(7, obc.grayChartType());

    obc.setTitle(QStringLiteral("Chart"));
    obc.setGlossLevel(1);
    obc.setN35Index(4);
    obc.patches().append(KvCT::Patch());
    obc.reset();
    EXPECT_TRUE(obc.title().isEmpty());
    EXPECT_FALSE(obc.containsPatches());
    EXPECT_EQ(QVector<int>({-1, -1, -1, -1}), obc.grayPatchIndices());
    EXPECT_EQ(0, obc.glossLevel());
    // The type of the grey chart is the one value here that outlives a reset; title, patches, rows
    // and gloss level go back to their start.
    EXPECT_EQ(7, obc.grayChartType());
}

TEST(LightingInfo, TextFormRoundTripsEveryKind)
{
    QVector<double> lamp;
    for (int i = 0; i < 36; ++i)
        lamp << 10.0 + i * 0.25;
    ViewingIlluminant measured{KvCT::SpectralColorValue(lamp, 1)};
    measured.setName(QStringLiteral("Lamp"));
    ViewingIlluminant booth(5000.0);
    booth.setName(QStringLiteral("Booth"));
    // Two standard illuminants, a daylight temperature and a measured spectrum, which are the
    // three kinds the text form can hold.
    const ViewingIlluminant values[] = {ViewingIlluminant(1), ViewingIlluminant(17), booth, measured};
    for (const ViewingIlluminant& value : values) {
        const QString text = LightingInfo(value).toString();
        // Starts as standard illuminant 3, which is none of the values written, so a read that
        // changed nothing would be noticed.
        ViewingIlluminant read(3);
        ASSERT_TRUE(LightingInfo::fromString(text, &read)) << text.toStdString();
        EXPECT_EQ(value.kind(), read.kind()) << text.toStdString();
        EXPECT_EQ(value.name(), read.name()) << text.toStdString();
        EXPECT_EQ(value.standardIlluminant(), read.standardIlluminant());
        // The text carries four decimals, which sets the tolerance.
        EXPECT_NEAR(value.temperature(), read.temperature(), 1e-4);
        ASSERT_EQ(value.spectrum().coordinates().size(), read.spectrum().coordinates().size());
        for (int i = 0; i < read.spectrum().coordinates().size(); ++i)
            EXPECT_NEAR(value.spectrum().coordinates()[i], read.spectrum().coordinates()[i], 1e-4);
    }
    // Codes, no names: a standard illuminant under its own name leaves the name field empty.
    EXPECT_EQ(QStringLiteral("Booth | 1 | 5000.0000"), LightingInfo(booth).toString());
    // The fields are name, kind and value. Kind 0 is followed by the illuminant's code, kind 1 by
    // the temperature in kelvin.
    EXPECT_EQ(QStringLiteral(" | 0 | 1"), LightingInfo(ViewingIlluminant(1)).toString());
    ViewingIlluminant renamed(17);
    renamed.setName(QStringLiteral("Shop"));
    // A name that differs from the illuminant's own is written out, since the code alone could not
    // bring it back.
    EXPECT_EQ(QStringLiteral("Shop | 0 | 17"), LightingInfo(renamed).toString());
    LightingInfo none;
    none.reset();
    EXPECT_EQ(QStringLiteral(" |  | "), none.toString());
    EXPECT_TRUE(none.customAttributes().isEmpty());

    // Texts that do not read leave the illuminant as it was.
    const char* bad[] = {"a | b | c | d | e", "no bars", "x | Standard Illuminants | CIE Illuminant Z",
                         "x | Measure... | 1", "x | Nonsense | 5000"};
    // The texts fail for different reasons, among them too many fields, no fields at all and an
    // illuminant name that is not known. The last one fails at 5000 and not at its type name, as
    // the check after this loop shows.
    for (const char* text : bad) {
        ViewingIlluminant read(3);
        EXPECT_FALSE(LightingInfo::fromString(QLatin1String(text), &read)) << text;
        EXPECT_EQ(3, read.standardIlluminant()) << text;
    }
    // An unknown type name is a standard illuminant.
    ViewingIlluminant read(3);
    // The type falls back to standard, so the value is looked up as an illuminant name and found.
    // The bars need no spaces around them.
    EXPECT_TRUE(LightingInfo::fromString(QStringLiteral("x|Nonsense|CIE Illuminant F11"), &read));
    EXPECT_EQ(17, read.standardIlluminant());
}

// The texts earlier versions wrote, with the English type and illuminant names, read as before.
TEST(LightingInfo, TextFormOfEarlierVersionsReads)
{
    const struct {
        const char* text;
        // code counts for kind 0 alone. For the other kinds the check below expects -1, whatever
        // the row says.
        int kind, code;
        // -1 stands for an illuminant without a temperature.
        double kelvin;
        const char* name;
    } cases[] = {
        {"CIE Illuminant D50 | Standard Illuminants | CIE Illuminant D50", 0, 1, -1.0, "CIE Illuminant D50"},
        {"Shop | Standard Illuminants | CIE Illuminant F11", 0, 17, -1.0, "Shop"},
        {"Booth | Daylight Temperature... | 5000.0000", 1, 5, 5000.0, "Booth"},
        {"Lamp | Saved Measurements... | 1,2,3", 2, 0, -1.0, "Lamp"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ViewingIlluminant read(3);
        ASSERT_TRUE(LightingInfo::fromString(QLatin1String(c.text), &read));
        EXPECT_EQ(c.kind, read.kind());
        EXPECT_EQ(c.kind == 0 ? c.code : -1, read.standardIlluminant());
        EXPECT_NEAR(c.kelvin, read.temperature(), 1e-9);
        // The name comes back as the text gave it, including the first row, where it is the
        // illuminant's own.
        EXPECT_EQ(QLatin1String(c.name), read.name());
    }
}

TEST(IlluminantLists, CodesAndNames)
{
    EXPECT_FALSE(standardIlluminantNames().contains(5));
    EXPECT_FALSE(illuminantShortNames().contains(5));
    // Code 6 has a short name but no entry in the list of standard illuminants, so the two lists
    // cannot be used in place of each other; 5 is in neither.
    EXPECT_FALSE(standardIlluminantNames().contains(6));
    EXPECT_EQ(QStringLiteral("Tungsten"), illuminantShortNames().value(6));
    for (int code : {2, 4, 9})
        EXPECT_TRUE(standardIlluminantNames().contains(code)) << code;
    EXPECT_FALSE(illuminantTypeNames().contains(-1));
    EXPECT_EQ(QStringLiteral("From Measurement"), illuminantTypeNames().value(4));
}
