// The scanning table and the chart reader through the window as a new user takes them, both
// attached to "kvdd app" (the spectrophotometer plug-in for the default lab's table, the chart
// reader's plug-in for the reader added to the lab), a private CUPS scheduler and the virtual
// printer behind its queue "Lumeroc-Virtual-Printer". First Printer > Profiling, CMYK, 1617
// patches; the Test Chart page for the table with its own default layout on A5, saved; every page
// printed with Print, the print dialog taken as it comes (the queue's own paper); the Measurement
// step's table page: calibration, the three corners, every row of every page; green once; the run
// saved as ".mxf" through the window's Save. Judged: the sheets against the chart's layout (the
// lab's patch finder), every reading against the lab's printer model of what is printed at its
// place and of its own target (CIEDE2000 through lcms2), the file by the CxF3 schema (xmllint).
// Then the same again with the chart reader's layout (A4, barcode on), both sheets fed to the
// reader: the two saved runs agree patch by patch, as Qt's XML reader finds them in the files and
// ArgyllCMS's spec2cie turns their spectra into CIELAB (CIEDE2000 through lcms2). The chart layout
// the user chose stays whatever the instruments announce. Last the table's chart is loaded back
// from the asset tree into the Test Chart page: the page shows it as it was saved.
// Pictures of the pages when LUMEROC_SCREENSHOT_DIR is set.
#include "AssetTreeView.h"
#include "AssetView.h"
#include "ColorValue.h"
#include "CxfWrapper.h"
#include "DemoWorkflowButton.h"
#include "DeviceMessagePresenter.h"
#include "DravikStyleSliderWidget.h"
#include "IccProfileForm.h"
#include "iPhotoButton.h"
#include "IccProfileModel.h"
#include "IccProfileView.h"
#include "KvShrinkWidget.h"
#include "KeltDeviceController.h"
#include "KeltMeasurementView.h"
#include "LabColorValue.h"
#include "MainFrame.h"
#include "MeasuredColorValue.h"
#include "MeasurementForm.h"
#include "MeasurementModel.h"
#include "MeasurementWidgetForm.h"
#include "MessageBoxes.h"
#include "ModelFactory.h"
#include "Patch.h"
#include "PatchSetEditorForm.h"
#include "PatchSetEditorModel.h"
#include "PatchSetEditorView.h"
#include "PatchSetForm.h"
#include "PatchSetModel.h"
#include "PatchSetView.h"
#include "PrintDialogs.h"
#include "PrinterIccProfileView.h"
#include "SpectralColorValue.h"
#include "StringsFactory.h"
#include "TabroDeviceController.h"
#include "TabroMeasurementView.h"
#include "TestChartForm.h"
#include "TestChartInfo.h"
#include "TestChartView.h"
#include "WorkflowButton.h"
#include "WorkflowModel.h"
#include "WorkflowSettings.h"
#include "WorkflowView.h"
#include "WorkspaceUtilities.h"

#include "ChildProcess.h"
#include "DaemonProcess.h"
#include "FreePort.h"
#include "InstrumentControl.h"
#include "PaperTray.h"
#include "PrintedChart.h"
#include "PrivateCups.h"
#include "ScopedOverride.h"
#include "StyledSnapshot.h"
#include "CxfSchemaCheck.h"
#include "TempHome.h"
#include "TestLab.h"
#include "VirtualLab.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QXmlStreamReader>

#include <lcms2.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>

using namespace KvCT;
using lumeroc::test::ScopedOverride;
using virtuallab::MeasurementCondition;

namespace {

const char* const kQueue = "Lumeroc-Virtual-Printer";
const char* const kTablePath = "\\\\?\\usb#vid_7e57&pid_0602#KT-2001#{virtuallab}";
const char* const kReaderPath = "\\\\?\\usb#vid_7e57&pid_0611#TR-3001#{virtuallab}";
constexpr int kWaitMs = 180000;
// Five A5 pages of the table's default layout (24 rows of 16); the chart runs down its columns
// through every page, so each page prints 13 or 14 of them.
constexpr int kPatches = 1617;

void enter(DravikStyleSliderWidget* slider, double value)
{
    auto* edit = slider->findChild<QLineEdit*>(QStringLiteral("lineEdit"));
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, QString::number(value));
    QTest::keyClick(edit, Qt::Key_Return);
}

void chooseText(QComboBox* box, const QString& text)
{
    const int index = box->findText(text, Qt::MatchExactly);
    ASSERT_GE(index, 0) << box->objectName().toStdString() << ": " << text.toStdString();
    box->setCurrentIndex(index);
    emit box->activated(index);
    emit box->activated(box->itemText(index));
}

// The lab model's Lab (D50, 2 degrees) of device values (inks in percent) printed at 8 bits on the
// lab's first paper and read under `condition`.
LabColorValue modelLab(const virtuallab::VirtualLab& lab, const QVector<double>& inks, MeasurementCondition condition)
{
    std::vector<double> coverage;
    for (double v : inks)
        coverage.push_back(std::round(v * 2.55) / 255.0);
    const virtuallab::Paper* paper = lab.printer().paper(QString());
    const auto s = lab.printer().reflectance(coverage, *paper, condition).values();
    LabColorValue lab76;
    EXPECT_TRUE(SpectralColorValue(QVector<double>(s.begin(), s.end()), 1).convertTo(lab76, 1, 0));
    return lab76;
}

double deltaE2000(const LabColorValue& a, const LabColorValue& b)
{
    const cmsCIELab x{a.L(), a.a(), a.b()}, y{b.L(), b.a(), b.b()};
    return cmsCIE2000DeltaE(&x, &y, 1, 1, 1);
}

