/*
 * Writes and reads charts as plain tables of numbers, one patch a line: ink values, then L*a*b*,
 * then the spectrum, each group optional when writing. Saving looks at the first patch to see
 * which groups fit, may show the dialog to narrow them, and writes the text through saveWholeFile.
 * Loading works the groups out from the count of numbers in the first line, turns each line into a
 * patch and lays the patches out on one page. The member info carries the chosen groups between
 * these steps: the slots, save and loadFile set it, and writeTabDelimitedData and parseLine follow
 * it.
 */
#include "TabDelimitedFileDialog.h"
#include "LogLocation.h"

#include "CGATSFile.h"
#include "CGATSLog.h"
#include "CGATSSave.h"

#include "ColorValue.h"
#include "LabColorValue.h"
#include "MeasuredColorValue.h"
#include "ReplaceableFunction.h"
#include "SpectralColorValue.h"
#include "Exception.h"

#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <cmath>
#include <memory>
#include <utility>

namespace {
const char* const kTabDelimitedFileDialogLocation = "Sources/Printer/TabDelimitedFileDialog";

// A macro, since __LINE__ has to be the line of the throw and not that of a helper function.
#define TAB_THROW(text) throw Exception(QString("%1:%2 -> %3").arg(kTabDelimitedFileDialogLocation).arg(__LINE__).arg(text))

// The runner used until setRunner installs another; a replacement can answer the dialog without
// showing it.
TabDelimitedFileDialog::Runner realRunner()
{
    return [](TabDelimitedFileDialog& dialog) { return dialog.exec(); };
}

using ReplaceableRunner =
    ReplaceableFunction<TabDelimitedFileDialog::Runner, &TabDelimitedFileDialog::setRunner, &realRunner>;

// The L*a*b* value of a measured value: its own, else its spectrum's (D50, 2 degrees).
bool labOf(KvCT::MeasuredColorValue* measured, QVector<double>& out)
{
    KvCT::ColorValue* value = nullptr;
    if (measured->colorValue(KV_CS_LAB, value)) {
        out = value->coordinates();
        return true;
    }
    KvCT::SpectralColorValue* spectrum = nullptr;
    KvCT::LabColorValue lab;
    if (measured->spectralValue(spectrum) && spectrum->convertTo(lab, 1, 0)) {
        out = lab.coordinates();
        return true;
    }
    return false;
}
} // namespace

// The options are copied, so choices made in the dialog do not reach the caller's struct. The
// chart is only pointed to and must outlive the dialog's use of it.
TabDelimitedFileDialog::TabDelimitedFileDialog(TestChartInfo* testChart, const TabDelimitedInfo* options, QWidget* parent)
    : QDialog(parent)
    , chart(testChart)
    , info(*options)
{
    // Creates the widgets, so it has to come before the connections.
    setupUi(this);
    connect(_inkColorsCheckBox, &QCheckBox::stateChanged, this,
            &TabDelimitedFileDialog::on__inkColorsCheckBox_stateChanged);
    connect(_LabCheckBox, &QCheckBox::stateChanged, this, &TabDelimitedFileDialog::on__LabCheckBox_stateChanged);
    connect(_spectrumCheckBox, &QCheckBox::stateChanged, this,
            &TabDelimitedFileDialog::on__spectrumCheckBox_stateChanged);
    connect(_inkColorSpaceComboBox, qOverload<int>(&QComboBox::activated), this,
            &TabDelimitedFileDialog::on__inkColorSpaceComboBox_activated);
    // The index is the ink color space number itself. Setting it from code does not emit
    // activated, so info is not written back here.
    _inkColorSpaceComboBox->setCurrentIndex(info.inkColorSpace);
}

TabDelimitedFileDialog::~TabDelimitedFileDialog() = default;

TabDelimitedFileDialog::Runner TabDelimitedFileDialog::setRunner(Runner run)
{
    return ReplaceableRunner::replace(std::move(run));
}

void TabDelimitedFileDialog::showEvent(QShowEvent* event)
{
    // A busy cursor would otherwise lie over the dialog; with no override cursor set the call does
    // nothing.
    QGuiApplication::restoreOverrideCursor();
    QDialog::showEvent(event);
}

