// The full-screen page sequencer: for each workflow type and set of options the pages entered, in
// order, and the one end reported, with pages that answer at once as scripted. Also a page that
// cannot be supplied, and that later signals of an answered page no longer reach the sequencer.
#include "FullScreenStackedWidget.h"

#include "BaseDeviceView.h"
#include "DisplayMeasurementSequence.h"
#include "DisplayProfileOptionsInfo.h"
#include "ScopedWorkflowType.h"
#include "TempHome.h"

#include <QSignalSpy>
#include <QStringList>

#include <gtest/gtest.h>

#include <map>
#include <optional>

namespace {

// What the fake pages answer and the order in which they were entered.
struct Script {
    std::map<QString, int> answers;   // page name -> action (or success, calibration result)
    QStringList entered;
    // Notes the page as entered and then looks up its answer. A page without an entry answers 0,
    // which means go on for a page and success for a measuring page, so a script names only the
    // pages that should do something else.
    int answer(const QString& page)
    {
        entered << page;
        auto it = answers.find(page);
        return it == answers.end() ? 0 : it->second;
    }
};

// A full-screen page that answers sgChangePage as scripted as soon as it is entered.
class FakePage : public BaseDeviceView
{
    Q_OBJECT
public:
    FakePage(QString name, Script& script)
        : BaseDeviceView(nullptr, "fake")
        , m_name(std::move(name))
        , m_script(script)
    {
    }
    // The answer is sent from inside the call, so the sequencer goes from page to page before
    // startMeasurement returns, and a test can look at the result on the next line. The end of the
    // instruction page is the exception, as it comes after a delay.
    void showPage(ePageAction) override { emit sgChangePage(m_script.answer(m_name)); }
    // Signals without going through the script, so a late signal does not appear among the entered
    // pages.
    void again(int action) { emit sgChangePage(action); }
public slots:
    // Gives the same answer as showPage, so the result does not depend on which of the two the
    // page is entered through.
    void startPage() { emit sgChangePage(m_script.answer(m_name)); }

private:
    QString m_name;
    // A reference, not a copy: tests assign a new Script to the fixture's member between runs, and
    // the existing pages answer from it at once.
    Script& m_script;
};

// A page that ends with sgMeasurementsDone (test patches, QA patches).
class FakeMeasuringPage : public QWidget
{
    Q_OBJECT
public:
    FakeMeasuringPage(QString name, Script& script)
        : m_name(std::move(name))
        , m_script(script)
    {
    }
    void again(bool success) { emit sgMeasurementsDone(success); }
signals:
    void sgMeasurementsDone(bool success);
    void sgGetUniformityMeasurements();
public slots:
    // Turns the script's number into a success flag: 0 reports true and anything else false, so
    // {"patches", 1} is a failed measurement.
    void startPage() { emit sgMeasurementsDone(m_script.answer(m_name) == 0); }

private:
    QString m_name;
    Script& m_script;
};

class FakeCalibrationPage : public QWidget
{
    Q_OBJECT
public:
    explicit FakeCalibrationPage(Script& script)
        : m_script(script)
    {
    }
signals:
    void sgCalibrationDone(int result, int statusCode);
public slots:
    // The result comes from the script and the status code is always 7, a value that tests look
    // for to see that the code is carried through unchanged. Here 1 stands for an accepted
    // calibration; the tests use 3 and 4 for failed ones.
    void startCalibration() { emit sgCalibrationDone(m_script.answer(QStringLiteral("calibration")), 7); }

private:
    Script& m_script;
};

class SequencerTest : public lumeroc::test::TempHomeTest
{
protected:
    void SetUp() override
    {
        options.reset(1);
        // reset() takes the luminance source from the user's last choice in the workflow settings,
        // which the process's earlier tests may have left at one that needs no ambient page.
        options.luminanceChoice = 0;
        const std::pair<FullScreenPage, const char*> pages[] = {
            {FullScreenPage::Ambient, "ambient"},         {FullScreenPage::Flare, "flare"},
            {FullScreenPage::Instruction, "instruction"}, {FullScreenPage::ContrastClipTest, "clip"},
            {FullScreenPage::MaxContrast, "maxContrast"}, {FullScreenPage::PreCalContrast, "contrast"},
            {FullScreenPage::WhitePoint, "whitePoint"},   {FullScreenPage::PreCalBrightness, "brightness"},
            {FullScreenPage::AngleFinder, "angle"},       {FullScreenPage::Uniformity, "uniformity"},
        };
        for (const auto& [kind, name] : pages) {
            // Made without a parent and kept in `owned`. The source below hands out this same page
            // each time it is asked, so one object serves all the runs of a test.
            auto* page = new FakePage(QString::fromLatin1(name), script);
            owned.emplace_back(page);
            sequencer.setPageSource(kind, [page] { return page; });
            fakePages[kind] = page;
        }
        testPatches = new FakeMeasuringPage(QStringLiteral("patches"), script);
        owned.emplace_back(testPatches);
        // Reads the member when the page is asked for, while the sources below hold the pointer
        // itself.
        sequencer.setPageSource(FullScreenPage::TestPatches, [this] { return testPatches; });
        auto* qa = new FakeMeasuringPage(QStringLiteral("qa"), script);
        owned.emplace_back(qa);
        sequencer.setPageSource(FullScreenPage::QAPatches, [qa] { return qa; });
        auto* calibration = new FakeCalibrationPage(script);
        owned.emplace_back(calibration);
        sequencer.setPageSource(FullScreenPage::HardwareCalibration, [calibration] { return calibration; });
        // There is no fake for this kind, and none of the expected page lists has an entry for it.
        sequencer.setPageSource(FullScreenPage::DiffuserInstruction, [] { return nullptr; });
        // These pages have no common base below QWidget, so whoever takes one out of the map must
        // know its real type from its kind.
        measuringPages = {{FullScreenPage::TestPatches, testPatches}, {FullScreenPage::QAPatches, qa},
                          {FullScreenPage::HardwareCalibration, calibration}};
    }