// Every patch's readings against the lab model of its target: the worst CIEDE2000 over the
// conditions read; the patches without readings are counted in `unread`.
double worstAgainstModel(const virtuallab::VirtualLab& lab, TestChartInfo& chart, int engineSpace, int* unread,
                         int* conditions)
{
    double worst = 0;
    int shown = 0;
    *unread = 0;
    *conditions = 0;
    for (const KvCT::Patch& patch : chart.patches()) {
        KvCT::ColorValue* target = nullptr;
        if (!patch.targetColorValue(engineSpace, target) || !target) {
            ++*unread;
            continue;
        }
        int read = 0;
        for (auto [condition, code] : {std::pair{MeasurementCondition::M0, 0}, std::pair{MeasurementCondition::M1, 1},
                                       std::pair{MeasurementCondition::M2, 2}}) {
            MeasuredColorValue* measured = nullptr;
            LabColorValue got;
            if (!patch.measuredColor(code, measured) || !measured || !measured->labValue(got))
                continue;
            ++read;
            const LabColorValue want = modelLab(lab, target->coordinates(), condition);
            const double dE = deltaE2000(want, got);
            if (dE > 0.5 && ++shown <= 8) {
                QStringList inks;
                for (double v : target->coordinates())
                    inks << QString::number(v, 'f', 1);
                std::cout << "patch p" << patch.location().page() << " r" << patch.location().row() << " c"
                          << patch.location().column() << " [" << inks.join(' ').toStdString() << "] condition " << code
                          << ": read " << got.L() << " " << got.a() << " " << got.b() << ", model " << want.L() << " "
                          << want.a() << " " << want.b() << ", CIEDE2000 " << dE << std::endl;
            }
            worst = std::max(worst, dE);
        }
        *unread += read == 0;
        *conditions = std::max(*conditions, read);
    }
    return worst;
}

// What the table read for each patch of a chart page against the lab model of what is printed at
// the patch's place on the sheet (row and column of the page's grid); the worst CIEDE2000 over the
// conditions read. `misplaced` counts the patches whose own device values (at 8 bits) are not what
// is printed at their place.
double printedAgainstModel(const virtuallab::VirtualLab& lab, const virtuallab::PrintedChart& sheet, TestChartInfo& chart,
                           int engineSpace, int page, int* read, int* misplaced)
{
    double worst = 0;
    const virtuallab::Paper* paper = lab.printer().paper(QString());
    for (const KvCT::Patch& patch : chart.patches()) {
        if (patch.location().page() != page)
            continue;
        const QPointF at = sheet.patchCentre(0)
            + QPointF(patch.location().column() * sheet.pitchX(), patch.location().row() * sheet.pitchY());
        const std::vector<std::uint8_t> printed = sheet.raster()->valuesAt(at);
        std::vector<double> coverage;
        for (std::uint8_t v : printed)
            coverage.push_back(v / 255.0);
        KvCT::ColorValue* target = nullptr;
        if (patch.targetColorValue(engineSpace, target) && target) {
            const QVector<double>& inks = target->coordinates();
            bool same = int(printed.size()) >= inks.size();
            for (int i = 0; same && i < inks.size(); ++i)
                same = std::abs(std::round(inks[i] * 2.55) - printed[std::size_t(i)]) <= 1;
            *misplaced += !same;
        }
        for (auto [condition, code] : {std::pair{MeasurementCondition::M0, 0}, std::pair{MeasurementCondition::M1, 1},
                                       std::pair{MeasurementCondition::M2, 2}}) {
            MeasuredColorValue* measured = nullptr;
            LabColorValue got;
            if (!patch.measuredColor(code, measured) || !measured || !measured->labValue(got))
                continue;
            const auto s = lab.printer().reflectance(coverage, *paper, condition).values();
            LabColorValue want;
            EXPECT_TRUE(SpectralColorValue(QVector<double>(s.begin(), s.end()), 1).convertTo(want, 1, 0));
            const double dE = deltaE2000(want, got);
            EXPECT_LT(dE, 0.5) << "page " << page << " row " << patch.location().row() << " column "
                               << patch.location().column() << " condition " << code;
            worst = std::max(worst, dE);
            ++*read;
        }
    }
    return worst;
}

int measuredOnPage(TestChartInfo& chart, int page)
{
    int count = 0;
    for (const KvCT::Patch& patch : chart.patches())
        count += patch.location().page() == page && patch.measurementCount() > 0;
    return count;
}

int greens(const QSignalSpy& spy)
{
    int n = 0;
    for (const QList<QVariant>& call : spy)
        n += call.at(1).toBool();
    return n;
}

// Accepts the next file dialog with `path` once it is up.
void answerFileDialog(const QString& path)
{
    auto* timer = new QTimer;
    timer->setInterval(50);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, path] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        dialog->selectFile(path);
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
        timer->deleteLater();
    });
    timer->start();
}

// A saved run as Qt's XML reader finds it, outside the program's own CxF3 reader: its readings by
// the illumination of their colour specification ("M0_Incandescent", "M1_Daylight",
// "M2_UVExcluded"), each with its object's CMYK device values and reflectance spectrum (0 to 1), in
// the file's order.
struct SavedReading
{
    QVector<double> device, spectrum;
};

struct SavedRun
{
    QMap<QString, QVector<SavedReading>> readings;
    QMap<QString, std::pair<int, int>> bands; // illumination: first wavelength and increment
};

