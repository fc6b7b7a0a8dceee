// The printer Patch Set step through the main window, as a user reaches it: Printer > Profiling,
// Linearization and Optimization start on the page; the generator's patches stay under the ink limit
// and scramble to one order; linearisation shows its steps; an optimisation profile built from the
// virtual printer gives its patches, spot colours and image colours whose device values lcms2 finds
// on their Lab; patch-set files pass the CxF3 schema, CGATS flavours read back by lcms2, an ArgyllCMS
// chart loads protected, damaged files change nothing; the extra-ink editor of a CMYK+2 chart.
#include "CGATSWrapper.h"
#include "ColorMimeData.h"
#include "CmykColorValue.h"
#include "ColorValue.h"
#include "CorvexSDKWrapper.h"
#include "Customization.h"
#include "DemoWorkflowButton.h"
#include "KvShrinkWidget.h"
#include "LockLabel.h"
#include "Cxf3PatchSetFile1_1.h"
#include "CxfWrapper.h"
#include "DravikStyleSliderWidget.h"
#include "KvGlossyButton.h"
#include "LabColorValue.h"
#include "LightingInfo.h"
#include "LogStream.h"
#include "Logger.h"
#include "MainFrame.h"
#include "MessageBoxes.h"
#include "ModelFactory.h"
#include "Patch.h"
#include "PatchSetModel.h"
#include "PatchSetView.h"
#include "PrinterProfileBuildBridge.h"
#include "ProfileSettingsInfo.h"
#include "ProfilesDirectory.h"
#include "SliderEntry.h"
#include "SpectralColorValue.h"
#include "StringsFactory.h"
#include "TestChartInfo.h"
#include "WorkFlow.h"
#include "WorkflowModel.h"
#include "WorkflowSettings.h"
#include "WorkflowView.h"
#include "WorkspaceUtilities.h"

#include "CxfSchemaCheck.h"
#include "LabPrinterProfile.h"
#include "MeasurementModel.h"
#include "MeasurementViewBase.h"
#include "MeasurementWidgetForm.h"
#include "PeerChart.h"
#include "BoxRecorder.h"
#include "DropEvents.h"
#include "ScopedOverride.h"
#include "ExpertWindowTest.h"
#include "ShownMainWindow.h"
#include "StyledSnapshot.h"
#include "TempHome.h"
#include "TestLab.h"
#include "VirtualLab.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <lcms2.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace {

using lumeroc::test::ScopedOverride;

QVector<double> deviceValues(const KvCT::Patch& patch, int engineSpace)
{
    KvCT::ColorValue* value = nullptr;
    if (!patch.targetColorValue(engineSpace, value) || !value)
        return {};
    return value->coordinates();
}

QList<QVector<double>> targets(const PatchList_t& patches, int engineSpace)
{
    QList<QVector<double>> out;
    for (const KvCT::Patch& patch : patches)
        out << deviceValues(patch, engineSpace);
    return out;
}

// Lab D50 of device values through a profile, by lcms2 (relative colorimetric).
class LcmsToLab
{
public:
    explicit LcmsToLab(const QString& profile)
    {
        m_device = cmsOpenProfileFromFile(profile.toLocal8Bit().constData(), "r");
        cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
        if (m_device)
            m_transform = cmsCreateTransform(m_device, TYPE_CMYK_DBL, lab, TYPE_Lab_DBL, INTENT_RELATIVE_COLORIMETRIC, 0);
        cmsCloseProfile(lab);
    }
    ~LcmsToLab()
    {
        if (m_transform)
            cmsDeleteTransform(m_transform);
        if (m_device)
            cmsCloseProfile(m_device);
    }
    bool valid() const { return m_transform != nullptr; }
    cmsCIELab operator()(const QVector<double>& cmyk) const
    {
        cmsCIELab out{};
        cmsDoTransform(m_transform, cmyk.constData(), &out, 1);
        return out;
    }

private:
    cmsHPROFILE m_device = nullptr;
    cmsHTRANSFORM m_transform = nullptr;
};

// The end of the program's main log, for the reasons of a failure.
QString mainLogTail()
{
    Logger* log = Logger::instance(Customization::instance()->loggerFileName());
    QFile file(log ? log->filePath() : QString());
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
    return lines.mid(std::max(0, lines.size() - 15)).join('\n');
}

using lumeroc::test::enter;

class PrinterPatchSetTest : public lumeroc::test::ExpertWindowTest
{
protected:
    // Starts a printer workflow from its selector button with the colour space chosen first (the
    // selector's colour-space entries stand in colour-space order).
    PatchSetView& start(DemoWorkflowButton* button, TestChartColorSpace colorSpace)
    {
        window->form().cbColorSpace->setCurrentIndex(colorSpace);
        emit window->form().cbColorSpace->activated(colorSpace);
        EXPECT_TRUE(button->isEnabled()) << button->objectName().toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
        auto* page = qobject_cast<PatchSetView*>(window->pageForStep(StepPatchSet));
        EXPECT_NE(page, nullptr);
        EXPECT_EQ(window->form().scrollAreaWidgetContents->page(), page) << "the Patch Set page is on show";
        return *page;
    }

