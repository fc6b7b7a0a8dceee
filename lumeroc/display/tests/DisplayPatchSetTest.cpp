// The display Patch Set step on the real colour engine: the engine's previews per size, a failed
// size change, saved files judged by the CxF3 schema and read back, damaged files that change
// nothing (lists, options, title).
#include "CxfSchemaCheck.h"
#include "BasePatchSetModel.h"
#include "DisplayMeasurementInfo.h"
#include "DisplayPatchSetModel.h"
#include "DisplayPatchSetView.h"
#include "SpotColorPatchSetModel.h"

#include "CxfWrapper.h"
#include "DisplayProfileOptionsInfo.h"
#include "LabColorValue.h"
#include "MessageBoxes.h"
#include "ProfilesDirectory.h"
#include "RgbColorValue.h"
#include "BoxTexts.h"
#include "ScopedOverride.h"
#include "ScopedWorkflowType.h"
#include "TempHome.h"
#include "WorkspaceUtilities.h"

#include <lcms2.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

using displaytest::schemaErrors;

using lumeroc::test::ScopedWorkflowType;

namespace {

// The fatal assertion needs a void function and leaves only this helper: when the file cannot be
// opened, the calling test runs on without it. WriteOnly truncates, so nothing of a longer earlier
// file at the same path stays behind.
void writeFile(const QString& path, const QByteArray& data)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(data);
}

KvCT::Patch labPatch(double L, double a, double b)
{
    KvCT::Patch patch;
    patch.addTargetColor(new KvCT::LabColorValue(L, a, b));
    return patch;
}

// The RGB targets of a list, for comparing lists.
QList<QVector<double>> rgbTargets(const PatchList_t& patches)
{
    // One entry goes in per patch, an empty vector where no RGB target is found, so comparing two
    // results also catches a changed count or order. The coordinates are copied out, so a result
    // taken before a change keeps the old values.
    QList<QVector<double>> out;
    for (const KvCT::Patch& patch : patches) {
        KvCT::ColorValue* value = nullptr;
        out << (patch.targetColorValue(KV_CS_RGB, value) && value ? value->coordinates() : QVector<double>());
    }
    return out;
}

// Each test gets a fresh fixture. The member order matters: the model is given the addresses of
// the options and the store, so both are declared before it and destroyed after it, and the
// workflow type is in force before any of them is built.
class DisplayPatchSetTest : public lumeroc::test::TempHomeTest
{
protected:
    // The body runs after all members are initialised, so the model already exists on these
    // options when they are reset.
    DisplayPatchSetTest() { options.reset(1); }

    QString file(const QString& name) const { return home.filePath(name); }

    ScopedWorkflowType workflow{eWorkflowType(1), TestChartColorSpace(0)};
    DisplayProfileOptionsInfo options;
    DisplayMeasurementInfo store;
    DisplayPatchSetModel model{&options, &store};
};

TEST_F(DisplayPatchSetTest, EachSizeGivesTheEnginePreviewsAndABadSizeKeepsTheOldOne)
{
    QList<int> counts;
    for (int size : {0, 1, 2}) {
        SCOPED_TRACE(size);
        ASSERT_TRUE(model.setPatchSetSize(size));
        EXPECT_EQ(model.patchSetSize(), size);
        EXPECT_FALSE(store.measurements(0).isEmpty());
        EXPECT_FALSE(store.measurements(1).isEmpty());
        // The two default lists are counted together, because the size is judged by their sum and
        // not by how the engine divides it.
        counts << store.measurements(0).size() + store.measurements(1).size();
    }
    EXPECT_LT(counts[0], counts[1]);
    EXPECT_LT(counts[1], counts[2]);

    // A size the engine has no counts for: the size and both lists stay those of "Large".
    const auto before0 = rgbTargets(store.measurements(0));
    const auto before1 = rgbTargets(store.measurements(1));
    // The loop ended on size 2, so a refused 7 must leave 2 in force, with the same targets in the
    // same order.
    EXPECT_FALSE(model.setPatchSetSize(7));
    EXPECT_EQ(model.patchSetSize(), 2);
    EXPECT_EQ(rgbTargets(store.measurements(0)), before0);
    EXPECT_EQ(rgbTargets(store.measurements(1)), before1);
}