    // Every page back as SetUp gave it, then `missing` (if any) taken away.
    void supplyAllBut(std::optional<FullScreenPage> missing)
    {
        // The page is copied into a new capture because a structured binding cannot be captured by
        // its own name in C++17.
        for (const auto& [kind, page] : fakePages)
            sequencer.setPageSource(kind, [page = page] { return page; });
        for (const auto& [kind, page] : measuringPages)
            sequencer.setPageSource(kind, [page = page] { return page; });
        // Comes after the loops, so at most one kind is missing at a time and nothing is left from
        // an earlier case. A source that returns null is how a page that cannot be supplied looks
        // to the sequencer.
        if (missing)
            sequencer.setPageSource(*missing, [] { return nullptr; });
    }

    void setOptions(bool flare, double ambient, int whitePointKind)
    {
        // These three settings together decide about the ambient and flare pages. An illuminance
        // of -1 means that no ambient light has been measured yet.
        options.veilmend = flare;
        options.ambientIlluminance = ambient;
        options.whitePointKind = whitePointKind;
    }

    DisplayProfileOptionsInfo options;
    Script script;
    std::vector<std::unique_ptr<QWidget>> owned;
    std::map<FullScreenPage, FakePage*> fakePages;
    std::map<FullScreenPage, QWidget*> measuringPages;
    FakeMeasuringPage* testPatches = nullptr;
    // Declared last and so destroyed first, before the pages in `owned`; these in turn go before
    // the script they refer to.
    FullScreenStackedWidget sequencer{&options, nullptr};
};

} // namespace

