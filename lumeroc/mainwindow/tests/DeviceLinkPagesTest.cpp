// The device-link workflow through the main window, as a user reaches it: Printer > Device Link
// Profiling on CMYK; two CMYK printer profiles made by the printer engine from the virtual printers of
// two labs (a press and a newsprint press with more dot gain) dropped on the selection pages, both
// gamut shells drawn; the settings page (preserve black, ink limit 280) and its ".lsxf" documents
// judged by xmllint; the link "Press to News" built with progress and copied to the user and hot
// folders; a chart converted through the link by lcms2 and printed on the second lab's printer model
// against the first lab's print of the unconverted chart. Stopped builds, refused names and dropped
// links whose metadata names a device. The README's device-link road, as it is written, clicked
// through the window on the window-test driver, the link judged by lcms2.
#include "AssetTreeView.h"
#include "AssetView.h"
#include "CmykColorValue.h"
#include "CreateProfileThread.h"
#include "CorvexSDKWrapper.h"
#include "Customization.h"
#include "Cxf3LinkProfileSettingsFile.h"
#include "EditionChoice.h"
#include "CxfWrapper.h"
#include "DemoWorkflowButton.h"
#include "DravikStyleSliderWidget.h"
#include "GamutWindow.h"
#include "IccProfileModel.h"
#include "IccProfileView.h"
#include "KvGlossyButton.h"
#include "LabColorValue.h"
#include "LightingInfo.h"
#include "LinkBlackCurvePlot.h"
#include "LinkPrintJudge.h"
#include "LinkProfileSettingsView.h"
#include "LinkProfileView.h"
#include "LinkProfileWorkflow.h"
#include "Logger.h"
#include "MainFrame.h"
#include "MeasurementConditionWidget.h"
#include "MessageBoxes.h"
#include "ModelFactory.h"
#include "Patch.h"
#include "PrinterProfileBuildBridge.h"
#include "ProfileSettingsInfo.h"
#include "ProfilesDirectory.h"
#include "SelectProfilesView.h"
#include "SliderEntry.h"
#include "StringsFactory.h"
#include "TestChartInfo.h"
#include "WorkFlow.h"
#include "WorkflowModel.h"
#include "WorkflowSettings.h"
#include "WorkflowButton.h"
#include "WorkflowView.h"
#include "WorkspaceUtilities.h"

#include "CxfSchemaCheck.h"
#include "BoxRecorder.h"
#include "ScopedOverride.h"
#include "ShownMainWindow.h"
#include "StyledSnapshot.h"
#include "TempHome.h"
#include "TwoLabPrinters.h"
#include "WaitFor.h"
#include "WindowDriver.h"
#include "WindowSteps.h"

#include <QCheckBox>
#include <QDir>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

#include <lcms2.h>

#include <gtest/gtest.h>

#include <cmath>
#include <condition_variable>
#include <mutex>
#include <string>

#include <sys/stat.h>
#include <memory>

using lumeroc::test::eventually;

namespace {

using lumeroc::test::ScopedOverride;
using namespace devicelinktest;

using lumeroc::test::enter;

// The device-link workflow, whose build can be held once the engine has written the link, until
// the test lets it end: a stop can then land after the engine's last step, while the build still
// runs. Not held unless asked.
class HeldLinkWorkflow : public LinkProfileWorkflow
{
public:
    bool createProfile(int& status) override
    {
        const bool built = LinkProfileWorkflow::createProfile(status);
        std::unique_lock<std::mutex> guard(m_lock);
        m_written = true;
        m_changed.notify_all();
        m_changed.wait(guard, [this] { return !m_held; });
        return built;
    }
    void hold()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_held = true;
        m_written = false;
    }
    void letGo()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_held = false;
        m_changed.notify_all();
    }
    bool written()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_written;
    }

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    bool m_held = false;
    bool m_written = false;
};