    lumeroc::test::BoxRecorder boxes;   // answered No
    // The window installs the calibration question for CGATS loads; files of another standard are
    // taken as they are declared, without a dialog.
    ScopedOverride<CxfWrapper::CalibrationAnswer> calibration{
        &CxfWrapper::setCalibrationAnswer, [](const CxfWrapper::CalibrationQuestion&, int& target, int& source) {
            target = source;
            return true;
        }};
};

// Printer > Profiling on CMYK: 2033 generated patches; at an ink limit of 300 % none carries more
// ink; scrambling twice gives one order, another than the generator's, and leaves a random sequence
// the test seeded running on unchanged; the later steps say that their pages are not in this build.
TEST_F(PrinterPatchSetTest, ProfilingGeneratesUnderTheInkLimitAndScramblesToOneOrder)
{
    MainFrame& frame = open();
    const Ui::MainFrameForm& f = frame.form();
    for (DemoWorkflowButton* b : {f.btnPrinterProfiling, f.btnPrinterOBCProfiling, f.btnPrinterProfileOptimization,
                           f.btnPrinterLinearization})
        EXPECT_TRUE(b->property("workflowAvailable").toBool()) << b->objectName().toStdString();
    PatchSetView& page = start(f.btnPrinterProfiling, ChartColorSpaceCMYK);
    PatchSetModel* model = page.model();
    const Ui::PatchSetForm& ui = page.form();
    EXPECT_EQ(WorkflowModel::currentWorkflowType(), WorkflowPrinterProfileDod);
    EXPECT_EQ(model->chart()->numberCorePatches(), 2033);
    EXPECT_EQ(ui._numberPatchesTss->data(), 2033.0f);
    EXPECT_EQ(ui._inkLimitingTss->upperLimit(), 400.0f);

    QSignalSpy meta(&page, &PatchSetView::sgUpdateMetaInfo);
    enter(ui._inkLimitingTss, 300);
    EXPECT_EQ(model->inkLimit(), 300);
    const QList<QVector<double>> generated = targets(model->groupPatches(QStringLiteral("Core")), KV_CS_CMYK);
    ASSERT_EQ(generated.size(), 2033);
    double most = 0;
    for (const QVector<double>& cmyk : generated) {
        ASSERT_EQ(cmyk.size(), 4);
        most = std::max(most, cmyk[0] + cmyk[1] + cmyk[2] + cmyk[3]);
    }
    EXPECT_LE(most, 300.0 + 1e-6);
    EXPECT_GT(most, 250.0) << "the limit is used, not avoided";
    ASSERT_FALSE(meta.isEmpty());
    EXPECT_EQ(meta.last()[0].toString(), QStringLiteral("2033"));
    EXPECT_EQ(model->title(), QStringLiteral("Chart 2033 Patches"));
    EXPECT_EQ(ui._patchSetLabel->text(), model->title());
    snapshot(QStringLiteral("patchset-profiling-cmyk.png"));

    // A sequence of the shared generator that the test seeded goes on as if no shuffle had run.
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    qsrand(42);
    const int first = qrand();
    const int second = qrand();
    qsrand(42);
    ASSERT_EQ(qrand(), first);
    QTest::mouseClick(ui._scrambleCheckBox, Qt::LeftButton);
    ASSERT_TRUE(model->scramblePatches());
    EXPECT_EQ(qrand(), second);
    QT_WARNING_POP
    const QList<QVector<double>> once = targets(model->groupPatches(QStringLiteral("Core")), KV_CS_CMYK);
    QTest::mouseClick(ui._scrambleCheckBox, Qt::LeftButton);
    EXPECT_FALSE(model->scramblePatches());
    EXPECT_EQ(targets(model->groupPatches(QStringLiteral("Core")), KV_CS_CMYK), generated);
    QTest::mouseClick(ui._scrambleCheckBox, Qt::LeftButton);
    const QList<QVector<double>> twice = targets(model->groupPatches(QStringLiteral("Core")), KV_CS_CMYK);
    EXPECT_EQ(once, twice);
    EXPECT_NE(once, generated);
    auto sorted = [](QList<QVector<double>> list) {
        std::sort(list.begin(), list.end());
        return list;
    };
    EXPECT_EQ(sorted(once), sorted(generated)) << "the same patches in another order";

    // The control keeps to the workflow's minimum: fewer patches than 400 cannot be asked for.
    enter(ui._numberPatchesTss, 120);
    EXPECT_EQ(ui._numberPatchesTss->data(), 400.0f);
    EXPECT_EQ(model->chart()->numberCorePatches(), 400);

    // Next: the Test Chart page shows the chart.
    QTest::mouseClick(f._nextButton, Qt::LeftButton);
    EXPECT_EQ(frame.currentStep(), StepTestChart);
    ASSERT_NE(f.scrollAreaWidgetContents->page(), nullptr);
    EXPECT_EQ(f.scrollAreaWidgetContents->page()->objectName(), QStringLiteral("_testChartView"));
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('\n').toStdString();
}

