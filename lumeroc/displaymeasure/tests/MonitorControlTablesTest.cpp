/*
 * Pins down fixed lookups around display control: which monitor names are barred from DDC, how
 * technology keys and adaptation choices map to numbers, and how an error word becomes log lines
 * plus one result. The tests mostly walk tables of inputs and expected answers, naming the entry
 * in the failure message. The blocked-name tests go through a real file at the path the lookup
 * itself reports, so that file has to be written before a name is asked for. The error-word test
 * shares one growing log between its cases and looks only at what its own call added.
 */
#include "DDCBlockedDisplays.h"
#include "DdcCalibratorThreads.h"
#include "DisplayMeasurementInfo.h"
#include "DisplayMeasurementModel.h"
#include "DisplayProfileOptionsInfo.h"
#include "DisplayTechnologyInfo.h"
#include "MonitorControl.h"

#include "Customization.h"
#include "Logger.h"
#include "MainLogText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// The blocked-displays file with the given bytes, removed again at the end.
class BlockedFile
{
public:
    // EXPECT is used because the ASSERT macros return from the function, which a constructor does
    // not allow. The local QFile closes as the constructor ends, so the bytes are on disk before a
    // test asks for a name.
    explicit BlockedFile(const QByteArray& contents)
    {
        const QString path = DDCBlockedDisplays::filePath();
        EXPECT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
    }
    // Two of these must not live at once: both use the same path, and the first to go would delete
    // the other's list.
    ~BlockedFile() { QFile::remove(DDCBlockedDisplays::filePath()); }
};

using lumeroc::test::displayLogLines;

} // namespace

TEST(DDCBlockedDisplays, LinesMatchWholeAndCaseSensitively)
{
    EXPECT_FALSE(DDCBlockedDisplays::isBlocked(QStringLiteral("Lab display"))) << "no file: nothing blocked";
    // Each line probes one reading rule: the carriage return is dropped, since "Lab display"
    // matches, but a trailing space belongs to the name, so "Office 24 " is blocked and "Office
    // 24" is not. The last line counts without a newline.
    const BlockedFile file("Lab display\r\nOffice 24 \nMONITOR B\n\nlast line");
    struct Case
    {
        const char* name;
        bool blocked;
    } cases[] = {{"Lab display", true},   {"Office 24", false},  {"Office 24 ", true}, {"Monitor B", false},
                 {"MONITOR B", true},     {"", true},            {"last line", true},  {"Lab", false}};
    for (const Case& c : cases)
        EXPECT_EQ(DDCBlockedDisplays::isBlocked(QString::fromLatin1(c.name)), c.blocked) << '"' << c.name << '"';
}

TEST(DDCBlockedDisplays, AListedDisplayHasTheOptionClearedAndLocked)
{
    const BlockedFile file("Lab display\n");
    for (const char* display : {"Lab display", "Other display"}) {
        DisplayProfileOptionsInfo options;
        DisplayMeasurementInfo store;
        options.displayName = QString::fromLatin1(display);
        // Starts as true for both displays, so a false at the end can only come from the model.
        options.enableDDC = true;
        DisplayMeasurementModel model(&options, &store);
        const bool blocked = QLatin1String(display) == QLatin1String("Lab display");
        EXPECT_EQ(model.isDisplayBlockedForDDC(), blocked) << display;
        EXPECT_EQ(model.effectiveDDCCalibration(), !blocked) << display;
        EXPECT_EQ(options.enableDDC, !blocked) << display;
    }
}

TEST(DisplayTechnologyInfo, KeysCodesAndNames)
{
    // Numbers 1 to 22 stand for themselves, but 23 is taken by "__Generic CMF__", so "Generic Type
    // 23" gives 24. The key must match exactly: a leading zero, other case or trailing space
    // yields 0 rather than a parsed number.
    struct Case
    {
        const char* key;
        int code;
    } cases[] = {{"__Generic CMF__", 23}, {"Generic Type 1", 1},  {"Generic Type 22", 22}, {"Generic Type 23", 24},
                 {"Generic Type 24", 0},  {"generic type 3", 0},  {"Generic Type 03", 0},  {"Generic Type 3 ", 0},
                 {"CRT", 0},              {"", 0}};
    for (const Case& c : cases)
        EXPECT_EQ(cmfCode(QString::fromLatin1(c.key)), c.code) << c.key;

    const QMap<int, QString> names = technologyNames();
    EXPECT_EQ(names.size(), 24);
    EXPECT_EQ(names.value(20), QStringLiteral("Projector (RGBW Filter Wheel"));
    EXPECT_EQ(names.value(24), QStringLiteral("Panasonic VVX17P051J00"));

    DisplayTechnologyInfo info({}, {}, {}, QStringLiteral("Earlier"), {});
    info.setTechnologyType(QStringLiteral("Generic Type 18"));
    EXPECT_EQ(info.code(), 18);
    EXPECT_EQ(info.technologyName(), QStringLiteral("GB-LED"));
    info.setTechnologyType(QStringLiteral("CRT"));
    EXPECT_EQ(info.code(), 0);
    EXPECT_EQ(info.technologyName(), QStringLiteral("GB-LED")) << "a key without a code keeps the name";
    EXPECT_EQ(info.technologyType(), QStringLiteral("CRT"));

    QList<DisplayTechnologyInfo> list;
    // The longer key comes first on purpose: "type 2" is contained in "Generic Type 20" when case
    // is ignored, so the answer is 0, where an exact match would give 1.
    for (const char* key : {"Generic Type 20", "Generic Type 2"}) {
        DisplayTechnologyInfo entry;
        entry.setTechnologyType(QString::fromLatin1(key));
        list << entry;
    }
    EXPECT_EQ(indexOfTechnologyType(list, QStringLiteral("type 2")), 0) << "the first containing match wins";
    EXPECT_EQ(indexOfTechnologyType(list, QStringLiteral("Type 9")), -1);
}