TEST_F(SequencerTest, PagesAndEndForEachWorkflow)
{
    struct Case {
        const char* what;
        eWorkflowType type;
        bool hardware, preCalibration;
        bool flare;
        double ambient;
        int whitePointKind;
        std::map<QString, int> answers;
        QStringList pages;
        bool success;
    };
    // The full order of a run with pre-calibration. Shorter lists are cut from it: mid(1) leaves
    // out the instruction page, and mid(0, 5) ends with the white point page.
    const QStringList precal{"instruction", "clip", "maxContrast", "contrast", "whitePoint", "brightness", "patches"};
    // The calibration's answer outweighs the option. With result 4 the pre-calibration pages
    // follow although the row did not ask for them; with result 1 they are left out although it
    // did.
    const Case cases[] = {
        {"display, straight", WorkflowDisplayProfile, false, false, false, -1, 3, {}, {"instruction", "patches"}, true},
        {"display, pre-calibration", WorkflowDisplayProfile, false, true, false, -1, 3, {}, precal, true},
        {"display, calibration fails: pre-calibration follows", WorkflowDisplayProfile, true, false, false, -1, 3,
         {{"calibration", 4}}, QStringList{"instruction", "calibration"} + precal.mid(1), true},
        {"display, calibration succeeds", WorkflowEasyDisplayProfile, true, true, false, -1, 3, {{"calibration", 1}},
         {"instruction", "calibration", "patches"}, true},
        {"flare, nothing measured: ambient, flare", WorkflowDisplayProfile, false, false, true, -1, 3, {},
         {"ambient", "flare", "instruction", "patches"}, true},
        {"flare, ambient measured, white of kind 5: no ambient page", WorkflowDisplayProfile, false, false, true, 40, 5, {},
         {"flare", "instruction", "patches"}, true},
        {"flare, ambient measured, daylight white: ambient again", WorkflowDisplayProfile, false, false, true, 40, 3, {},
         {"ambient", "flare", "instruction", "patches"}, true},
        {"projector", WorkflowProjectorProfile, false, false, false, -1, 3, {}, {"instruction", "angle", "patches"}, true},
        {"projector, back on the angle finder", WorkflowEasyProjectorProfile, false, false, false, -1, 3,
         {{"angle", 1}}, {"instruction", "angle"}, false},
        {"display QA never shows ambient or flare", WorkflowDisplayQA, false, false, true, -1, 3, {}, {"instruction", "qa"}, true},
        {"projector QA, failed patches", WorkflowProjectorQA, false, false, false, -1, 3, {{"qa", 1}}, {"instruction", "qa"}, false},
        {"failed test patches", WorkflowDisplayProfile, false, false, false, -1, 3, {{"patches", 1}}, {"instruction", "patches"}, false},
        {"Previous on the white point page", WorkflowDisplayProfile, false, true, false, -1, 3, {{"whitePoint", 1}},
         precal.mid(0, 5), false},
        {"cancel on the flare page", WorkflowDisplayProfile, false, false, true, 40, 6, {{"flare", 1}}, {"flare"}, false},
    };
    for (const Case& c : cases) {
        lumeroc::test::ScopedWorkflowType type(c.type, ChartColorSpaceRGB);
        // With flare on, the ambient page comes when nothing was measured (-1) or when the white
        // is of kind 3. With 40 measured and a white of kind 5 or 6 the run starts at the flare
        // page.
        options.veilmend = c.flare;
        options.ambientIlluminance = c.ambient;
        options.whitePointKind = c.whitePointKind;
        // A new script also empties the list of entered pages, so each row is compared with its
        // own run only.
        script = Script{c.answers, {}};
        // The signal exists with one bool and with two ints, so the overload has to be named. This
        // is the one that reports the end of a run.
        QSignalSpy done(&sequencer, qOverload<bool>(&FullScreenStackedWidget::sgMeasurementsDone));
        QSignalSpy complete(&sequencer, &FullScreenStackedWidget::sgProcessComplete);
        // Rows with both switches off use the start without arguments, which must behave as if
        // neither had been asked for.
        if (c.hardware || c.preCalibration)
            sequencer.startMeasurement(c.hardware, c.preCalibration);
        else
            sequencer.startMeasurement();
        EXPECT_EQ(c.pages, script.entered) << c.what;
        // Stops the test here if there is no signal, as the next line reads the first entry. A
        // count of 2 would mean that the run ended twice.
        ASSERT_EQ(1, done.size()) << c.what;
        EXPECT_EQ(c.success, done.at(0).at(0).toBool()) << c.what;
        // Expected for failed and cancelled runs as well, not just for successful ones.
        EXPECT_EQ(1, complete.size()) << c.what;
    }
}