// Printer > Linearization: 28 steps a channel show 217 patches; the steps control ranges 28-100.
TEST_F(PrinterPatchSetTest, LinearisationShowsItsSteps)
{
    MainFrame& frame = open();
    PatchSetView& page = start(frame.form().btnPrinterLinearization, ChartColorSpaceCMYK);
    PatchSetModel* model = page.model();
    const Ui::PatchSetForm& ui = page.form();
    EXPECT_EQ(model->patchCount(), 28);
    EXPECT_EQ(model->totalPatchCount(), 217);
    // The chart holds the generator's wedges: 28 steps of each ink on one shared paper white.
    EXPECT_EQ(model->chart()->patchCount(), 4 * 28 + 1);
    EXPECT_EQ(ui._totalNumberOfStepsLabel->text(), QStringLiteral("217"));
    EXPECT_EQ(ui._numberOfPatchesLabel->text(), QStringLiteral("Number of steps per channel:"));
    EXPECT_EQ(ui._numberPatchesTss->lowerLimit(), 28.0f);
    EXPECT_EQ(ui._numberPatchesTss->upperLimit(), 100.0f);
    EXPECT_FALSE(ui._inkLimitingButton->isVisibleTo(&page));
    snapshot(QStringLiteral("patchset-linearization.png"));
    enter(ui._numberPatchesTss, 30);
    EXPECT_EQ(model->totalPatchCount(), 8 * 30 - 7);
    EXPECT_EQ(ui._totalNumberOfStepsLabel->text(), QString::number(8 * 30 - 7));
    EXPECT_EQ(model->chart()->patchCount(), 4 * 30 + 1);
}

// A CMYK profile the printer engine builds from a chart printed on the virtual printer and measured
// (M2) through the lab's model: a 4-step grid and a spread between its steps.
QString buildVirtualPrinterProfile(const QString& path)
{
    const lumeroc::test::LabPrinter printer(false);
    if (!printer.lab)
        return QStringLiteral("the virtual lab could not be loaded");
    return lumeroc::test::buildPrinterProfile(printer, path);
}

// A CxF3 colour library of spectral colours: smooth reflectances across the visible range.
void writeSpotLibrary(const QString& path, int count)
{
    QVector<KvColorRef> colors;
    for (int i = 0; i < count; ++i) {
        double s[36];
        for (int band = 0; band < 36; ++band) {
            const double nm = 380 + 10 * band;
            const double peak = 420 + 25 * i;
            s[band] = 0.2 + 0.4 * std::exp(-(nm - peak) * (nm - peak) / (2 * 50.0 * 50.0));
        }
        colors << KvColorCreate(s, 36, KV_CS_SPECTRAL, nullptr, nullptr);
    }
    LogStream log(QStringLiteral("test"));
    Cxf3PatchSetFile1_1 file(&log);
    ASSERT_TRUE(file.addColors(colors.constData(), colors.size(), QStringLiteral("Spot colors"), nullptr));
    ASSERT_TRUE(file.writeFile(path));
    for (KvColorRef c : colors)
        KvColorRelease(c);
}

// Colours as a colour book hands them out: spectral, gentle enough to lie in a print gamut.
QMimeData* spotColourDrag(int count)
{
    PatchList_t patches;
    for (int i = 0; i < count; ++i) {
        QVector<double> bands;
        for (int band = 0; band < 36; ++band) {
            const double nm = 380 + 10 * band;
            const double peak = 500 + 55 * i;
            bands << 0.3 + 0.25 * std::exp(-(nm - peak) * (nm - peak) / (2 * 45.0 * 45.0));
        }
        KvCT::Patch patch;
        patch.addTargetColor(new KvCT::SpectralColorValue(bands, 1));
        patches << patch;
    }
    return ColorMimeData::fromPatches(patches);
}

// A drag that enters, moves over and is let go at `at` of `target`, through the application's own
// dispatch (which hands it on to the first parent that takes drops). True when a widget accepted it.
bool dropOn(QWidget* target, const QPoint& at, const QMimeData* data)
{
    QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    if (!enter.isAccepted())
        return false;
    QDragMoveEvent move(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &move);
    QDropEvent drop(QPointF(at), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &drop);
    return true;
}

