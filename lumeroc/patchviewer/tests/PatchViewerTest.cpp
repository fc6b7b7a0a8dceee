// The patch viewer and the measurement-detail table on a lab-measured CMYK chart (brightened
// paper, M0/M1/M2), judged by an independent 1 nm computation from the CIE tables, ISO 5-3 weights,
// independent dE94/CMC formulas and ArgyllCMS colverify.
#include "DetailDataMapper.h"
#include "ILabConverterSource.h"
#include "LabDataMapper.h"
#include "MeanDataMapper.h"
#include "MeasurementDetailControl.h"
#include "MeasurementDetailDelegate.h"
#include "MeasurementDetailModel.h"
#include "MeasurementDetailView.h"
#include "MeasurementDetailProxyModel.h"
#include "MaximumDataMapper.h"
#include "ArgyllSpec2cie.h"
#include "PatchViewerTestSupport.h"
#include "PatchViewerWidget.h"
#include "QuorlenSettings.h"
#include "StandardDeviationDataMapper.h"
#include "TestChartInfo.h"
#include "KvGlossyButton.h"
#include "XYZColorValue.h"
#include "CorvexSDKWrapper.h"
#include "SpectralCurvePlot.h"
#include "MeasuredColorValue.h"
#include "SpectralColorValue.h"

#include <qwt_plot_curve.h>

#include "ModelCheck.h"
#include "ScopedWorkflowType.h"
#include "TempHome.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTextStream>

#include <cmath>

using pvtest::labChart;

namespace {

class Converters : public ILabConverterSource
{
public:
    Converters(int conditionA, int conditionB)
        : a(true, 3)
        , b(true, 3)
    {
        a.setMeasurementCondition(conditionA);
        b.setMeasurementCondition(conditionB);
    }
    LabDataMapper* getLabConverter(int set) const override
    {
        return set == 1 ? &a : set == 2 ? &b : nullptr;
    }
    mutable LabDataMapper a;
    mutable LabDataMapper b;
};

// The addresses of a set's patches in order: one data set of the detail control.
QList<KvCT::Patch*> pointersTo(PatchList_t& set)
{
    QList<KvCT::Patch*> out;
    for (KvCT::Patch& patch : set)
        out << &patch;
    return out;
}

double labelValue(const QLabel* label)
{
    bool ok = false;
    const double v = label->text().trimmed().toDouble(&ok);
    return ok ? v : NAN;
}

class PatchViewerTest : public lumeroc::test::TempHomeTest
{
protected:
    void SetUp() override
    {
        patches = labChart(&coverages);
        chart.setCorePatches(patches);
        // The settings store lives for the process: every test starts on the default standard.
        QuorlenSettings::instance()->setSelectedDensityType(QStringLiteral("Status T"));
        QuorlenSettings::instance()->setValue("Minus Paper", false);
    }
    PatchList_t patches;
    QVector<QVector<double>> coverages;
    TestChartInfo chart;
    lumeroc::test::ScopedWorkflowType workflowType{WorkflowPrinterProfileDod, ChartColorSpaceCMYK};
};

} // namespace