QString linkLog()
{
    Logger* log = Logger::instance(QCoreApplication::applicationName() + QStringLiteral("LinkLogger.txt"));
    QFile file(log ? log->filePath() : QString());
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// A link from the press to the news press judged by lcms2: `count` CMYK patches converted through
// the link (perceptual) and printed on the news lab's printer against the press's print of the same
// patches, over those in the news press's gamut (the news profile takes the press colour there and
// back, lcms2, within 3): mean CIEDE2000 at most 2, and at least 1 better than without the link. The
// largest ink sum the link gives goes to `maxInk`.
void judgeOnTheNewsPress(const QString& linkPath, const QString& newsPath, int count, double* maxInk)
{
    cmsHPROFILE link = cmsOpenProfileFromFile(QFile::encodeName(linkPath).constData(), "r");
    ASSERT_TRUE(link) << linkPath.toStdString();
    EXPECT_EQ(cmsSigLinkClass, cmsGetDeviceClass(link));
    EXPECT_EQ(cmsSigCmykData, cmsGetColorSpace(link));
    EXPECT_EQ(cmsSigCmykData, cmsGetPCS(link));
    cmsHTRANSFORM through = cmsCreateMultiprofileTransform(&link, 1, TYPE_CMYK_DBL, TYPE_CMYK_DBL, INTENT_PERCEPTUAL, 0);
    cmsHPROFILE newsIcc = cmsOpenProfileFromFile(QFile::encodeName(newsPath).constData(), "r");
    cmsHPROFILE labProfile = cmsCreateLab4Profile(nullptr);
    cmsHTRANSFORM toNews = cmsCreateTransform(labProfile, TYPE_Lab_DBL, newsIcc, TYPE_CMYK_DBL, INTENT_ABSOLUTE_COLORIMETRIC, 0);
    cmsHTRANSFORM fromNews = cmsCreateTransform(newsIcc, TYPE_CMYK_DBL, labProfile, TYPE_Lab_DBL, INTENT_ABSOLUTE_COLORIMETRIC, 0);
    LabPrinter press(false), news(true);
    double sum = 0, direct = 0;
    int counted = 0;
    *maxInk = 0;
    if (through && toNews && fromNews) {
        for (const QVector<double>& cmyk : spread(count, 91, 1.0)) {
            const cmsCIELab wanted = press.print(cmyk);
            double device[4];
            cmsDoTransform(toNews, &wanted, device, 1);
            cmsCIELab back;
            cmsDoTransform(fromNews, device, &back, 1);
            double converted[4];
            cmsDoTransform(through, cmyk.constData(), converted, 1);
            *maxInk = std::max(*maxInk, converted[0] + converted[1] + converted[2] + converted[3]);
            if (deltaE2000(wanted, back) > 3.0)
                continue;
            const cmsCIELab printed = news.print({converted[0], converted[1], converted[2], converted[3]});
            sum += deltaE2000(wanted, printed);
            direct += deltaE2000(wanted, news.print(cmyk));
            ++counted;
        }
    }
    for (cmsHTRANSFORM t : {through, toNews, fromNews})
        if (t)
            cmsDeleteTransform(t);
    cmsCloseProfile(labProfile);
    if (newsIcc)
        cmsCloseProfile(newsIcc);
    cmsCloseProfile(link);
    ASSERT_TRUE(through && toNews && fromNews) << "lcms2 makes the transforms";
    ASSERT_GT(counted, count / 4) << "most of the chart lies in the news gamut";
    lumeroc::test::expectLinkBeatsDirect(sum, direct, counted);
}

class DeviceLinkPagesTest : public lumeroc::test::TempHomeTest
{
protected:
    static void SetUpTestSuite()
    {
        // The link log opens its file once for the run: in the run's home, which outlives the tests'.
        Logger::instance(QCoreApplication::applicationName() + QStringLiteral("LinkLogger.txt"));
        profiles = new QTemporaryDir;
        LabPrinter press(false), news(true);
        pressError = buildPrinterProfile(press, pressProfile());
        newsError = buildPrinterProfile(news, newsProfile());
    }
    static void TearDownTestSuite() { delete profiles; }
    static QString pressProfile() { return profiles->filePath(QStringLiteral("Press.icc")); }
    static QString newsProfile() { return profiles->filePath(QStringLiteral("News.icc")); }

    void SetUp() override
    {
        ASSERT_TRUE(pressError.isEmpty()) << pressError.toStdString();
        ASSERT_TRUE(newsError.isEmpty()) << newsError.toStdString();
        WorkflowSettings::instance()->setUseEasyMode(false);
        WorkflowSettings::instance()->setCheckUpdatesAtStartup(false);
        StringsFactory::instance()->initialize();
    }

    void TearDown() override
    {
        // The workflow keeps its last settings when it ends: in this test's home, not the next one's.
        window.reset();
        if (WorkFlow* w = WorkFlow::current()) {
            w->detachMeasurementPage();
            delete w;
        }
    }

    MainFrame& open()
    {
        window = lumeroc::test::showMainWindow(models, 1400, 900);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return *window;
    }

    // Printer > Device Link Profiling with CMYK chosen, as the user starts it.
    LinkProfileWorkflow* start()
    {
        WorkflowModel::setCurrentWorkflowType(WorkflowModel::currentWorkflowType(), ChartColorSpaceCMYK);
        DemoWorkflowButton* button = window->form().btnLinkProfiling;
        EXPECT_TRUE(button->isEnabled()) << button->toolTip().toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(window->form().scrollAreaWidgetContents->page(), window->deviceLinkSelectionPage(0));
        return WorkFlow::currentLinkProfileWorkflow();
    }

    // Both printer profiles dropped in the workflow, the destination on its own step.
    void dropBoth()
    {
        window->onIccProfileDropped(pressProfile());
        window->onWorkflowButtonPressed(StepSelectDestinationProfile);
        window->onIccProfileDropped(newsProfile());
    }

    // The window opened, a new link workflow started (`w`), both profiles dropped, its settings step
    // shown (`page`).
    void openSettings(LinkProfileWorkflow*& w, LinkProfileSettingsView*& page)
    {
        open();
        w = start();
        ASSERT_TRUE(w);
        dropBoth();
        window->onWorkflowButtonPressed(StepDeviceLinkProfileSettings);
        page = window->deviceLinkSettingsPage();
    }

    void snapshot(const QString& name)
    {
        lumeroc::test::styledSnapshot(*window, name, QStringLiteral(LUMEROC_STYLESHEET));
    }

    static QTemporaryDir* profiles;
    static QString pressError, newsError;
    lumeroc::test::BoxRecorder boxes;   // answered No
    ModelFactory models;
    std::unique_ptr<MainFrame> window;
};

QTemporaryDir* DeviceLinkPagesTest::profiles = nullptr;
QString DeviceLinkPagesTest::pressError;
QString DeviceLinkPagesTest::newsError;

} // namespace