// This slot and the next two also run when save() changes a box through setChecked, not only on a
// click.
void TabDelimitedFileDialog::on__inkColorsCheckBox_stateChanged(int state) { info.writeInkColors = state == Qt::Checked; }
void TabDelimitedFileDialog::on__LabCheckBox_stateChanged(int state) { info.writeLab = state == Qt::Checked; }
void TabDelimitedFileDialog::on__spectrumCheckBox_stateChanged(int state) { info.writeSpectrum = state == Qt::Checked; }
void TabDelimitedFileDialog::on__inkColorSpaceComboBox_activated(int index) { info.inkColorSpace = index; }

// Only the first patch is examined to decide what can be written. A later patch that lacks a
// chosen group makes the writing fail, and the file at path then stays as it was.
bool TabDelimitedFileDialog::save(const QString& path)
{
    m_cancelled = false;
    bool device = false, lab = false, spectrum = false;
    if (chart && !chart->patches().isEmpty()) {
        const KvCT::Patch& first = chart->patches().first();
        KvCT::ColorValue* target = nullptr;
        // The color space number plus three is the count of ink channels expected: number 1 needs
        // a target of four coordinates.
        device = first.targetColor(target) && target->coordinates().size() == info.inkColorSpace + 3;
        KvCT::MeasuredColorValue* measured = nullptr;
        QVector<double> values;
        if (first.findMeasuredColorValue(KvCT::ColorTypeList(QVector<int>{1}), measured)
            || first.findMeasuredColorValue(KvCT::ColorTypeList(QVector<int>{KV_CS_SPECTRAL}), measured))
            lab = labOf(measured, values) && values.size() == 3;
        KvCT::ColorValue* value = nullptr;
        // A spectrum is offered only with 36 values, the count loadFile recognises when it reads
        // such a table back.
        spectrum = first.findMeasuredColorValue(KvCT::ColorTypeList(QVector<int>{KV_CS_SPECTRAL}), measured)
            && measured->colorValue(KV_CS_SPECTRAL, value) && value->coordinates().size() == 36;
    }
    // Set here as well as through the box: setChecked emits stateChanged only on a change, so a
    // box already in the right state would leave an old value in info.
    info.writeInkColors = device;
    _inkColorsCheckBox->setChecked(device);
    // Inks are not up for choice: they are written whenever they fit. L*a*b* and the spectrum can
    // be switched off when the first patch has them.
    _inkColorsCheckBox->setEnabled(false);
    _inkColorSpaceComboBox->setEnabled(false);
    info.writeLab = lab;
    _LabCheckBox->setChecked(lab);
    _LabCheckBox->setEnabled(lab);
    _LabLabel->setEnabled(lab);
    info.writeSpectrum = spectrum;
    _spectrumCheckBox->setChecked(spectrum);
    _spectrumCheckBox->setEnabled(spectrum);
    _spectrumLabel->setEnabled(spectrum);
    // The question is put only when inks and at least one measured group fit; otherwise writing
    // goes ahead with the flags just set. An empty chart leaves all three off and then fails in
    // writeTabDelimitedData.
    if (device && (lab || spectrum)) {
        QGuiApplication::restoreOverrideCursor();
        if (ReplaceableRunner::current()(*this) != QDialog::Accepted) {
            m_cancelled = true;
            return false;
        }
    }
    m_saveError.clear();
    if (saveWholeFile(path, LOG_HERE,
                      [this](QTextStream& stream) { return writeTabDelimitedData(stream); }))
        return true;
    // Copied now, since the next saveWholeFile of this thread replaces the text.
    m_saveError = lastCgatsSaveError();
    return false;
}