TEST_F(DisplayPatchSetTest, SizeNamesLookUpBothWays)
{
    struct Case {
        int size;
        const char* name;
    };
    // 3 and -1 are the first values outside the range on either side. A null and an empty QString
    // compare equal, so this does not tell which of the two is returned.
    for (const Case& c : {Case{0, "Small"}, Case{1, "Medium"}, Case{2, "Large"}, Case{3, ""}, Case{-1, ""}})
        EXPECT_EQ(patchSetSizeName(c.size), QString::fromLatin1(c.name)) << c.size;
    // The way back has no failure value: a name that is not found gives 0, which is also the size
    // of "Small", so a caller cannot tell the two apart.
    EXPECT_EQ(patchSetSizeOfName(QStringLiteral("Large")), 2);
    EXPECT_EQ(patchSetSizeOfName(QStringLiteral("large")), 0);   // exact match only
}

TEST_F(DisplayPatchSetTest, ASavedSetPassesTheSchemaAndReadsBackWithItsTitle)
{
    ASSERT_TRUE(model.setPatchSetSize(1));
    PatchList_t spots{labPatch(50, 20, -30), labPatch(70, -10, 40)};
    // Taken by reference, so the patches in the list itself get the RGB target beside their Lab
    // one.
    for (KvCT::Patch& patch : spots)
        patch.addTargetColor(new KvCT::RgbColorValue(120, 130, 140));
    model.setPatches(2, spots);
    // The dot inside the name matters: the title must lose just the last suffix, giving
    // "office.evening" and not "office".
    const QString path = file(QStringLiteral("office.evening.dptf"));
    ASSERT_TRUE(model.savePatchSet(path));
    // Compared with an empty string rather than tested for emptiness, so a failure prints the
    // schema's messages.
    EXPECT_EQ(schemaErrors(path), QString());

    const auto saved0 = rgbTargets(store.measurements(0));
    const int saved2 = store.measurements(2).size();
    // Size and spot list are moved away from what was saved. Without this the checks after loading
    // would pass even if the load did nothing.
    model.setPatchSetSize(0);
    store.setMeasurements(2, {});
    // Created after the save, so the one signal expected below can come from the load alone.
    QSignalSpy titles(&model, &DisplayPatchSetModel::sgSetPageTitle);
    ASSERT_TRUE(model.loadPatchSet(path));
    EXPECT_EQ(model.patchSetSize(), 1);
    // The doubles are compared exactly, so a target that came back rounded would fail here.
    EXPECT_EQ(rgbTargets(store.measurements(0)), saved0);
    EXPECT_EQ(store.measurements(2).size(), saved2);
    EXPECT_EQ(model.title(), QStringLiteral("office.evening"));
    ASSERT_EQ(titles.count(), 1);
}

TEST_F(DisplayPatchSetTest, ADamagedFileChangesNeitherListsNorOptionsNorTitle)
{
    ASSERT_TRUE(model.setPatchSetSize(2));
    const QString good = file(QStringLiteral("good.dptf"));
    ASSERT_TRUE(model.savePatchSet(good));
    // Loading the good file sets the title "good", the value each refused load below has to leave
    // in place.
    ASSERT_TRUE(model.loadPatchSet(good));
    // Set after the save, so the good file does not hold this patch. A damaged load that emptied
    // or refilled list 2 would show as a count other than 1.
    model.setPatches(2, {labPatch(40, 10, 10)});
    const auto lists0 = rgbTargets(store.measurements(0));
    const int list1 = store.measurements(1).size();

    QFile source(good);
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QByteArray whole = source.readAll();
    struct Case {
        const char* name;
        QByteArray data;
    };
    // A document that reads as CxF3 but lacks the display settings: the reader has emptied its
    // record by the time it finds out.
    QString withoutSettings = QString::fromUtf8(whole);
    // The prefix is optional on both tags, and the greedy match with dots taking in line breaks
    // runs from the first opening tag to the last closing one, so the whole element goes with its
    // content.
    withoutSettings.remove(QRegularExpression(QStringLiteral("<(\\w+:)?ProfileParams\\b.*</(\\w+:)?ProfileParams>"),
                                              QRegularExpression::DotMatchesEverythingOption));
    // If the pattern matched nothing, the first case would be the undamaged file, and its
    // successful load would look like a fault of the reader.
    ASSERT_NE(withoutSettings.toUtf8(), whole);
    const QList<Case> cases{{"without its display settings", withoutSettings.toUtf8()},
                            {"cut in half", whole.left(whole.size() / 2)},
                            {"empty", QByteArray()},
                            {"not xml", QByteArray("this is no patch set\n")},
                            {"xml of another kind", QByteArray("<?xml version=\"1.0\"?><root/>")}};
    // Nothing is restored between the cases, so size, title and lists must survive five refused
    // loads in a row. The signal spy is new in each pass and counts that load alone.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString damaged = file(QStringLiteral("damaged.dptf"));
        writeFile(damaged, c.data);
        QSignalSpy titles(&model, &DisplayPatchSetModel::sgSetPageTitle);
        EXPECT_FALSE(model.loadPatchSet(damaged));
        EXPECT_EQ(titles.count(), 0);
        EXPECT_EQ(model.title(), QStringLiteral("good"));
        EXPECT_EQ(model.patchSetSize(), 2);
        EXPECT_EQ(rgbTargets(store.measurements(0)), lists0);
        EXPECT_EQ(store.measurements(1).size(), list1);
        EXPECT_EQ(store.measurements(2).size(), 1);
    }
}