// The whole road: both profiles on their pages with both gamut shells, the settings, and "Press to
// News" built with progress and copied to the user and hot folders. Through the link (lcms2) a chart
// printed on the newsprint press matches the press's print of the unconverted chart where the news
// gamut reaches it.
TEST_F(DeviceLinkPagesTest, PressToNewsFromTwoLabs)
{
    open();
    LinkProfileWorkflow* w = start();
    ASSERT_TRUE(w);
    SelectProfilesView* source = window->deviceLinkSelectionPage(0);
    SelectProfilesView* destination = window->deviceLinkSelectionPage(1);
    EXPECT_EQ(source->form().profileViewStackedWidget->currentWidget(), source->form().profilePromptPage);

    window->onIccProfileDropped(pressProfile());
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('\n').toStdString();
    EXPECT_EQ(pressProfile(), w->profilePath(0));
    EXPECT_EQ(9, w->info().sourceColorSpace);
    EXPECT_EQ(source->form().profileViewStackedWidget->currentWidget(), source->form().optionsPage);
    EXPECT_EQ(QStringLiteral("Press.icc"), source->form()._titleLabel->text());
    EXPECT_EQ(QStringLiteral("CMYK"), window->form()._workflowFrame->formWidgetA()->metaInfo());
    ASSERT_TRUE(w->sourceGamut) << "the source shell is drawn";
    EXPECT_FALSE(destination->form()._btnShowDestination->isEnabled());

    window->onWorkflowButtonPressed(StepSelectDestinationProfile);
    window->onIccProfileDropped(newsProfile());
    EXPECT_EQ(newsProfile(), w->profilePath(1));
    ASSERT_TRUE(w->destinationGamut) << "the destination shell is drawn";
    const QList<GamutDescription*> shells = destination->form().gamutWidget->descriptions();
    ASSERT_EQ(2, shells.size());
    EXPECT_TRUE(shells[0]->shown && shells[1]->shown);
    EXPECT_EQ(2, source->form().gamutWidget->descriptions().size()) << "the source page lists both shells too";
    EXPECT_TRUE(destination->form()._btnShowSource->isEnabled());
    EXPECT_TRUE(destination->form()._btnShowDestination->isEnabled());
    snapshot(QStringLiteral("devicelink-select-destination.png"));

    // The settings: preserve black, ink limit 280.
    window->onWorkflowButtonPressed(StepDeviceLinkProfileSettings);
    LinkProfileSettingsView* settings = window->deviceLinkSettingsPage();
    ASSERT_EQ(window->form().scrollAreaWidgetContents->page(), settings);
    const Ui::LinkProfileSettingsForm& s = settings->form();
    QStringList offered;
    for (int i = 0; i < s.cbLinkType->count(); ++i)
        offered << s.cbLinkType->itemText(i);
    EXPECT_EQ(QStringList({"Color, Use Destination Black Generation (default)", "Color, Use Source Black Generation",
                           "Color, Save Ink", "Color, Custom Black Generation", "Spectral"}),
              offered);
    QTest::mouseClick(s.btnBlack, Qt::LeftButton);
    s.chkPreserveColor->click();
    EXPECT_TRUE(w->info().preserve[InkBlack]);
    EXPECT_EQ(400, int(s.sliderTotalInkCoverage->upperLimit()));
    enter(s.sliderTotalInkCoverage, 280);
    EXPECT_EQ(280, w->info().totalInkCoverage);
    snapshot(QStringLiteral("devicelink-settings.png"));

    // The link profile page: a hot folder, the user folder, the name; the build polls its progress.
    window->onWorkflowButtonPressed(StepDeviceLinkProfile);
    LinkProfileView* page = window->deviceLinkProfilePage();
    ASSERT_EQ(window->form().scrollAreaWidgetContents->page(), page);
    EXPECT_EQ(page->linkModel(), w->profileModel()) << "the workflow's model builds";
    QTemporaryDir hot;
    ScopedOverride<IccProfileView::FolderChooser> chooser(&IccProfileView::setFolderChooser,
                                                          [&](QWidget*, const QString&) { return hot.path(); });
    QTest::mouseClick(page->form().btnHotFolferPlus, Qt::LeftButton);
    page->form().userLevelCheckBox->setChecked(true);
    page->form().systemLevelCheckBox->setChecked(false);
    page->form().profileNameLineEdit->setText(QStringLiteral("Press to News"));
    QSignalSpy progress(w, &LinkProfileWorkflow::sgUpdateProgressValue);
    QSignalSpy pageProgress(page, &IccProfileView::sgUpdateProgressValue);
    QSignalSpy green(page, &LinkProfileView::sgWorkflowStepSetGreen);
    ASSERT_TRUE(page->form().createProfileButton->isEnabled()) << page->form().createProfileButton->toolTip().toStdString();
    QTest::mouseClick(page->form().createProfileButton, Qt::LeftButton);
    EXPECT_TRUE(page->isProgressTimerRunning()) << "the page polls the engine while it builds";
    ASSERT_TRUE(eventually([&] { return !green.isEmpty(); })) << linkLog().toStdString();
    EXPECT_TRUE(green.first().at(1).toBool()) << boxes.texts().join('\n').toStdString();
    EXPECT_FALSE(page->isProgressTimerRunning());
    QList<int> values;
    for (const QList<QVariant>& v : pageProgress)
        values << v.at(0).toInt();
    ASSERT_TRUE(values.contains(100)) << "the step button shows the build to its end";
    int last = -1;
    for (const QList<QVariant>& v : progress) {
        EXPECT_GE(v.at(0).toInt(), last) << "progress never goes back";
        last = v.at(0).toInt();
    }
    const QString userLink = IccProfileModel::userColorFolder() + QStringLiteral("Press to News.icm");
    EXPECT_TRUE(QFile::exists(userLink)) << userLink.toStdString();
    EXPECT_TRUE(QFile::exists(hot.filePath(QStringLiteral("Press to News.icm"))));
    EXPECT_EQ(page->form().profileViewStackedWidget->currentWidget(), page->linkResultsPage());
    EXPECT_EQ(QStringLiteral("Source Profile: Press.icc"), page->sourceResultLabel()->text());
    EXPECT_EQ(QStringLiteral("Destination Profile: News.icc"), page->destinationResultLabel()->text());
    EXPECT_EQ(QStringLiteral("Device Link Profile: Press to News.icm"), page->linkResultLabel()->text());
    snapshot(QStringLiteral("devicelink-profile.png"));

    // Through the link, by lcms2: 400 CMYK patches printed on the news press against the press's print
    // of the same patches.
    double maxInk = 0;
    ASSERT_NO_FATAL_FAILURE(judgeOnTheNewsPress(userLink, newsProfile(), 400, &maxInk));
    EXPECT_LE(maxInk, 280.0 + 2.0) << "the link keeps the ink limit";
}