TEST_F(PatchViewerTest, LabPerConditionEqualsIndependentComputationUnderEveryChoice)
{
    PatchViewerWidget viewer(&chart, 0);
    QLabel* L[3] = {viewer._labelM0L_val, viewer._labelM1L_val, viewer._labelM2L_val};
    QLabel* a[3] = {viewer._labelM0a_val, viewer._labelM1a_val, viewer._labelM2a_val};
    QLabel* b[3] = {viewer._labelM0b_val, viewer._labelM1b_val, viewer._labelM2b_val};
    struct Choice {
        QString illuminant;
        int code;
        int observer;
    };
    const Choice choices[] = {{"D50", 1, 2}, {"D65", 3, 10}, {"F10", 16, 10}, {"F10", 16, 2}};
    for (const Choice& choice : choices) {
        SCOPED_TRACE(qPrintable(choice.illuminant + QString::number(choice.observer)));
        for (int p : {0, 1, 6}) {
            viewer.showPatch(patches.at(p));
            const int item = viewer._cbCieIlluminants->findData(choice.code);
            ASSERT_GE(item, 0);
            viewer._cbCieIlluminants->setCurrentIndex(item);
            viewer.on__cbCieIlluminants_activated(item);
            viewer._cbCieObservers->setCurrentIndex(choice.observer == 10 ? 1 : 0);
            viewer.on__cbCieObservers_activated(choice.observer == 10 ? 1 : 0);
            for (int c = 0; c < 3; ++c) {
                QVector<double> xyz;
                const QVector<double> ref = pvtest::labOf(pvtest::spectrumOf(patches.at(p), c), choice.illuminant,
                                                          choice.observer, &xyz);
                QLabel* XYZ[3][3] = {{viewer._labelM0X_val, viewer._labelM0Y_val, viewer._labelM0Z_val},
                                     {viewer._labelM1X_val, viewer._labelM1Y_val, viewer._labelM1Z_val},
                                     {viewer._labelM2X_val, viewer._labelM2Y_val, viewer._labelM2Z_val}};
                for (int k = 0; k < 3; ++k)
                    EXPECT_NEAR(labelValue(XYZ[c][k]), xyz[k], 0.02) << "patch " << p << " M" << c << " XYZ " << k;
                EXPECT_NEAR(labelValue(L[c]), ref[0], 0.02) << "patch " << p << " M" << c;
                EXPECT_NEAR(labelValue(a[c]), ref[1], 0.02) << "patch " << p << " M" << c;
                EXPECT_NEAR(labelValue(b[c]), ref[2], 0.02) << "patch " << p << " M" << c;
            }
        }
    }
}

TEST_F(PatchViewerTest, PaperBrightenerDensitiesAndMinusPaper)
{
    const QVector<double> m0 = pvtest::spectrumOf(patches.at(0), 0);
    const QVector<double> m2 = pvtest::spectrumOf(patches.at(0), 2);
    // The brightened paper: M0 (with ultraviolet) brighter than M2 (ultraviolet cut) at 440 nm.
    EXPECT_GT(m0.at(6) - m2.at(6), 0.01);

    PatchViewerWidget viewer(&chart, 0);
    viewer.showPatch(patches.at(1));   // the cyan solid
    EXPECT_TRUE(viewer._checkBoxMinusPaper->isEnabled());
    EXPECT_EQ(viewer._labelM0VISUAL->text(), "Visual:");
    EXPECT_EQ(viewer._labelM0RED->text(), "C:");
    for (int c = 0; c < 3; ++c) {
        const QVector<double> r = pvtest::spectrumOf(patches.at(1), c);
        QLabel* visual[3] = {viewer._labelM0VISUAL_val, viewer._labelM1VISUAL_val, viewer._labelM2VISUAL_val};
        QLabel* red[3] = {viewer._labelM0RED_val, viewer._labelM1RED_val, viewer._labelM2RED_val};
        QLabel* blue[3] = {viewer._labelM0BLUE_val, viewer._labelM1BLUE_val, viewer._labelM2BLUE_val};
        EXPECT_NEAR(labelValue(visual[c]), pvtest::densityOf(r, "iso_visual_lin"), 0.01) << c;
        EXPECT_NEAR(labelValue(red[c]), pvtest::densityOf(r, "statusT_R_lin"), 0.01) << c;
        EXPECT_NEAR(labelValue(blue[c]), pvtest::densityOf(r, "statusT_B_lin"), 0.01) << c;
    }

    // Minus Paper on the paper itself: 0.00 everywhere; stored in the settings.
    viewer.showPatch(patches.at(0));
    viewer._checkBoxMinusPaper->setChecked(true);
    for (QLabel* l : {viewer._labelM0VISUAL_val, viewer._labelM0RED_val, viewer._labelM0GREEN_val,
                      viewer._labelM0BLUE_val, viewer._labelM2RED_val})
        EXPECT_EQ(l->text(), "0.00");
    EXPECT_TRUE(QuorlenSettings::instance()->value("Minus Paper").toBool());

    // Type 1: one row; the stored name is the neutral key.
    viewer._cbDensityStandards->setCurrentIndex(5);
    viewer.on__cbDensityStandards_activated(5);
    EXPECT_EQ(viewer._labelM0VISUAL->text(), "Type 1:");
    EXPECT_TRUE(viewer._labelM0RED->text().isEmpty());
    EXPECT_EQ(QuorlenSettings::instance()->selectedDensityType(), "Type 1");
    EXPECT_EQ(PatchViewerWidget::densityStandardOfSetting("Type 1"), 5);
    EXPECT_EQ(PatchViewerWidget::densityStandardOfSetting("nonsense"), 0);
}