bool TabDelimitedFileDialog::writeTabDelimitedData(QTextStream& stream)
{
    return CGATSLog::guarded(LOG_HERE, "Unknown error in writeTabDelimitedData(", [&] {
        if (!chart || chart->patches().isEmpty())
            TAB_THROW("Error: getTestChartPatches() <= 0 in writeTabDelimitedData()");
        // One condition serves the whole table, so each patch must have been measured in it if
        // L*a*b* or the spectrum is wanted.
        const int condition = chart->selectedMeasurementCondition();
        for (const KvCT::Patch& patch : chart->patches()) {
            if (info.writeInkColors) {
                KvCT::ColorValue* target = nullptr;
                // Gives up the whole save, not just this line: saveWholeFile drops the text
                // gathered in memory.
                if (!patch.targetColor(target))
                    return false;
                // Each number is padded to eight places and followed by a tab, the last one too,
                // so 12.5 becomes three blanks, "12.50" and a tab. numbers() drops the padding and
                // the closing tab on the way back.
                for (double v : target->coordinates())
                    stream << QString("%1\t").arg(v, 8, 'f', 2, ' ');
            }
            KvCT::MeasuredColorValue* measured = nullptr;
            const bool hasMeasured = patch.measuredColor(condition, measured);
            if (info.writeLab) {
                QVector<double> lab;
                if (!hasMeasured || !labOf(measured, lab))
                    TAB_THROW("writeTabDelimitedData() : did not find spectrals or labs.");
                // Every line carries the same numbers: a line without them could not be read back.
                if (lab.size() != 3)
                    TAB_THROW("writeTabDelimitedData() : error converting to Lab");
                for (double v : lab)
                    stream << QString("%1\t").arg(v, 8, 'f', 2, ' ');
            }
            if (info.writeSpectrum) {
                KvCT::ColorValue* value = nullptr;
                if (!hasMeasured || !measured->colorValue(KV_CS_SPECTRAL, value))
                    TAB_THROW("writeTabDelimitedData() : did not find spectral measured color.");
                for (double v : value->coordinates())
                    stream << QString("%1\t").arg(v, 10, 'f', 4, ' ');
            }
            stream << "\n";
        }
        return true;
    });
}

// Splitting leaves an empty piece where a line begins or ends with white space: "  12.50", tab, "
// 40.00", tab splits into four pieces, of which two are numbers. Without the removal the count
// that decides the layout would be wrong.
QStringList TabDelimitedFileDialog::numbers(const QString& line)
{
    static const QRegularExpression space("\\s+");
    QStringList parts = line.split(space);
    parts.removeAll(QString());
    parts.removeAll(" ");
    parts.removeAll("\t");
    return parts;
}

// Answers 0 when the table was read and 2 when it was not. The source supplies only the ink color
// space; the patches go into the chart given to the constructor.
int TabDelimitedFileDialog::load(const QString& path, TestChartInfo* source, bool askMeasurementCondition)
{
    return loadFile(path, source, askMeasurementCondition, false);
}

int TabDelimitedFileDialog::loadFile(const QString& path, TestChartInfo* source, bool ask, bool converted)
{
    QFile file(path);
    if (!CGATSFile::openBounded(file, LOG_HERE))
        return 2;
    QTextStream stream(&file);
    QStringList lines;
    QString line;
    bool tooLong = false;
    // A heading line and at most maxDataSets patches.
    while (lines.size() <= CGATSFile::maxDataSets + 1 && CGATSFile::readLine(stream, line, &tooLong))
        lines.append(line);
    // The loop reads up to one line more than is allowed, which is how a file over the limit shows
    // itself.
    if (lines.size() > CGATSFile::maxDataSets + 1)
        return 2;
    // A file of carriage returns alone is one line: its converted copy is read once more.
    if (tooLong && converted)
        return 2;
    // A table of a single patch takes this way too: its copy again has one line, but converted is
    // now true and the line is read as it stands.
    if ((lines.size() <= 1 || tooLong) && !converted) {
        file.close();
        std::unique_ptr<QTemporaryFile> copy = CGATSFile::convertLineEndingsToTempFile(path);
        // The copy lives until the inner call has returned, and converted being true keeps that
        // call from converting again.
        return copy ? loadFile(copy->fileName(), source, ask, true) : 2;
    }
    if (lines.isEmpty() || !source || !chart)
        return 2;
    info.inkColorSpace = source->colorSpace();
    const int n = CGATSFile::channelCount(info.inkColorSpace);
    if (n == 0)
        return 2;
    // The first line fixes the layout for all. With four ink channels, 4 numbers are inks alone, 7
    // add L*a*b*, 40 add the spectrum and 43 add both; another count is refused.
    const int k = numbers(lines.first()).size();
    info.writeInkColors = true;
    if (k == n) {
        info.writeLab = info.writeSpectrum = false;
    } else if (k == n + 3) {
        info.writeLab = true;
        info.writeSpectrum = false;
    } else if (k == n + 36) {
        info.writeLab = false;
        info.writeSpectrum = true;
    } else if (k == n + 39) {
        info.writeLab = info.writeSpectrum = true;
    } else {
        return 2;
    }
    // Asked only once the layout is accepted, so a file refused above raises no question, and
    // before the lines are parsed, because parseLine stores each value under the chart's selected
    // condition.
    if (ask)
        chart->setSelectedMeasurementCondition(CGATSFile::askConditionQuestion());
    // The chart changes from here on: if a later line is unreadable, the old patches are gone and
    // those read so far remain.
    chart->patches().clear();
    for (const QString& text : lines) {
        const QStringList parts = numbers(text);
        if (parts.size() != k || !parseLine(parts))
            return 2;
    }
    const int count = chart->patches().size();
    // The nearest square grid that holds all patches: 10 patches give 4 columns and, rounded up
    // below, (10 + 3) / 4 = 3 rows. Every line read added a patch, so columns is at least 1.
    const int columns = int(std::ceil(std::sqrt(double(count))));
    int row = 0, column = 0;
    for (KvCT::Patch& patch : chart->patches()) {
        // Pages count from 1, rows and columns from 0; patches fill a row from left to right
        // before the next begins.
        patch.location().setPage(1);
        patch.location().setRow(row);
        patch.location().setColumn(column);
        if (++column >= columns) {
            column = 0;
            ++row;
        }
    }
    chart->setNumberPatchColumns(columns);
    chart->setNumberPatchRows((count + columns - 1) / columns);
    chart->setNumberPatchPages(1);
    return 0;
}

