/*
 * Takes charts to and from CGATS files by choosing a dialect, having createFile build the matching
 * CGATSFile and leaving the reading or writing to that object. A save derives the dialect from the
 * file type text, a load from the first lines of the file. Both delete the object held from the
 * call before, and the new one stays held until the next call or the destructor. The export
 * options live in an INI store of their own, which saving and loading a chart do not consult here.
 */
#include "CGATSWrapper.h"
#include "LogLocation.h"

#include "CGATSSave.h"

#include "CGATSLog.h"

#include "CurrentWorkflow.h"
#include "ReplaceableFunction.h"

#include <QGuiApplication>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryFile>

#include <utility>

namespace {

using ReplaceableOptionsEditor = ReplaceableFunction<CGATSWrapper::OptionsEditor, &CGATSWrapper::setOptionsEditor>;

// The markers of a Moldrin5 file that the front door looks for.
bool namesMoldrin5(const QString& line)
{
    return line.contains("TAVO", Qt::CaseInsensitive) || line.contains("TVOROWLENGTH", Qt::CaseInsensitive)
        || line.contains("TVOMCCHANNEL", Qt::CaseInsensitive);
}

// A line holding one word and nothing else, as the identifier that opens a CGATS file.
bool isFileIdentifier(const QString& line)
{
    // Trimming lets "CGATS.17 " with a trailing blank still count as one word. An empty line is no
    // identifier, so detectVersion does not search on after one.
    const QString word = line.trimmed();
    return !word.isEmpty() && !word.contains(QRegularExpression("\\s"));
}

// The caller owns the result. The application name stands in the organization's place, so it names
// the folder and CGATS_OPTIONS the file in it.
QSettings* optionsStore()
{
    return new QSettings(QSettings::IniFormat, QSettings::UserScope, QCoreApplication::applicationName(),
                         "CGATS_OPTIONS");
}
} // namespace

CGATSWrapper::CGATSWrapper() = default;

CGATSWrapper::~CGATSWrapper()
{
    // A pointer taken from heldFile() ends here at the latest, and earlier when another save or
    // load starts.
    delete file;
}

CGATSWrapper::OptionsEditor CGATSWrapper::setOptionsEditor(OptionsEditor editor)
{
    return ReplaceableOptionsEditor::replace(std::move(editor));
}

bool CGATSWrapper::hasOptionsEditor()
{
    return bool(ReplaceableOptionsEditor::current());
}

bool CGATSWrapper::editOptions(TestChartInfo* chart, CGATSOptionsInfo& options)
{
    if (!hasOptionsEditor()) {
        CGATSLog::info(QStringLiteral("No page asks for the CGATS export's options: nothing is exported."));
        return false;
    }
    // Takes one override cursor off Qt's stack, so a busy cursor set by the caller does not lie
    // over the editor; without one the call does nothing. It is not put back afterwards.
    QGuiApplication::restoreOverrideCursor();
    return ReplaceableOptionsEditor::current()(chart, options);
}

// The held file, cancelled() and saveError() are reset before the first return, so after a false
// they speak of this call alone.
bool CGATSWrapper::saveWithOptions(const QString& path, TestChartInfo* chart, const QString& fileType)
{
    delete file;
    file = nullptr;
    m_cancelled = false;
    m_saveError.clear();
    CGATSOptionsInfo options;
    if (fileType.contains("Moldrin5 CGATS", Qt::CaseInsensitive)) {
        options.version = CGATSMoldrin5Spectral;
    } else if (fileType.contains("Custom", Qt::CaseInsensitive)) {
        // Set before the editor runs, which gets the struct by reference: it starts from the
        // custom version, and createFile works from whatever it leaves there.
        options.version = CGATSQuorlenCustom;
        // Tested ahead of editOptions, whose false would otherwise make a missing editor look like
        // a cancel.
        if (!hasOptionsEditor()) {
            // No one could be asked what the export holds: nothing is written, and the user is told why.
            m_saveError = QStringLiteral("Could not save file, the options of the custom CGATS export were not "
                                         "chosen. filename: %1")
                              .arg(path);
            CGATSLog::error(LOG_HERE, m_saveError);
            return false;
        }
        if (!editOptions(chart, options)) {
            // Nothing was written: the caller tells this apart from a written file through cancelled().
            m_cancelled = true;
            return false;
        }
    }
    file = createFile(options);
    if (!file)
        return false;
    // The last error belongs to the thread and outlives its save. Without this, a save that fails
    // before it reaches saveWholeFile would report the reason of an older one.
    clearCgatsSaveError();
    if (file->save(path, chart))
        return true;
    m_saveError = lastCgatsSaveError();
    return false;
}