TEST_F(PatchViewerTest, PanelsIdentityAndConditionWithoutValueCleared)
{
    PatchViewerWidget viewer(&chart, 0);
    viewer.showPatch(patches.at(1));
    EXPECT_EQ(viewer.conditions(), (QList<int>{0, 1, 2}));
    EXPECT_EQ(viewer._sampleLabel->text(), "ID: 2    Name: P2");
    EXPECT_EQ(viewer._locationLabel->text(), "Row: 1    Column: 2    Page:1");
    EXPECT_EQ(viewer._targetButton->text(), "CMYK");
    EXPECT_EQ(viewer._label1Color_val->text(), "100.00");
    ASSERT_FALSE(viewer._labelM1L_val->text().isEmpty());

    // A patch measured under M1 with only an XYZ: its Lab and densities show "-", not the cyan's.
    KvCT::Patch xyzOnly;
    xyzOnly.addMeasuredColor(1, new KvCT::XYZColorValue(40, 42, 30));
    viewer.showPatch(xyzOnly);
    EXPECT_EQ(viewer.conditions(), (QList<int>{1}));
    EXPECT_TRUE(viewer._cieXYZWidget->isVisibleTo(&viewer));
    EXPECT_FALSE(viewer._densityWidget->isVisibleTo(&viewer));
    EXPECT_EQ(viewer._labelM1X_val->text(), "40.000");
    EXPECT_EQ(viewer._labelM1L_val->text(), "-");
    EXPECT_EQ(viewer._labelM1RED_val->text(), "-");
    EXPECT_EQ(viewer._sampleLabel->text(), "ID: N/A    Name: N/A");
    EXPECT_FALSE(viewer._cbCieIlluminants->isEnabled());

    // The measure-chart workflow never shows the target.
    lumeroc::test::ScopedWorkflowType measure(WorkflowMeasureChart, ChartColorSpaceCMYK);
    viewer.showPatch(patches.at(2));
    EXPECT_FALSE(viewer._targetWidget->isVisibleTo(&viewer));
}