// The settings page's ".lsxf" documents: all 41 settings saved through the page pass the CxF3 schema
// (xmllint) and come back through its import into a fresh record; a document with hostile values
// keeps them out (each logged) and takes the sound one beside them; a stored link type these
// profiles do not offer gives way to the one shown.
TEST_F(DeviceLinkPagesTest, SettingsDocumentsRoundTripAndKeepHostileValuesOut)
{
    LinkProfileWorkflow* w = nullptr;
    LinkProfileSettingsView* page = nullptr;
    ASSERT_NO_FATAL_FAILURE(openSettings(w, page));

    // Every link setting away from its default (a link's record: only its shape is like the
    // display options set in DisplayRunRecords.h and the records' tests).
    LinkProfileInfo changed;
    changed.profileVersion = 0;
    changed.colorMapping = 2;
    changed.linkBlackGenerationType = 4;
    for (int i = 0; i < 7; ++i) {
        changed.solidInkMapping[i] = i == InkBlack ? 0 : 1;
        changed.preserve[i] = i % 2 == 0;
        changed.toneRange[i] = 10 + i;
        changed.colorRange[i] = 20 + i;
    }
    changed.blackStart = 45;
    changed.blackWidth = 70;
    changed.maxBlack = 90;
    changed.blackCurve = 2;
    changed.totalInkCoverage = 310;
    changed.linkTableSize = 3;
    changed.maximumBlack = true;
    changed.intelligentBlack = false;
    changed.sourceSmoothing = 0.0;
    changed.destinationSmoothing = 37.5;
    changed.sourceColorSpace = w->info().sourceColorSpace;
    changed.destinationColorSpace = w->info().destinationColorSpace;
    changed.sourceProfileName = w->info().sourceProfileName;
    changed.destinationProfileName = w->info().destinationProfileName;
    w->setLinkProfileInfo(changed);

    const QString path = home.filePath(QStringLiteral("settings.lsxf"));
    LinkProfileSettingsView::setFileChoosers([&](QWidget*, const QString&, const QString&, const QString&) { return path; },
                                             [&](QWidget*, const QString&, const QString&, const QString&) { return path; });
    QSignalSpy rebuilt(page, &LinkProfileSettingsView::sgRebuildAssetView);
    window->onWorkflowButtonPressed(StepDeviceLinkProfileSettings);
    page->onSaveButtonPressed(StepDeviceLinkProfile);
    EXPECT_FALSE(QFile::exists(path)) << "Save acts on the settings step only";
    page->onSaveButtonPressed(StepDeviceLinkProfileSettings);
    ASSERT_TRUE(QFile::exists(path));
    EXPECT_EQ(1, rebuilt.size());
    EXPECT_EQ(QString(), displaytest::schemaErrors(path));

    LinkProfileInfo fresh;
    fresh.sourceColorSpace = changed.sourceColorSpace;
    fresh.destinationColorSpace = changed.destinationColorSpace;
    w->setLinkProfileInfo(fresh);
    page->onImportButtonPressed(StepDeviceLinkProfileSettings);
    QMap<QString, QString> wanted, got;
    changed.settingsToMap(wanted);
    w->info().settingsToMap(got);
    EXPECT_EQ(41, wanted.size());
    for (const QString& key : LinkProfileInfo::settingsKeys())
        EXPECT_EQ(wanted.value(key), got.value(key)) << key.toStdString();
    EXPECT_TRUE(page->form()._tableSizeWarningLabel->isVisibleTo(page)) << "a large table warns after loading";
    EXPECT_TRUE(page->form().fullBlackWidget->isVisibleTo(page)) << "custom black generation shows full black";
    EXPECT_TRUE(page->form().chkMaxBlack->isChecked()) << "and the box shows the stored value";

    // Hostile values: each kept out, the field keeps its value; the sound entry is taken.
    const QString hostile = home.filePath(QStringLiteral("hostile.lsxf"));
    {
        std::unique_ptr<Cxf3LinkProfileSettingsFile> document(Cxf3LinkProfileSettingsFile::create(hostile, 3));
        const QMap<QString, QString> values{{"TotalInkCoverage", "99999999999999999999"},
                                            {"LinkTableSize", "57"},
                                            {"ColorMapping", "-3"},
                                            {"BlackCurve", "1; rm -rf ~"},
                                            {"SourceSmoothing", "nan"},
                                            {"DestinationSmoothing", "1e308"},
                                            {"PreserveCyan", "<x/>"},
                                            {"BlackWidth", "55"}};
        ASSERT_TRUE(document->saveProfileSettings(values));
        ASSERT_TRUE(document->writeFile(hostile));
    }
    const LinkProfileInfo before = w->info();
    boxes.clear();
    page->onProfileSettingsDropped(hostile);
    const LinkProfileInfo& after = w->info();
    EXPECT_EQ(55, after.blackWidth);
    EXPECT_EQ(before.totalInkCoverage, after.totalInkCoverage);
    EXPECT_EQ(before.linkTableSize, after.linkTableSize);
    EXPECT_EQ(before.colorMapping, after.colorMapping);
    EXPECT_EQ(before.blackCurve, after.blackCurve);
    EXPECT_EQ(before.sourceSmoothing, after.sourceSmoothing);
    EXPECT_EQ(before.destinationSmoothing, after.destinationSmoothing);
    EXPECT_EQ(before.preserve[InkCyan], after.preserve[InkCyan]);
    EXPECT_TRUE(linkLog().contains(QStringLiteral("TotalInkCoverage"))) << "the refused values are logged";

    // A document that is no settings document changes nothing and says so.
    const QString junk = home.filePath(QStringLiteral("junk.lsxf"));
    {
        QFile f(junk);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<not-cxf/>");
    }
    const LinkProfileInfo kept = w->info();
    boxes.clear();
    page->onProfileSettingsDropped(junk);
    EXPECT_TRUE(boxes.texts().contains(QStringLiteral("Error loading device link settings file")));
    EXPECT_TRUE(kept == w->info());

    // The destination without this program's data: "Use Destination Black Generation" is not offered,
    // so the record takes the type the box shows.
    w->info().linkBlackGenerationType = 1;
    w->setHasOwnData(1, false);
    page->onUpdateView();
    EXPECT_EQ(QStringLiteral("Color, Use Source Black Generation"), page->form().cbLinkType->currentText());
    EXPECT_EQ(2, w->info().linkBlackGenerationType) << "shown and stored agree";
    LinkProfileSettingsView::setFileChoosers(nullptr, nullptr);
}