TEST_F(SequencerTest, InstructionPageEndsAfterItsDelay)
{
    struct Case {
        const char* what;
        eWorkflowType type;
        int action;
        bool success;
    };
    const Case cases[] = {
        {"cancel on the instruction page", WorkflowDisplayProfile, 1, false},
        {"Next in the uniformity workflow", WorkflowDisplayUniformity, 0, true},
    };
    for (const Case& c : cases) {
        lumeroc::test::ScopedWorkflowType type(c.type, ChartColorSpaceRGB);
        // Both names get the action because the two runs differ in the page they enter first: the
        // display run starts with the instruction page, the uniformity run goes straight to its
        // own page.
        script = Script{{{"instruction", c.action}, {"uniformity", c.action}}, {}};
        QSignalSpy done(&sequencer, qOverload<bool>(&FullScreenStackedWidget::sgMeasurementsDone));
        sequencer.startMeasurement();
        // The page has answered by now, but the end must still be waiting. This also matters for
        // the next line: wait() only notices signals that arrive while it is running.
        EXPECT_EQ(0, done.size()) << c.what << ": not before the delay";
        // Runs the event loop so that the delay can pass. It returns as soon as the signal comes;
        // the ten seconds are only the limit for a run that never ends.
        ASSERT_TRUE(done.wait(10000)) << c.what;
        EXPECT_EQ(c.success, done.at(0).at(0).toBool()) << c.what;
    }
}

TEST_F(SequencerTest, EditionThatStopsAfterAFailedCalibration)
{
    lumeroc::test::ScopedWorkflowType type(WorkflowDisplayProfile, ChartColorSpaceRGB);
    sequencer.setStopAfterFailedCalibration(true);
    script = Script{{{"calibration", 3}}, {}};
    QSignalSpy done(&sequencer, qOverload<bool>(&FullScreenStackedWidget::sgMeasurementsDone));
    QSignalSpy result(&sequencer, qOverload<int, int>(&FullScreenStackedWidget::sgMeasurementsDone));
    QSignalSpy complete(&sequencer, &FullScreenStackedWidget::sgProcessComplete);
    // Pre-calibration is asked for too, to show that the stop comes before it: without the
    // setting, a failed calibration would go on with the clip page.
    sequencer.startMeasurement(true, true);
    EXPECT_EQ((QStringList{"instruction", "calibration"}), script.entered);
    // The run is held, not ended: neither the bool signal nor the completion is sent. The
    // two-number signal carries the result 3 and the status code 7 to the caller, who decides how
    // to go on.
    EXPECT_EQ(0, done.size() + complete.size());
    ASSERT_EQ(1, result.size());
    EXPECT_EQ(3, result.at(0).at(0).toInt());
    EXPECT_EQ(7, result.at(0).at(1).toInt());
}