SavedRun readSavedRun(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    QXmlStreamReader xml(&file);
    struct Spectrum
    {
        QString specification;
        int start;
        SavedReading reading;
    };
    QMap<QString, QString> illuminationOf; // colour specification: illumination
    QMap<QString, int> incrementOf;
    std::vector<Spectrum> spectra;
    std::size_t objectStart = 0;
    QVector<double> device;
    QString specification;
    auto numbers = [](const QString& text) {
        QVector<double> values;
        for (const QString& v : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            values << v.toDouble();
        return values;
    };
    while (!xml.atEnd()) {
        xml.readNext();
        const QStringRef name = xml.name();
        if (xml.isStartElement()) {
            if (name == QLatin1String("Object")) {
                objectStart = spectra.size();
                device.clear();
            } else if (name == QLatin1String("ReflectanceSpectrum")) {
                Spectrum one{xml.attributes().value(QLatin1String("ColorSpecification")).toString(),
                             xml.attributes().value(QLatin1String("StartWL")).toInt(), {}};
                one.reading.spectrum = numbers(xml.readElementText());
                spectra.push_back(one);
            } else if (name == QLatin1String("Cyan") || name == QLatin1String("Magenta")
                       || name == QLatin1String("Yellow") || name == QLatin1String("Black")) {
                device << xml.readElementText().toDouble();
            } else if (name == QLatin1String("ColorSpecification") && xml.attributes().hasAttribute(QLatin1String("Id"))) {
                specification = xml.attributes().value(QLatin1String("Id")).toString();
            } else if (name == QLatin1String("WavelengthRange")) {
                incrementOf[specification] = xml.attributes().value(QLatin1String("Increment")).toInt();
            } else if (name == QLatin1String("DeviceIllumination")) {
                illuminationOf[specification] = xml.readElementText();
            }
        } else if (xml.isEndElement() && name == QLatin1String("Object")) {
            for (std::size_t i = objectStart; i < spectra.size(); ++i)
                spectra[i].reading.device = device;
        }
    }
    EXPECT_FALSE(xml.hasError()) << path.toStdString() << ": " << xml.errorString().toStdString();
    SavedRun run;
    for (const Spectrum& one : spectra) {
        const QString illumination = illuminationOf.value(one.specification);
        run.readings[illumination] << one.reading;
        run.bands[illumination] = {one.start, incrementOf.value(one.specification)};
    }
    return run;
}

// CIELAB (D50, 2 degrees) of every reading under `illumination`, computed by ArgyllCMS's spec2cie
// from a ".ti3" file of the spectra; empty when it did not run.
QVector<cmsCIELab> labByArgyll(const SavedRun& run, const QString& illumination, const QString& folder)
{
    const auto [start, increment] = run.bands.value(illumination);
    const QVector<SavedReading> readings = run.readings.value(illumination);
    const int count = readings.isEmpty() ? 0 : readings.first().spectrum.size();
    if (count < 2 || increment <= 0) {
        ADD_FAILURE() << "no spectra of " << count << " bands from " << start << " nm by " << increment << " nm";
        return {};
    }
    const QString in = QDir(folder).filePath(QStringLiteral("spectra.ti3")),
                  out = QDir(folder).filePath(QStringLiteral("lab.ti3"));
    {
        QFile file(in);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
            return {};
        QTextStream ti3(&file);
        ti3 << "CTI3\n\nDESCRIPTOR \"saved run\"\nORIGINATOR \"test\"\nCREATED \"now\"\n"
            << "DEVICE_CLASS \"OUTPUT\"\nCOLOR_REP \"CMYK_XYZ\"\n"
            << "SPECTRAL_BANDS \"" << count << "\"\nSPECTRAL_START_NM \"" << start << ".0\"\nSPECTRAL_END_NM \""
            << start + (count - 1) * increment << ".0\"\nSPECTRAL_NORM \"100.0\"\n\n"
            << "NUMBER_OF_FIELDS " << count + 5 << "\nBEGIN_DATA_FORMAT\nSAMPLE_ID CMYK_C CMYK_M CMYK_Y CMYK_K";
        for (int b = 0; b < count; ++b)
            ti3 << " SPEC_" << start + b * increment;
        ti3 << "\nEND_DATA_FORMAT\n\nNUMBER_OF_SETS " << readings.size() << "\nBEGIN_DATA\n";
        for (int i = 0; i < readings.size(); ++i) {
            const QVector<double>& spectrum = readings.at(i).spectrum;
            if (spectrum.size() != count) {
                ADD_FAILURE() << "reading " << i << " has " << spectrum.size() << " bands, not " << count;
                return {};
            }
            ti3 << i + 1;
            const QVector<double>& device = readings.at(i).device;
            for (int k = 0; k < 4; ++k)
                ti3 << ' ' << QString::number(device.size() == 4 ? device[k] : 0.0, 'f', 4);
            for (double v : spectrum)
                ti3 << ' ' << QString::number(v * 100.0, 'f', 6);
            ti3 << '\n';
        }
        ti3 << "END_DATA\n";
    }
    QProcess spec2cie;
    spec2cie.start(QStringLiteral("spec2cie"), {"-n", "-i", "D50", "-o", "1931_2", in, out});
    if (!spec2cie.waitForFinished(120000) || spec2cie.exitCode() != 0) {
        ADD_FAILURE() << "spec2cie: " << spec2cie.readAllStandardError().toStdString();
        return {};
    }
    QFile file(out);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QVector<cmsCIELab> labs;
    QStringList fields;
    bool inFormat = false, inData = false;
    while (!file.atEnd()) {
        const QStringList words = QString::fromUtf8(file.readLine()).simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (words.isEmpty())
            continue;
        if (words.first() == QLatin1String("BEGIN_DATA_FORMAT") || words.first() == QLatin1String("BEGIN_DATA")) {
            inFormat = words.first() == QLatin1String("BEGIN_DATA_FORMAT");
            inData = !inFormat;
        } else if (words.first().startsWith(QLatin1String("END_DATA"))) {
            inFormat = inData = false;
        } else if (inFormat) {
            fields << words;
        } else if (inData) {
            const int l = fields.indexOf(QStringLiteral("LAB_L"));
            if (l < 0 || words.size() < l + 3) {
                ADD_FAILURE() << "spec2cie wrote no CIELAB: " << fields.join(' ').toStdString();
                return {};
            }
            labs.push_back({words.at(l).toDouble(), words.at(l + 1).toDouble(), words.at(l + 2).toDouble()});
        }
    }
    return labs;
}

// What a chart's layout and patches are, to tell a loaded chart from the one saved.
struct ChartLayout
{
    int device, paper, orientation, rows, columns, pages;
    double patchWidth, patchHeight;
    bool barcode;
    QString title;
    QVector<QVector<double>> patches; // device values

    static ChartLayout of(TestChartInfo& chart)
    {
        ChartLayout layout{chart.measurementDevice(), chart.paperFormat(), chart.paperOrientation(),
                           chart.numberPatchRows(), chart.numberPatchColumns(), chart.numberPatchPages(),
                           chart.patchSizeWidthMm(), chart.patchSizeHeightMm(), chart.barCodeEnabled(),
                           chart.titleString(), {}};
        for (const KvCT::Patch& patch : chart.patches()) {
            KvCT::ColorValue* target = nullptr;
            QVector<double> values;
            if (patch.targetColorValue(KV_CS_CMYK, target) && target)
                values = target->coordinates();
            layout.patches << values;
        }
        return layout;
    }
};

// What tells two layouts apart, the first difference found; empty when they are the same.
std::string difference(const ChartLayout& a, const ChartLayout& b)
{
    const std::pair<const char*, QVector<double>> fields[] = {
        {"instrument", {double(a.device), double(b.device)}},
        {"paper", {double(a.paper), double(b.paper)}},
        {"orientation", {double(a.orientation), double(b.orientation)}},
        {"rows", {double(a.rows), double(b.rows)}},
        {"columns", {double(a.columns), double(b.columns)}},
        {"pages", {double(a.pages), double(b.pages)}},
        {"patch width", {a.patchWidth, b.patchWidth}},
        {"patch height", {a.patchHeight, b.patchHeight}},
        {"barcode", {double(a.barcode), double(b.barcode)}},
        {"patches", {double(a.patches.size()), double(b.patches.size())}}};
    for (const auto& [name, values] : fields)
        if (std::abs(values[0] - values[1]) > 1e-9)
            return QStringLiteral("%1: %2, then %3").arg(QLatin1String(name)).arg(values[0]).arg(values[1]).toStdString();
    if (a.title != b.title)
        return QStringLiteral("title: %1, then %2").arg(a.title, b.title).toStdString();
    for (int i = 0; i < a.patches.size(); ++i)
        if (a.patches.at(i) != b.patches.at(i)) {
            QStringList x, y;
            for (double v : a.patches.at(i))
                x << QString::number(v);
            for (double v : b.patches.at(i))
                y << QString::number(v);
            return QStringLiteral("patch %1: %2, then %3")
                .arg(i)
                .arg(x.join(' '), y.join(' '))
                .toStdString();
        }
    return std::string();
}

} // namespace