TEST_F(PatchViewerTest, DetailTableAgreesWithColverifyAndIndependentFormulas)
{
    // A: M2 readings, B: M0 readings; the last row of B has no measurement.
    PatchList_t setA = patches;
    PatchList_t setB = patches;
    setB.last().clearMeasuredColors();
    Converters converters(2, 0);
    MeasurementDetailControl control;
    ASSERT_TRUE(control.setPatches({pointersTo(setA), pointersTo(setB)}));
    MeasurementDetailModel* model = control.detailModel();
    const int rows = model->rowCount();

    QMap<int, QVector<double>> dE;   // type -> per row
    for (int type : {1, 2, 3, 4}) {
        control.setDeltaEType(type, true, &converters);
        for (int r = 0; r < rows; ++r)
            dE[type] << model->data(model->index(r, 2)).toDouble();
    }
    // The row without measurement: the marker, shown "-"; never 0.
    MeasurementDetailDelegate delegate;
    for (int type : {1, 2, 3, 4})
        EXPECT_TRUE(DetailDataMapper::isNoValue(dE[type].last())) << type;
    EXPECT_EQ(delegate.displayText(dE[1].last(), QLocale::c()), "-");
    EXPECT_EQ(delegate.displayText(12.3456, QLocale::c()), "12.3");

    // The two Lab sets as .ti3 for colverify.
    QVector<QVector<double>> labA, labB;
    for (int r = 0; r < rows - 1; ++r) {
        QVector<double> la, lb;
        converters.a.labOf(setA.at(r), la);
        converters.b.labOf(setB.at(r), lb);
        labA << la;
        labB << lb;
    }
    auto writeTi3 = [&](const QString& path, const QVector<QVector<double>>& labs) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        QTextStream out(&f);
        out << "CTI3\n\nDESCRIPTOR \"t\"\nORIGINATOR \"t\"\nDEVICE_CLASS \"OUTPUT\"\nCOLOR_REP \"CMYK_LAB\"\n\n"
               "NUMBER_OF_FIELDS 8\nBEGIN_DATA_FORMAT\nSAMPLE_ID CMYK_C CMYK_M CMYK_Y CMYK_K LAB_L LAB_A LAB_B\n"
               "END_DATA_FORMAT\n\nNUMBER_OF_SETS "
            << labs.size() << "\nBEGIN_DATA\n";
        for (int r = 0; r < labs.size(); ++r) {
            out << r + 1;
            for (double c : coverages.at(r))
                out << ' ' << c * 100;
            out << QString(" %1 %2 %3\n").arg(labs[r][0], 0, 'f', 6).arg(labs[r][1], 0, 'f', 6).arg(labs[r][2], 0, 'f', 6);
        }
        out << "END_DATA\n";
    };
    const QString dir = home.path();
    writeTi3(dir + "/a.ti3", labA);
    writeTi3(dir + "/b.ti3", labB);
    auto colverify = [&](const QStringList& extra) {
        QProcess p;
        p.start("colverify", QStringList{"-v", "2"} + extra + QStringList{dir + "/a.ti3", dir + "/b.ti3"});
        EXPECT_TRUE(p.waitForFinished(60000));
        QVector<double> out(rows - 1, NAN);
        const QRegularExpression line("^(\\d+): .* de ([0-9.]+)$");
        for (const QString& l : QString::fromLocal8Bit(p.readAllStandardOutput()).split('\n')) {
            const auto m = line.match(l.trimmed());
            if (m.hasMatch())
                out[m.captured(1).toInt() - 1] = m.captured(2).toDouble();
        }
        return out;
    };
    const QVector<double> argyll76 = colverify({});
    const QVector<double> argyll2000 = colverify({"-k"});
    for (int r = 0; r < rows - 1; ++r) {
        SCOPED_TRACE(r);
        EXPECT_NEAR(dE[1][r], argyll76[r], 0.005);
        EXPECT_NEAR(dE[4][r], argyll2000[r], 0.005);
        EXPECT_NEAR(dE[3][r], pvtest::deltaE94(labA[r], labB[r]), 0.005);
        EXPECT_NEAR(dE[2][r], pvtest::deltaECMC(labA[r], labB[r]), 0.005);
    }

    // Mean and population SD of column 2 (dE2000) leave the "-" row out.
    double sum = 0;
    for (int r = 0; r < rows - 1; ++r)
        sum += dE[4][r];
    const double mean = sum / (rows - 1);
    double squares = 0;
    for (int r = 0; r < rows - 1; ++r)
        squares += (dE[4][r] - mean) * (dE[4][r] - mean);
    MeanDataMapper meanMapper;
    EXPECT_NEAR(meanMapper.statistic(model, 2), mean, 1e-9);
    StandardDeviationDataMapper sd;
    sd.setMean(mean);
    EXPECT_NEAR(sd.statistic(model, 2), std::sqrt(squares / (rows - 1)), 1e-9);
}