// Mean CIEDE2000 between each patch's Lab target and its device value read back through the profile
// by lcms2, over the patches whose Lab the profile reaches: lcms2's own round trip through the profile
// (Lab to CMYK to Lab) lands within 2 of it.
double meanDeltaE2000(const PatchList_t& patches, const QString& profile, int* counted)
{
    const LcmsToLab toLab(profile);
    EXPECT_TRUE(toLab.valid());
    cmsHPROFILE device = cmsOpenProfileFromFile(profile.toLocal8Bit().constData(), "r");
    cmsHPROFILE labProfile = cmsCreateLab4Profile(nullptr);
    cmsHTRANSFORM toDevice =
        cmsCreateTransform(labProfile, TYPE_Lab_DBL, device, TYPE_CMYK_DBL, INTENT_RELATIVE_COLORIMETRIC, 0);
    double sum = 0;
    int n = 0;
    for (const KvCT::Patch& patch : patches) {
        QVector<double> lab = deviceValues(patch, KV_CS_LAB);
        if (lab.isEmpty()) {
            // A colour delivered as a spectrum only: its Lab (D50, 2 degrees).
            KvCT::ColorValue* target = nullptr;
            KvCT::LabColorValue fromSpectrum;
            auto* spectral = patch.targetColorValue(KV_CS_SPECTRAL, target) ? dynamic_cast<KvCT::SpectralColorValue*>(target) : nullptr;
            if (spectral && spectral->convertTo(fromSpectrum, 1, 0))
                lab = fromSpectrum.coordinates();
        }
        const QVector<double> cmyk = deviceValues(patch, KV_CS_CMYK);
        if (lab.size() != 3 || cmyk.size() != 4 || !toDevice)
            continue;
        const cmsCIELab expected{lab[0], lab[1], lab[2]};
        QVector<double> lcmsCmyk(4, 0.0);
        cmsDoTransform(toDevice, &expected, lcmsCmyk.data(), 1);
        const cmsCIELab roundTrip = toLab(lcmsCmyk);
        if (cmsCIE2000DeltaE(&expected, &roundTrip, 1, 1, 1) > 2.0)
            continue;
        const cmsCIELab read = toLab(cmyk);
        sum += cmsCIE2000DeltaE(&expected, &read, 1, 1, 1);
        ++n;
    }
    if (toDevice)
        cmsDeleteTransform(toDevice);
    cmsCloseProfile(labProfile);
    if (device)
        cmsCloseProfile(device);
    *counted = n;
    return n ? sum / n : -1;
}

