// The device-link workflow through the main window, as a user reaches it: Printer > Device Link
// Profiling on CMYK; two CMYK printer profiles made by the printer engine from the virtual printers of
// two labs (a press and a newsprint press with more dot gain) dropped on the selection pages, both
// gamut shells drawn; the settings page (preserve black, ink limit 280) and its ".lsxf" documents
// judged by xmllint; the link "Press to News" built with progress and copied to the user and hot
// folders; a chart converted through the link by lcms2 and printed on the second lab's printer model
// against the first lab's print of the unconverted chart. Stopped builds, refused names and dropped
// links whose metadata names a device.
#include "CmykColorValue.h"
#include "CorvexSDKWrapper.h"
#include "Customization.h"
#include "Cxf3LinkProfileSettingsFile.h"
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
#include "LinkProfileSettingsView.h"
#include "LinkProfileView.h"
#include "LinkProfileWorkflow.h"
#include "Logger.h"
#include "MainFrame.h"
#include "MessageBoxes.h"
#include "ModelFactory.h"
#include "Patch.h"
#include "PrinterProfileBuildBridge.h"
#include "ProfileSettingsInfo.h"
#include "SelectProfilesView.h"
#include "StringsFactory.h"
#include "TestChartInfo.h"
#include "WorkFlow.h"
#include "WorkflowModel.h"
#include "WorkflowSettings.h"
#include "WorkflowButton.h"
#include "WorkflowView.h"
#include "WorkspaceUtilities.h"

#include "CxfSchemaCheck.h"
#include "ScopedOverride.h"
#include "StyledSnapshot.h"
#include "TempHome.h"
#include "TestLab.h"
#include "VirtualLab.h"

#include <QCheckBox>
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
#include <memory>

namespace {

using lumeroc::test::ScopedOverride;

// A printer of a lab: its model, colorimetry and paper, printing device values to Lab D50 (M2).
struct LabPrinter {
    explicit LabPrinter(bool news)
    {
        if (news) {
            // The newsprint press: more dot gain, a softer ink spread and the natural paper.
            for (int i = 0; i < 4; ++i)
                testLab.set(QStringLiteral("printer.colorants[%1].dotGain").arg(i), 0.24);
            testLab.set(QStringLiteral("printer.yuleNielsen"), 1.5);
        }
        QString error;
        lab = testLab.load(&error);
        EXPECT_TRUE(lab) << error.toStdString();
    }
    cmsCIELab print(const QVector<double>& cmyk) const
    {
        const virtuallab::PrinterModel& printer = lab->printer();
        const virtuallab::Colorimetry& cie = lab->colorimetry();
        const virtuallab::Paper* paper = printer.paper(QString());
        const virtuallab::Spectrum d50 = cie.illuminant(QStringLiteral("D50"));
        const virtuallab::Xyz white =
            cie.reflectiveXyz(printer.reflectance({0, 0, 0, 0}, *paper, virtuallab::MeasurementCondition::M2), d50);
        std::vector<double> coverage;
        for (double v : cmyk)
            coverage.push_back(v / 100.0);
        const virtuallab::Xyz xyz =
            cie.reflectiveXyz(printer.reflectance(coverage, *paper, virtuallab::MeasurementCondition::M2), d50);
        const virtuallab::Lab lab_ = virtuallab::Colorimetry::lab(xyz, white);
        return cmsCIELab{lab_.L, lab_.a, lab_.b};
    }
    lumeroc::test::TestLab testLab;
    std::unique_ptr<virtuallab::VirtualLab> lab;
};

// A seeded spread of CMYK values.
QList<QVector<double>> spread(int count, unsigned seed, double blackScale)
{
    QList<QVector<double>> out;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return double((seed >> 8) % 101);
    };
    for (int i = 0; i < count; ++i)
        out << QVector<double>{next(), next(), next(), next() * blackScale};
    return out;
}

// A CMYK printer profile the printer engine builds from a chart printed and measured on the lab's
// printer: a 4-step grid and a spread between its steps.
QString buildPrinterProfile(const LabPrinter& printer, const QString& path)
{
    QList<KvCT::Patch> patches;
    auto add = [&](const QVector<double>& cmyk) {
        KvCT::Patch patch;
        patch.addTargetColor(new KvCT::CmykColorValue(cmyk));
        const cmsCIELab lab = printer.print(cmyk);
        patch.addMeasuredColor(2, new KvCT::LabColorValue(lab.L, lab.a, lab.b));
        patches << patch;
    };
    const double steps[] = {0, 33, 66, 100};
    for (double c : steps)
        for (double m : steps)
            for (double y : steps)
                for (double k : steps)
                    add({c, m, y, k});
    for (const QVector<double>& cmyk : spread(120, 17, 0.6))
        add(cmyk);
    TestChartInfo chart;
    chart.setColorSpace(ChartColorSpaceCMYK);
    chart.setPatches(patches, QStringLiteral("Core"));
    chart.setSelectedMeasurementCondition(2);
    ProfileSettingsInfo settings;
    settings.setDefaults(true);
    settings.setColorSpace(1);
    settings.setInkLimit(300);
    LightingInfo lighting;
    int status = -1;
    if (!PrinterProfileBuildBridge::instance()->createPrinterProfile(path, &settings, &lighting, &chart,
                                                                     chart.patches(), &status))
        return QStringLiteral("the build failed with status %1").arg(status);
    return QString();
}

template <typename F>
bool eventually(F condition, int milliseconds = 300000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > milliseconds)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

void enter(DravikStyleSliderWidget* slider, double value)
{
    auto* edit = slider->findChild<QLineEdit*>(QStringLiteral("lineEdit"));
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, QString::number(value));
    QTest::keyClick(edit, Qt::Key_Return);
}