TEST_F(DisplayPatchSetTest, ThePageKeepsItsTitleAndCountsAfterADamagedFile)
{
    // Set up before the page, so a box raised while the page is built would count too; the test
    // expects exactly one in all.
    lumeroc::test::BoxTexts shown;
    // Building the page fills the default lists, which is why the set can be saved next without
    // choosing a size first.
    DisplayPatchSetView page(&model, CxfWrapper::instance());
    const QString good = file(QStringLiteral("Evening.dptf"));
    ASSERT_TRUE(model.savePatchSet(good));
    ASSERT_TRUE(page.loadPatchSetFile(good));
    EXPECT_EQ(page.displayPatchSetTitleLabel->text(), QStringLiteral("Evening"));
    const QString count = page._defaultOptimizationPatchesLabel->text();
    const auto lists0 = rgbTargets(store.measurements(0));
    EXPECT_EQ(count.toInt(), store.measurements(0).size() + store.measurements(1).size());

    // A file of the workspace's own folder is loaded where it is (no copy, no question).
    const QString damaged = WorkspaceUtilities::displayPatchSetsFolder() + QStringLiteral("Broken.DPTF");
    QFile source(good);
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    QString text = QString::fromUtf8(source.readAll());
    text.remove(QRegularExpression(QStringLiteral("<(\\w+:)?ProfileParams\\b.*</(\\w+:)?ProfileParams>"),
                                   QRegularExpression::DotMatchesEverythingOption));
    writeFile(damaged, text.toUtf8());
    // Attached after the good load, so what it holds comes from the drop. The emptiness check
    // further down must be fatal, since constLast may not be called on an empty list.
    QSignalSpy green(&page, &DisplayPatchSetView::sgWorkflowStepSetGreen);
    page.onDisplayPatchSetDropped(damaged);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.constFirst(), QStringLiteral("Invalid display patch set file"));
    ASSERT_FALSE(green.isEmpty());
    EXPECT_EQ(green.constLast().at(1).toBool(), false);
    EXPECT_EQ(page.displayPatchSetTitleLabel->text(), QStringLiteral("Evening"));
    EXPECT_EQ(page._defaultOptimizationPatchesLabel->text(), count);
    EXPECT_EQ(rgbTargets(store.measurements(0)), lists0);
    // A null override cursor means that any busy cursor set during the load was also taken back on
    // the failing path.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(DisplayPatchSetTest, SpotColoursReachTheRecordAndRegenerateTheDefaultSets)
{
    DisplayPatchSetView page(&model, CxfWrapper::instance());
    // The display profile has to be set before the colours are loaded, because these bring only
    // Lab and their RGB targets are computed through it.
    page.spotColorModel()->setTargetColorProfilePath(ProfilesDirectory::instance()->srgbProfilePath());
    KvCT::LabColorValue red(50, 60, 40), blue(35, 10, -50);
    const KvColorVec_t colors{red.kvUpdate(), blue.kvUpdate()};
    QSignalSpy counts(&page, &DisplayPatchSetView::sgUpdateMetaInfo);
    ASSERT_TRUE(page.spotColorModel()->loadSpotColors(colors));
    EXPECT_EQ(store.measurements(2).size(), 2);
    EXPECT_EQ(page._lblSpotColorTotal->text(), QStringLiteral("2"));
    ASSERT_FALSE(counts.isEmpty());
    // Taken after the first drop, with its 2 spot colours. Were the default lists to hold 10 and
    // 40 patches, the total would be 52, and the second drop would have to make the combined list
    // 54, the default part keeping its size.
    const int total = store.measurements(0).size() + store.measurements(1).size() + 2;
    EXPECT_EQ(counts.constLast().at(0).toString(), QString::number(total));
    // A second drop appends.
    ASSERT_TRUE(page.spotColorModel()->loadSpotColors(colors));
    // The same two colours come in again and are not merged with those already held: 2 + 2 = 4.
    EXPECT_EQ(store.measurements(2).size(), 4);
    EXPECT_EQ(page.combinedModel()->patches().size(), total + 2);
}