// Printer > Optimization with a CMYK profile the engine built from the virtual printer: 400
// optimisation patches; a library of 10 spectral spot colours and the colours of a picture of six
// blocks, whose device values lcms2 reads back on their Lab; nothing stays in the temporary folder.
TEST_F(PrinterPatchSetTest, OptimisationTakesItsProfileSpotAndImageColours)
{
    const QString profile = QDir(WorkspaceUtilities::systemColorDirectory()).filePath(QStringLiteral("Press.icc"));
    ASSERT_TRUE(QDir().mkpath(WorkspaceUtilities::systemColorDirectory()));
    const QString built = buildVirtualPrinterProfile(profile);
    ASSERT_TRUE(built.isEmpty()) << built.toStdString();
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    qputenv("TMPDIR", tmp.path().toLocal8Bit());
    struct RestoreTmp {
        ~RestoreTmp() { qunsetenv("TMPDIR"); }
    } restoreTmp;

    MainFrame& frame = open();
    PatchSetView& page = start(frame.form().btnPrinterProfileOptimization, ChartColorSpaceCMYK);
    PatchSetModel* model = page.model();
    const Ui::PatchSetForm& ui = page.form();
    ASSERT_TRUE(ui.sourceProfileWidget->isVisible());
    const int index = ui.cbSourceProfiles->findText(QStringLiteral("Press.icc"));
    ASSERT_GT(index, 0) << "the engine's profile is offered";
    EXPECT_EQ(ui.cbSourceProfiles->itemText(0), QStringLiteral("Select a Profile (1 found)..."));
    EXPECT_FALSE(ui._numberOfPatchesWidget->isEnabled()) << "nothing to generate from before a profile";
    ui.cbSourceProfiles->setCurrentIndex(index);
    emit ui.cbSourceProfiles->activated(index);
    EXPECT_TRUE(model->hasOptimizationProfile()) << boxes.texts().join('\n').toStdString();
    EXPECT_TRUE(ui._numberOfPatchesWidget->isEnabled());
    EXPECT_EQ(model->title(), QStringLiteral("Press"));

    enter(ui._numberPatchesTss, 400);
    const PatchList_t core = model->groupPatches(QStringLiteral("Core"));
    ASSERT_EQ(core.size(), 400);
    for (const KvCT::Patch& patch : core)
        ASSERT_EQ(deviceValues(patch, KV_CS_CMYK).size(), 4);
    EXPECT_EQ(model->title(), QStringLiteral("Press")) << "generation keeps the optimisation's title";

    // Spot colours from a CxF3 library: device values through the profile.
    const QString library = home.filePath(QStringLiteral("spots.cxf"));
    writeSpotLibrary(library, 10);
    QStringList files{library};
    page.on__spotDropAreaWidget_filesDropped(files);
    EXPECT_EQ(model->spotPatchCount(), 10);
    EXPECT_EQ(ui._spotStackWidget->currentIndex(), 1) << "the spot colours are shown";
    int counted = 0;
    const double spotError = meanDeltaE2000(model->groupPatches(QStringLiteral("Spot")), profile, &counted);
    RecordProperty("spot_mean_dE2000", QString::number(spotError, 'f', 3).toStdString());
    EXPECT_GE(counted, 5);
    EXPECT_GE(spotError, 0.0);
    EXPECT_LT(spotError, 1.0);

    // Three colours of a colour book dragged onto the spot pane as our colour MIME data: the drag
    // goes where the window's dispatch takes it, from the widget under the pointer up to the drop area.
    QTest::mouseClick(ui._spotBtn, Qt::LeftButton);
    ASSERT_TRUE(ui._spotDropAreaWidget->isVisible());
    QMimeData* colours = spotColourDrag(3);
    ASSERT_NE(colours, nullptr);
    ASSERT_TRUE(colours->hasFormat(ColorMimeData::mimeType()));
    const QPoint over = ui._spotDropAreaWidget->mapTo(&frame, ui._spotDropAreaWidget->rect().center());
    QWidget* under = frame.childAt(over);
    ASSERT_NE(under, nullptr);
    ASSERT_TRUE(under == ui._spotDropAreaWidget || ui._spotDropAreaWidget->isAncestorOf(under))
        << under->objectName().toStdString();
    ASSERT_TRUE(dropOn(under, under->mapFrom(&frame, over), colours)) << "the drop area takes our colours";
    delete colours;
    EXPECT_EQ(model->spotPatchCount(), 13) << mainLogTail().toStdString();
    const PatchList_t spots = model->groupPatches(QStringLiteral("Spot"));
    ASSERT_EQ(spots.size(), 13);
    int countedAll = 0;
    const double allSpotError = meanDeltaE2000(spots, profile, &countedAll);
    RecordProperty("spot13_mean_dE2000", QString::number(allSpotError, 'f', 3).toStdString());
    EXPECT_GE(countedAll, counted + 2) << "the dragged colours lie in the gamut";
    EXPECT_GE(allSpotError, 0.0);
    EXPECT_LT(allSpotError, 1.0);

    // A picture of six colour blocks, twelve patches asked.
    QImage picture(600, 400, QImage::Format_RGB32);
    const QColor blocks[] = {QColor(200, 40, 40), QColor(40, 160, 60), QColor(40, 60, 190),
                             QColor(230, 210, 50), QColor(120, 120, 120), QColor(230, 140, 170)};
    for (int i = 0; i < 6; ++i)
        for (int y = (i / 3) * 200; y < (i / 3 + 1) * 200; ++y)
            for (int x = (i % 3) * 200; x < (i % 3 + 1) * 200; ++x)
                picture.setPixel(x, y, blocks[i].rgb());
    const QString picturePath = home.filePath(QStringLiteral("blocks.png"));
    ASSERT_TRUE(picture.save(picturePath));
    QStringList images{picturePath};
    page.on__imgDropAreaWidget_filesDropped(images);
    EXPECT_EQ(model->imagePatchCount(), 20) << "twenty colours until the user asks for another number";
    ASSERT_TRUE(ui._imagesSlider->isEnabled());
    enter(ui._imagesSlider, 12);
    const PatchList_t imagePatches = model->groupPatches(QStringLiteral("Image"));
    EXPECT_EQ(imagePatches.size(), 12) << mainLogTail().toStdString();
    for (const KvCT::Patch& patch : imagePatches)
        EXPECT_EQ(deviceValues(patch, KV_CS_CMYK).size(), 4);
    const double imageError = meanDeltaE2000(imagePatches, profile, &counted);
    RecordProperty("image_mean_dE2000", QString::number(imageError, 'f', 3).toStdString());
    EXPECT_GE(counted, 6);
    EXPECT_LT(imageError, 1.0);
    EXPECT_EQ(model->imagePath(), picturePath);
    EXPECT_EQ(model->chart()->patchCount(), 400 + 13 + 12) << "the chart prints all three groups";
    EXPECT_TRUE(QDir(tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty())
        << QDir(tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).join(' ').toStdString();
    QTest::mouseClick(ui._imgBtn, Qt::LeftButton);
    snapshot(QStringLiteral("patchset-optimization-image.png"));
    QTest::mouseClick(ui._spotBtn, Qt::LeftButton);
    snapshot(QStringLiteral("patchset-optimization-spot.png"));
    QTest::mouseClick(ui._allBtn, Qt::LeftButton);
    snapshot(QStringLiteral("patchset-optimization-all.png"));
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('\n').toStdString();

    // A profile dropped from a folder the source list does not cover becomes the one to optimise.
    QTemporaryDir outside;
    const QString elsewhere = outside.filePath(QStringLiteral("Elsewhere.icc"));
    ASSERT_TRUE(QFile::copy(profile, elsewhere));
    QStringList dropped{QUrl::fromLocalFile(elsewhere).toString()};
    page.onFilesDropped(dropped);
    EXPECT_TRUE(model->hasOptimizationProfile()) << boxes.texts().join('\n').toStdString();
    EXPECT_EQ(QFileInfo(model->optimizationProfilePath()).canonicalFilePath(), QFileInfo(elsewhere).canonicalFilePath());
    EXPECT_EQ(ui.cbSourceProfiles->currentText(), QStringLiteral("Elsewhere.icc"));
    EXPECT_EQ(model->title(), QStringLiteral("Elsewhere"));
    EXPECT_TRUE(ui._numberOfPatchesWidget->isEnabled());
}

// The CGATS file's CMYK values as lcms2's IT8 parser reads them, in file order.
QList<QVector<double>> lcmsCmyk(const QString& path, QString* error)
{
    QList<QVector<double>> out;
    cmsHANDLE it8 = cmsIT8LoadFromFile(nullptr, path.toLocal8Bit().constData());
    if (!it8) {
        *error = QStringLiteral("lcms2 cannot read ") + path;
        return out;
    }
    const int rows = int(cmsIT8GetPropertyDbl(it8, "NUMBER_OF_SETS"));
    const char* fields[] = {"CMYK_C", "CMYK_M", "CMYK_Y", "CMYK_K"};
    for (int r = 0; r < rows; ++r) {
        QVector<double> cmyk;
        for (const char* field : fields)
            cmyk << cmsIT8GetDataRowColDbl(it8, r, cmsIT8FindDataFormat(it8, field));
        out << cmyk;
    }
    cmsIT8Free(it8);
    return out;
}

// Files of a generated CMYK set: ".pxf" passes the CxF3 schema and reloads equal; the CGATS flavours
// give lcms2 every value; an ArgyllCMS chart loads as protected patches; a damaged ".pxf" and a
// one-line CGATS file leave the set as it was; a ".pxf" dropped as a file URL loads.
TEST_F(PrinterPatchSetTest, FilesSaveReloadAndRefuseDamage)
{
    MainFrame& frame = open();
    PatchSetView& page = start(frame.form().btnPrinterProfiling, ChartColorSpaceCMYK);
    PatchSetModel* model = page.model();
    const Ui::PatchSetForm& ui = page.form();
    enter(ui._numberPatchesTss, 400);
    const QList<QVector<double>> generated = targets(model->groupPatches(QStringLiteral("Core")), KV_CS_CMYK);
    ASSERT_EQ(generated.size(), 400);

    // Saved through the page's Save with the patch-set filter.
    const QString pxf = home.filePath(QStringLiteral("set.pxf"));
    ScopedOverride<PatchSetView::SaveFileDialog> saveDialog{
        &PatchSetView::setSaveFileDialog,
        [&pxf](QWidget*, const QString&, const QString&, const QString& filter, QString* selected) {
            *selected = filter.section(QStringLiteral(";;"), 0, 0);
            return pxf;
        }};
    QSignalSpy rebuilt(&page, &PatchSetView::sgRebuildAssetView);
    frame.on__saveButton_clicked();
    ASSERT_TRUE(QFile::exists(pxf)) << boxes.texts().join('\n').toStdString();
    EXPECT_EQ(rebuilt.size(), 1);
    EXPECT_EQ(ui._patchSetLabel->text(), QStringLiteral("set"));
    EXPECT_EQ(displaytest::schemaErrors(pxf), QString());

    // Back after another set was generated: the saved patches and the title.
    enter(ui._numberPatchesTss, 600);
    ASSERT_EQ(model->chart()->numberCorePatches(), 600);
    QStringList dropped{QUrl::fromLocalFile(pxf).toString()};
    ASSERT_TRUE(dropped.first().startsWith(QStringLiteral("file:///")));
    page.onFilesDropped(dropped);
    EXPECT_EQ(targets(model->groupPatches(QStringLiteral("Core")), KV_CS_CMYK), generated);
    EXPECT_EQ(model->title(), QStringLiteral("set"));
    EXPECT_FALSE(model->isWriteProtected()) << "the document stored its protection (off)";

    // The CGATS flavours, as lcms2 reads them.
    ScopedOverride<CGATSWrapper::OptionsEditor> options{&CGATSWrapper::setOptionsEditor,
                                                        [](TestChartInfo*, CGATSOptionsInfo&) { return true; }};
    for (const char* filter : {"Quorlen CGATS(*.txt)", "Custom CGATS(*.txt)", "Moldrin5 CGATS(*.txt)"}) {
        SCOPED_TRACE(filter);
        const QString txt = home.filePath(QStringLiteral("flavour-%1.txt").arg(QString::fromLatin1(filter).section(' ', 0, 0)));
        ASSERT_TRUE(model->savePatchSet(txt, QString::fromLatin1(filter)));
        QString written = txt;
        if (!QFile::exists(written)) {
            const QStringList made = QDir(home.path()).entryList({QFileInfo(txt).completeBaseName() + "*.txt"});
            ASSERT_EQ(made.size(), 1);
            written = home.filePath(made.first());
        }
        QString error;
        const QList<QVector<double>> read = lcmsCmyk(written, &error);
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        ASSERT_EQ(read.size(), generated.size());
        for (int i = 0; i < read.size(); ++i)
            for (int c = 0; c < 4; ++c)
                ASSERT_NEAR(read[i][c], generated[i][c], 0.01) << "patch " << i;
    }

    // An ArgyllCMS chart: 400 patches, loaded protected and locked (kept without the tool's lines).
    QString error;
    const QString argyll = lumeroc::test::targenChart(home.path(), QStringLiteral("argyll"), 4, 400, &error);
    ASSERT_FALSE(argyll.isEmpty()) << error.toStdString();
    page.onPatchSetDropped(argyll);
    EXPECT_EQ(model->chart()->patchCount(), 400) << boxes.texts().join('\n').toStdString();
    EXPECT_TRUE(model->isWriteProtected());
    EXPECT_TRUE(model->isWriteProtectionLocked());
    EXPECT_FALSE(ui._numberOfPatchesButton->isEnabled()) << "a protected set cannot be regenerated";
    EXPECT_EQ(model->title(), QStringLiteral("argyll"));
    snapshot(QStringLiteral("patchset-protected.png"));
    const QList<QVector<double>> loaded = targets(model->chart()->patchList(), KV_CS_CMYK);

    // Damaged files: the set on show stays, with its protection, and the user is told.
    const QString damaged = home.filePath(QStringLiteral("damaged.pxf"));
    QFile broken(damaged);
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    QFile whole(pxf);
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    broken.write(whole.readAll().left(3000));
    broken.close();
    const QString oneLine = home.filePath(QStringLiteral("one-line.txt"));
    QFile line(oneLine);
    ASSERT_TRUE(line.open(QIODevice::WriteOnly));
    line.write("CGATS.17\rORIGINATOR \"x\"\rNUMBER_OF_FIELDS 2");
    line.close();
    for (const QString& bad : {damaged, oneLine}) {
        SCOPED_TRACE(bad.toStdString());
        boxes.clear();
        page.onPatchSetDropped(bad);
        EXPECT_EQ(targets(model->chart()->patchList(), KV_CS_CMYK), loaded);
        EXPECT_TRUE(model->isWriteProtected());
        EXPECT_TRUE(boxes.texts().contains(QStringLiteral("Cannot load patch set file"))) << boxes.texts().join('\n').toStdString();
    }
    QStringList tmp = QDir::temp().entryList({QStringLiteral("one-line*")});
    EXPECT_TRUE(tmp.isEmpty()) << "no converted copy stays behind";

    // A ".pxf" dropped on the window while the step is on show.
    boxes.clear();
    lumeroc::test::dropUrl(&frame, QUrl::fromLocalFile(pxf));
    // A file from outside the workspace: the offer to copy it in (declined here), then the load.
    ASSERT_EQ(boxes.size(), 1) << boxes.texts().join('\n').toStdString();
    EXPECT_TRUE(boxes.first().text.startsWith(QStringLiteral("Would you like to copy this file")));
    EXPECT_EQ(targets(model->groupPatches(QStringLiteral("Core")), KV_CS_CMYK), generated);
    EXPECT_FALSE(model->isWriteProtected());
}

// Printer > Profiling on CMYK+2: the extra-ink editor names orange and green; an edit survives a
// refresh; 1000 patches with dark/light 60 give a chart of 1000 six-channel patches.
TEST_F(PrinterPatchSetTest, ExtraInksOfACmykPlusTwoChart)
{
    MainFrame& frame = open();
    const QString inkProfile = ProfilesDirectory::instance()->cmykPlus2ProfilePath();
    ASSERT_FALSE(QFile::exists(inkProfile)) << "a first CMYK+2 run of this user";
    PatchSetView& page = start(frame.form().btnPrinterProfiling, ChartColorSpaceCMYK2);
    PatchSetModel* model = page.model();
    const Ui::PatchSetForm& ui = page.form();
    // The first patches are drawn in the colours of the run's inks: their profile is made first.
    EXPECT_TRUE(QFile::exists(inkProfile));
    {
        KvCT::Patch first = model->chart()->patchList().value(0);
        KvCT::ColorValue* target = nullptr;
        ASSERT_TRUE(first.targetColorValue(KV_CS_CMYK2, target) && target);
        QColor shown;
        EXPECT_TRUE(target->setDisplayRGB(KvCT::ColorValue::currentScreen(), shown)) << "the patch has a screen colour";
    }
    EXPECT_TRUE(ui._5Button->isVisible());
    EXPECT_TRUE(ui._6Button->isVisible());
    EXPECT_FALSE(ui._7Button->isVisible());
    EXPECT_FALSE(ui._8Button->isVisible());
    EXPECT_EQ(ui._inkLimitingTss->upperLimit(), 600.0f) << "300 % and 100 % for each of the six inks beyond three";
    EXPECT_TRUE(ui.lblC->isLocked());
    const PlusNColor orange = model->plusNColor(1);
    QTest::mouseClick(ui._5Button, Qt::LeftButton);
    ASSERT_TRUE(ui._plusNColorWidget->isVisible());
    EXPECT_EQ(page.currentPlusNColor(), 1);
    EXPECT_EQ(ui._plusNColorNameLineEdit->text(), QStringLiteral("Orange"));
    EXPECT_TRUE(ui.dropBoxLabel->isVisible()) << "a default ink offers the drop";
    QTest::mouseClick(ui._6Button, Qt::LeftButton);
    EXPECT_EQ(ui._plusNColorNameLineEdit->text(), QStringLiteral("Green"));
    EXPECT_TRUE(model->plusNColor(1) == orange) << "an ink left alone is not rounded by choosing another";

    // An edit of ink 2 kept across a refresh, then applied.
    enter(ui._LSlider, 55.9f);
    EXPECT_FALSE(ui.dropBoxLabel->isVisible());
    ui._plusNColorNameLineEdit->setText(QStringLiteral("Leaf"));
    emit model->sgUpdateView();
    EXPECT_EQ(page.currentPlusNColor(), 2);
    EXPECT_EQ(ui._plusNColorNameLineEdit->text(), QStringLiteral("Leaf"));
    QTest::mouseClick(ui._applyButton, Qt::LeftButton);
    EXPECT_EQ(model->plusNColor(2).name, QStringLiteral("Leaf"));
    EXPECT_NEAR(model->plusNColor(2).L, 55.9, 1e-4);
    EXPECT_FALSE(ui._plusNColorWidget->isVisible());
    EXPECT_TRUE(model->lastDisplayProfileError().isEmpty()) << model->lastDisplayProfileError().toStdString();

    enter(ui._numberPatchesTss, 1000);
    enter(ui._darkLightRatioTss, 10);
    EXPECT_EQ(model->darkLightRatio(), 60);
    const PatchList_t all = model->chart()->patchList();
    ASSERT_EQ(all.size(), 1000);
    for (const KvCT::Patch& patch : all)
        ASSERT_EQ(deviceValues(patch, KV_CS_CMYK2).size(), 6);
    QTest::mouseClick(ui._5Button, Qt::LeftButton);
    snapshot(QStringLiteral("patchset-cmyk2-inks.png"));
    QTest::mouseClick(frame.form()._nextButton, Qt::LeftButton);
    EXPECT_EQ(frame.currentStep(), StepTestChart);
    EXPECT_EQ(models.chart()->patchCount(), 1000) << "the factory's chart holds the set for the next steps";
}

} // namespace

