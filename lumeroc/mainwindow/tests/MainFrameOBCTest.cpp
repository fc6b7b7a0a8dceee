// The OBC and Lighting steps through the window under xvfb, as a user reaches them: Printer > OBC
// Profiling on CMYK with a chart the virtual lab printed on brightened paper and read under M0 and M2;
// the OBC step generates the grey chart and takes the chosen rows, the Lighting step sets D50; an OBC
// profile built from the records and dropped on the OBC step brings its grey standards back.
#include "CreateProfileThread.h"
#include "Customization.h"
#include "CxfWrapper.h"
#include "DemoWorkflowButton.h"
#include "LightingInfo.h"
#include "LightingParametersModel.h"
#include "LightingParametersView.h"
#include "PrinterProfileSettingsModel.h"
#include "PrinterProfileSettingsView.h"
#include "MainFrame.h"
#include "MeasurementModel.h"
#include "PatchVec.h"
#include "MessageBoxes.h"
#include "ModelFactory.h"
#include "OBCInfo.h"
#include "OBCParametersModel.h"
#include "OBCParametersView.h"
#include "OBCTestChartScene.h"
#include "Patch.h"
#include "PatchWithLabel.h"
#include "ProfileSettingsInfo.h"
#include "SpectralColorValue.h"
#include "StringsFactory.h"
#include "TestChartInfo.h"
#include "TestChartWrapper.h"
#include "WorkflowButton.h"
#include "WorkflowModel.h"
#include "WorkflowSettings.h"
#include "WorkflowView.h"

#include "BoxTexts.h"
#include "ScopedOverride.h"
#include "ExpertWindowTest.h"
#include "LabPrinterProfile.h"
#include "ShownMainWindow.h"
#include "StyledSnapshot.h"
#include "TempHome.h"
#include "TestLab.h"
#include "VirtualLab.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QGraphicsView>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

#include <gtest/gtest.h>
#include <lcms2.h>

#include <memory>

namespace {

using lumeroc::test::ScopedOverride;

// The chart's patches printed on the lab's brightened paper, each read under M0 and M2.
void printAndRead(TestChartInfo& chart)
{
    lumeroc::test::TestLab testLab;
    testLab.set(QStringLiteral("printer.papers[0].brightener.strength"), 0.3);
    QString error;
    std::unique_ptr<virtuallab::VirtualLab> lab = testLab.load(&error);
    ASSERT_TRUE(lab) << error.toStdString();
    PatchList_t printed = chart.corePatches();
    ASSERT_NO_FATAL_FAILURE(lumeroc::test::readPrintedSpectra(*lab, printed));
    chart.setCorePatches(printed);
}

class MainFrameOBCTest : public lumeroc::test::ExpertWindowTest
{
protected:
    lumeroc::test::BoxTexts boxes;
};

} // namespace