TEST(DisplayTechnologyInfo, ChromaticAdaptationBothWays)
{
    // The index is the choice and the value the engine's number, so choice 1 becomes 5 and 5 comes
    // back as 1.
    const int engine[] = {2, 5, 3, 4};
    for (int choice = 0; choice < 4; ++choice) {
        EXPECT_EQ(toEngineChromaticAdaptation(choice), engine[choice]);
        EXPECT_EQ(fromEngineChromaticAdaptation(engine[choice]), choice);
    }
    // 4 is a valid engine number but no choice, and below 1 is a choice but no engine number, so
    // swapped directions would show up here.
    for (int bad : {-1, 4, 99})
        EXPECT_EQ(toEngineChromaticAdaptation(bad), -1) << bad;
    for (int bad : {0, 1, 6})
        EXPECT_EQ(fromEngineChromaticAdaptation(bad), -1) << bad;
    EXPECT_EQ(chromaticAdaptationChoices().keys(), (QList<int>{0, 1, 2, 3}));
    EXPECT_EQ(chromaticAdaptationChoices().value(3), QStringLiteral("CMCCAT2000"));
}

TEST(DdcErrorWord, LinesInBitOrderAndTheResult)
{
    struct Case
    {
        unsigned int word;
        // Selects both the prefix of the lines and the result function: 0x0020 gives 12 for DDC
        // but 1 for the monitor interface.
        bool monitorInterface;
        int result;
        QStringList lines;
    } cases[] = {
        {0x0011, false, 3, {"DDC error: DDC_MEASUREMENT_DID_NOT_SETTLE", "DDC error: DDC_NO_CAP_STRING"}},
        {0x0001, false, 1, {"DDC error: DDC_MEASUREMENT_DID_NOT_SETTLE"}},
        {0x4000, false, 1, {}},
        {0x0100, false, 1, {"DDC error: DDC_NO_RGB_GAINS"}},
        {0x8030, false, 13, {"DDC error: DDC_NO_CAP_STRING", "DDC error: DDC_NO_SELECT_COLOR_PRESET", "DDC error: DDC_FAIL"}},
        {0x0020, false, 12, {"DDC error: DDC_NO_SELECT_COLOR_PRESET"}},
        {0x2000, false, 4, {"DDC error: DDC_SAT_NO_CONTROLS"}},
        {0x0020, true, 1, {"DDC error: MONITORIF_NO_SELECT_COLOR_PRESET"}},
        {0x2010, true, 4, {"DDC error: MONITORIF_NO_CAP_STRING", "DDC error: MONITORIF_SAT_NO_CONTROLS"}},
    };
    for (const Case& c : cases) {
        // The log keeps the lines of earlier cases, so the count before the call marks where this
        // case's lines begin.
        const int before = displayLogLines().size();
        VormDDCCalibratorThread::logErrorWord(c.word, c.monitorInterface);
        const QStringList added = displayLogLines().mid(before);
        // Must stop the test on a mismatch, because the loop below indexes the expected lines by
        // the number added. For 0x8030 the bits 0x0010, 0x0020 and 0x8000 give three lines, lowest
        // bit first, yet a single result, 13.
        ASSERT_EQ(added.size(), c.lines.size()) << std::hex << c.word;
        for (int i = 0; i < added.size(); ++i)
            EXPECT_TRUE(added[i].endsWith(c.lines[i])) << added[i].toStdString();
        const int result = c.monitorInterface ? VormDDCCalibratorThread::interfaceResult(c.word)
                                              : VormDDCCalibratorThread::ddcResult(c.word);
        EXPECT_EQ(result, c.result) << std::hex << c.word;
    }
}