// Printer > Profiling on CMYK, on to the Measurement step: the step shows the measurement page of
// the chart's instrument (the second-generation hand-held spectrophotometer by default) on the
// shared measurement model; without measurements Save says so.
TEST_F(PrinterPatchSetTest, MeasurementStepShowsTheHandheldPage)
{
    MainFrame& frame = open();
    const Ui::MainFrameForm& f = frame.form();
    start(f.btnPrinterProfiling, ChartColorSpaceCMYK);
    frame.onWorkflowButtonPressed(StepMeasurement);
    EXPECT_EQ(frame.currentStep(), StepMeasurement);
    auto* container = qobject_cast<MeasurementWidgetForm*>(f.scrollAreaWidgetContents->page());
    ASSERT_NE(container, nullptr) << "the Measurement step has its page";
    ASSERT_NE(container->shownPage(), nullptr);
    EXPECT_EQ(container->shownPage()->objectName(), QStringLiteral("spectrelGen2MeasurementView"));
    EXPECT_EQ(container->shownPage()->measurementModel()->chart(), models.chart()) << "the shared chart";
    snapshot(QStringLiteral("printer-measurement.png"));
    boxes.clear();
    emit frame.sgSaveButtonPressed(StepMeasurement);
    EXPECT_EQ(boxes.texts(), QStringList{"There are no measurements available to save."});
}
