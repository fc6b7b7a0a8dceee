/*
 * Keeps one lighting record, owned elsewhere, in step with the illuminant chosen. The setters and
 * loaders write into that record and then emit sgUpdateView, so that views read the new state
 * back. The last measured spectrum is held apart from the record and can be chosen again after
 * another illuminant. Saved measurements are files found by name in one folder, and the workflow
 * settings remember which was selected last.
 */
#include "LightingParametersModel.h"

#include "BoundedRead.h"
#include "Customization.h"
#include "CxfSaving.h"
#include "CxfWrapper.h"
#include "LightingInfo.h"
#include "Logger.h"
#include "MainLog.h"
#include "MeasuredColorCxfFile.h"
#include "MeasuredColorValue.h"
#include "WorkflowSettings.h"
#include "WorkspaceUtilities.h"
#include "XYZColorValue.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdlib>

namespace {

constexpr qint64 kMaximumTextBytes = 1 << 20;
constexpr int kSpectralColorSpace = 12;

// ok; when false, after the failure (its %1 the path) as an error line in the main log.
bool logged(bool ok, const QString& failure, const QString& path)
{
    // Hands ok back unchanged, so that calls can be chained with && and each failing step logs its
    // own line.
    if (!ok)
        mainLog()->error(LOG_HERE, failure.arg(path));
    return ok;
}

// The numbers of a text, separated by white space; reading stops at the first word that is no number
// (count -1 then), so a text of anything else ends at once.
int readNumbers(const QByteArray& text, QVector<double>& numbers)
{
    // strtof() knows no length and stops only at a character it cannot use; the added zero byte
    // ends the last number.
    const QByteArray terminated = text + '\0';
    const char* p = terminated.constData();
    const char* end = p + text.size();
    while (p < end) {
        while (p < end && (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\f' || *p == '\v'))
            ++p;
        if (p >= end)
            break;
        char* next = nullptr;
        errno = 0;
        // Read in single precision and then widened: 0.1 is stored as about 0.1000000015.
        const float value = std::strtof(p, &next);
        // No progress means no number. Without this exit the loop would never end. For "12.5 abc"
        // the result is -1, with 12.5 already in numbers.
        if (next == p)
            return -1;
        numbers.append(double(value));
        p = next;
    }
    return numbers.size();
}

} // namespace

// A null cxf falls back to the shared instance, but lighting is dereferenced at once and must not
// be null. Construction overwrites the record with illuminant 1, so settings to be kept have to be
// loaded afterwards.
LightingParametersModel::LightingParametersModel(CxfWrapper* cxf, TestChartInfo* chart, LightingInfo* lighting)
    : m_cxf(cxf ? cxf : CxfWrapper::instance())
    , m_chart(chart)
    , m_lighting(lighting)
{
    for (int code : {1, 3, 7, 10, 11, 12, 13, 14, 15, 16, 17, 18})
        m_standards.insert(code, ViewingIlluminant(code));
    *m_lighting = m_standards.value(1);
}

int LightingParametersModel::illuminantKind() const { return m_lighting->kind(); }

int LightingParametersModel::standardIlluminant() const
{
    return m_lighting->kind() == 0 ? m_lighting->standardIlluminant() : -1;
}

void LightingParametersModel::setStandardIlluminant(int code)
{
    // value() would return a default illuminant for an unknown code and wipe the record, so such
    // codes are ignored and no signal is sent.
    if (!m_standards.contains(code))
        return;
    *m_lighting = m_standards.value(code);
    emit sgUpdateView();
}

double LightingParametersModel::temperature() const
{
    return m_lighting->kind() == 1 ? m_lighting->temperature() : -1.0;
}

void LightingParametersModel::setTemperature(double kelvin)
{
    *m_lighting = ViewingIlluminant(kelvin);
    emit sgUpdateView();
}

void LightingParametersModel::useMeasuredSpectrum()
{
    // With nothing measured yet the choice falls back to illuminant 1; that setter sends the
    // update signal itself.
    if (!hasMeasuredSpectrum()) {
        setStandardIlluminant(1);
        return;
    }
    *m_lighting = ViewingIlluminant(m_measured);
    emit sgUpdateView();
}

void LightingParametersModel::setMeasuredIlluminant(const KvCT::MeasuredColorValue& value)
{
    KvCT::ColorValue* color = nullptr;
    const auto* spectrum = value.colorValue(kSpectralColorSpace, color)
                               ? dynamic_cast<const KvCT::SpectralColorValue*>(color)
                               : nullptr;
    // Leaves both the record and the earlier measurement untouched.
    if (!spectrum) {
        mainLog()->error(LOG_HERE, QStringLiteral("LightingParametersView::onDone(): Measured color has no spectral data."));
        return;
    }
    // Kept as a copy, so useMeasuredSpectrum() can restore it after a standard illuminant or a
    // temperature has replaced the record.
    m_measured = *spectrum;
    *m_lighting = ViewingIlluminant(m_measured);
    emit sgUpdateView();
}

QString LightingParametersModel::savedMeasurementsFolder() const
{
    // An empty folder name means that none was set and the default one applies.
    return m_folder.isEmpty() ? WorkspaceUtilities::ambientMeasurementsFolderSpectrel() : m_folder;
}

QString LightingParametersModel::savedMeasurementPath(const QString& name) const
{
    return QDir(savedMeasurementsFolder()).filePath(name + QStringLiteral(".cxf"));
}

QStringList LightingParametersModel::savedMeasurementNames() const
{
    QStringList names;
    // Only the measurement documents: other files in the folder are no illuminants.
    const QFileInfoList files =
        QDir(savedMeasurementsFolder()).entryInfoList({QStringLiteral("*.cxf")}, QDir::Files, QDir::NoSort);
    for (const QFileInfo& file : files) {
        QString name = file.fileName();
        name.remove(QStringLiteral(".cxf"));
        names << name;
    }
    return names;
}

// Reading has a side effect: when the record holds a spectrum under another name than the stored
// one, the stored name is changed to match.
QString LightingParametersModel::currentSavedMeasurement()
{
    WorkflowSettings* settings = WorkflowSettings::instance();
    QString value = settings->lastIlluminantSelectionFile();
    if (isSpectral() && m_lighting->name() != value) {
        settings->setLastIlluminantSelectionFile(m_lighting->name());
        value = m_lighting->name();
    }
    return value;
}

void LightingParametersModel::selectSavedMeasurement(const QString& name)
{
    // The name becomes part of a file path, so only a plain one is accepted; the settings' "none"
    // entry stands for no file.
    if (!isPlainMeasurementName(name) || name == WorkflowSettings::none())
        return;
    const QString path = savedMeasurementPath(name);
    if (!QFileInfo::exists(path))
        return;
    QString text;
    KvCT::MeasuredColorValue measured(4, nullptr);
    double luminance = 0.0;
    // Everything is read into locals first, so an unreadable file changes neither the record nor
    // the stored selection.
    if (!m_cxf->readCxfFile(path, text) || !m_cxf->deSerializeAttributesFromCxf(text, measured, luminance))
        return;
    KvCT::ColorValue* color = nullptr;
    if (measured.colorValue(kSpectralColorSpace, color) && color) {
        ViewingIlluminant read(KvCT::SpectralColorValue(color->coordinates(), 1));
        // currentSavedMeasurement() compares this name with the stored one, so the illuminant must
        // carry it.
        read.setName(name);
        *m_lighting = read;
        WorkflowSettings::instance()->setLastIlluminantSelectionFile(name);
    } else {
        // The document was read but holds no spectrum: the selection is cleared while the record
        // keeps its former illuminant.
        WorkflowSettings::instance()->setLastIlluminantSelectionFile(WorkflowSettings::none());
    }
    emit sgUpdateView();
}

void LightingParametersModel::selectSavedMeasurementFile(const QString& path)
{
    // Only the base name is used: for a path ending in "lamp.cxf" the file of that name in the
    // saved folder is read, wherever the path points.
    if (path.endsWith(QLatin1String(".cxf"), Qt::CaseInsensitive))
        selectSavedMeasurement(QFileInfo(path).completeBaseName());
}

void LightingParametersModel::removeSavedMeasurement(const QString& name)
{
    if (!isPlainMeasurementName(name))
        return;
    const QString path = savedMeasurementPath(name);
    if (!QFileInfo::exists(path))
        return;
    QFile::remove(path);
    // Listed after the removal, so the deleted name cannot be chosen again. The list is unsorted:
    // its first entry is whichever the folder yields first.
    const QStringList names = savedMeasurementNames();
    if (!names.isEmpty())
        selectSavedMeasurement(names.first());
    // Needed although a successful selection has already sent it: with no measurement left, or one
    // that cannot be read, nothing else would announce the removal.
    emit sgUpdateView();
}

bool LightingParametersModel::readMeasurementFromAscii(const QString& fileName, KvCT::MeasuredColorValue& value)
{
    if (fileName.isEmpty()) {
        mainLog()->error(LOG_HERE, QStringLiteral("LightingParametersModel::readMeasurementFromAscii(): Empty filename."));
        return false;
    }
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        mainLog()->error(LOG_HERE, QStringLiteral("LightingParametersModel::readMeasurementFromAscii(): Error opening "
                                                   "file '%1'.")
                                        .arg(fileName));
        return false;
    }
    // A measurement is a few hundred bytes: a larger file is no measurement and is not read whole.
    const QByteArray text = os::readAtMost(file, kMaximumTextBytes + 1);
    file.close();
    QVector<double> numbers;
    // One byte more than the limit was asked for, which tells a text of exactly 1,048,576 bytes,
    // still parsed, from a longer one.
    const int count = text.size() > kMaximumTextBytes ? -1 : readNumbers(text, numbers);
    if (count == 36) {
        value.addColorValue(new KvCT::SpectralColorValue(numbers, 1));
    } else if (count == 3) {
        value.addColorValue(new KvCT::XYZColorValue(numbers[0], numbers[1], numbers[2]));
    } else {
        // On a parse failure the line reports how many numbers came before the bad word; for an
        // oversized text, which is not parsed, it says 0.
        mainLog()->error(LOG_HERE, QStringLiteral("LightingParametersModel::readMeasurementFromAscii(): Unrecognized "
                                                   "measurement, File='%1', coordinates=%2.")
                                        .arg(fileName)
                                        .arg(count < 0 ? numbers.size() : count));
        return false;
    }
    // Only value has been filled; the lighting record is not changed here.
    emit sgAnimateUpdate(StepLightingParameters);
    return true;
}

bool LightingParametersModel::saveLightingParameters(const QString& path, QString* reason)
{
    if (path.isEmpty())
        return false;
    return CxfSaving::writeText(LOG_HERE, path, m_cxf->serializeLightingInfoToCxf(*m_lighting), QString(), reason);
}

bool LightingParametersModel::loadLightingParameters(const QString& path)
{
    QString text;
    // The second step runs only if the first succeeded, so a failure gives one line, naming the
    // step that failed.
    return logged(m_cxf->readCxfFile(path, text), QStringLiteral("Failed to read Lighting Settings from file - %1"), path)
        && logged(loadCxfText(text), QStringLiteral("Failed to de-serialize Lighting Settings from - %1"), path);
}

bool LightingParametersModel::loadFromProfile(const QString& profilePath)
{
    const QString text = m_cxf->readCxfFromProfile(profilePath);
    // A profile without CxF text gives false with no log line; only text that cannot be
    // de-serialized counts as an error.
    return !text.isEmpty()
        && logged(loadCxfText(text), QStringLiteral("Failed to deSerialize and update from profile: %1"), profilePath);
}

bool LightingParametersModel::loadCxfText(const QString& text)
{
    if (!m_cxf->deSerializeLightingInfoFromCxf(text, *m_lighting))
        return false;
    // A spectrum without a name belongs to no saved file, so it becomes the measured one and stays
    // available to useMeasuredSpectrum().
    if (m_lighting->name().isEmpty() && !m_lighting->spectrum().coordinates().isEmpty())
        m_measured = m_lighting->spectrum();
    emit sgAnimateUpdate(StepLightingParameters);
    // A named measured illuminant brings its measurement into the saved list. Only a plain name may name
    // a file there: a name that would leave the folder, or none at all, writes nothing.
    if (isSpectral() && isPlainMeasurementName(m_lighting->name())) {
        const QString path = savedMeasurementPath(m_lighting->name());
        // An existing file of that name is never overwritten, even if its spectrum differs from
        // the loaded one.
        if (!QFileInfo::exists(path)) {
            KvCT::MeasuredColorValue measured(4, nullptr);
            measured.addColorValue(new KvCT::SpectralColorValue(m_lighting->spectrum()));
            QDir().mkpath(savedMeasurementsFolder());
            writeMeasuredColorToCxfFile(measured, path);
        }
    }
    // Sent after the file is written, so a view that lists the saved measurements now finds the
    // new name.
    emit sgUpdateView();
    return true;
}