// Little CMS: Lab D50 to the profile's RGB, 0-255, relative colorimetric.
QVector<double> lcmsRgb(const QString& profile, const QVector<double>& lab)
{
    cmsHPROFILE labProfile = cmsCreateLab4Profile(nullptr);
    cmsHPROFILE rgb = cmsOpenProfileFromFile(profile.toLocal8Bit().constData(), "r");
    // NOOPTIMIZE keeps Little CMS from replacing the pipeline with a precomputed approximation, so
    // the reference values are as exact as the profile allows.
    cmsHTRANSFORM t = cmsCreateTransform(labProfile, TYPE_Lab_DBL, rgb, TYPE_RGB_DBL, INTENT_RELATIVE_COLORIMETRIC,
                                         cmsFLAGS_NOOPTIMIZE);
    cmsCIELab in{lab.value(0), lab.value(1), lab.value(2)};
    // Start values no real result has: without a transform each channel returns -1 * 255 = -255,
    // far outside the tolerance of the comparison.
    double out[3] = {-1, -1, -1};
    if (t)
        cmsDoTransform(t, &in, out, 1);
    cmsDeleteTransform(t);
    cmsCloseProfile(rgb);
    cmsCloseProfile(labProfile);
    return {out[0] * 255, out[1] * 255, out[2] * 255};
}

// Spot colours held when another display (another target profile) is chosen are converted again
// from their Lab or spectral target: the page's record gets the new display's values.
TEST_F(DisplayPatchSetTest, SpotColoursFollowAnotherDisplayProfile)
{
    DisplayPatchSetView page(&model, CxfWrapper::instance());
    const QString srgb = ProfilesDirectory::instance()->srgbProfilePath();
    // Another display: wide primaries, D65 white, gamma 1.8, written by Little CMS.
    const QString other = file(QStringLiteral("wide-display.icc"));
    {
        const cmsCIExyY white{0.3127, 0.3290, 1.0};
        const cmsCIExyYTRIPLE primaries{{0.68, 0.32, 1.0}, {0.21, 0.71, 1.0}, {0.15, 0.06, 1.0}};
        cmsToneCurve* gamma = cmsBuildGamma(nullptr, 1.8);
        // All three channels share one curve, so it is freed once, after the profile is closed.
        cmsToneCurve* curves[3] = {gamma, gamma, gamma};
        cmsHPROFILE wide = cmsCreateRGBProfile(&white, &primaries, curves);
        ASSERT_TRUE(wide && cmsSaveProfileToFile(wide, other.toLocal8Bit().constData()));
        cmsCloseProfile(wide);
        cmsFreeToneCurve(gamma);
    }
    page.spotColorModel()->setTargetColorProfilePath(srgb);
    KvCT::LabColorValue red(50, 60, 40), grey(60, 0, 0);
    std::vector<double> spectrum(36);
    // Rises evenly from 0.1 at the first sample to 0.8 at the last; sample 10, for example, is 0.1
    // + 0.7 * 10 / 35 = 0.3. Dividing by 35.0 makes the last of the 36 samples land on the end
    // value.
    for (int i = 0; i < 36; ++i)
        spectrum[std::size_t(i)] = 0.1 + 0.7 * i / 35.0;   // an orange-yellow reflectance
    int status = -1;
    KvColorRef spectral = KvColorCreate(spectrum.data(), 36, KV_CS_SPECTRAL, nullptr, &status);
    const KvColorVec_t colors{red.kvUpdate(), grey.kvUpdate(), spectral};
    ASSERT_TRUE(page.spotColorModel()->loadSpotColors(colors));
    // Gives up the test's own reference as soon as the colours are loaded; the later conversions
    // have to work from what the model kept.
    KvColorRelease(spectral);
    const QList<QVector<double>> before = rgbTargets(store.measurements(2));
    ASSERT_EQ(before.size(), 3);

    // Only the path changes and no colour is loaded again, so the setter itself has to trigger the
    // conversion.
    page.spotColorModel()->setTargetColorProfilePath(other);
    // Both places are checked: the spot model's own list and the record's list 2, which the page
    // has to bring up to date from it.
    for (const PatchList_t& list : {page.spotColorModel()->patches(), store.measurements(2)}) {
        ASSERT_EQ(list.size(), 3);
        for (int i = 0; i < 3; ++i) {
            KvCT::ColorValue* lab = nullptr;
            ASSERT_TRUE(list[i].targetColorValue(KV_CS_LAB, lab) && lab);
            // The expected value starts from the patch's own Lab, so this checks the step from Lab
            // to device and not how a spectrum became Lab.
            const QVector<double> expected = lcmsRgb(other, lab->coordinates());
            const QVector<double> got = rgbTargets(PatchList_t{list[i]}).constFirst();
            ASSERT_EQ(got.size(), 3) << i;
            for (int c = 0; c < 3; ++c)
                EXPECT_NEAR(got[c], expected[c], 1.0) << "patch " << i << " channel " << c;
            // The new device value must replace the old one: a Lab colour keeps Lab and RGB (2),
            // the spectrum keeps spectrum, Lab and RGB (3). Appending at each profile change would
            // give 3 and 4 here.
            EXPECT_EQ(list[i].targetColors().size(), i == 2 ? 3 : 2) << "delivered, Lab for a spectrum, device";
        }
    }
    // The other display is no sRGB: the values did change.
    double moved = 0;
    const QList<QVector<double>> after = rgbTargets(store.measurements(2));
    for (int i = 0; i < 3; ++i)
        for (int c = 0; c < 3; ++c)
            moved = std::max(moved, std::abs(after[i][c] - before[i][c]));
    // The largest change over the nine channel values; one clear move is enough to show that the
    // earlier comparison was not met by stale sRGB values.
    EXPECT_GT(moved, 10.0);
    // Back to sRGB gives the first values again.
    page.spotColorModel()->setTargetColorProfilePath(srgb);
    // Such a tight tolerance holds because each conversion starts from the Lab or spectral target.
    // Going from one display's RGB to the next would carry rounding and clipping along.
    const QList<QVector<double>> again = rgbTargets(store.measurements(2));
    for (int i = 0; i < 3; ++i)
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(again[i][c], before[i][c], 1e-6);
}

