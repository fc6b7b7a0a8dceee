// Printer > OBC Profiling through the window as a new user takes it, judged as a viewer in the booth
// sees the print: a lab with brightened paper (0.3) and a D50 booth with 25 % of D50's ultraviolet.
// Patch Set 1617; the chart read under M0 and M2 (the lab's printer model, as the table reads it);
// OBC: the grey chart generated on the page, each column's row chosen by the lab's viewer tool
// (nearest its grey standard as the viewer sees it) and clicked in the page's preview; Lighting:
// D50; ICC Profile: Build. Paper white plus the 60 lightest of 300 held-out patches through the
// profile (absolute colorimetric, Little CMS): the OBC profile's mean CIEDE2000 is at most 1.0 and
// at most 40 % of the better of the profiles built from the M0 or the M2 readings alone. A second
// Build gives the same profile (no double correction). Pictures of the steps when
// LUMEROC_SCREENSHOT_DIR is set.
#include "CreateProfileThread.h"
#include "CxfWrapper.h"
#include "DemoWorkflowButton.h"
#include "IccProfileForm.h"
#include "IccProfileModel.h"
#include "IccProfileView.h"
#include "LightingParametersModel.h"
#include "LightingParametersView.h"
#include "MainFrame.h"
#include "MessageBoxes.h"
#include "ModelFactory.h"
#include "OBCInfo.h"
#include "OBCParametersModel.h"
#include "OBCParametersView.h"
#include "OBCTestChartScene.h"
#include "Patch.h"
#include "PatchSetModel.h"
#include "PatchSetView.h"
#include "PatchWithLabel.h"
#include "PrinterIccProfileView.h"
#include "ProfileSettingsInfo.h"
#include "SpectralColorValue.h"
#include "StringsFactory.h"
#include "TestChartInfo.h"
#include "WorkflowButton.h"
#include "WorkflowModel.h"
#include "WorkflowSettings.h"
#include "WorkflowView.h"

#include "ScopedOverride.h"
#include "StyledSnapshot.h"
#include "TempHome.h"
#include "TestLab.h"
#include "VirtualLab.h"

#include <QComboBox>
#include <QFile>
#include <QGraphicsView>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>
#include <lcms2.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <memory>