// A run always ends: a page that cannot be supplied when it is due (the instrument went away, or
// this build has no page of that kind) ends it with failure; only the ambient and the hardware
// calibration steps are skipped instead. Pages already answered are let go.
TEST_F(SequencerTest, APageThatCannotBeSuppliedEndsTheRunOrIsSkipped)
{
    struct Case {
        FullScreenPage missing;
        eWorkflowType type;
        bool hardware, preCalibration, flare;
        double ambient;
        QStringList pages;
        bool success;
    };
    const QStringList precal{"instruction", "clip", "maxContrast", "contrast", "whitePoint", "brightness", "patches"};
    // A list stops just before the missing page: without the contrast page it is mid(0, 3), which
    // is instruction, clip and maxContrast. Where calibration is missing, the run goes on with
    // pre-calibration if that was asked for and otherwise with the test patches.
    const Case cases[] = {
        {FullScreenPage::Instruction, WorkflowDisplayProfile, false, false, false, -1, {}, false},
        {FullScreenPage::Ambient, WorkflowDisplayProfile, false, false, true, -1, {"flare", "instruction", "patches"}, true},
        {FullScreenPage::Flare, WorkflowDisplayProfile, false, false, true, -1, {"ambient"}, false},
        {FullScreenPage::HardwareCalibration, WorkflowDisplayProfile, true, true, false, -1, precal, true},
        {FullScreenPage::HardwareCalibration, WorkflowEasyDisplayProfile, true, false, false, -1, {"instruction", "patches"}, true},
        {FullScreenPage::ContrastClipTest, WorkflowDisplayProfile, false, true, false, -1, precal.mid(0, 1), false},
        {FullScreenPage::MaxContrast, WorkflowDisplayProfile, false, true, false, -1, precal.mid(0, 2), false},
        {FullScreenPage::PreCalContrast, WorkflowDisplayProfile, false, true, false, -1, precal.mid(0, 3), false},
        {FullScreenPage::WhitePoint, WorkflowDisplayProfile, false, true, false, -1, precal.mid(0, 4), false},
        {FullScreenPage::PreCalBrightness, WorkflowDisplayProfile, false, true, false, -1, precal.mid(0, 5), false},
        {FullScreenPage::TestPatches, WorkflowDisplayProfile, false, false, false, -1, {"instruction"}, false},
        {FullScreenPage::AngleFinder, WorkflowProjectorProfile, false, false, false, -1, {"instruction"}, false},
        {FullScreenPage::QAPatches, WorkflowDisplayQA, false, false, false, -1, {"instruction"}, false},
        {FullScreenPage::Uniformity, WorkflowDisplayUniformity, false, false, false, -1, {}, false},
    };
    for (const Case& c : cases) {
        const std::string what = "page " + std::to_string(int(c.missing)) + " missing, workflow " + std::to_string(int(c.type));
        lumeroc::test::ScopedWorkflowType type(c.type, ChartColorSpaceRGB);
        supplyAllBut(c.missing);
        setOptions(c.flare, c.ambient, 3);
        // With an empty script every page answers 0, so nothing but the missing page can stop a
        // run.
        script = Script{};
        QSignalSpy done(&sequencer, qOverload<bool>(&FullScreenStackedWidget::sgMeasurementsDone));
        sequencer.startMeasurement(c.hardware, c.preCalibration);
        EXPECT_EQ(c.pages, script.entered) << what;
        ASSERT_EQ(1, done.size()) << what;
        EXPECT_EQ(c.success, done.at(0).at(0).toBool()) << what;
    }

    // A finished test-patch page that signals again does not end another run.
    supplyAllBut(std::nullopt);
    // Outside the loop, so it needs its own workflow type; those of the rows ended with their
    // iterations.
    lumeroc::test::ScopedWorkflowType display(WorkflowDisplayProfile, ChartColorSpaceRGB);
    QSignalSpy done(&sequencer, qOverload<bool>(&FullScreenStackedWidget::sgMeasurementsDone));
    sequencer.startMeasurement();
    ASSERT_EQ(1, done.size());
    // The run is over, so this failure comes from a page that has already answered. If it were
    // still connected, the count would become 2.
    testPatches->again(false);
    EXPECT_EQ(1, done.size());
}