TEST_F(PatchViewerTest, ConverterChangesRecomputeAndSelectionKeepsTheSource)
{
    PatchList_t setA = patches;
    PatchList_t setB = patches;
    Converters converters(2, 0);
    MeasurementDetailControl control;
    ASSERT_TRUE(control.setPatches({pointersTo(setA), pointersTo(setB)}));
    MeasurementDetailModel* model = control.detailModel();
    control.setDeltaEType(1, true, &converters);
    const double before = model->data(model->index(1, 2)).toDouble();
    // Another illuminant on both converters: the cached row is recomputed under it.
    converters.a.setIlluminant(3);
    converters.b.setIlluminant(3);
    const double after = model->data(model->index(1, 2)).toDouble();
    QVector<double> la, lb;
    converters.a.labOf(setA.at(1), la);
    converters.b.labOf(setB.at(1), lb);
    EXPECT_NE(before, after);
    EXPECT_NEAR(after, std::sqrt(std::pow(la[0] - lb[0], 2) + std::pow(la[1] - lb[1], 2) + std::pow(la[2] - lb[2], 2)),
                1e-6);
    // A D65 Lab the converter made is not handed out by a D50 converter.
    QVector<double> d50;
    LabDataMapper other(true, 3);
    other.setMeasurementCondition(2);
    ASSERT_TRUE(other.labOf(setA.at(1), d50));
    EXPECT_NEAR(d50[0], pvtest::labOf(pvtest::spectrumOf(setA.at(1), 2), "D50", 2)[0], 0.02);

    // Choosing a formula alone keeps the converters: CMC has numbers, not the marker.
    model->selectDeltaEType(2);
    EXPECT_EQ(model->currentDeltaEType(), 2);
    EXPECT_FALSE(DetailDataMapper::isNoValue(model->data(model->index(1, 2)).toDouble()));
    EXPECT_EQ(model->headerData(2, Qt::Horizontal).toString(), "DeltaE(CMC)");

    // The stand-alone view unchecks its column buttons on a new load.
    MeasurementDetailView view;
    view._btn_XYZ->click();
    ASSERT_TRUE(view.control()->setPatches({pointersTo(setA), pointersTo(setB)}));
    EXPECT_FALSE(view._btn_XYZ->isChecked());
    EXPECT_FALSE(view.control()->setPatches({pointersTo(setA), pointersTo(setB).mid(1)}));
}

TEST_F(PatchViewerTest, SpectralLabAgreesWithArgyllSpec2cie)
{
    // The chart's M0 spectra through spec2cie (Lab on a perfect white's XYZ).
    QVector<QVector<double>> m0;
    for (const KvCT::Patch& patch : patches)
        m0 << pvtest::spectrumOf(patch, 0);
    struct Case {
        const char* argyllIlluminant;
        const char* argyllObserver;
        int code;
        int observerIndex;
    };
    PatchViewerWidget viewer(&chart, 0);
    for (const Case& c : {Case{"D50", "1931_2", 1, 0}, Case{"D65", "1964_10", 3, 1}, Case{"F10", "1931_2", 16, 0}}) {
        SCOPED_TRACE(c.argyllIlluminant);
        QString why;
        const QVector<QVector<double>> argyll = lumeroc::test::spec2cieLabs(m0, c.argyllIlluminant, c.argyllObserver, home.path(), &why);
        ASSERT_EQ(argyll.size(), patches.size()) << why.toStdString();
        for (int i = 0; i < patches.size(); ++i) {
            viewer.showPatch(patches.at(i));
            const int item = viewer._cbCieIlluminants->findData(c.code);
            viewer._cbCieIlluminants->setCurrentIndex(item);
            viewer.on__cbCieIlluminants_activated(item);
            viewer._cbCieObservers->setCurrentIndex(c.observerIndex);
            viewer.on__cbCieObservers_activated(c.observerIndex);
            const QVector<double> shown{labelValue(viewer._labelM0L_val), labelValue(viewer._labelM0a_val),
                                        labelValue(viewer._labelM0b_val)};
            double dE00 = 0;
            ASSERT_TRUE(CorvexSDKWrapper::instance()->calculateDeltaE2000(argyll.at(i), shown, 1, 1, 1, dE00));
            EXPECT_LT(dE00, 0.2) << "patch " << i;
        }
    }
}