// The settings page's controls write the fields their rows name; "Preserve Text" on black clears and
// locks both ranges; the custom black generation draws a curve of 200 points over 0 to 100.
TEST_F(DeviceLinkPagesTest, SettingsControlsWriteTheirOwnFields)
{
    LinkProfileWorkflow* w = nullptr;
    LinkProfileSettingsView* page = nullptr;
    ASSERT_NO_FATAL_FAILURE(openSettings(w, page));
    const Ui::LinkProfileSettingsForm& s = page->form();

    QTest::mouseClick(s.btnCyan, Qt::LeftButton);
    EXPECT_EQ(InkCyan, page->currentChannel());
    EXPECT_TRUE(s.btnCyan->isChecked());
    EXPECT_FALSE(s.btnBlack->isChecked());
    EXPECT_EQ(2, s.cbSolidInkMapping->count()) << "Preserve Text is for black only";
    s.chkPreserveColor->setChecked(true);
    enter(s.sliderColorRange, 30);   // the slider beside "Extend Tone Range"
    enter(s.sliderToneRange, 12);    // the slider beside "Extend Color Range"
    EXPECT_EQ(30, w->info().toneRange[InkCyan]);
    EXPECT_EQ(12, w->info().colorRange[InkCyan]);

    QTest::mouseClick(s.btnBlack, Qt::LeftButton);
    s.chkPreserveColor->setChecked(true);
    enter(s.sliderColorRange, 40);
    EXPECT_EQ(40, w->info().toneRange[InkBlack]);
    ASSERT_EQ(3, s.cbSolidInkMapping->count());
    s.cbSolidInkMapping->setCurrentIndex(2);
    QMetaObject::invokeMethod(page, "on_cbSolidInkMapping_activated", Q_ARG(int, 2));
    EXPECT_EQ(0, w->info().toneRange[InkBlack]);
    EXPECT_EQ(0, w->info().colorRange[InkBlack]);
    EXPECT_FALSE(s.sliderColorRange->isEnabled());
    EXPECT_FALSE(s.sliderToneRange->isEnabled());

    // Link types: Save Ink shows black generation without the custom controls; Custom shows them and
    // the curve.
    const int saveInk = s.cbLinkType->findText(QStringLiteral("Color, Save Ink"));
    ASSERT_GE(saveInk, 0);
    s.cbLinkType->setCurrentIndex(saveInk);
    QMetaObject::invokeMethod(page, "on_cbLinkType_activated", Q_ARG(int, saveInk));
    EXPECT_EQ(3, w->info().linkBlackGenerationType);
    EXPECT_TRUE(s.LinkTypeBlackGenWidget->isVisibleTo(page));
    EXPECT_FALSE(s.cbBlackCurve->isEnabled());
    EXPECT_FALSE(s.fullBlackWidget->isVisibleTo(page));
    const int custom = s.cbLinkType->findText(QStringLiteral("Color, Custom Black Generation"));
    s.cbLinkType->setCurrentIndex(custom);
    QMetaObject::invokeMethod(page, "on_cbLinkType_activated", Q_ARG(int, custom));
    EXPECT_EQ(4, w->info().linkBlackGenerationType);
    EXPECT_TRUE(s.cbBlackCurve->isEnabled());
    EXPECT_TRUE(page->blackCurvePlot()->isVisibleTo(page));
    ASSERT_EQ(200, page->blackCurvePlot()->pointCount());
    EXPECT_DOUBLE_EQ(0.0, page->blackCurvePlot()->point(0).x());
    EXPECT_DOUBLE_EQ(100.0, page->blackCurvePlot()->point(199).x());
    for (int i = 1; i < 200; ++i)
        ASSERT_GT(page->blackCurvePlot()->point(i).x(), page->blackCurvePlot()->point(i - 1).x()) << i;
    // At the black start the curve begins, at the dark end it reaches the maximum black.
    EXPECT_NEAR(0.0, page->blackCurvePlot()->point(0).y(), 1.0);
    EXPECT_NEAR(double(w->info().maxBlack), page->blackCurvePlot()->point(199).y(), 1.5);
    s.chkMaxBlack->setChecked(true);
    EXPECT_TRUE(w->info().maximumBlack);

    s.cbTableSize->setCurrentIndex(4);
    QMetaObject::invokeMethod(page, "on_cbTableSize_activated", Q_ARG(int, 4));
    EXPECT_EQ(4, w->info().linkTableSize);
    EXPECT_TRUE(s._tableSizeWarningLabel->isVisibleTo(page));
    QMetaObject::invokeMethod(page, "on_cbVersion_activated", Q_ARG(QString, QStringLiteral("Version 2")));
    EXPECT_EQ(0, w->info().profileVersion);
    snapshot(QStringLiteral("devicelink-settings-custom.png"));
}

// The selection pages: the smoothing box shows what the record holds and stores what is chosen; an
// imported display profile is refused with the side's message; the gamut buttons hide a shell on both
// pages; mouse moves go on to the window.
TEST_F(DeviceLinkPagesTest, SelectionPagesSmoothingImportAndGamutButtons)
{
    open();
    LinkProfileWorkflow* w = start();
    ASSERT_TRUE(w);
    SelectProfilesView* source = window->deviceLinkSelectionPage(0);
    const Ui::SelectProfilesForm& f = source->form();
    EXPECT_DOUBLE_EQ(100.0, w->smoothing(0));
    EXPECT_EQ(2, f.cbSmoothingType->currentIndex()) << "a new record holds 100: Newspaper";

    // The import dialog: a display profile is refused; a printer profile loads.
    QString offered = QStringLiteral("/nonexistent.icc");
    ScopedOverride<SelectProfilesView::FileChooser> chooser(
        &SelectProfilesView::setFileChooser, [&](QWidget*, const QString&, const QString&, const QString&) { return offered; });
    source->onLaunchImportDialog();
    EXPECT_TRUE(boxes.texts().isEmpty());
    offered = ProfilesDirectory::instance()->srgbProfilePath();
    source->onLaunchImportDialog();
    EXPECT_TRUE(boxes.texts().contains(QStringLiteral("Only regular printer profiles may be selected as source profiles")));
    EXPECT_TRUE(w->profilePath(0).isEmpty());
    offered = pressProfile();
    source->onLaunchImportDialog();
    EXPECT_EQ(pressProfile(), w->profilePath(0));

    // A profile cut short, dropped on the page: the warning says why the engine could not read it
    // (after the page's own words), and the side keeps its profile.
    {
        QFile whole(pressProfile());
        ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
        const QString cut = home.filePath(QStringLiteral("cut.icc"));
        QFile out(cut);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly) && out.write(whole.read(100)) == 100);
        out.close();
        boxes.clear();
        source->onProfileDropped(cut);
        ASSERT_EQ(1, boxes.size()) << boxes.texts().join('\n').toStdString();
        const QString text = boxes.first().text;
        EXPECT_TRUE(text.startsWith(QStringLiteral("Cannot load profile\n\nCX_"))) << text.toStdString();
        EXPECT_TRUE(text.contains(cut)) << "the engine names the file: " << text.toStdString();
        EXPECT_EQ(pressProfile(), w->profilePath(0));
        boxes.clear();
    }

    // Two profiles measured in different calibration standards: the warning names the source and the
    // destination calibration, on both pages.
    const int sourceStandard = w->testChartInfo(0)->calibrationStandard();
    const int destinationStandard = w->testChartInfo(1)->calibrationStandard();
    w->testChartInfo(0)->setCalibrationStandard(1);
    w->testChartInfo(1)->setCalibrationStandard(2);
    for (SelectProfilesView* page : {source, window->deviceLinkSelectionPage(1)}) {
        page->onUpdateCalibration();
        auto* reason = page->form().measurementConditionWidget->findChild<QLabel*>(QStringLiteral("_reasonLbl"));
        ASSERT_NE(nullptr, reason);
        EXPECT_TRUE(page->form().measurementConditionWidget->mismatchShown());
        EXPECT_TRUE(reason->text().startsWith(QStringLiteral("Calibration Mismatch.\n\nThe source calibration (")))
            << reason->text().toStdString();
        EXPECT_TRUE(reason->text().contains(QStringLiteral(") is different from the destination calibration (")))
            << reason->text().toStdString();
    }
    w->testChartInfo(1)->setCalibrationStandard(1);
    source->onUpdateCalibration();
    EXPECT_FALSE(f.measurementConditionWidget->mismatchShown());
    w->testChartInfo(0)->setCalibrationStandard(sourceStandard);
    w->testChartInfo(1)->setCalibrationStandard(destinationStandard);
    source->onUpdateCalibration();

    f.cbSmoothingType->setCurrentIndex(3);
    QMetaObject::invokeMethod(source, "on_cbSmoothingType_activated", Q_ARG(int, 3));
    EXPECT_TRUE(f.customSmoothingWidget->isVisibleTo(source));
    EXPECT_DOUBLE_EQ(50.0, w->smoothing(0));
    enter(f.sliderSmoothing, 70);
    EXPECT_DOUBLE_EQ(70.0, w->smoothing(0));
    f.cbSmoothingType->setCurrentIndex(1);
    QMetaObject::invokeMethod(source, "on_cbSmoothingType_activated", Q_ARG(int, 1));
    EXPECT_DOUBLE_EQ(0.0, w->smoothing(0));
    EXPECT_FALSE(f.customSmoothingWidget->isVisibleTo(source));
    w->setSmoothing(0, 50.0);
    source->onUpdateView();
    EXPECT_EQ(0, f.cbSmoothingType->currentIndex()) << "the box reads the record back";

    // Only the source shell: the destination button is off on both pages; hiding the source shell
    // hides it on the destination page too.
    SelectProfilesView* destination = window->deviceLinkSelectionPage(1);
    EXPECT_TRUE(f._btnShowSource->isEnabled());
    EXPECT_FALSE(f._btnShowDestination->isEnabled());
    f._btnShowSource->setChecked(false);
    EXPECT_FALSE(w->showSourceGamut);
    window->onWorkflowButtonPressed(StepSelectDestinationProfile);
    EXPECT_FALSE(destination->form()._btnShowSource->isChecked());
    ASSERT_EQ(1, destination->form().gamutWidget->descriptions().size());
    EXPECT_FALSE(destination->form().gamutWidget->descriptions().first()->shown);
    EXPECT_FALSE(destination->form()._btnShowDestination->isEnabled());

    struct MoveCounter : QObject {
        int moves = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            moves += e->type() == QEvent::MouseMove;
            return false;
        }
    } counter;
    QWidget* parent = destination->parentWidget();
    ASSERT_TRUE(parent);
    parent->installEventFilter(&counter);
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(destination, &move);
    parent->removeEventFilter(&counter);
    EXPECT_EQ(1, counter.moves) << "the move goes on to the window, whose hover help follows the pointer";
}