QString linkLog()
{
    Logger* log = Logger::instance(Customization::instance()->linkLogFileName());
    QFile file(log ? log->filePath() : QString());
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

class DeviceLinkPagesTest : public lumeroc::test::TempHomeTest
{
protected:
    static void SetUpTestSuite()
    {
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

    MainFrame& open()
    {
        MainFrameOptions options;
        options.displays = [] { return QList<DisplayInfo>{DisplayInfo()}; };
        window = std::make_unique<MainFrame>(&models, CxfWrapper::instance(), options);
        window->resize(1400, 900);
        window->show();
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
        EXPECT_EQ(window->form()._scrollArea->widget(), window->deviceLinkSelectionPage(0));
        return WorkFlow::currentLinkProfileWorkflow();
    }

    // Both printer profiles dropped in the workflow, the destination on its own step.
    void dropBoth()
    {
        window->onIccProfileDropped(pressProfile());
        window->onWorkflowButtonPressed(StepSelectDestinationProfile);
        window->onIccProfileDropped(newsProfile());
    }

    void snapshot(const QString& name)
    {
        lumeroc::test::styledSnapshot(*window, name, QStringLiteral(LUMEROC_STYLESHEET));
    }

    QStringList texts() const
    {
        QStringList out;
        for (const auto& b : boxes)
            out << b.second;
        return out;
    }

    static QTemporaryDir* profiles;
    static QString pressError, newsError;
    QList<QPair<int, QString>> boxes;
    ScopedOverride<MessagePresenter> presenter{
        &setMessagePresenter, [this](int kind, QWidget*, const QString&, const QString& text,
                                     QMessageBox::StandardButtons, QMessageBox::StandardButton) {
            boxes << qMakePair(kind, text);
            return int(QMessageBox::No);
        }};
    ModelFactory models;
    std::unique_ptr<MainFrame> window;
};

QTemporaryDir* DeviceLinkPagesTest::profiles = nullptr;
QString DeviceLinkPagesTest::pressError;
QString DeviceLinkPagesTest::newsError;

double deltaE2000(const cmsCIELab& a, const cmsCIELab& b)
{
    return cmsCIE2000DeltaE(&a, &b, 1.0, 1.0, 1.0);
}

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
    EXPECT_TRUE(texts().isEmpty()) << texts().join('\n').toStdString();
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
    ASSERT_EQ(window->form()._scrollArea->widget(), settings);
    const LinkProfileSettingsForm& s = settings->form();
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
    ASSERT_EQ(window->form()._scrollArea->widget(), page);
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
    EXPECT_TRUE(green.first().at(1).toBool()) << texts().join('\n').toStdString();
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
    // of the same patches. In gamut: the news profile takes the press colour there and back (lcms2)
    // within 3.
    cmsHPROFILE link = cmsOpenProfileFromFile(QFile::encodeName(userLink).constData(), "r");
    ASSERT_TRUE(link);
    EXPECT_EQ(cmsSigLinkClass, cmsGetDeviceClass(link));
    cmsHTRANSFORM through = cmsCreateMultiprofileTransform(&link, 1, TYPE_CMYK_DBL, TYPE_CMYK_DBL, INTENT_PERCEPTUAL, 0);
    ASSERT_TRUE(through);
    cmsHPROFILE newsIcc = cmsOpenProfileFromFile(QFile::encodeName(newsProfile()).constData(), "r");
    cmsHPROFILE labProfile = cmsCreateLab4Profile(nullptr);
    cmsHTRANSFORM toNews = cmsCreateTransform(labProfile, TYPE_Lab_DBL, newsIcc, TYPE_CMYK_DBL, INTENT_ABSOLUTE_COLORIMETRIC, 0);
    cmsHTRANSFORM fromNews = cmsCreateTransform(newsIcc, TYPE_CMYK_DBL, labProfile, TYPE_Lab_DBL, INTENT_ABSOLUTE_COLORIMETRIC, 0);
    ASSERT_TRUE(toNews && fromNews);
    LabPrinter press(false), news(true);
    double sum = 0;
    int counted = 0;
    double maxInk = 0;
    for (const QVector<double>& cmyk : spread(400, 91, 1.0)) {
        const cmsCIELab wanted = press.print(cmyk);
        double device[4];
        cmsDoTransform(toNews, &wanted, device, 1);
        cmsCIELab back;
        cmsDoTransform(fromNews, device, &back, 1);
        double converted[4];
        cmsDoTransform(through, cmyk.constData(), converted, 1);
        maxInk = std::max(maxInk, converted[0] + converted[1] + converted[2] + converted[3]);
        if (deltaE2000(wanted, back) > 3.0)
            continue;
        const cmsCIELab printed = news.print({converted[0], converted[1], converted[2], converted[3]});
        sum += deltaE2000(wanted, printed);
        ++counted;
    }
    cmsDeleteTransform(through);
    cmsDeleteTransform(toNews);
    cmsDeleteTransform(fromNews);
    cmsCloseProfile(labProfile);
    cmsCloseProfile(newsIcc);
    cmsCloseProfile(link);
    ASSERT_GT(counted, 100) << "most of the chart lies in the news gamut";
    const double mean = sum / counted;
    EXPECT_LE(mean, 2.0) << "mean CIEDE2000 " << mean << " over " << counted << " patches";
    RecordProperty("meanDE2000", QString::number(mean, 'f', 2).toStdString());
    RecordProperty("inGamutPatches", counted);
    EXPECT_LE(maxInk, 280.0 + 2.0) << "the link keeps the ink limit";
}