TEST_F(MainFrameOBCTest, OBCAndLightingStepsAsAUserReachesThem)
{
    MainFrame& frame = open();
    const Ui::MainFrameForm& f = frame.form();
    WorkflowModel::setCurrentWorkflowType(WorkflowModel::currentWorkflowType(), ChartColorSpaceCMYK);
    ASSERT_TRUE(f.btnPrinterOBCProfiling->isEnabled());
    QTest::mouseClick(f.btnPrinterOBCProfiling, Qt::LeftButton);
    ASSERT_EQ(WorkflowPrinterProfileOBC, WorkflowModel::currentWorkflowType());

    // The chart measured under M0 and M2 (the lab's readings taken directly).
    TestChartInfo* chart = models.chart();
    TestChartWrapper generator;
    TestChartInfo generated;
    generated.setColorSpace(ChartColorSpaceCMYK);
    ASSERT_EQ(400, generator.generatePatchSet(14, 50, 400, &generated));
    printAndRead(generated);
    chart->setColorSpace(ChartColorSpaceCMYK);
    chart->setCorePatches(generated.corePatches());
    chart->setTitleString(QStringLiteral("Brightened CMYK"));

    // The OBC step: its page in the window, the grey chart generated and rows chosen.
    frame.onWorkflowButtonPressed(StepOBC);
    auto* page = qobject_cast<OBCParametersView*>(frame.pageForStep(StepOBC));
    ASSERT_NE(nullptr, page);
    EXPECT_EQ(f.scrollAreaWidgetContents->page(), page) << "the OBC page is on show";
    EXPECT_EQ(QStringLiteral("Brightened CMYK"), page->titleLabel()->text());
    ASSERT_TRUE(page->generateButton()->isEnabled());
    QSignalSpy finished(page->model(), &OBCParametersModel::sgOBCGreyChartThreadFinished);
    QTest::mouseClick(page->generateButton(), Qt::LeftButton);
    ASSERT_TRUE(finished.wait(120000));
    QCoreApplication::processEvents();
    ASSERT_EQ(76, models.obcInfo()->patches().size());
    const char* letters[4] = {"J", "H", "G", "F"};
    for (int c = 0; c < 4; ++c) {
        PatchWithLabel* cell = page->scene()->cell(QLatin1String(letters[c]), c);
        ASSERT_NE(nullptr, cell);
        QTest::mouseClick(page->chartView()->viewport(), Qt::LeftButton, {},
                          page->chartView()->mapFromScene(cell->sceneBoundingRect().center()));
    }
    EXPECT_EQ(QVector<int>({9, 7, 6, 5}), models.obcInfo()->grayPatchIndices());
    EXPECT_TRUE(models.obcInfo()->hasN8Match());
    snapshot(QStringLiteral("window-obc-step.png"));

    // The Lighting step: D50 from the standard illuminants.
    frame.onWorkflowButtonPressed(StepLightingParameters);
    auto* lighting = qobject_cast<LightingParametersView*>(frame.pageForStep(StepLightingParameters));
    ASSERT_NE(nullptr, lighting);
    EXPECT_EQ(f.scrollAreaWidgetContents->page(), lighting) << "the Lighting page is on show";
    lighting->on_cbIlluminantType_activated(0);
    lighting->on_cbCieIlluminants_activated(lighting->cieIlluminantsBox()->findData(1));
    EXPECT_EQ(1, models.lighting()->standardIlluminant());
    snapshot(QStringLiteral("window-lighting-step.png"));

    // The settings page's white point (the chart's paper) follows the light the Lighting step sets.
    auto* settingsPage = qobject_cast<PrinterProfileSettingsView*>(frame.pageForStep(StepProfileSettings));
    ASSERT_NE(nullptr, settingsPage);
    const auto shownWhite = [&] {
        // The value labels show two decimals.
        return QVector<double>{settingsPage->_Llabel->text().trimmed().toDouble(),
                               settingsPage->_Alabel->text().trimmed().toDouble(),
                               settingsPage->_Blabel->text().trimmed().toDouble()};
    };
    const auto paperUnderTheLight = [&] {
        KvCT::Patch paper;
        int condition = -1;
        double lab[3] = {0, 0, 0};
        EXPECT_TRUE(settingsPage->model()->chartPaperWhite(paper, condition));
        EXPECT_TRUE(settingsPage->model()->whitePointOf(paper, condition, lab));
        return QVector<double>{lab[0], lab[1], lab[2]};
    };
    const QVector<double> underD50 = shownWhite();
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(paperUnderTheLight()[k], underD50[k], 0.006);
    lighting->on_cbCieIlluminants_activated(lighting->cieIlluminantsBox()->findData(int(KV_ILLUMINANT_F11)));
    ASSERT_EQ(int(KV_ILLUMINANT_F11), models.lighting()->standardIlluminant());
    const QVector<double> underF11 = shownWhite();
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(paperUnderTheLight()[k], underF11[k], 0.006);
    EXPECT_GT(std::abs(underF11[2] - underD50[2]) + std::abs(underF11[1] - underD50[1]), 0.05)
        << "the paper looks other under F11";
    lighting->on_cbCieIlluminants_activated(lighting->cieIlluminantsBox()->findData(1));

    // "From saved measurement" with the chart's readings saved: the paper corrected by the grey
    // standards, as the current measurement gives it, not its bare M2 reading.
    {
        QTemporaryDir saved;
        const QString mxf = saved.filePath(QStringLiteral("brightened.mxf"));
        MeasurementModel writer(nullptr, chart);
        ASSERT_TRUE(writer.saveCxfFile(mxf));
        int asked = 0;
        ScopedOverride<PrinterProfileSettingsView::FileChooser> chooser(
            &PrinterProfileSettingsView::setOpenFileChooser, [&](QWidget*, const QString&, const QString&, const QString&) {
                ++asked;
                return mxf;
            });
        settingsPage->_whitePointComboBox->setCurrentIndex(3);
        emit settingsPage->_whitePointComboBox->activated(3);
        ASSERT_TRUE(QTest::qWaitFor([&] { return asked > 0; }));
        ASSERT_EQ(3, models.profileSettings()->profileWhitePointType()) << boxes.join('\n').toStdString();
        const ProfileSettingsInfo* s = models.profileSettings();
        const QVector<double> corrected = paperUnderTheLight();
        const cmsCIELab taken{s->profileWhitePointL(), s->profileWhitePointA(), s->profileWhitePointB()};
        const cmsCIELab expected{corrected[0], corrected[1], corrected[2]};
        EXPECT_LT(cmsCIE2000DeltaE(&taken, &expected, 1, 1, 1), 0.01);
        KvCT::Patch bare;
        double lab[3] = {0, 0, 0};
        PatchList_t patches = chart->patches();
        KvCT::ColorValue* target = nullptr;
        ASSERT_TRUE(patches.first().targetColor(target));
        ASSERT_TRUE(KvCT::PatchVec(&patches).averageWhitePatches(bare, target->colorSpace()));
        ASSERT_TRUE(settingsPage->model()->whitePointOf(bare, 2, lab));
        const cmsCIELab m2{lab[0], lab[1], lab[2]};
        EXPECT_GT(cmsCIE2000DeltaE(&taken, &m2, 1, 1, 1), 0.1)
            << "taken " << taken.L << ' ' << taken.a << ' ' << taken.b << ", bare M2 " << m2.L << ' ' << m2.a << ' '
            << m2.b;
        settingsPage->_whitePointComboBox->setCurrentIndex(0);
        emit settingsPage->_whitePointComboBox->activated(0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return models.profileSettings()->profileWhitePointType() == 0; }));
    }

    // Profile Settings: both tables at "Small", as a user picks them on the page; what follows reads
    // the profile's white point and its document, never its tables.
    frame.onWorkflowButtonPressed(StepProfileSettings);
    ASSERT_EQ(f.scrollAreaWidgetContents->page(), settingsPage);
    for (const char* name : {"_aToBTableSizeComboBox", "_bToATableSizeComboBox"}) {
        auto* box = settingsPage->findChild<QComboBox*>(QLatin1String(name));
        ASSERT_NE(nullptr, box) << name;
        const int small = box->findText(QStringLiteral("Small"));
        ASSERT_GE(small, 0) << name;
        box->setCurrentIndex(small);
        emit box->activated(small);
    }
    ASSERT_EQ(0, models.profileSettings()->aToBTableSize());
    ASSERT_EQ(0, models.profileSettings()->bToATableSize());

    // An OBC profile built from the records, dropped on the OBC step after the choices were lost,
    // brings its grey standards back.
    QTemporaryDir folder;
    const QString profile = folder.filePath(QStringLiteral("obc.icc"));
    {
        CreateProfileThread thread(WorkflowPrinterProfileOBC);
        thread.setObcInfo(models.obcInfo());
        QSignalSpy built(&thread, &CreateProfileThread::sgProfilingThreadFinished);
        ASSERT_TRUE(thread.startPrinterBuild(chart, models.profileSettings(), models.lighting(), profile));
        ASSERT_TRUE(built.wait(600000));
        ASSERT_TRUE(built.at(0).at(0).toBool());
    }
    cmsHPROFILE read = cmsOpenProfileFromFile(profile.toLocal8Bit().constData(), "r");
    ASSERT_NE(nullptr, read);
    EXPECT_EQ(cmsSigOutputClass, cmsGetDeviceClass(read));
    // The settings page's white point (the paper as the OBC profile corrects it) is the profile's media
    // white as Little CMS reads it.
    {
        const auto* wtpt = static_cast<const cmsCIEXYZ*>(cmsReadTag(read, cmsSigMediaWhitePointTag));
        ASSERT_NE(nullptr, wtpt);
        cmsCIELab media;
        cmsXYZ2Lab(cmsD50_XYZ(), &media, wtpt);
        settingsPage->onUpdateWhitePointValues();
        const QVector<double> shown = shownWhite();
        const cmsCIELab onPage{shown[0], shown[1], shown[2]};
        EXPECT_LT(cmsCIE2000DeltaE(&media, &onPage, 1, 1, 1), 0.05)
            << "media " << media.L << ' ' << media.a << ' ' << media.b << ", page " << onPage.L << ' ' << onPage.a
            << ' ' << onPage.b;
    }
    cmsCloseProfile(read);
    models.obcInfo()->setGrayPatchIndices({-1, -1, -1, -1});
    frame.onWorkflowButtonPressed(StepOBC);
    emit frame.form()._workflowFrame->obcButton()->sgIccProfileDropped(profile);
    QCoreApplication::processEvents();
    EXPECT_EQ(QVector<int>({9, 7, 6, 5}), models.obcInfo()->grayPatchIndices()) << boxes.join('\n').toStdString();
    EXPECT_EQ(QStringLiteral("J"), page->standardCombo(0)->currentText());

    // The OBC parameters saved from the page and dropped on the OBC step again: the grey chart and the
    // choices come back, and stay when the other models hear of the new chart.
    const QString saved = folder.filePath(QStringLiteral("Brightened.oxf"));
    ScopedOverride<OBCParametersView::FileChooser> chooser(
        &OBCParametersView::setSaveFileChooser,
        [&](QWidget*, const QString&, const QString&, const QString&) { return saved; });
    page->onSaveButtonPressed(StepOBC);
    ASSERT_TRUE(QFile::exists(saved)) << boxes.join('\n').toStdString();
    models.obcInfo()->reset();
    EXPECT_FALSE(models.obcInfo()->containsPatches());
    emit frame.form()._workflowFrame->obcButton()->sgMeasurementDropped(saved);
    QCoreApplication::processEvents();
    EXPECT_EQ(76, models.obcInfo()->patches().size()) << boxes.join('\n').toStdString();
    EXPECT_EQ(QVector<int>({9, 7, 6, 5}), models.obcInfo()->grayPatchIndices());
    EXPECT_EQ(1, page->model()->grayChartState());
}