// Back or Cancel on any page of a profiling run ends it once, with failure, at that page; the page
// that answered no longer reaches the sequencer.
TEST_F(SequencerTest, CancelOnEveryPageKindEndsTheRunThere)
{
    struct Case {
        FullScreenPage page;
        const char* name;
        eWorkflowType type;
        bool preCalibration, flare;
    };
    // The instruction page is not in the table because its cancel takes effect only after a delay,
    // which has a test of its own.
    const Case cases[] = {
        {FullScreenPage::Ambient, "ambient", WorkflowDisplayProfile, false, true},
        {FullScreenPage::Flare, "flare", WorkflowDisplayProfile, false, true},
        {FullScreenPage::ContrastClipTest, "clip", WorkflowDisplayProfile, true, false},
        {FullScreenPage::MaxContrast, "maxContrast", WorkflowDisplayProfile, true, false},
        {FullScreenPage::PreCalContrast, "contrast", WorkflowDisplayProfile, true, false},
        {FullScreenPage::WhitePoint, "whitePoint", WorkflowDisplayProfile, true, false},
        {FullScreenPage::PreCalBrightness, "brightness", WorkflowEasyDisplayProfile, true, false},
        {FullScreenPage::AngleFinder, "angle", WorkflowProjectorProfile, false, true},
        {FullScreenPage::TestPatches, "patches", WorkflowDisplayProfile, true, true},
        {FullScreenPage::QAPatches, "qa", WorkflowDisplayQA, false, false},
    };
    for (const Case& c : cases) {
        lumeroc::test::ScopedWorkflowType type(c.type, ChartColorSpaceRGB);
        supplyAllBut(std::nullopt);
        setOptions(c.flare, -1, 3);
        // One entry is enough: the pages before it answer 0 and let the run come this far. For the
        // two measuring pages the 1 means failed patches.
        script = Script{{{QString::fromLatin1(c.name), 1}}, {}};
        QSignalSpy done(&sequencer, qOverload<bool>(&FullScreenStackedWidget::sgMeasurementsDone));
        sequencer.startMeasurement(false, c.preCalibration);
        ASSERT_FALSE(script.entered.isEmpty()) << c.name;
        // Only the last page is compared, since the way there differs by row: the angle finder,
        // with flare on, comes after ambient, flare and instruction.
        EXPECT_EQ(QString::fromLatin1(c.name), script.entered.last()) << c.name << ": the run stops at that page";
        ASSERT_EQ(1, done.size()) << c.name;
        EXPECT_FALSE(done.at(0).at(0).toBool()) << c.name;
        // The late signal says the opposite of the first, go on or success, so a sequencer that
        // still listened would move on or report another end. The cast holds only for the test and
        // QA patches; the calibration page in the same map is of another type and must not be put
        // in this table.
        if (fakePages.count(c.page))
            fakePages[c.page]->again(0);
        else
            static_cast<FakeMeasuringPage*>(measuringPages[c.page])->again(true);
        EXPECT_EQ(1, done.size()) << c.name << ": the page was let go";
    }
}

// The display measurement page sees the sequencer through DisplayMeasurementSequence.
TEST_F(SequencerTest, TheMeasurementPageStartsTheRunAndHearsItsEnd)
{
    lumeroc::test::ScopedWorkflowType type(WorkflowDisplayProfile, ChartColorSpaceRGB);
    setOptions(false, -1, 3);
    DisplayMeasurementSequence* face = sequencer.measurementSequence();
    ASSERT_NE(face, nullptr);
    // The spies listen on the interface object and not on the sequencer, so the counts also show
    // that its signals are passed on.
    QSignalSpy done(face, qOverload<bool>(&DisplayMeasurementSequence::sgMeasurementsDone));
    QSignalSpy result(face, qOverload<int, int>(&DisplayMeasurementSequence::sgMeasurementsDone));

    face->startSequenceWithCalibration(false, true);
    EXPECT_EQ((QStringList{"instruction", "clip", "maxContrast", "contrast", "whitePoint", "brightness", "patches"}),
              script.entered);
    ASSERT_EQ(1, done.size());
    EXPECT_TRUE(done.at(0).at(0).toBool());

    // Replaced before the second run, so the entered list starts empty and the patches now fail.
    script = Script{{{"patches", 1}}, {}};
    face->startSequence(0);
    EXPECT_EQ((QStringList{"instruction", "patches"}), script.entered) << "no pre-calibration left over";
    // The spy is kept over all the runs of this test, so the second end is entry 1 and the count
    // goes on from there.
    ASSERT_EQ(2, done.size());
    EXPECT_FALSE(done.at(1).at(0).toBool());

    sequencer.setStopAfterFailedCalibration(true);
    script = Script{{{"calibration", 3}}, {}};
    face->startSequenceWithCalibration(true, false);
    // The failed calibration is reported through the two-number signal alone; the count of ended
    // runs stays at 2 until the caller answers.
    ASSERT_EQ(1, result.size());
    EXPECT_EQ(3, result.at(0).at(0).toInt());
    EXPECT_EQ(7, result.at(0).at(1).toInt());
    // Answers the held calibration with 1, accepted. The run continues where it stopped: the
    // script was not replaced, so the list still begins with the two pages entered before, and a
    // restart would show "instruction" a second time.
    face->onCalibrationDone(1, 0);
    EXPECT_EQ((QStringList{"instruction", "calibration", "patches"}), script.entered)
        << "an accepted calibration goes on with the test patches";
    EXPECT_EQ(3, done.size());
}

#include "FullScreenSequencerTest.moc"