TEST_F(PatchViewerTest, CurvesShowTheBrightenerAndTheAxisOnlyGrows)
{
    PatchViewerWidget viewer(&chart, 0);
    viewer.showPatch(patches.at(0));
    const QList<QwtPlotCurve*>& curves = viewer._spectralCurvePlot->curves();
    ASSERT_EQ(curves.size(), 3);
    // M0 minus M2 at 440 nm as drawn equals the lab model's brightener difference.
    const double drawn = curves.at(0)->sample(6).y() - curves.at(2)->sample(6).y();
    EXPECT_NEAR(drawn, pvtest::paperFluorescence(6, 0) - pvtest::paperFluorescence(6, 2), 0.005);

    // A fluorescent peak of 1.12 raises the axis for the rest of the run; a spectrum that is not 36
    // bands is not drawn but still converted.
    KvCT::Patch bright;
    QVector<double> peak(36, 0.8);
    peak[6] = 1.12;
    bright.addMeasuredColor(0, new KvCT::SpectralColorValue(peak, 0));
    viewer.showPatch(bright);
    EXPECT_DOUBLE_EQ(viewer.reflectanceMaximum(), 1.12);
    viewer.showPatch(patches.at(4));
    EXPECT_DOUBLE_EQ(viewer.reflectanceMaximum(), 1.12);

    // LCh and xyY switch the labels.
    viewer._cbLabLch->setCurrentIndex(1);
    viewer.on__cbLabLch_activated(1);
    EXPECT_EQ(viewer._labelM0a->text(), "c:");
    EXPECT_EQ(viewer._labelM0b->text(), "h:");
    viewer._cbXYZxyY->setCurrentIndex(1);
    viewer.on__cbXYZxyY_activated(1);
    EXPECT_EQ(viewer._labelM0X->text(), "x:");
    EXPECT_EQ(viewer._labelM0X_val->text().size(), 5);   // "0.xyz"
    double x = 0, y = 0;
    ASSERT_TRUE(viewer.plottedPoint(x, y));
    EXPECT_NEAR(x, viewer._labelM0X_val->text().toDouble(), 0.0005);

    // A folded panel stays folded for the next patch with the same data.
    viewer._cieLabButton->click();
    viewer.showPatch(patches.at(3));
    EXPECT_FALSE(viewer._cieLabWidget->isVisibleTo(&viewer));
}

// Each heading button folds and unfolds its own panel; the target's rule folds with the target.
TEST_F(PatchViewerTest, EachHeadingButtonFoldsItsPanel)
{
    PatchViewerWidget viewer(&chart, 0);
    viewer.showPatch(patches.at(0));
    const QPair<QPushButton*, QWidget*> panels[] = {
        {viewer._targetButton, viewer._targetWidget},
        {viewer._sampleVisualizationButton, viewer._sampleVisualizationWidget},
        {viewer._reflectanceButton, viewer._spectralWidget},
        {viewer._cieLabButton, viewer._cieLabWidget},
        {viewer._densityButton, viewer._densityWidget},
        {viewer._cieXYZButton, viewer._cieXYZWidget}};
    for (const auto& panel : panels) {
        SCOPED_TRACE(panel.first->objectName().toStdString());
        ASSERT_TRUE(panel.second->isVisibleTo(&viewer));
        panel.first->click();
        EXPECT_FALSE(panel.second->isVisibleTo(&viewer));
        EXPECT_FALSE(panel.first->isChecked());
        panel.first->click();
        EXPECT_TRUE(panel.second->isVisibleTo(&viewer));
    }
    ASSERT_TRUE(viewer._lineTarget->isVisibleTo(&viewer));
    viewer._targetButton->click();
    EXPECT_FALSE(viewer._lineTarget->isVisibleTo(&viewer));
    EXPECT_TRUE(viewer._lineReflectance->isVisibleTo(&viewer));
}

TEST_F(PatchViewerTest, MinusPaperWithoutThePaperUnderAConditionIsTurnedOff)
{
    // The paper measured under M0 only: a patch read M0 and M1 turns Minus Paper off and shows its
    // densities without the paper, every condition alike.
    PatchList_t onlyM0 = patches;
    KvCT::MeasuredColorValue* m1 = nullptr;
    onlyM0[0].measuredColor(1, m1);
    m1->clear();
    onlyM0[0].clearMeasuredColors();
    onlyM0[0].addMeasuredColor(0, new KvCT::SpectralColorValue(pvtest::spectrumOf(patches.at(0), 0), 0));
    TestChartInfo paperM0;
    paperM0.setCorePatches(onlyM0);
    PatchViewerWidget viewer(&paperM0, 0);
    viewer._checkBoxMinusPaper->setChecked(true);
    viewer.showPatch(patches.at(1));
    EXPECT_FALSE(viewer._checkBoxMinusPaper->isChecked());
    EXPECT_FALSE(viewer._checkBoxMinusPaper->isEnabled());
    const QVector<double> r = pvtest::spectrumOf(patches.at(1), 0);
    EXPECT_NEAR(labelValue(viewer._labelM0RED_val), pvtest::densityOf(r, "statusT_R_lin"), 0.01);
    EXPECT_FALSE(QuorlenSettings::instance()->value("Minus Paper").toBool());

    // A chart without a paper patch leaves the box disabled.
    TestChartInfo empty;
    PatchViewerWidget bare(&empty, 0);
    bare.showPatch(patches.at(1));
    EXPECT_FALSE(bare._checkBoxMinusPaper->isEnabled());
}