// One scheduler, printer, lab and daemon for the program: the device centre of a test process
// connects once.
class TableWindow : public lumeroc::test::TempHomeTest
{
protected:
    static void SetUpTestSuite()
    {
        TorvaneDevice::DeviceMessagePresenter::setPresenter([](const QString&, const QString&, const QString&) {});
        cups = std::make_unique<lumeroc::test::PrivateCups>();
        QString error;
        ASSERT_TRUE(cups->start(&error)) << error.toStdString();
        lab = std::make_unique<lumeroc::test::TestLab>();
        // The chart reader beside the table, its paper feed empty.
        QJsonArray instruments = lab->json().value(QStringLiteral("instruments")).toArray();
        instruments.append(QJsonObject{{"family", "Tabro"}, {"serial", "TR-3001"}, {"vendorId", "0x7e57"},
                                       {"productId", "0x0611"}, {"features", QJsonObject{{"uvLed", true}}}});
        lab->json()[QStringLiteral("instruments")] = instruments;
        labPath = lab->write();
        feed = QFileInfo(labPath).dir().filePath(QStringLiteral("controls/TR-3001.json"));
        virtuallab::InstrumentControl empty;
        empty.chart = false;
        ASSERT_TRUE(empty.write(feed));
        model = lab->load(&error);
        ASSERT_TRUE(model) << error.toStdString();
        qputenv("LUMEROC_VIRTUAL_LAB", labPath.toUtf8());
        const int port = lumeroc::test::freeLoopbackPort();
        ASSERT_TRUE(cups->addQueue(kQueue, QStringLiteral("socket://127.0.0.1:%1/?snmp=false").arg(port),
                                   QStringLiteral(VIRTUAL_PRINTER_PPD), &error))
            << error.toStdString();
        std::string why;
        printer = os::ChildProcess::start(VIRTUAL_PRINTER_PATH,
                                          {"--port", std::to_string(port), "--queue", kQueue, "--dpi", "150"}, 0, &why);
        ASSERT_GT(printer, 0) << why;
        ASSERT_TRUE(QTest::qWaitFor([&] { return lumeroc::test::loopbackPortAnswers(port); }, 20000));
        daemon = std::make_unique<lumeroc::test::DaemonProcess>(QStringLiteral(KVDD_PATH));
        daemon->addPlugin(QStringLiteral(SPECTREL_PLUGIN_PATH), QStringLiteral("spectrel.kvdevice"));
        daemon->addPlugin(QStringLiteral(TABRO_PLUGIN_PATH), QStringLiteral("Tabro.kvdevice"));
        ASSERT_TRUE(daemon->start({{"LUMEROC_VIRTUAL_LAB", labPath.toStdString()}}, &why)) << why;
        ASSERT_TRUE(daemon->waitForDevices({kTablePath, kReaderPath}));
    }

    static void TearDownTestSuite()
    {
        TorvaneDevice::DeviceMessagePresenter::setPresenter(nullptr);
        TorvaneDevice::DeviceController::destroySharedControllers();
        if (daemon)
            daemon->stop();
        daemon.reset();
        if (printer > 0)
            os::ChildProcess::terminate(printer, 5000);
        printer = -1;
        model.reset();
        lab.reset();
        cups.reset();
        qunsetenv("LUMEROC_VIRTUAL_LAB");
    }