int CGATSWrapper::load(const QString& path, TestChartInfo* chart)
{
    CGATSLog::info(QString("loading CGATS file: %1").arg(path));
    delete file;
    file = nullptr;
    // The file is opened once here to find the dialect and is then passed to loadChart by its
    // path.
    const int version = detectVersion(path);
    if (version == -1)
        return CGATSError;
    CGATSOptionsInfo options;
    options.version = version;
    file = createFile(options);
    if (!file)
        return CGATSError;
    int status = file->loadChart(path, chart, nullptr);
    // The second attempt's status is returned as it is, even if it is CGATSSingleLine again, so
    // there is one retry at most.
    if (status == CGATSSingleLine) {
        // The converted copy is private and goes away as soon as it has been read.
        std::unique_ptr<QTemporaryFile> copy = CGATSFile::convertLineEndingsToTempFile(path);
        status = copy ? file->loadChart(copy->fileName(), chart, nullptr) : int(CGATSError);
        // loadChart was given only the temporary copy's name, so the title is taken from the file
        // asked for: "run.3.txt" gives "run.3".
        if (status == CGATSLoaded)
            chart->setTitleString(QFileInfo(path).completeBaseName());
    }
    return status;
}

// The keys must stay the same as in loadOptions, or a stored choice falls back to its default.
// Destroying the QSettings at the end writes out what is still pending.
void CGATSWrapper::saveOptions(const CGATSOptionsInfo& o)
{
    std::unique_ptr<QSettings> s(optionsStore());
    s->setValue("SelectedCGATSVersion", o.version);
    s->setValue("SelectedMeasurementCondition", o.measurementCondition);
    s->setValue("Use0_1Scale", o.use0To1Scale);
    s->setValue("Use380_730Range", o.use380To730Range);
    s->setValue("UsePeriodSeparator", o.usePeriodSeparator);
    s->setValue("WriteSampleID", o.writeSampleId);
    s->setValue("WriteInkColorValues", o.writeInkColorValues);
    s->setValue("WriteLab", o.writeLab);
    s->setValue("WriteLch", o.writeLch);
    s->setValue("WriteSAMPLE_NAME", o.writeSampleName);
    s->setValue("WriteSAMPLE_NAMELocationCode", o.writeSampleNameLocationCode);
    s->setValue("WriteSpectrum", o.writeSpectrum);
    s->setValue("WritexyY", o.writeXyY);
    s->setValue("WriteXYZ", o.writeXyz);
    s->setValue("WriteDensity", o.writeDensity);
    s->setValue("WriteMinusPaper", o.writeMinusPaper);
}