namespace {

using lumeroc::test::ScopedOverride;

constexpr double kBoothUv = 0.25;
constexpr int kBuildMs = 1500000;

std::vector<double> coverageOf(const QVector<double>& cmyk)
{
    std::vector<double> coverage;
    for (double v : cmyk)
        coverage.push_back(v / 100.0);
    return coverage;
}

// The patches printed on the lab's paper, each read under the conditions asked for (as M2 when only
// one is read, the condition a profile build takes).
void readPatches(const virtuallab::VirtualLab& lab, PatchList_t& patches, const QVector<int>& conditions, bool asM2)
{
    const virtuallab::Paper* paper = lab.printer().paper(QString());
    ASSERT_NE(paper, nullptr);
    for (KvCT::Patch& patch : patches) {
        KvCT::ColorValue* target = nullptr;
        ASSERT_TRUE(patch.targetColorValue(KV_CS_CMYK, target) && target);
        patch.clearMeasuredColors();
        for (int condition : conditions) {
            const auto c = condition == 0 ? virtuallab::MeasurementCondition::M0 : virtuallab::MeasurementCondition::M2;
            const auto s = lab.printer().reflectance(coverageOf(target->coordinates()), *paper, c).values();
            patch.addMeasuredColor(asM2 ? 2 : condition,
                                   new KvCT::SpectralColorValue(QVector<double>(s.begin(), s.end()), 1));
        }
    }
}

// A profile built from the chart with the window's own settings and light (the OBC record when given).
QString buildDirect(eWorkflowType type, TestChartInfo& chart, ModelFactory& models, OBCInfo* obc, const QString& path)
{
    CreateProfileThread thread(type);
    if (obc)
        thread.setObcInfo(obc);
    QSignalSpy finished(&thread, &CreateProfileThread::sgProfilingThreadFinished);
    if (!thread.startPrinterBuild(&chart, models.profileSettings(), models.lighting(), path) || !finished.wait(kBuildMs)
        || !finished.at(0).at(0).toBool())
        return QString();
    return path;
}

// Each device value's Lab through the profile, absolute colorimetric (Little CMS).
QVector<cmsCIELab> throughProfile(const QString& path, const QList<QVector<double>>& devices)
{
    QVector<cmsCIELab> out;
    cmsHPROFILE profile = cmsOpenProfileFromFile(path.toLocal8Bit().constData(), "r");
    if (!profile)
        return out;
    cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
    cmsHTRANSFORM t = cmsCreateTransform(profile, TYPE_CMYK_DBL, lab, TYPE_Lab_DBL, INTENT_ABSOLUTE_COLORIMETRIC, 0);
    if (t) {
        for (const QVector<double>& d : devices) {
            cmsCIELab v;
            cmsDoTransform(t, d.constData(), &v, 1);
            out << v;
        }
        cmsDeleteTransform(t);
    }
    cmsCloseProfile(lab);
    cmsCloseProfile(profile);
    return out;
}

double meanError(const QString& path, const QList<QVector<double>>& devices, const std::vector<virtuallab::Lab>& seen)
{
    const QVector<cmsCIELab> got = throughProfile(path, devices);
    if (got.size() != devices.size())
        return 1e9;
    double sum = 0;
    for (int i = 0; i < got.size(); ++i) {
        const cmsCIELab truth{seen[std::size_t(i)].L, seen[std::size_t(i)].a, seen[std::size_t(i)].b};
        sum += cmsCIE2000DeltaE(&got[i], &truth, 1, 1, 1);
    }
    return sum / got.size();
}

class OBCNewUserWindow : public lumeroc::test::TempHomeTest
{
protected:
    void SetUp() override
    {
        WorkflowSettings::instance()->setUseEasyMode(false);
        WorkflowSettings::instance()->setCheckUpdatesAtStartup(false);
        StringsFactory::instance()->initialize();
        testLab.set(QStringLiteral("printer.papers[0].brightener.strength"), 0.3);
        QString error;
        lab = testLab.load(&error);
        ASSERT_TRUE(lab) << error.toStdString();
        MainFrameOptions options;
        options.displays = [] { return QList<DisplayInfo>{DisplayInfo()}; };
        window = std::make_unique<MainFrame>(&models, CxfWrapper::instance(), options);
        window->resize(1400, 950);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    void snapshot(const char* name)
    {
        lumeroc::test::styledSnapshot(*window, QString::fromLatin1(name), QStringLiteral(LUMEROC_STYLESHEET));
    }

    // ICC Profile: the name typed, Build pressed; the profile in the user's colour folder.
    QString buildOnThePage(const QString& name)
    {
        QTest::mouseClick(window->form()._workflowFrame->iccProfileButton(), Qt::LeftButton);
        EXPECT_EQ(window->currentStep(), StepIccProfile);
        auto* page = qobject_cast<PrinterIccProfileView*>(window->pageForStep(StepIccProfile));
        EXPECT_NE(page, nullptr);
        if (!page)
            return {};
        QSignalSpy finished(page->model(), &IccProfileModel::sgProfileCreationFinish);
        page->form().userLevelCheckBox->setChecked(true);
        page->form().profileNameLineEdit->setText(name);
        EXPECT_TRUE(page->form().createProfileButton->isEnabled());
        page->form().createProfileButton->click();
        EXPECT_TRUE(finished.wait(kBuildMs)) << boxes.join('\n').toStdString();
        if (finished.isEmpty() || !finished.first().at(0).toBool()) {
            ADD_FAILURE() << (finished.isEmpty() ? "no end" : finished.first().at(1).toString().toStdString());
            return {};
        }
        return IccProfileModel::userColorFolder() + name + QStringLiteral(".icm");
    }

    // The booth's mean CIEDE2000 of the profiles built (see the file's head).
    struct Errors {
        double obc = -1, m0 = -1, m2 = -1;
    };
    void runToProfiles(Errors& errors);

    QStringList boxes;
    ScopedOverride<MessagePresenter> presenter{
        &setMessagePresenter, [this](int kind, QWidget*, const QString&, const QString& text, QMessageBox::StandardButtons,
                                     QMessageBox::StandardButton) {
            boxes << text;
            return int(kind == kMessageQuestion ? QMessageBox::No : QMessageBox::Ok);
        }};
    lumeroc::test::TestLab testLab;
    std::unique_ptr<virtuallab::VirtualLab> lab;
    ModelFactory models;
    std::unique_ptr<MainFrame> window;
};

} // namespace

void OBCNewUserWindow::runToProfiles(Errors& errors)
{
    const MainFrameForm& f = window->form();
    WorkflowModel::setCurrentWorkflowType(WorkflowModel::currentWorkflowType(), ChartColorSpaceCMYK);
    ASSERT_TRUE(f.btnPrinterOBCProfiling->isEnabled());
    QTest::mouseClick(f.btnPrinterOBCProfiling, Qt::LeftButton);
    ASSERT_EQ(WorkflowModel::currentWorkflowType(), WorkflowPrinterProfileOBC);

    // Patch Set: 1617; the chart printed on the brightened paper and read under M0 and M2.
    auto* patchPage = qobject_cast<PatchSetView*>(window->pageForStep(StepPatchSet));
    ASSERT_NE(patchPage, nullptr);
    patchPage->model()->setPatchCount(1617);
    TestChartInfo* chart = models.chart();
    ASSERT_GE(chart->numberCorePatches(), 1617);
    PatchList_t read = chart->corePatches();
    readPatches(*lab, read, {0, 2}, false);
    chart->setCorePatches(read);
    ASSERT_TRUE(chart->isCompletelyMeasured());
    TestChartInfo asRead(*chart);   // for the M0-only and M2-only profiles

    // OBC: generate the grey chart; the viewer tool picks each column's row, the test clicks it.
    window->onWorkflowButtonPressed(StepOBC);
    auto* obcPage = qobject_cast<OBCParametersView*>(window->pageForStep(StepOBC));
    ASSERT_NE(obcPage, nullptr);
    ASSERT_EQ(f._scrollArea->widget(), obcPage);
    ASSERT_TRUE(obcPage->generateButton()->isEnabled());
    QSignalSpy generated(obcPage->model(), &OBCParametersModel::sgOBCGreyChartThreadFinished);
    QTest::mouseClick(obcPage->generateButton(), Qt::LeftButton);
    ASSERT_TRUE(generated.wait(120000));
    QCoreApplication::processEvents();
    OBCInfo* obc = models.obcInfo();
    ASSERT_EQ(obc->patches().size(), 76);
    const int rowsPerColumn = obc->patches().size() / 4;
    const double standards[4] = {81.3, 66.2, 51.0, 35.9};   // the N8, N6.5, N5 and N3.5 grey standards
    const char* letters = "ABCDEFGHIJKLMNOPQRS";
    const virtuallab::Paper* paper = lab->printer().paper(QString());
    QVector<int> chosen;
    for (int c = 0; c < 4; ++c) {
        int best = -1;
        double bestError = 1e9;
        for (int r = 0; r < rowsPerColumn; ++r) {
            KvCT::ColorValue* target = nullptr;
            ASSERT_TRUE(obc->patches()[c * rowsPerColumn + r].targetColorValue(KV_CS_CMYK, target) && target);
            const virtuallab::Lab seen = lab->printer().viewedLab(coverageOf(target->coordinates()), *paper, kBoothUv);
            const cmsCIELab a{seen.L, seen.a, seen.b}, b{standards[c], 0.0, 0.0};
            const double e = cmsCIE2000DeltaE(&a, &b, 1, 1, 1);
            if (e < bestError) {
                bestError = e;
                best = r;
            }
        }
        ASSERT_GE(best, 0);
        chosen << best;
        PatchWithLabel* cell = obcPage->scene()->cell(QString(QLatin1Char(letters[best])), c);
        ASSERT_NE(cell, nullptr) << "column " << c << " row " << best;
        QTest::mouseClick(obcPage->chartView()->viewport(), Qt::LeftButton, {},
                          obcPage->chartView()->mapFromScene(cell->sceneBoundingRect().center()));
    }
    EXPECT_EQ(obc->grayPatchIndices(), chosen);
    std::cout << "viewer's rows " << chosen[0] << ' ' << chosen[1] << ' ' << chosen[2] << ' ' << chosen[3] << std::endl;
    snapshot("obc-new-user-grey-chart.png");

    // Lighting: D50.
    window->onWorkflowButtonPressed(StepLightingParameters);
    auto* lighting = qobject_cast<LightingParametersView*>(window->pageForStep(StepLightingParameters));
    ASSERT_NE(lighting, nullptr);
    lighting->on_cbIlluminantType_activated(0);
    lighting->on_cbCieIlluminants_activated(lighting->cieIlluminantsBox()->findData(1));
    EXPECT_EQ(models.lighting()->standardIlluminant(), 1);

    // ICC Profile: build, twice.
    const QString first = buildOnThePage(QStringLiteral("Booth OBC"));
    ASSERT_FALSE(first.isEmpty());
    snapshot("obc-new-user-icc-profile.png");
    const QString second = buildOnThePage(QStringLiteral("Booth OBC again"));
    ASSERT_FALSE(second.isEmpty());
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();

    // The profiles from one condition alone, for comparison.
    QTemporaryDir folder;
    TestChartInfo m0(asRead), m2(asRead);
    {
        PatchList_t p0 = m0.corePatches(), p2 = m2.corePatches();
        readPatches(*lab, p0, {0}, true);
        readPatches(*lab, p2, {2}, true);
        m0.setCorePatches(p0);
        m2.setCorePatches(p2);
    }
    const QString m0Profile =
        buildDirect(WorkflowPrinterProfileDod, m0, models, nullptr, folder.filePath(QStringLiteral("m0.icc")));
    const QString m2Profile =
        buildDirect(WorkflowPrinterProfileDod, m2, models, nullptr, folder.filePath(QStringLiteral("m2.icc")));
    TestChartInfo again(asRead);
    // The same OBC build outside the window, for comparison with the page's.
    const QString direct =
        buildDirect(WorkflowPrinterProfileOBC, again, models, obc, folder.filePath(QStringLiteral("obc.icc")));
    ASSERT_FALSE(direct.isEmpty());
    ASSERT_FALSE(m0Profile.isEmpty());
    ASSERT_FALSE(m2Profile.isEmpty());

    // Paper white and the 60 lightest of 300 held-out patches, as the viewer sees them in the booth.
    struct Held {
        QVector<double> device;
        virtuallab::Lab seen;
    };
    std::vector<Held> held;
    srand(65);
    for (int i = 0; i < 300; ++i) {
        QVector<double> cmyk{double(rand() % 101), double(rand() % 101), double(rand() % 101), double(rand() % 61)};
        held.push_back({cmyk, lab->printer().viewedLab(coverageOf(cmyk), *paper, kBoothUv)});
    }
    std::sort(held.begin(), held.end(), [](const Held& a, const Held& b) { return a.seen.L > b.seen.L; });
    QList<QVector<double>> devices{QVector<double>{0, 0, 0, 0}};
    std::vector<virtuallab::Lab> seen{lab->printer().viewedLab({0, 0, 0, 0}, *paper, kBoothUv)};
    for (int i = 0; i < 60; ++i) {
        devices << held[std::size_t(i)].device;
        seen.push_back(held[std::size_t(i)].seen);
    }
    const double obcError = meanError(first, devices, seen);
    const double m0Error = meanError(m0Profile, devices, seen);
    const double m2Error = meanError(m2Profile, devices, seen);
    EXPECT_NEAR(meanError(direct, devices, seen), obcError, 1e-6) << "the page builds what the records give";
    std::cout << "mean dE00 in the booth: OBC " << obcError << ", M0 " << m0Error << ", M2 " << m2Error << std::endl;
    RecordProperty("obc_mean_dE00", QString::number(obcError, 'f', 3).toStdString());
    errors = {obcError, m0Error, m2Error};

    // The second build corrected the chart's readings as the first did, not again.
    const QVector<cmsCIELab> a = throughProfile(first, devices), b = throughProfile(second, devices);
    ASSERT_EQ(a.size(), devices.size());
    ASSERT_EQ(b.size(), devices.size());
    for (int i = 0; i < a.size(); ++i)
        EXPECT_LT(cmsDeltaE(&a[i], &b[i]), 1e-6) << i;
    EXPECT_TRUE(chart->isCompletelyMeasured());
}

// The OBC profile's booth error is at most 40 % of the better single-condition profile's. On the
// 1617-patch chart: OBC 0.077, M0 0.788, M2 0.479 (16 % of M2). The dark columns' greys show the
// brightener faintly and their shares stray (rows 8 and 10 read 0.63 and 0.79 against 0.34 and 0.42
// in the light ones): counted alike they gave 0.234 (49 %).
TEST_F(OBCNewUserWindow, TheViewersGreyChoicesMakeTheProfileMatchTheBooth)
{
    Errors errors;
    runToProfiles(errors);
    if (HasFatalFailure())
        return;
    EXPECT_LE(errors.obc, 1.0);
    EXPECT_LE(errors.obc, 0.4 * std::min(errors.m0, errors.m2));
    RecordProperty("obc_share_of_best_single", QString::number(errors.obc / std::min(errors.m0, errors.m2), 'f', 3).toStdString());
}