    void SetUp() override
    {
        WorkflowSettings::instance()->setUseEasyMode(false);
        WorkflowSettings::instance()->setCheckUpdatesAtStartup(false);
        StringsFactory::instance()->initialize();
        MainFrameOptions options;
        options.displays = [] { return QList<DisplayInfo>{DisplayInfo()}; };
        window = std::make_unique<MainFrame>(&models, CxfWrapper::instance(), options);
        window->resize(1500, 1000);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    void TearDown() override { window.reset(); }

    void snapshot(const QString& name)
    {
        lumeroc::test::styledSnapshot(*window, name, QStringLiteral(LUMEROC_STYLESHEET));
    }

    // The chart that the printer lays in the tray after `print`; empty when none came.
    QString printed(const std::function<void()>& print)
    {
        const virtuallab::PaperTray tray(lab->trayFolder());
        const QStringList before = tray.charts();
        print();
        QString added;
        const bool came = QTest::qWaitFor(
            [&] {
                for (const QString& name : tray.charts())
                    if (!before.contains(name))
                        added = name;
                return !added.isEmpty();
            },
            kWaitMs);
        EXPECT_TRUE(came) << cups->errorLog().right(3000).toStdString();
        EXPECT_TRUE(QTest::qWaitFor([&] { return cups->idle(); }, kWaitMs));
        return added;
    }

    // Saves the chart through the window's Save button, the dialog answered with `path`.
    void saveChart(const QString& path)
    {
        ScopedOverride<TestChartView::SaveFileDialog> dialog(
            &TestChartView::setSaveFileDialog, [&](QWidget*, const QString&, const QString&, const QString&, QString* filter) {
                *filter = QStringLiteral("Test chart files (*.txf)");
                return path;
            });
        QTest::mouseClick(window->form()._saveButton, Qt::LeftButton);
    }

    // The Measurement step's scanning-table page.
    KeltMeasurementView* tablePage()
    {
        QTest::mouseClick(window->form()._workflowFrame->measurementButton(), Qt::LeftButton);
        EXPECT_EQ(StepMeasurement, window->currentStep());
        auto* container = qobject_cast<MeasurementWidgetForm*>(window->form()._scrollArea->widget());
        EXPECT_NE(container, nullptr);
        return container ? qobject_cast<KeltMeasurementView*>(container->shownPage()) : nullptr;
    }

    // Reads the sheet lying on the table as the operator does: Measure, the arm over the three
    // corner patches of the sheet with a press of the button at each, the corners confirmed (the
    // message box answers Ok), then the page reads every row.
    void readSheet(KeltMeasurementView& page, const QString& sheetChart, int chartPage, int patchesOnPage)
    {
        auto* controller = KeltMeasurementView::sharedController();
        ASSERT_NE(controller, nullptr);
        // Ready: idle, or done with the page before (the table takes the next page from there).
        ASSERT_TRUE(QTest::qWaitFor([&] {
            return (controller->state() == 1 || controller->state() == 107) && page.form().measureButton->isEnabled();
        }, kWaitMs))
            << "state " << controller->state();
        ASSERT_EQ(chartPage, page.currentPage());
        QString error;
        const auto sheet = virtuallab::PaperTray(lab->trayFolder()).load(sheetChart, &error);
        ASSERT_TRUE(sheet) << error.toStdString();
        // The page's grid as printed: a chart laid out down its columns may leave the last columns
        // of a page empty.
        int columns = 0;
        for (const KvCT::Patch& patch : models.chart()->patches())
            if (patch.location().page() == chartPage)
                columns = std::max(columns, patch.location().column() + 1);
        EXPECT_EQ(columns, sheet->columns()) << "the lab finds the page's columns on the sheet";
        // The corners of the page's grid (the bottom right one also where a short last row has no patch).
        const int rows = models.chart()->rowsOnPage(chartPage);
        ASSERT_GT(rows, 0);
        const QString hands = model->instrument(QStringLiteral("SP2-1002"))->controlFile;
        // The presses so far count on: each increase is one press.
        virtuallab::InstrumentControl control = virtuallab::InstrumentControl::read(hands);
        auto prompted = [&](int position) {
            const QString prompt = QStringLiteral("Set position %1").arg(position);
            return QTest::qWaitFor([&] {
                return page.form()._messageLabel->text().startsWith(prompt) && controller->state() == 100 + position;
            }, kWaitMs);
        };
        auto press = [&](int row, int column) {
            control.row = row;
            control.column = column;
            ++control.buttonPresses;
            QString why;
            ASSERT_TRUE(control.write(hands, &why)) << why.toStdString();
        };
        QTest::mouseClick(const_cast<QPushButton*>(page.form().measureButton), Qt::LeftButton);
        ASSERT_TRUE(prompted(1)) << controller->state() << " " << page.form()._messageLabel->text().toStdString();
        press(0, 0);
        ASSERT_TRUE(prompted(2)) << controller->state();
        press(rows - 1, 0);
        ASSERT_TRUE(prompted(3)) << controller->state();
        press(rows - 1, columns - 1);
        ASSERT_TRUE(QTest::qWaitFor([&] { return measuredOnPage(*models.chart(), chartPage) == patchesOnPage; }, kWaitMs))
            << measuredOnPage(*models.chart(), chartPage) << " of " << patchesOnPage << "; state " << controller->state()
            << " " << page.form()._messageLabel->text().toStdString() << " " << page.errorText().toStdString()
            << "\nsheet " << sheet->rows() << " x " << sheet->columns() << " pitch " << sheet->pitchX() << " x "
            << sheet->pitchY() << "; chart patch " << models.chart()->patchSizeWidthMm() << " x "
            << models.chart()->patchSizeHeightMm() << "\n" << boxes.join('\n').toStdString();
    }

    int patchesOnPage(int chartPage)
    {
        int n = 0;
        for (const KvCT::Patch& patch : models.chart()->patches())
            n += patch.location().page() == chartPage;
        return n;
    }

    QStringList boxes;
    ScopedOverride<MessagePresenter> presenter{
        &setMessagePresenter, [this](int, QWidget*, const QString& title, const QString& text,
                                     QMessageBox::StandardButtons buttons, QMessageBox::StandardButton) {
            boxes << title + ": " + text;
            return int(buttons & QMessageBox::Yes ? QMessageBox::Yes : QMessageBox::Ok);
        }};
    // Files of another calibration standard are taken as they are declared, without a dialog.
    ScopedOverride<CxfWrapper::CalibrationAnswer> calibration{
        &CxfWrapper::setCalibrationAnswer, [](const QString&, bool, int& target, int& source) {
            target = source;
            return true;
        }};
    ModelFactory models;
    std::unique_ptr<MainFrame> window;

    static std::unique_ptr<lumeroc::test::PrivateCups> cups;
    static std::unique_ptr<lumeroc::test::TestLab> lab;
    static std::unique_ptr<virtuallab::VirtualLab> model;
    static std::unique_ptr<lumeroc::test::DaemonProcess> daemon;
    static QString labPath;
    static QString feed; // the chart reader's paper feed
    static pid_t printer;
};

std::unique_ptr<lumeroc::test::PrivateCups> TableWindow::cups;
std::unique_ptr<lumeroc::test::TestLab> TableWindow::lab;
std::unique_ptr<virtuallab::VirtualLab> TableWindow::model;
std::unique_ptr<lumeroc::test::DaemonProcess> TableWindow::daemon;
QString TableWindow::labPath;
QString TableWindow::feed;
pid_t TableWindow::printer = -1;

TEST_F(TableWindow, TheDefaultTableChartIsPrintedAtItsSizeAndReadOnTheTable)
{
    const MainFrameForm& f = window->form();
    WorkflowModel::setCurrentWorkflowType(WorkflowModel::currentWorkflowType(), ChartColorSpaceCMYK);
    QTest::mouseClick(f.btnPrinterProfiling, Qt::LeftButton);
    ASSERT_EQ(WorkflowModel::currentWorkflowType(), WorkflowPrinterProfileDod);
    auto* patchPage = qobject_cast<PatchSetView*>(window->pageForStep(StepPatchSet));
    ASSERT_NE(patchPage, nullptr);
    ASSERT_EQ(f._scrollArea->widget(), patchPage);
    enter(patchPage->form()._numberPatchesTss, kPatches);
    ASSERT_EQ(kPatches, models.chart()->patchCount());

    // Test Chart: the table's layout with its defaults on A5 (portrait: the sheet lies on the table whole).
    QTest::mouseClick(f._nextButton, Qt::LeftButton);
    ASSERT_EQ(StepTestChart, window->currentStep());
    auto* chartPage = qobject_cast<TestChartView*>(f._scrollArea->widget());
    ASSERT_NE(chartPage, nullptr);
    const TestChartForm& t = chartPage->form();
    chooseText(t.deviceTypeComboBox, QStringLiteral("Kelt 2"));
    ASSERT_EQ(3, models.chart()->measurementDevice());
    // Both instruments are heard connected; the layout stays the one chosen.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return chartPage->connectedDevices().contains(3) && chartPage->connectedDevices().contains(7); }, kWaitMs))
        << chartPage->connectedDevices().size();
    ASSERT_EQ(3, models.chart()->measurementDevice());
    const int a5 = t.paperFormatComboBox->findText(QStringLiteral("A5"), Qt::MatchContains);
    ASSERT_GE(a5, 0);
    chooseText(t.paperFormatComboBox, t.paperFormatComboBox->itemText(a5));
    TestChartInfo& chart = *models.chart();
    EXPECT_TRUE(chart.usePatchSettingDefaults());
    EXPECT_EQ(0, chart.paperOrientation());
    EXPECT_DOUBLE_EQ(8.0, chart.patchSizeWidthMm()) << "the table's default patch";
    EXPECT_EQ(16, chart.numberPatchColumns()) << "A5 takes 16 columns of 8 mm";
    const int pages = chart.numberPatchPages();
    ASSERT_GE(pages, 2);
    std::cout << "table chart: " << chart.numberPatchRows() << " x " << chart.numberPatchColumns() << " patches of "
              << chart.patchSizeWidthMm() << " x " << chart.patchSizeHeightMm() << " mm, " << pages << " pages"
              << std::endl;
    const QString chartsFolder = WorkspaceUtilities::testChartsFolder(ChartColorSpaceCMYK);
    const QString saved = QDir(chartsFolder).filePath(QStringLiteral("table.txf"));
    saveChart(saved);
    ASSERT_TRUE(QFileInfo::exists(saved)) << boxes.join('\n').toStdString();
    const ChartLayout tableLayout = ChartLayout::of(chart);
    snapshot(QStringLiteral("table-run-testchart.png"));

    // Print: the dialog is accepted with the queue's own settings, its paper included. One job,
    // a sheet a page.
    QString paperShown;
    ScopedOverride<PrintDialogPresenter> printDialog(&setPrintDialogPresenter,
                                                     [&](QPrinter* p, QWidget*, QAbstractPrintDialog::PrintDialogOptions) {
                                                         p->setPrinterName(QString::fromLatin1(kQueue));
                                                         paperShown = p->pageLayout().pageSize().name();
                                                         return int(QDialog::Accepted);
                                                     });
    const QString job = printed([&] { QTest::mouseClick(chartPage->form()._btnPrint, Qt::LeftButton); });
    ASSERT_FALSE(job.isEmpty());
    QFile jobFile(QDir(lab->trayFolder()).filePath(job));
    ASSERT_TRUE(jobFile.open(QIODevice::ReadOnly));
    const QJsonObject jobJson = QJsonDocument::fromJson(jobFile.readAll()).object();
    const QJsonArray sheets = jobJson.value(QStringLiteral("pages")).toArray();
    ASSERT_EQ(pages, sheets.size()) << "a sheet a page";

    KeltMeasurementView* page = tablePage();
    ASSERT_NE(page, nullptr) << "the scanning table's page, as the table is attached";
    QSignalSpy green(page, &MeasurementViewBase::sgWorkflowStepSetGreen);
    double worst = 0;
    int read = 0, misplaced = 0;
    for (int p = 1; p <= pages; ++p) {
        SCOPED_TRACE(p);
        // The operator lays sheet p on the table (the newest chart in the tray is the one there).
        QJsonObject one = jobJson;
        one[QStringLiteral("pages")] = QJsonArray{sheets.at(p - 1)};
        const QString sheet = QStringLiteral("on-the-table-%1.chart.json").arg(p);
        lab->placeChart(sheet, QJsonDocument(one).toJson());
        QString error;
        const auto printedSheet = virtuallab::PaperTray(lab->trayFolder()).load(sheet, &error);
        ASSERT_TRUE(printedSheet) << error.toStdString();
        std::cout << "sheet " << p << " on " << paperShown.toStdString() << ": " << printedSheet->raster()->widthMm()
                  << " x " << printedSheet->raster()->heightMm() << " mm, grid " << printedSheet->rows() << " x "
                  << printedSheet->columns() << ", pitch " << printedSheet->pitchX() << " x " << printedSheet->pitchY()
                  << " mm" << std::endl;
        // The chart at its own size: the patch pitch the lab finds is the layout's.
        EXPECT_NEAR(printedSheet->pitchX(), chart.patchSizeWidthMm(), 0.1);
        EXPECT_NEAR(printedSheet->pitchY(), chart.patchSizeHeightMm(), 0.1);
        if (p == 1)
            snapshot(QStringLiteral("table-run-measurement.png"));
        readSheet(*page, sheet, p, patchesOnPage(p));
        ASSERT_FALSE(HasFatalFailure());
        worst = std::max(worst, printedAgainstModel(*model, *printedSheet, chart, KV_CS_CMYK, p, &read, &misplaced));
    }
    EXPECT_FALSE(boxes.join('\n').contains(QStringLiteral("Incorrect corner point selection")))
        << "the default chart passes the table's geometry check\n" << boxes.join('\n').toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return chart.isCompletelyMeasured(); }, kWaitMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return greens(green) >= 1; }, kWaitMs)) << boxes.join('\n').toStdString();
    EXPECT_EQ(1, greens(green)) << "green once, when the last page is read";
    snapshot(QStringLiteral("table-run-measured.png"));
    std::cout << "table run: " << read << " readings, worst CIEDE2000 against the printed model " << worst
              << ", patches not where the chart says " << misplaced << std::endl;
    EXPECT_EQ(0, misplaced) << "every patch printed where the measurement model reads it";
    int unread = 0, conditions = 0;
    const double own = worstAgainstModel(*model, chart, KV_CS_CMYK, &unread, &conditions);
    EXPECT_EQ(0, unread);
    EXPECT_EQ(3, conditions) << "dual scan: M0, M1 and M2";
    EXPECT_LT(own, 0.5) << "every patch's readings against the model of its own target";

    // Save as ".mxf" through the window's Save button; the file passes the CxF3 schema.
    const QString folder = WorkspaceUtilities::measurementsFolder(ChartColorSpaceCMYK);
    const QString run = QDir(folder).filePath(QStringLiteral("table-run.mxf"));
    answerFileDialog(run);
    QTest::mouseClick(f._saveButton, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(run); }, kWaitMs));
    EXPECT_EQ(QString(), displaytest::schemaErrors(run));

    // Back on the Test Chart step the page hears every attached instrument again: the chart keeps
    // the table's layout.
    QTest::mouseClick(f._workflowFrame->formWidgetE(), Qt::LeftButton);
    ASSERT_EQ(StepTestChart, window->currentStep());
    EXPECT_EQ("", difference(tableLayout, ChartLayout::of(chart)));

    // Again, with the chart reader's layout: Home, Printer > Profiling, CMYK, the same 1617 patches.
    QTest::mouseClick(window->barButton(MainFrame::BarHome), Qt::LeftButton);
    ASSERT_EQ(StepLandingsPage, window->currentStep());
    WorkflowModel::setCurrentWorkflowType(WorkflowModel::currentWorkflowType(), ChartColorSpaceCMYK);
    QTest::mouseClick(f.btnPrinterProfiling, Qt::LeftButton);
    ASSERT_EQ(f._scrollArea->widget(), patchPage);
    enter(patchPage->form()._numberPatchesTss, kPatches);
    ASSERT_EQ(kPatches, chart.patchCount());
    ASSERT_FALSE(chart.hasAnyMeasurements()) << "a new chart";
    QTest::mouseClick(f._nextButton, Qt::LeftButton);
    ASSERT_EQ(StepTestChart, window->currentStep());
    // The device and page sections opened, as the user does to reach the reader's options.
    for (QPushButton* section : {t.deviceSetupButton, t.paperSetupButton})
        if (!section->isChecked())
            QTest::mouseClick(section, Qt::LeftButton);
    chooseText(t.deviceTypeComboBox, QStringLiteral("Tabro 2"));
    ASSERT_EQ(7, chart.measurementDevice());
    const int a4 = t.paperFormatComboBox->findText(QStringLiteral("A4"), Qt::MatchContains);
    ASSERT_GE(a4, 0);
    chooseText(t.paperFormatComboBox, t.paperFormatComboBox->itemText(a4));
    QTest::mouseClick(t._portraitButton, Qt::LeftButton);
    ASSERT_EQ(0, chart.paperOrientation());
    ASSERT_TRUE(t.dscaBarCodeEnabledCheckBox->isVisible());
    if (!chart.barCodeEnabled())
        QTest::mouseClick(t.dscaBarCodeEnabledCheckBox, Qt::LeftButton);
    ASSERT_TRUE(chart.barCodeEnabled()) << t.dscaBarCodeEnabledCheckBox->isEnabled() << " "
                                        << t.dscaBarCodeEnabledCheckBox->isChecked() << " " << chart.tightMarginsEnabled();
    ASSERT_EQ(2, chart.numberPatchPages()) << "1617 patches on two A4 sheets for the reader";
    saveChart(QDir(chartsFolder).filePath(QStringLiteral("reader.txf")));
    ASSERT_EQ(QStringLiteral("reader"), chart.titleString()) << boxes.join('\n').toStdString();
    const ChartLayout readerLayout = ChartLayout::of(chart);
    const QString readerJob = printed([&] { QTest::mouseClick(t._btnPrint, Qt::LeftButton); });
    ASSERT_FALSE(readerJob.isEmpty());
    {
        // The reader's sheets are the newest in the tray: the ones the feed takes.
        QFile job(QDir(lab->trayFolder()).filePath(readerJob));
        ASSERT_TRUE(job.open(QIODevice::ReadWrite));
        ASSERT_TRUE(job.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
    }
    EXPECT_EQ("", difference(readerLayout, ChartLayout::of(chart))) << "the reader's layout stays while both are attached";

    // Measurement: the reader's page, as the chart is laid out for it; dual scan, the barcode on,
    // both sheets fed.
    QTest::mouseClick(f._nextButton, Qt::LeftButton);
    ASSERT_EQ(StepMeasurement, window->currentStep());
    auto* container = qobject_cast<MeasurementWidgetForm*>(window->pageForStep(StepMeasurement));
    ASSERT_NE(container, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return qobject_cast<TabroMeasurementView*>(container->shownPage()); }, kWaitMs))
        << (container->shownPage() ? container->shownPage()->metaObject()->className() : "no page");
    auto* readerPage = qobject_cast<TabroMeasurementView*>(container->shownPage());
    QSignalSpy readerGreen(readerPage, &MeasurementViewBase::sgWorkflowStepSetGreen);
    const MeasurementForm& ui = readerPage->form();
    auto* reader = TabroMeasurementView::sharedController();
    ASSERT_NE(reader, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return reader->state() == 1 && ui.measureButton->isEnabled(); }, kWaitMs))
        << "state " << reader->state() << ": " << ui._messageLabel->text().toStdString();
    QTest::mouseClick(const_cast<QRadioButton*>(ui.dualScan), Qt::LeftButton);
    ASSERT_EQ(2, chart.measurementMode());
    if (!ui.barcodeCheckBox->isChecked())
        QTest::mouseClick(const_cast<QCheckBox*>(ui.barcodeCheckBox), Qt::LeftButton);
    ASSERT_TRUE(ui.barcodeCheckBox->isChecked());
    for (int sheet = 0; sheet < 2; ++sheet) {
        SCOPED_TRACE(sheet + 1);
        virtuallab::InstrumentControl control;
        control.chart = true;
        control.page = sheet;
        ASSERT_TRUE(control.write(feed));
        ASSERT_TRUE(QTest::qWaitFor([&] { return reader->isChartInDevice() && ui.measureButton->isEnabled(); }, kWaitMs))
            << "state " << reader->state() << ": " << ui._messageLabel->text().toStdString();
        QTest::mouseClick(const_cast<QPushButton*>(ui.measureButton), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return measuredOnPage(chart, sheet + 1) == patchesOnPage(sheet + 1) && ui.measureButton->isEnabled(); },
            kWaitMs))
            << measuredOnPage(chart, sheet + 1) << " of " << patchesOnPage(sheet + 1) << "; state " << reader->state()
            << ": " << ui._messageLabel->text().toStdString() << "\n" << boxes.join('\n').toStdString();
        EXPECT_EQ(sheet + 1, readerPage->barcodePage());
        EXPECT_EQ(QStringLiteral("reader"), readerPage->barcodeChartName());
    }
    ASSERT_TRUE(chart.isCompletelyMeasured());
    ASSERT_TRUE(QTest::qWaitFor([&] { return greens(readerGreen) >= 1; }, kWaitMs)) << boxes.join('\n').toStdString();
    EXPECT_EQ(1, greens(readerGreen)) << "green once, after the second sheet";
    snapshot(QStringLiteral("table-run-reader-measured.png"));
    const QString readerRun = QDir(folder).filePath(QStringLiteral("reader-run.mxf"));
    answerFileDialog(readerRun);
    QTest::mouseClick(f._saveButton, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(readerRun) && QFileInfo(readerRun).size() > 0; }, kWaitMs));
    EXPECT_EQ(QString(), displaytest::schemaErrors(readerRun));

    // The two runs patch by patch: the same patches in the same order, and under each of M0, M1
    // and M2 the table's reading and the reader's within CIEDE2000 0.3.
    ASSERT_TRUE(tableLayout.patches == readerLayout.patches) << "the same patches in the same order";
    const SavedRun onTable = readSavedRun(run), onReader = readSavedRun(readerRun);
    for (const QString& illumination :
         {QStringLiteral("M0_Incandescent"), QStringLiteral("M1_Daylight"), QStringLiteral("M2_UVExcluded")}) {
        SCOPED_TRACE(illumination.toStdString());
        const QVector<SavedReading> x = onTable.readings.value(illumination), y = onReader.readings.value(illumination);
        ASSERT_EQ(kPatches, x.size());
        ASSERT_EQ(kPatches, y.size());
        // Both files list the chart's patches in its order; where the readings carry their patch's
        // device values, those say it too.
        for (int i = 0; i < kPatches; ++i)
            ASSERT_EQ(x.at(i).device, y.at(i).device) << "the same patch at " << i;
        const QVector<cmsCIELab> a = labByArgyll(onTable, illumination, home.path()),
                                 b = labByArgyll(onReader, illumination, home.path());
        ASSERT_EQ(kPatches, a.size());
        ASSERT_EQ(kPatches, b.size());
        // Real colours, not empty spectra: the chart runs from its dark patches to the paper.
        const auto [darkest, lightest] = std::minmax_element(a.begin(), a.end(), [](const cmsCIELab& p, const cmsCIELab& q) {
            return p.L < q.L;
        });
        EXPECT_LT(darkest->L, 30.0);
        EXPECT_GT(lightest->L, 85.0);
        double worstApart = 0;
        for (int i = 0; i < kPatches; ++i) {
            const double dE = cmsCIE2000DeltaE(&a[i], &b[i], 1, 1, 1);
            EXPECT_LT(dE, 0.3) << "patch " << i << ": table " << a[i].L << " " << a[i].a << " " << a[i].b << ", reader "
                               << b[i].L << " " << b[i].a << " " << b[i].b;
            worstApart = std::max(worstApart, dE);
        }
        std::cout << illumination.toStdString() << ": table and reader runs at most CIEDE2000 " << worstApart
                  << " apart over " << kPatches << " patches" << std::endl;
    }

    // The table's chart from the asset tree ("Select as Test Chart"): the Test Chart page shows it
    // as saved, also once it is on show with both instruments attached.
    auto* tree = qobject_cast<AssetTreeView*>(f._assetView->treeView());
    ASSERT_NE(tree, nullptr);
    QModelIndex listed;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const QModelIndexList hits = tree->model()->match(tree->model()->index(0, 0), Qt::DisplayRole,
                                                              QStringLiteral("table.txf"), 1,
                                                              Qt::MatchExactly | Qt::MatchRecursive);
            listed = hits.isEmpty() ? QModelIndex() : hits.first();
            return listed.isValid();
        },
        kWaitMs))
        << "the asset tree lists the saved chart";
    tree->expand(listed.parent());
    tree->scrollTo(listed);
    tree->setCurrentIndex(listed);
    emit tree->pressed(listed);
    QAction* load = tree->loadAction(5);
    ASSERT_NE(load, nullptr);
    ASSERT_EQ(QStringLiteral("Select as Test Chart"), load->text());
    load->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return chart.titleString() == QStringLiteral("table"); }, kWaitMs))
        << chart.titleString().toStdString() << "\n" << boxes.join('\n').toStdString();
    EXPECT_EQ("", difference(tableLayout, ChartLayout::of(chart)));
    QTest::mouseClick(f._workflowFrame->formWidgetE(), Qt::LeftButton);
    ASSERT_EQ(StepTestChart, window->currentStep());
    EXPECT_EQ(QStringLiteral("table"), t._testChartLabel->text());
    EXPECT_EQ(QStringLiteral("Kelt 2"), t.deviceTypeComboBox->currentText());
    EXPECT_EQ("", difference(tableLayout, ChartLayout::of(chart))) << "the page on show keeps the loaded chart";
    snapshot(QStringLiteral("table-run-testchart-loaded.png"));
}