TEST(MeasurementDetailMappers, EdgeCasesOfValuesSettingsAndLayout)
{
    PatchList_t chart = labChart();
    // Indexes outside the group and a patch without measurement give the marker.
    LabDataMapper lab(true, 3, {" L*", " a*", " b*"});
    for (int index : {-1, 3})
        EXPECT_TRUE(DetailDataMapper::isNoValue(lab.value(index, chart.at(1)))) << index;
    KvCT::Patch bare;
    EXPECT_TRUE(DetailDataMapper::isNoValue(lab.value(0, bare)));
    // Only D50/D65 and 2/10 degree; refused codes keep the setting.
    EXPECT_FALSE(lab.setIlluminant(2));
    EXPECT_FALSE(lab.setObserver(2));
    EXPECT_EQ(lab.illuminant(), 1);
    EXPECT_EQ(lab.observer(), 0);
    lab.setLabels({"a", "b"});
    EXPECT_EQ(lab.label(0), " L*");

    // Model layout from a CMYK sample with spectra.
    QList<KvCT::Patch*> a;
    for (auto& p : chart)
        a << &p;
    MeasurementDetailControl control;
    EXPECT_FALSE(control.setPatches({}));
    ASSERT_TRUE(control.setPatches({a}));
    MeasurementDetailModel* model = control.detailModel();
    EXPECT_EQ(model->rowCount(), chart.size());
    EXPECT_EQ(model->columnCount(), 2);
    EXPECT_EQ(model->deviceColorKind(), 1);
    EXPECT_EQ(model->group(MeasurementDetailModel::Spectral)->columnCount(), 36);
    model->showLab(true);
    model->showXyz(true);
    EXPECT_EQ(model->headerData(2, Qt::Horizontal).toString(), " X");
    EXPECT_EQ(model->headerData(5, Qt::Horizontal).toString(), " L*");
    // XYZ of the table equals the independent D50/2 computation's Y.
    const QVector<double> r = pvtest::spectrumOf(chart.at(1), 2);
    const QVector<double> ref = pvtest::labOf(r, "D50", 2);
    EXPECT_NEAR(model->data(model->index(1, 5)).toDouble(), ref[0], 0.02);
    // Data set B missing: column 1 holds nothing, the differences have no converters.
    EXPECT_FALSE(model->data(model->index(0, 1), Qt::UserRole).isValid());

    MeasurementDetailDelegate delegate;
    const QLocale c = QLocale::c();
    EXPECT_EQ(delegate.displayText(0.5, c), "0.5");
    EXPECT_EQ(delegate.displayText(100, c), "100");
    EXPECT_EQ(delegate.displayText(123456.0, c), "1.23e+05");
    EXPECT_EQ(delegate.displayText(QVariant(), c), "");
}