// The link profile page: names outside the rule are refused before anything is built; a stopped
// build, while the engine works or after its last step, is not marked done, leaves no file and
// shows no error; a dropped link whose metadata names a device or a pipe is refused at once, before
// anything opens it.
TEST_F(DeviceLinkPagesTest, LinkPageRefusesNamesStopsBuildsAndChecksDroppedLinks)
{
    const struct {
        const char* name;
        bool valid;
    } names[] = {{"Press to News", true}, {"a.b_c-d+e,f 1", true}, {"../../x", false}, {"", false},
                 {"..", false}, {"a/b", false}, {"tab\there", false}, {"ümlaut", false},
                 {"012345678901234567890123456789012345678901234567890123456789", true},
                 {"0123456789012345678901234567890123456789012345678901234567890", false}};
    for (const auto& row : names)
        EXPECT_EQ(row.valid, LinkProfileView::isValidLinkName(QString::fromUtf8(row.name))) << row.name;

    open();
    // The window's device-link workflow, made holdable (the window puts its own in the factory).
    const WorkFlow::Factory windows = WorkFlow::setFactory(nullptr);
    WorkFlow::setFactory([windows](eWorkflowType type) -> WorkFlow* {
        return type == WorkflowDeviceLinkProfile ? new HeldLinkWorkflow : windows(type);
    });
    LinkProfileWorkflow* w = start();
    WorkFlow::setFactory(windows);
    auto* held = dynamic_cast<HeldLinkWorkflow*>(w);
    ASSERT_TRUE(held);
    dropBoth();
    window->onWorkflowButtonPressed(StepDeviceLinkProfile);
    LinkProfileView* page = window->deviceLinkProfilePage();
    page->form().userLevelCheckBox->setChecked(true);
    page->form().profileNameLineEdit->setText(QStringLiteral("../../x"));
    boxes.clear();
    QTest::mouseClick(page->form().createProfileButton, Qt::LeftButton);
    ASSERT_EQ(1, boxes.size());
    EXPECT_TRUE(boxes.first().text.startsWith(QStringLiteral("The profile name can only be 60 characters long")));
    EXPECT_FALSE(w->profileModel()->isProfiling());
    EXPECT_FALSE(page->isProgressTimerRunning());

    // A stop once the build has started: not done, no file, the prompt page, no error. The stop
    // comes before the page has heard anything of the build: a small link is built within the
    // second the first progress report waits for, and a stop after the build's end stops nothing.
    w->info().linkTableSize = 4;
    page->form().profileNameLineEdit->setText(QStringLiteral("Stopped"));
    QSignalSpy green(page, &LinkProfileView::sgWorkflowStepSetGreen);
    boxes.clear();
    QTest::mouseClick(page->form().createProfileButton, Qt::LeftButton);
    ASSERT_TRUE(w->profileModel()->isProfiling());
    QTest::mouseClick(page->form().cancelProfileButton, Qt::LeftButton);
    ASSERT_TRUE(eventually([&] { return !green.isEmpty(); }));
    EXPECT_FALSE(green.first().at(1).toBool()) << "a stopped build is no link";
    EXPECT_FALSE(QFile::exists(IccProfileModel::userColorFolder() + QStringLiteral("Stopped.icm")));
    EXPECT_EQ(page->form().profileViewStackedWidget->currentWidget(), page->form().profileNotGenPage);
    EXPECT_FALSE(boxes.texts().contains(QStringLiteral("Error creating profile"))) << boxes.texts().join('\n').toStdString();

    // A stop after the engine's last step: the link is written, the build has not ended. The same
    // as a stop the engine saw.
    w->info().linkTableSize = 1;
    green.clear();
    boxes.clear();
    held->hold();
    struct LetGo
    {
        HeldLinkWorkflow* workflow;
        ~LetGo() { workflow->letGo(); }
    } letGo{held};
    QTest::mouseClick(page->form().createProfileButton, Qt::LeftButton);
    ASSERT_TRUE(w->profileModel()->isProfiling());
    ASSERT_TRUE(eventually([&] { return held->written(); }));
    const QString written = w->profileModel()->tempProfilePath();
    EXPECT_TRUE(QFile::exists(written)) << written.toStdString();
    QTest::mouseClick(page->form().cancelProfileButton, Qt::LeftButton);
    held->letGo();
    ASSERT_TRUE(eventually([&] { return !green.isEmpty(); }));
    EXPECT_FALSE(green.first().at(1).toBool()) << "a stopped build is no link";
    EXPECT_FALSE(QFile::exists(written));
    EXPECT_FALSE(QFile::exists(IccProfileModel::userColorFolder() + QStringLiteral("Stopped.icm")));
    EXPECT_EQ(page->form().profileViewStackedWidget->currentWidget(), page->form().profileNotGenPage);
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('\n').toStdString();

    // A link whose metadata names a device, then a pipe: refused at once, nothing emitted.
    const QString fifo = home.filePath(QStringLiteral("pipe.icc"));
    ASSERT_EQ(0, ::mkfifo(QFile::encodeName(fifo).constData(), 0600));
    for (const QString& named : {QStringLiteral("/dev/zero"), fifo}) {
        const QString link = home.filePath(QStringLiteral("hostile-link.icc"));
        QFile::remove(link);
        cmsHPROFILE p = cmsCreateLinearizationDeviceLink(cmsSigCmykData, nullptr);
        ASSERT_TRUE(p);
        cmsHANDLE dict = cmsDictAlloc(nullptr);
        const std::wstring key = L"DeviceLinkSourceProfileName", value = named.toStdWString();
        cmsDictAddEntry(dict, key.c_str(), value.c_str(), nullptr, nullptr);
        cmsWriteTag(p, cmsSigMetaTag, dict);
        cmsDictFree(dict);
        ASSERT_TRUE(cmsSaveProfileToFile(p, QFile::encodeName(link).constData()));
        cmsCloseProfile(p);
        QMap<QString, QString> meta;
        CorvexSDKWrapper::instance()->readProfileMetadata(link, meta);
        ASSERT_EQ(named, meta.value(QStringLiteral("DeviceLinkSourceProfileName")));
        QSignalSpy sourceDropped(page, &LinkProfileView::sgSourceProfileDropped);
        QSignalSpy settingsDropped(page, &LinkProfileView::sgDeviceLinkProfileSettingsDropped);
        boxes.clear();
        page->onProfileDropped(link);
        EXPECT_TRUE(sourceDropped.isEmpty());
        EXPECT_TRUE(settingsDropped.isEmpty());
        EXPECT_EQ(QStringList(QStringLiteral("Cannot load source profile:\n") + named), boxes.texts());
    }
    EXPECT_EQ(pressProfile(), w->profilePath(0)) << "the workflow keeps its profiles";
}

