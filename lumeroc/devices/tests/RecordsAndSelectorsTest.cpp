// Per-display records, the default display instrument, the correction-matrix and measurement-view
// selectors, and the unit and orientation names.

#include "ControllerTestSupport.h"

#include "CorvexSDKWrapper.h"
#include "Customization.h"
#include "DeviceMatrixSelector.h"
#include "DeviceProfileRecordManager.h"
#include "DeviceSettings.h"
#include "KeltDeviceController.h"
#include "LengthUnitNames.h"
#include "Logger.h"
#include "MainLogText.h"
#include "MeasurementDeviceSource.h"
#include "MeasurementViewSelector.h"
#include "SpectrelGen2DeviceController.h"
#include "TempHome.h"

#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QWidget>

using namespace devicetest;
using namespace TorvaneDevice;
namespace dc = DeviceConstants;

namespace {

// The manager is a member of the fixture, so each test gets a new one, built after the
// TempHomeTest base.
class DeviceRecords : public lumeroc::test::TempHomeTest
{
protected:
    DeviceProfileRecordManager manager;
};

TEST_F(DeviceRecords, ReadBackWithDefaultsForWhatWasNeverStored)
{
    // A display without a stored group is told apart by type -1. The control flags still get
    // defaults: brightness and contrast on, RGB gains off.
    const DeviceProfileRecord missing = manager.record(0, "Nowhere");
    EXPECT_EQ(missing.deviceType, -1);
    EXPECT_TRUE(missing.brightness);
    EXPECT_TRUE(missing.contrast);
    EXPECT_FALSE(missing.rgbGains);

    // Only three values are stored for this display. Brightness is not among them, so the record
    // below must mix stored values with defaults.
    manager.setDisplayValue("RGBGains", true, "Studio");
    manager.setDisplayValue("Reminder", 3, "Studio");
    manager.setDisplayValue("CalibrationMatrix", "Generic Type 2", "Studio");
    const DeviceProfileRecord studio = manager.record(2, "Studio");   // type 2 reads the display group
    EXPECT_EQ(studio.deviceType, 2);
    EXPECT_TRUE(studio.brightness);
    EXPECT_TRUE(studio.rgbGains);
    // The shipped edition offers no profile reminder: its records do not read the stored value.
    EXPECT_EQ(studio.reminder, Customization::instance()->offersProfileReminder() ? 3 : 0);
    EXPECT_EQ(studio.calibrationMatrix, "Generic Type 2");

    EXPECT_EQ(manager.record(5, "Studio").deviceType, -1) << "an unsupported type finds nothing";
    // Asked straight after the unsupported type on purpose: a settings group left open by that
    // lookup would prefix this one's path, and "Studio" would not be found.
    EXPECT_EQ(manager.record(0, "Studio").deviceType, 0) << "the failed open left no group behind";
}

TEST_F(DeviceRecords, ASlashInADisplayNameKeepsOneGroup)
{
    // QSettings takes a slash as its group separator, so an unescaped name would be split into
    // nested groups. The first flag is brightness, which is read back as false below.
    manager.saveMonitorControls("DELL U2720Q / DP-1", "Generic Type 17", false, true, true);
    manager.setDisplayValue("ProfileFilename", "dell.icc", "DELL U2720Q / DP-1");
    // This name already contains a backslash and a literal "%2F". It must come back unchanged, so
    // the escaping has to keep it distinct from a name with a real slash.
    manager.setDisplayValue("ProfileFilename", "other.icc", "A\\B%2F");
    // The lists follow the order of the names, not of storing: the Dell display was saved first
    // but comes second. Both lists use the same order, so the entries at one index belong to the
    // same display.
    EXPECT_EQ(manager.displayNames(), (QStringList{"A\\B%2F", "DELL U2720Q / DP-1"}));
    EXPECT_EQ(manager.profileFileNames(), (QStringList{"other.icc", "dell.icc"}));
    const DeviceProfileRecord dell = manager.record(0, "DELL U2720Q / DP-1");
    EXPECT_EQ(dell.calibrationMatrix, "Generic Type 17");
    EXPECT_FALSE(dell.brightness);
}

TEST_F(DeviceRecords, ConnectedDisplaysAreMarkedAndTheOthersCleared)
{
    manager.setDisplayValue("ProfileFilename", "a.icc", "A");
    manager.setDisplayValue("ProfileFilename", "b.icc", "B");
    // B is marked "1" and A, which is not in the list, gets "0". C had nothing stored before, and
    // marking it creates its entry.
    manager.markConnectedDisplays({"B", "C"});
    manager.sync();
    // A separate QSettings object reads the raw keys, so the manager has to sync before each look
    // and this object has to sync again before the second one.
    QSettings settings(Customization::instance()->organizationName(), Customization::instance()->applicationName());
    EXPECT_EQ(settings.value("Devices/Displays/A/DisplayConnected").toString(), "0");
    EXPECT_EQ(settings.value("Devices/Displays/B/DisplayConnected").toString(), "1");
    EXPECT_EQ(settings.value("Devices/Displays/C/DisplayConnected").toString(), "1");
    manager.markConnectedDisplays({});
    manager.sync();
    settings.sync();
    EXPECT_EQ(settings.value("Devices/Displays/C/DisplayConnected").toString(), "0");
}

TEST(DeviceMatrixSelector, AChosenMatrixWinsOverTheTable)
{
    // The lookup stands in for the table, and an empty result means that it has no entry. The
    // order of choice is the record's own matrix, then the table, then "Generic Type 9". Ignoring
    // case is the work of this lambda, not of the selector.
    DeviceMatrixSelector selector(nullptr, [](const QString& name) {
        return name.compare("LABMON LM279X", Qt::CaseInsensitive) == 0 ? QString("Generic Type 17") : QString();
    });
    DeviceProfileRecord record;
    EXPECT_EQ(selector.matrixNameForDisplay(record, "labmon lm279x"), "Generic Type 17");
    EXPECT_EQ(selector.matrixNameForDisplay(record, "Unknown"), "Generic Type 9");
    record.calibrationMatrix = "Generic Type 2";
    EXPECT_EQ(selector.matrixNameForDisplay(record, "LABMON LM279X"), "Generic Type 2");
}

// Installed as the bridge's display-technology lookup, the selector answers per listed display:
// the matrix stored for the display name, else the table's entry for the hardware identifier.
TEST_F(DeviceRecords, SelectorIsTheBridgesMatrixSelector)
{
    manager.saveMonitorControls("Studio", "Generic Type 2", true, true, false);
    DeviceMatrixSelector::installMatrixSelector(
        std::make_shared<DeviceMatrixSelector>(nullptr, [](const QString& id) {
            return id == "GSM5B09" ? QString("Generic Type 17") : QString();
        }),
        &manager);
    // Setting a new lookup hands back the previous one. This call therefore both fetches the
    // installed lookup and takes it out of the bridge, which matters because the lookup was
    // installed with the address of this fixture's manager.
    const CorvexSDKWrapper::MatrixSelector lookup = CorvexSDKWrapper::setMatrixSelector(nullptr);
    ASSERT_TRUE(lookup);
    EXPECT_EQ(lookup("Studio", "GSM5B09"), "Generic Type 2");
    EXPECT_EQ(lookup("Other", "GSM5B09"), "Generic Type 17");
    EXPECT_EQ(lookup("Other", "XYZ0001"), "Generic Type 9");
    // Installing no selector must leave the bridge without a lookup, not with a callable wrapped
    // around null; the next line checks this.
    DeviceMatrixSelector::installMatrixSelector(nullptr);
    EXPECT_FALSE(CorvexSDKWrapper::setMatrixSelector(nullptr));
}

class DefaultDisplayInstrument : public lumeroc::test::TempHomeTest
{
};

TEST_F(DefaultDisplayInstrument, StoredNamesAndTypes)
{
    DeviceSettings settings;
    // With nothing stored, the getters answer with the spectrophotometer and type 0, while
    // hasDefaultDisplayDevice() still reports that no choice was made.
    EXPECT_EQ(settings.defaultDisplayDevice(), "Spectrel  |  Spectrel 2");
    EXPECT_EQ(settings.defaultDisplayDeviceType(), 0);
    EXPECT_FALSE(settings.hasDefaultDisplayDevice());

    QSignalSpy changed(&settings, &DeviceSettings::sgDefaultDisplayDeviceChanged);
    settings.setDefaultDisplayDeviceFamily(QByteArray::fromStdString(dc::kGlimra3FamilyName));
    EXPECT_EQ(settings.defaultDisplayDevice(), "Glimra");
    EXPECT_EQ(settings.defaultDisplayDeviceType(), 11);
    EXPECT_EQ(settings.displayDeviceFamily(), "glimra3");

    settings.setDefaultDisplayDeviceFamily("toaster");
    // One signal came from the known family and one from "toaster", hence 2. The unknown family
    // leaves type 11 in place but stores an empty name, which still counts as a stored choice.
    EXPECT_EQ(changed.count(), 2) << "the signal comes in every case";
    EXPECT_EQ(settings.defaultDisplayDeviceType(), 11) << "an unknown family keeps the type";
    EXPECT_TRUE(settings.hasDefaultDisplayDevice());
    EXPECT_EQ(settings.defaultDisplayDevice(), "Glimra") << "an empty stored name reads as the colorimeter";

    settings.setDefaultDisplayDevice("Spectrel");
    EXPECT_EQ(settings.defaultDisplayDevice(), "Spectrel  |  Spectrel 2");
    // These calls are made for the type they leave in the settings, not for a result. The last one
    // decides: "Spectrel 2" gives type 0.
    settings.displayDeviceTypeForName("Glimra");
    settings.displayDeviceTypeForName("Spectrel 2");
    EXPECT_EQ(settings.defaultDisplayDeviceType(), 0);
    settings.displayDeviceTypeForName("spectrel");
    EXPECT_EQ(settings.defaultDisplayDeviceType(), 0) << "case-sensitive: logged and kept";
}

// The time a display measurement takes by the default display instrument: the colorimeter 0.9 s a
// patch, the spectrophotometer (none attached: not a second-generation one) 2.3 s; a stored name of
// no instrument gives -1 and says so in the main log.
TEST_F(DefaultDisplayInstrument, DisplayMeasureTimeEstimates)
{
    // The estimate is patches times the time per patch: 100 x 900 ms = 90000 ms. The -1 for an
    // unknown name is a marker and is not multiplied by the 100 patches.
    const struct {
        const char* stored;
        int patches;
        double milliseconds;
    } cases[] = {{"Glimra", 100, 90000.0}, {"Glimra", 0, 0.0}, {"Spectrel", 100, 230000.0}, {"toaster", 100, -1.0}};
    for (const auto& c : cases) {
        // Written past the setters, so that a name of no instrument can be stored too. The
        // temporary QSettings is destroyed at the end of the statement, which writes the value out
        // before DeviceSettings is built.
        QSettings(Customization::instance()->organizationName(), Customization::instance()->applicationName())
            .setValue(QStringLiteral("DefaultDisplayDeviceName"), QString::fromLatin1(c.stored));
        DeviceSettings settings;
        EXPECT_DOUBLE_EQ(settings.displayMeasureTimeEstimate(c.patches), c.milliseconds) << c.stored;
    }
    EXPECT_TRUE(lumeroc::test::mainLogText().contains("Device is not supported for display estimation time"));
}

// The selector is given a pointer to this source, so the test changes the fields between calls and
// the next currentView() follows them. Type -1 stands for no instrument.
struct Chart : MeasurementDeviceSource
{
    int type = -1;
    bool legacy = false;
    int measurementDevice() const override { return type; }
    bool usesLegacyTestChart() const override { return legacy; }
};

TEST(MeasurementViewSelector, PicksThePageOfTheChartsInstrumentAndFallsBack)
{
    ControllerRig<SpectrelGen2DeviceController> spectrel;
    ControllerRig<KeltDeviceController> kelt;
    Chart chart;
    // Filled by the factory below, keyed by page kind. References into a std::map stay valid when
    // entries are added, so pages[1] in a check may be evaluated before currentView() builds that
    // page.
    std::map<int, QWidget*> pages;
    MeasurementViewSelector selector(
        &chart,
        [&](int kind) {
            auto* page = new QWidget();
            pages[kind] = page;
            return page;
        },
        [&](const std::string& family) -> DeviceController* {
            // Any family other than the Spectrel one is answered with the Kelt controller.
            if (family == dc::kKvDeviceIdentifierSpectrel)
                return spectrel.controller.get();
            return kelt.controller.get();
        });

    EXPECT_TRUE(pages.empty()) << "a page is built when it is first the current one";
    EXPECT_EQ(selector.currentView(), pages[1]) << "no instrument on the chart: the second-generation page";
    chart.type = 1;
    EXPECT_EQ(selector.currentView(), pages[1]) << "nothing attached";

    ScriptedSpectrel handHeld("selector-spectrel");
    ASSERT_TRUE(spectrel.connect(handHeld));
    EXPECT_EQ(selector.currentView(), pages[0]) << "second generation without the OBC capability";
    // The attached instrument showed page 0 without this feature. With it, once post() has sent
    // the status, page 1 is chosen, and the legacy chart then brings page 0 back.
    handHeld.setFeature(dc::kKvDeviceSpectrelFeatureHasUVLed, true);
    handHeld.post();
    EXPECT_EQ(selector.currentView(), pages[1]);
    chart.legacy = true;
    EXPECT_EQ(selector.currentView(), pages[0]);

    chart.type = 3;
    chart.legacy = false;
    ScriptedInstrument table(dc::kKvDeviceIdentifierKelt, uniquePath("selector-kelt"));
    // Revision and feature are set before connecting, so no further post() is needed. Type 3 then
    // shows page 3, or page 2 for a legacy chart.
    table.setAttribute(dc::kKvDeviceHardwareRevision, "F");
    table.setFeature(dc::kKvDeviceSpectrelFeatureHasUVLed, true);
    ASSERT_TRUE(kelt.connect(table));
    EXPECT_EQ(selector.currentView(), pages[3]);
    chart.legacy = true;
    EXPECT_EQ(selector.currentView(), pages[2]);

    for (int type : {5, 6, 7, 8}) {
        chart.type = type;
        EXPECT_EQ(selector.currentView(), pages[5]);
    }
    // The legacy flag is still true here from the check above.
    chart.type = 4;
    EXPECT_EQ(selector.currentView(), pages[2]);
    chart.type = 10;
    EXPECT_EQ(selector.currentView(), pages[10]) << "the consumer spectrophotometer's page";
    // Indexing the map with a missing kind adds a null entry, so the comparison above would also
    // pass with null on both sides. This line rules that out.
    EXPECT_NE(pages[10], nullptr);
    chart.type = 9;
    EXPECT_EQ(selector.currentView(), nullptr);
}

TEST(LengthUnitNames, UnitsAndOrientations)
{
    const auto units = lengthUnitNames();
    EXPECT_EQ(units.size(), 2);
    EXPECT_EQ(units.value(0), "in");
    EXPECT_EQ(units.value(2), "mm");
    // Key 1 has to be tested with contains(), since value() would only return an empty string for
    // it.
    EXPECT_FALSE(units.contains(1));
    EXPECT_EQ(lengthUnitFromEngine(0), 0);
    EXPECT_EQ(lengthUnitFromEngine(1), 1);
    // The engine's numbers are not keys of the table above: 2 is "mm" there, but gives -1 here.
    EXPECT_EQ(lengthUnitFromEngine(2), -1);
    EXPECT_EQ(paperOrientationNames, (QMap<int, QString>{{0, "Portrait"}, {1, "Landscape"}}));
}

} // namespace