TEST_F(DisplayPatchSetTest, TheSizeComboChangesTheSetAndFollowsTheOptions)
{
    DisplayPatchSetView page(&model, CxfWrapper::instance());
    ASSERT_EQ(page._defaultOptimizationPatchesComboBox->count(), 3);
    const int small = page._defaultOptimizationPatchesLabel->text().toInt();
    page._defaultOptimizationPatchesComboBox->setCurrentIndex(2);
    // setCurrentIndex does not emit activated, which Qt sends only for a user's choice, so the
    // test emits it by hand.
    emit page._defaultOptimizationPatchesComboBox->activated(QStringLiteral("Large"));
    EXPECT_EQ(model.patchSetSize(), 2);
    EXPECT_GT(page._defaultOptimizationPatchesLabel->text().toInt(), small);
    EXPECT_EQ(page._defaultOptimizationPatchesComboBox->currentText(), QStringLiteral("Large"));
}

// The page's model goes first (the workflow's models go before the window's pages): the page
// still takes a size chosen, a workflow change and being shown again, and changes nothing.
TEST_F(DisplayPatchSetTest, APageWhoseModelWentFirstDoesNothing)
{
    // A model of its own instead of the fixture's, so that it can be destroyed while the page, the
    // options and the store live on.
    auto owned = std::make_unique<DisplayPatchSetModel>(&options, &store);
    DisplayPatchSetView page(owned.get(), CxfWrapper::instance());
    const QString before = page._defaultOptimizationPatchesLabel->text();
    // From here on the page outlives its model, so each call below must notice that the model is
    // gone before using it.
    owned.reset();
    page._defaultOptimizationPatchesComboBox->setCurrentIndex(2);
    emit page._defaultOptimizationPatchesComboBox->activated(QStringLiteral("Large"));
    page.updateStepState();
    page.show();
    page.hide();
    EXPECT_FALSE(page.loadPatchSetFile(file(QStringLiteral("none.dptf"))));
    EXPECT_EQ(page._defaultOptimizationPatchesLabel->text(), before);
    EXPECT_EQ(options.standardChartType, 0);
}

} // namespace

// The first page made on the model regenerates the lists (the window has it done as the display
// workflows start); a page made later, when spot colours were added to the record, keeps them.
TEST_F(DisplayPatchSetTest, APageMadeAfterTheListsChangedKeepsThem)
{
    {
        // The inner scope destroys this page before the next one is built; the model and the store
        // carry the lists across.
        DisplayPatchSetView first(&model, CxfWrapper::instance());
        EXPECT_FALSE(store.measurements(0).isEmpty());
    }
    // Put in while no page exists, so the later page finds them in place and its construction must
    // not start the lists afresh.
    model.setPatches(2, {labPatch(50, 20, -10), labPatch(70, -5, 30)});
    ASSERT_EQ(2, model.patches(2).size());
    DisplayPatchSetView later(&model, CxfWrapper::instance());
    EXPECT_EQ(2, model.patches(2).size());
}