// Where profiles and documents reach the device-link pages from: the asset tree's signals, the step
// buttons' drops and the window's own drop (a printer profile on the page on show, a built link on
// the link profile page, which hands its profiles and settings on).
TEST_F(DeviceLinkPagesTest, ProfilesReachTheirPagesFromTreeButtonsAndWindow)
{
    open();
    LinkProfileWorkflow* w = start();
    ASSERT_TRUE(w);
    auto* tree = qobject_cast<AssetTreeView*>(window->form()._assetView->treeView());
    ASSERT_TRUE(tree);
    emit tree->sgLoadInSourceProfilePage(pressProfile());
    EXPECT_EQ(pressProfile(), w->profilePath(0));
    WorkflowView* view = window->form()._workflowFrame;
    emit view->formWidgetB()->sgDestinationProfileDropped(newsProfile());
    EXPECT_EQ(newsProfile(), w->profilePath(1));

    // A settings document from the tree and from the settings step button.
    const QString settingsPath = home.filePath(QStringLiteral("tree.lsxf"));
    {
        LinkProfileInfo info;
        info.totalInkCoverage = 333;
        QMap<QString, QString> map;
        info.settingsToMap(map);
        std::unique_ptr<Cxf3LinkProfileSettingsFile> document(Cxf3LinkProfileSettingsFile::create(settingsPath, 3));
        ASSERT_TRUE(document->saveProfileSettings(map) && document->writeFile(settingsPath));
    }
    emit tree->sgLoadInDeviceLinkProfileSettingsPage(settingsPath);
    EXPECT_EQ(333, w->info().totalInkCoverage);
    w->info().totalInkCoverage = 300;
    emit view->linkProfileSettingsButton()->sgDeviceLinkProfileSettingsDropped(settingsPath);
    EXPECT_EQ(333, w->info().totalInkCoverage);

    // A built link dropped on the window: the link profile page takes it, its two profiles go to
    // their pages and its settings to the record.
    w->info().totalInkCoverage = 290;
    const QString linkPath = home.filePath(QStringLiteral("dropped.icm"));
    w->profileModel()->tempProfilePath() = linkPath;
    ASSERT_NO_FATAL_FAILURE(buildLink(linkPath));
    w->info().totalInkCoverage = 400;
    QSignalSpy sourceDropped(window->deviceLinkProfilePage(), &LinkProfileView::sgSourceProfileDropped);
    window->onIccProfileDropped(linkPath);
    EXPECT_EQ(window->form().scrollAreaWidgetContents->page(), window->deviceLinkProfilePage());
    ASSERT_EQ(1, sourceDropped.size());
    EXPECT_EQ(pressProfile(), sourceDropped.first().at(0).toString());
    EXPECT_EQ(290, w->info().totalInkCoverage) << "the dropped link's settings";
    EXPECT_EQ(pressProfile(), w->profilePath(0)) << "with the workflow's paths";

    // A printer profile dropped while the destination step is on show goes to that page.
    window->onWorkflowButtonPressed(StepSelectDestinationProfile);
    window->onIccProfileDropped(pressProfile());
    EXPECT_EQ(pressProfile(), w->profilePath(1));
    // Only the offers to copy the settings document into the workspace were asked (and declined).
    for (const auto& b : boxes)
        if (!b.text.startsWith(QStringLiteral("Would you like to copy this file")))
            ADD_FAILURE() << b.kind << ": " << b.text.toStdString();

    // A saved workflow whose destination profile has gone, opened in the window: the load fails and
    // the window says which profile is missing.
    const QString gone = home.filePath(QStringLiteral("gone.icc"));
    ASSERT_TRUE(QFile::copy(newsProfile(), gone));
    ASSERT_TRUE(w->loadProfile(1, gone));
    const QString saved = home.filePath(QStringLiteral("gone.lwxf"));
    QMap<QString, QString> attributes;
    ASSERT_TRUE(w->save(saved, attributes));
    ASSERT_TRUE(QFile::remove(gone));
    boxes.clear();
    window->openWorkflowDocument(saved);
    EXPECT_EQ(boxes.texts(), (QStringList{QStringLiteral("Error loading workflow"),
                                          QStringLiteral("Destination Profile not found: %1").arg(gone)}));
}