TEST(MeasurementDetailView, ButtonsProxiesMaximumAndHeader)
{
    PatchList_t setA = labChart();
    PatchList_t setB = setA;
    // The converters outlive the table that reads them.
    Converters converters(2, 0);
    MeasurementDetailView view;
    EXPECT_TRUE(view.isHidden());
    EXPECT_EQ(view._btn_devColor->text(), "<devColor>");
    MeasurementDetailControl* control = view.control();
    EXPECT_EQ(control->addProxyModel(new MeasurementDetailProxyModel), 1);
    EXPECT_EQ(control->addProxyModel(new MeasurementDetailProxyModel), 2);
    ASSERT_TRUE(control->setPatches({pointersTo(setA), pointersTo(setB)}));
    auto* first = qobject_cast<QSortFilterProxyModel*>(control->model());
    ASSERT_NE(first, nullptr);
    auto* second = qobject_cast<QSortFilterProxyModel*>(first->sourceModel());
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->sourceModel(), control->detailModel());

    // Device columns after the differences, before the colorimetry, whatever the click order.
    control->setDeltaEType(1, true, &converters);
    view._btn_LAB->click();
    view.setDeviceColorKind(1);
    EXPECT_EQ(view._btn_devColor->text(), "CMYK(+N)");
    EXPECT_TRUE(view._btn_devColor->isChecked());
    QAbstractItemModel* shown = control->model();
    QStringList headers;
    for (int c = 0; c < shown->columnCount(); ++c)
        headers << shown->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(headers, (QStringList{" ID", " ", "DeltaE(76)", " C", " M", " Y", " K", " L*", " a*", " b*"}));
    MeasurementDetailModel* model = control->detailModel();
    view.setDeviceColorKind(0);
    EXPECT_EQ(view._btn_devColor->text(), "<none>");
    EXPECT_EQ(control->model()->columnCount(), 6);
    // A double-click on a row opens no editor: a typed text would take the place of the row's patch.
    view.resize(900, 400);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    QSignalSpy doubleClicked(control, &QAbstractItemView::doubleClicked);
    for (int column : {0, 2}) {
        const QModelIndex cell = control->model()->index(1, column);
        const QPoint at = control->visualRect(cell).center();
        QTest::mouseClick(control->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseDClick(control->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        int editors = 0;
        for (QWidget* child : control->viewport()->findChildren<QWidget*>())
            editors += child->isVisible();
        EXPECT_EQ(editors, 0) << "column " << column;
    }
    EXPECT_EQ(doubleClicked.count(), 2);
    EXPECT_NE(model->patchAt(model->index(1, 0)), nullptr);
    EXPECT_TRUE(model->data(model->index(1, 0), MeasurementDetailModel::PatchRole).canConvert<KvCT::Patch>());
    bool closed = false;
    QObject::connect(&view, &MeasurementDetailView::sgCloseMeasurementDetailView, [&] { closed = true; });
    view._btn_Done->click();
    EXPECT_TRUE(closed);

    // The largest difference of the table, over the rows that have one.
    MaximumDataMapper maximum;
    double largest = 0;
    for (int r = 0; r < model->rowCount(); ++r)
        largest = std::max(largest, model->getDeltaE(1)->result(r, model));
    EXPECT_DOUBLE_EQ(maximum.maxResult(model->getDeltaE(1), model), largest);
    EXPECT_GT(largest, 0.0);

    // A font change sets the header height to the font height plus 12.
    QFont big = control->font();
    big.setPointSize(20);
    control->setFont(big);
    EXPECT_EQ(model->headerData(3, Qt::Horizontal, Qt::SizeHintRole).toSize(),
              QSize(50, QFontMetrics(big).height() + 12));
}

// The detail table and the proxies the view stacks on it, under Qt's model checker while the user
// shows and hides every column group, changes the formula and sorts: every change announced as
// views rely on, every index and role sane.
TEST(MeasurementDetailView, TheTableAndItsProxiesPassTheModelChecker)
{
    PatchList_t setA = labChart();
    PatchList_t setB = setA;
    setB.last().clearMeasuredColors();
    Converters converters(2, 0);
    MeasurementDetailView view;
    MeasurementDetailControl* control = view.control();
    auto* proxy = new MeasurementDetailProxyModel;
    control->addProxyModel(proxy);
    ASSERT_TRUE(control->setPatches({pointersTo(setA), pointersTo(setB)}));
    MeasurementDetailModel* model = control->detailModel();
    lumeroc::test::ModelCheck checkTable(model);
    lumeroc::test::ModelCheck checkProxy(proxy);

    for (int type : {1, 2, 3, 4})
        control->setDeltaEType(type, true, &converters);
    for (KvGlossyButton* group : {view._btn_LAB, view._btn_LAB, view._btn_devColor})
        group->click();
    for (int kind : {1, 0, 1})
        view.setDeviceColorKind(kind);
    for (bool show : {true, false, true}) {
        model->showXyz(show);
        model->showYxy(show);
        model->showSpectral(show);
        model->showDeltaH(show, &converters);
    }
    model->selectDeltaEType(2);
    proxy->sort(2, Qt::DescendingOrder);
    proxy->sort(0, Qt::AscendingOrder);
    EXPECT_GT(model->columnCount(), 40);
    EXPECT_EQ(lumeroc::test::ModelCheck::failures(), QStringList());
}