// Takes the groups in the order writeTabDelimitedData puts them, with k as the position of the
// next number. It relies on loadFile having matched the count of parts to the flags in info, as it
// does not check the length itself.
bool TabDelimitedFileDialog::parseLine(const QStringList& parts)
{
    KvCT::Patch patch;
    int k = 0;
    const int condition = chart->selectedMeasurementCondition();
    // A value that is no finite number ("nan", "inf", "1e999") makes the line unreadable.
    bool finite = true;
    // finite stays false after the first bad value, so one test after a group covers all its
    // numbers.
    auto number = [&](int at) {
        const double v = CGATSFile::readNumber(parts.at(at));
        finite = finite && std::isfinite(v);
        return v;
    };
    if (info.writeInkColors) {
        const int n = CGATSFile::channelCount(info.inkColorSpace);
        if (n < 3 || n > 8)
            return false;
        QVector<double> values;
        for (int i = 0; i < n; ++i)
            values << number(k++);
        if (!finite)
            return false;
        // The factory's type number follows from the channel count: 3 gives 5, 4 gives 9, and 5 to
        // 8 give 13 to 16.
        std::unique_ptr<KvCT::ColorValue> target(KvCT::ColorValue::colorValueFactory(n == 3 ? 5 : (n == 4 ? 9 : 8 + n)));
        if (!target || !target->setCoordinates(values))
            return false;
        patch.setTargetColor(target.get());
    }
    // Called once per group, so a line with L*a*b* and a spectrum inserts two measured values
    // under the same condition.
    auto store = [&](KvCT::ColorValue* value) {
        auto* measured = new KvCT::MeasuredColorValue(condition, nullptr);
        measured->addColorValue(value);
        patch.insertMeasuredColor(measured);
    };
    if (info.writeLab) {
        const double L = number(k), a = number(k + 1), b = number(k + 2);
        k += 3;
        if (!finite)
            return false;
        store(new KvCT::LabColorValue(L, a, b, 1, 0));
    }
    if (info.writeSpectrum) {
        // With four inks and L*a*b* before it, the spectrum takes positions 7 to 42, the last of
        // the 43 numbers.
        QVector<double> values;
        for (int i = 0; i < 36; ++i)
            values << number(k++);
        if (!finite)
            return false;
        store(new KvCT::SpectralColorValue(values, 1));
    }
    // Appended last, so a line refused above adds no half-filled patch.
    chart->patches().append(patch);
    return true;
}