// The README's device-link road, word for word, as a user clicks it: the two printers' profiles in
// the user's colour folder; Advanced, "CMYK Printer", Device Link Profiling (steps Source,
// Destination, Profile Settings, Device Link); on Source Load under Page Data, one printer's profile
// opened in the file dialog; Next; on Destination Load the other's; Next; the Profile Settings kept;
// Next; on Device Link the file name typed and "Create and save profile" pressed. The link saved in
// the colour folder is judged by Little CMS: a link from CMYK to CMYK that takes the press's colours
// onto the news press (its output printed by the news lab's printer model) within 2 CIEDE2000 on
// average where the news press can print them.
TEST_F(DeviceLinkPagesTest, TheReadmesRoadThroughTheWindowBuildsALinkLittleCmsReads)
{
    const QString colour = IccProfileModel::userColorFolder();
    ASSERT_TRUE(QDir().mkpath(colour));
    const QString press = QDir(colour).filePath(QStringLiteral("Press.icc"));
    const QString news = QDir(colour).filePath(QStringLiteral("News.icc"));
    ASSERT_TRUE(QFile::copy(pressProfile(), press) && QFile::copy(newsProfile(), news));
    // The suite edition, whose landing page offers the printer workflows (the README's road starts
    // the program in it); the display edition's back once the window has gone.
    struct SuiteEdition
    {
        std::unique_ptr<MainFrame>& window;
        std::unique_ptr<Customization> suite{Customization::create(Edition::Suite)};
        Customization* previous = Customization::exchange(suite.get());
        ~SuiteEdition()
        {
            window.reset();
            Customization::exchange(previous);
        }
    } edition{window};
    lumeroc::test::WindowDriver driver(open());
    driver.setMessageAnswers({QMessageBox::Ok});
    ASSERT_TRUE(driver.waitForStep(StepLandingsPage));

    ASSERT_NO_FATAL_FAILURE(lumeroc::test::openPrinterEntry(driver, QStringLiteral("CMYK Printer"), QStringLiteral("btnLinkProfiling")));
    ASSERT_EQ(driver.byText(QStringLiteral("Device Link Profiling")), nullptr) << "the landing page has gone";
    for (const char* step : {"Source", "Destination", "Profile Settings", "Device Link"})
        EXPECT_NE(driver.byText(QLatin1String(step)), nullptr) << "the step bar names " << step;
    ASSERT_EQ(driver.title(), QStringLiteral("Select Source Profile"));

    // "On Source press Load under Page Data and open one printer's profile in your colour folder".
    ASSERT_NE(driver.byText(QStringLiteral("Page Data")), nullptr);
    const auto load = [&](const QString& profile) {
        auto* button = driver.byName<QPushButton>(QStringLiteral("_importButton"));
        ASSERT_NE(button, nullptr);
        ASSERT_EQ(lumeroc::test::WindowDriver::visibleText(button), QStringLiteral("Load"));
        driver.answerNextFileDialog(profile);
        ASSERT_TRUE(driver.click(button));
        ASSERT_TRUE(driver.settle());
        ASSERT_TRUE(lumeroc::test::WindowDriver::waitFor(
            [&] { return driver.byText(QFileInfo(profile).fileName()) != nullptr; }, 60000))
            << "the page names " << QFileInfo(profile).fileName().toStdString() << ": "
            << driver.takeMessages().join('\n').toStdString();
    };
    const auto next = [&](const QString& title) {
        ASSERT_TRUE(driver.clickName(QStringLiteral("_nextButton")));
        ASSERT_TRUE(driver.settle());
        ASSERT_EQ(driver.title(), title);
    };
    ASSERT_NO_FATAL_FAILURE(load(press));
    driver.screenshot(QStringLiteral("devicelink-road-source"));
    ASSERT_NO_FATAL_FAILURE(next(QStringLiteral("Select Destination Profile")));
    ASSERT_NO_FATAL_FAILURE(load(news));
    ASSERT_NO_FATAL_FAILURE(next(QStringLiteral("Select DeviceLink Profile Settings")));
    driver.screenshot(QStringLiteral("devicelink-road-settings"));
    ASSERT_NO_FATAL_FAILURE(next(QStringLiteral("Create and Save Device Link Profile")));

    // "on Device Link give the file name and press "Create and save profile"".
    ASSERT_TRUE(driver.type(driver.byName(QStringLiteral("profileNameLineEdit")), QStringLiteral("Road Press to News")));
    auto* create = qobject_cast<QPushButton*>(driver.byText(QStringLiteral("Create and save profile")));
    ASSERT_NE(create, nullptr);
    ASSERT_TRUE(lumeroc::test::WindowDriver::waitFor([&] { return create->isEnabled(); }, 60000));
    ASSERT_TRUE(driver.click(create));
    ASSERT_TRUE(lumeroc::test::WindowDriver::waitFor(
        [&] { return driver.byText(QStringLiteral("Device Link Profile: Road Press to News.icm")) != nullptr; }, 300000))
        << driver.takeMessages().join('\n').toStdString() << linkLog().toStdString();
    driver.screenshot(QStringLiteral("devicelink-road-built"));
    EXPECT_EQ(driver.takeMessages(), QStringList()) << "no box on the way";

    double maxInk = 0;
    judgeOnTheNewsPress(QDir(colour).filePath(QStringLiteral("Road Press to News.icm")), news, 200, &maxInk);
}