// A default applies only where the key is missing, as on the first run; a stored version that is
// no number comes out of toInt as 0.
void CGATSWrapper::loadOptions(CGATSOptionsInfo& o)
{
    std::unique_ptr<QSettings> s(optionsStore());
    o.version = s->value("SelectedCGATSVersion", 2).toInt();
    o.measurementCondition = s->value("SelectedMeasurementCondition", -1).toInt();
    o.use0To1Scale = s->value("Use0_1Scale", true).toBool();
    o.use380To730Range = s->value("Use380_730Range", true).toBool();
    o.usePeriodSeparator = s->value("UsePeriodSeparator", true).toBool();
    o.writeSampleId = s->value("WriteSampleID", true).toBool();
    o.writeInkColorValues = s->value("WriteInkColorValues", true).toBool();
    o.writeLab = s->value("WriteLab", false).toBool();
    o.writeLch = s->value("WriteLch", false).toBool();
    o.writeSampleName = s->value("WriteSAMPLE_NAME", true).toBool();
    o.writeSampleNameLocationCode = s->value("WriteSAMPLE_NAMELocationCode", true).toBool();
    o.writeSpectrum = s->value("WriteSpectrum", true).toBool();
    o.writeXyY = s->value("WritexyY", false).toBool();
    o.writeXyz = s->value("WriteXYZ", false).toBool();
    o.writeDensity = s->value("WriteDensity", false).toBool();
    o.writeMinusPaper = s->value("WriteMinusPaper", false).toBool();
}

// Does not touch the held file: the caller owns the result, which is null for a version outside
// the list.
CGATSFile* CGATSWrapper::createFile(const CGATSOptionsInfo& options)
{
    // The wrapper writes the program's own dialect and the Moldrin5 one.
    switch (options.version) {
    case CGATSQuorlenSpectral:
    case CGATSQuorlenCIELab:
    case CGATSQuorlenCustom:
    case CGATSMoldrin5Spectral:
    case CGATSMoldrin5CIELab: {
        // create is handed a copy, so nothing it does to its argument reaches the caller's
        // options.
        CGATSOptionsInfo chosen;
        chosen = options;
        return CGATSFile::create(chosen);
    }
    default:
        CGATSLog::error(LOG_HERE, QString("Internal error: unknown CGATS version %1.").arg(options.version));
        return nullptr;
    }
}

// Answers -1 only when the file cannot be opened; a file without a marker counts as Quorlen
// Spectral. With "CGATS.17", a blank line and then a line holding "TAVO", the first line is an
// identifier, the blank is skipped and the third gives Moldrin5.
int CGATSWrapper::detectVersion(const QString& path)
{
    QFile f(path);
    if (!CGATSFile::openBounded(f, LOG_HERE))
        return -1;
    QTextStream stream(&f);
    // Pieces of lines: a first line of most of the file is still only looked at, not held whole.
    QString line = stream.readLine(CGATSFile::maxLineChars);
    if (namesMoldrin5(line))
        return CGATSMoldrin5Spectral;
    // A file identifier alone on the first line ("CGATS.17") names no dialect: the first keyword
    // line after it does.
    if (!isFileIdentifier(line))
        return CGATSQuorlenSpectral;
    // Reads at least one further line. If the file ends first, the line stays blank and the answer
    // is Quorlen.
    do {
        line = stream.readLine(CGATSFile::maxLineChars);
    } while (line.trimmed().isEmpty() && !stream.atEnd());
    return namesMoldrin5(line) ? CGATSMoldrin5Spectral : CGATSQuorlenSpectral;
}

QMap<int, QString> CGATSWrapper::exportFileTypes(bool labAllowed, bool spectralAllowed)
{
    // The numbers are fixed per type, whichever others are offered, and QMap lists them in
    // ascending order rather than in the order of insertion. Outside the measuring workflow, Lab
    // alone gives 1, 2 and 4, and spectral data gives all five; within it only 2 remains.
    QMap<int, QString> types;
    if (CurrentWorkflow::type() != WorkflowMeasureChart) {
        if (spectralAllowed)
            types.insert(3, QObject::tr("Moldrin5 CGATS Spectral (*.txt)"));
        if (labAllowed || spectralAllowed)
            types.insert(4, QObject::tr("Moldrin5 CGATS CIELab (*.txt)"));
        if (spectralAllowed)
            types.insert(0, QObject::tr("Quorlen CGATS Spectral (*.txt)"));
        if (labAllowed || spectralAllowed)
            types.insert(1, QObject::tr("Quorlen CGATS CIELab (*.txt)"));
    }
    types.insert(2, QObject::tr("Quorlen CGATS Custom (*.txt)"));
    return types;
}
