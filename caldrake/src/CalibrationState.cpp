/*
 * Keeps one display's calibration in memory and stores it as a file in the calibration folder. A
 * file is three plain text header lines followed by an XML body whose bytes are permuted on saving
 * and restored on reading. Saving builds the body from the current fields. Loading checks the
 * header first, then parses the body into a separate state and takes that over only when it is
 * complete, so a failed load leaves the present calibration as it was. Failures reach the caller
 * as false with a text in the error argument or the log.
 */
#include "CalibrationState.h"

#include "BoundedRead.h"
#include "Logger.h"
#include "SaveFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <cmath>

namespace caldrake {

namespace {

// Written as the name of a header instruction by save() and compared exactly in readHeader(), so
// changing it makes files already on disk unreadable.
const char* const kVariant = "calibration_velkar";
// The order is part of the table layout: a LUT's index is stage * 3 + channel, so index 4 is the
// output stage's green table. The same words are written to the file and matched again in
// parseBody().
const char* const kChannels[] = {"red", "green", "blue"};
const char* const kStages[] = {"input", "output"};

// Three rows of byte permutations: multiplying by an odd number modulo 256 is one.
std::uint8_t scramble(std::uint8_t v, std::size_t row)
{
    // The row picks the multiplier and offset: 3 and 5, 5 and 22, 7 and 39. For '<' (60) in row 0
    // this gives 60 * 3 + 5 = 185.
    return std::uint8_t((v * (2 * row + 3) + 17 * row + 5) & 0xff);
}

// Undoes scramble() for the same row. The table has three entries, so the row must be 0 to 2,
// which callers ensure with i % 3.
std::uint8_t unscramble(std::uint8_t v, std::size_t row)
{
    // Inverses of 3, 5, 7 modulo 256.
    static const unsigned inverse[] = {171, 205, 183};
    // The offset comes off first, then the inverse undoes the multiplication: 185 in row 0 gives
    // 180 * 171 = 30780, which is 60 modulo 256. A byte smaller than the offset wraps around as
    // unsigned, which the mask makes harmless because 256 divides the range of unsigned.
    return std::uint8_t(((unsigned(v) - (17 * row + 5)) * inverse[row]) & 0xff);
}

// Finds the value that follows a key in a header instruction: schema="1.0" splits at '=' into the
// key and the quoted value, and 1.0 is returned. An empty result can also be a value that is
// present but empty, so callers must test the error text, which is written only when the key is
// absent.
QString keyValue(const QString& data, const QString& key, QString* error)
{
    const QStringList pieces = data.trimmed().split(QLatin1Char('='));
    for (int i = 0; i + 1 < pieces.size(); ++i) {
        if (pieces[i].trimmed() == key)
            return pieces[i + 1].section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty).remove(QLatin1Char('"'));
    }
    *error = QStringLiteral("Calibration file does not contain '%1' information.").arg(key);
    return {};
}

// A colour matrix is 3 by 3; any other size is logged.
bool isColorMatrix(const std::vector<double>& matrix)
{
    if (matrix.size() == 9)
        return true;
    Logger::instance()->error(CALDRAKE_HERE,
                              QStringLiteral("Color matrix size error: expected %1, got %2.").arg(9).arg(matrix.size()));
    return false;
}

} // namespace

// Replaces the colour space; -1 means none. The old one is dropped before the check, so an
// identifier outside 0 to 9 also leaves the state without a colour space.
bool CalibrationState::setColorSpace(int identifier)
{
    m_colorSpace.reset();
    if (identifier == -1)
        return true;
    if (identifier < 0 || identifier > 9) {
        Logger::instance()->error(CALDRAKE_HERE, QStringLiteral("Unsupported colorspace %1.").arg(identifier));
        return false;
    }
    m_colorSpace = std::make_unique<DisplayColorSpace>(identifier);
    return true;
}

bool CalibrationState::setContrast(double contrast)
{
    // Written as a negated range test so that NaN, which fails both comparisons, is rejected too.
    // A negative contrast is the mark for "not set" elsewhere in this class and cannot be set
    // through here.
    if (!(contrast >= 0.0 && contrast <= 100.0)) {
        Logger::instance()->error(CALDRAKE_HERE, QStringLiteral("Contrast setting %1 is out-of-range.").arg(contrast));
        return false;
    }
    m_contrast = contrast;
    return true;
}

bool CalibrationState::setBrightness(double brightness)
{
    // NaN is refused here as well, but unlike the contrast setter a refusal is not logged.
    if (!(brightness >= 0.0 && brightness <= 65535.0))
        return false;
    m_brightness = brightness;
    return true;
}

bool CalibrationState::setColorMatrix(const std::vector<double>& matrix)
{
    if (!isColorMatrix(matrix))
        return false;
    m_matrix = matrix;
    return true;
}

// The argument is left untouched when no full matrix is held.
bool CalibrationState::colorMatrix(std::vector<double>& matrix) const
{
    if (!isColorMatrix(m_matrix))
        return false;
    matrix = m_matrix;
    return true;
}

// Names the first part that is absent, or returns an empty string when the calibration is
// complete. load() passes false for the contrast, since a file may rightly have none.
QString CalibrationState::missing(bool withContrast) const
{
    if (m_brightness < 0.0)
        return QStringLiteral("brightness");
    if (withContrast && m_contrast < 0.0)
        return QStringLiteral("contrast");
    if (m_matrix.size() != 9)
        return QStringLiteral("color matrix");
    // A table of the wrong length counts as absent. Index 4, for example, is reported as "output
    // LUT green".
    for (std::size_t i = 0; i < m_luts.size(); ++i) {
        if (m_luts[i].size() != std::size_t(kLutSize))
            return QStringLiteral("%1 LUT %2").arg(QLatin1String(kStages[i / 3]), QLatin1String(kChannels[i % 3]));
    }
    return {};
}

void CalibrationState::setCalibrationPath(const QString& folder)
{
    m_folder = folder.trimmed();
    // fileFor() joins folder and name directly, so a folder that is not empty must end in a slash.
    // An empty one stays empty and makes the file names relative to the working directory; adding
    // a slash would point them at the root.
    if (!m_folder.isEmpty() && !m_folder.endsWith(QLatin1Char('/')))
        m_folder += QLatin1Char('/');
}

QString CalibrationState::fileFor(const QString& profileName) const
{
    // Only the profile's own base name: no folders of its own, no way out of the calibration folder.
    const QString base = QFileInfo(profileName.trimmed()).completeBaseName();
    // "/icc/Office.v2.icc" has the base name "Office.v2" and becomes "Office.v2.xml" in the
    // folder. Names such as ".." give a base that starts with a dot and are refused; callers take
    // the empty result as a failure.
    if (base.isEmpty() || base.startsWith(QLatin1Char('.')))
        return {};
    return m_folder + base + QStringLiteral(".xml");
}

// Builds the XML that parseBody() reads back, so names and nesting must change in both together.
// No XML declaration is written here because save() puts its own in the header.
QByteArray CalibrationState::serialize() const
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.writeStartElement(QStringLiteral("Calibration"));
    w.writeAttribute(QStringLiteral("schema"), QStringLiteral("1.0"));
    w.writeStartElement(QStringLiteral("Profile"));
    w.writeAttribute(QStringLiteral("name"), m_profileName);
    // Seventeen significant digits are enough for a double to come back from text with exactly the
    // same value.
    w.writeAttribute(QStringLiteral("brightness"), QString::number(m_brightness, 'g', 17));
    // Leaving the attribute out is how an unset contrast is stored; parseBody() turns its absence
    // back into -1.
    if (m_contrast >= 0.0)
        w.writeAttribute(QStringLiteral("contrast"), QString::number(m_contrast, 'g', 17));
    w.writeEndElement();
    if (m_colorSpace) {
        w.writeStartElement(QStringLiteral("ColorSpace"));
        w.writeAttribute(QStringLiteral("item"), QString::number(m_colorSpace->identifier()));
        w.writeAttribute(QStringLiteral("name"), m_colorSpace->name());
        w.writeAttribute(QStringLiteral("luminance"), QString::number(m_colorSpace->luminance(), 'g', 17));
        w.writeAttribute(QStringLiteral("gamma"), m_colorSpace->isGammaSrgb() ? QStringLiteral("sRGB")
                                                                             : QString::number(m_colorSpace->gamma(), 'g', 17));
        w.writeStartElement(QStringLiteral("WhitePoint"));
        // A native white point has only its name; parseBody() looks for that name first and then
        // asks for no coordinates.
        if (m_colorSpace->whitePointKind() == 3) {
            w.writeAttribute(QStringLiteral("name"), QStringLiteral("Native"));
        } else {
            w.writeAttribute(QStringLiteral("illuminant"), QString::number(m_colorSpace->illuminant()));
            w.writeAttribute(QStringLiteral("x"), QString::number(m_colorSpace->whitePoint().x(), 'g', 17));
            w.writeAttribute(QStringLiteral("y"), QString::number(m_colorSpace->whitePoint().y(), 'g', 17));
        }
        w.writeEndElement();
        w.writeEndElement();
    }
    if (m_matrix.size() == 9) {
        w.writeStartElement(QStringLiteral("ColorMatrix"));
        for (int i = 0; i < 9; ++i)
            w.writeAttribute(QStringLiteral("m%1%2").arg(i / 3).arg(i % 3), QString::number(m_matrix[std::size_t(i)], 'g', 17));
        w.writeEndElement();
    }
    // Tables that hold nothing are left out. parseBody() would refuse an empty element, whereas
    // missing() can name the table that is lacking.
    for (std::size_t i = 0; i < m_luts.size(); ++i) {
        if (m_luts[i].empty())
            continue;
        w.writeStartElement(QStringLiteral("GammaData"));
        w.writeAttribute(QStringLiteral("stage"), QLatin1String(kStages[i / 3]));
        w.writeAttribute(QStringLiteral("color"), QLatin1String(kChannels[i % 3]));
        w.writeAttribute(QStringLiteral("count"), QString::number(m_luts[i].size()));
        QStringList values;
        for (std::uint16_t v : m_luts[i])
            values << QString::number(v);
        w.writeCharacters(values.join(QLatin1Char(' ')));
        w.writeEndElement();
    }
    w.writeEndElement();
    return out;
}

// Both the file name and the display identifier are checked before the state is changed or
// anything is written.
bool CalibrationState::save(const QString& profileName, const QString& displayIdentifier, QString* error)
{
    const QString file = fileFor(profileName);
    if (file.isEmpty()) {
        *error = QStringLiteral("Profile filename is empty.");
        return false;
    }
    // The identifier goes unescaped into a header line. A quote or "?>" would end the value or the
    // instruction early, and a line break would shift the body, whose start readHeader() finds by
    // counting three line breaks.
    if (displayIdentifier.contains(QLatin1Char('"')) || displayIdentifier.contains(QStringLiteral("?>"))
        || displayIdentifier.contains(QLatin1Char('\n'))) {
        *error = QStringLiteral("Display identifier '%1' cannot be stored.").arg(displayIdentifier);
        return false;
    }
    // Must be set before serialize() runs, as the profile name is written into the body from this
    // field.
    m_profileName = profileName.trimmed();
    m_displayIdentifier = displayIdentifier;
    Logger::instance()->message(QStringLiteral("Saving calibration to file '%1'...").arg(file));

    QByteArray bytes = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    bytes += QStringLiteral("<?%1 schema=\"1.0\"?>\n").arg(QLatin1String(kVariant)).toUtf8();
    bytes += QStringLiteral("<?display_identifier id=\"%1\"?>\n").arg(displayIdentifier).toUtf8();
    // Puts each tag on its own line for view(). The writer escapes angle brackets inside names and
    // values, so "><" occurs only between tags, where a line break means nothing to parseBody().
    // It has to happen before the bytes are permuted.
    QByteArray body = serialize().replace("><", ">\n<");
    // The row counts from the start of the body, not of the file, so the length of the header does
    // not matter to clearBody().
    for (int i = 0; i < body.size(); ++i)
        body[i] = char(scramble(std::uint8_t(body[i]), std::size_t(i % 3)));
    bytes += body;

    // A folder that cannot be made fails the save below, which tells the system's cause.
    QDir().mkpath(m_folder.isEmpty() ? QStringLiteral(".") : m_folder);
    std::string reason;
    if (!os::saveFile(QFile::encodeName(file).toStdString(), bytes.constData(), std::size_t(bytes.size()), &reason)) {
        const QString cause = QString::fromLocal8Bit(os::causeOf(reason).c_str());
        *error = QStringLiteral("Could not open calibration file '%1' (%2).").arg(file, cause);
        Logger::instance()->message(QStringLiteral("Calibration not saved (%1).").arg(cause));
        return false;
    }
    Logger::instance()->message(QStringLiteral("Calibration saved."));
    return true;
}

// Splits the header off and reports the offset of the first body byte. The error text must be
// empty on entry, because it is used below to tell whether a key was found.
bool CalibrationState::readHeader(const QByteArray& file, QString& variant, QString& schema, QString& identifier,
                                  qsizetype* bodyStart, QString* error)
{
    // The header is the declaration and the two instructions, one per line; the body starts after
    // the third line break, whatever bytes it holds.
    qsizetype at = 0;
    bool haveVariant = false, haveIdentifier = false;
    for (int line = 0; line < 3; ++line) {
        const qsizetype end = file.indexOf('\n', at);
        // The length limit keeps a file that is not a calibration from being taken as one huge
        // header line.
        if (end < 0 || end - at > 4096) {
            *error = QStringLiteral("Calibration file header not found.");
            return false;
        }
        // Trimming also drops a carriage return left in front of the line break.
        const QString text = QString::fromUtf8(file.mid(at, end - at)).trimmed();
        at = end + 1;
        if (!text.startsWith(QStringLiteral("<?")) || !text.endsWith(QStringLiteral("?>"))) {
            *error = QStringLiteral("Error parsing calibration file.");
            return false;
        }
        // Removes the two characters at either end, "<?" and "?>". What is left splits at the
        // first space into the instruction's name and its data.
        const QString inner = text.mid(2, text.size() - 4).trimmed();
        const QString target = inner.section(QLatin1Char(' '), 0, 0);
        const QString data = inner.section(QLatin1Char(' '), 1);
        if (line == 0) {
            if (target != QLatin1String("xml")) {
                *error = QStringLiteral("Error parsing calibration file.");
                return false;
            }
            continue;
        }
        // The two instructions may come in either order, but no others are accepted.
        if (target == QLatin1String(kVariant)) {
            variant = target;
            schema = keyValue(data, QStringLiteral("schema"), error);
            haveVariant = error->isEmpty();
        } else if (target == QLatin1String("display_identifier")) {
            identifier = keyValue(data, QStringLiteral("id"), error);
            haveIdentifier = error->isEmpty();
        } else {
            *error = QStringLiteral("Unknown processing instruction '%1'.").arg(target);
            return false;
        }
        if (!error->isEmpty())
            return false;
    }
    // Catches a header that has the same instruction twice, since the other one is then absent.
    if (!haveVariant || !haveIdentifier) {
        *error = QStringLiteral("Calibration file header not found.");
        return false;
    }
    *bodyStart = at;
    return true;
}

namespace {

// Reads a whole calibration file for load() and view(). The size is checked before the content is
// read, so an oversized file is refused without being taken into memory.
bool readFile(const QString& fileName, QByteArray& bytes, QString* error)
{
    QFile file(fileName);
    QString reason;
    if (!os::openRegular(file, &reason)) {
        *error = QStringLiteral("Could not open calibration file (%1).").arg(reason);
        return false;
    }
    if (file.size() > CalibrationState::kMaxFileSize) {
        *error = QStringLiteral("Could not open calibration file '%1'.").arg(fileName);
        return false;
    }
    bytes = os::readAtMost(file, CalibrationState::kMaxFileSize + 1);
    return true;
}

// Restores the body from the offset readHeader() found. The row sequence starts at 0 there, as it
// did in save(); a start that is off by one byte would garble the entire text.
QString clearBody(const QByteArray& bytes, qsizetype start)
{
    QByteArray body = bytes.mid(start);
    for (int i = 0; i < body.size(); ++i)
        body[i] = char(unscramble(std::uint8_t(body[i]), std::size_t(i % 3)));
    return QString::fromUtf8(body);
}

} // namespace

// Reads the header alone, without the body or any check of schema and display. The three results
// are written only on success.
bool CalibrationState::readFileHeader(const QString& fileName, QString& variant, QString& schema,
                                      QString& identifier, QString* error)
{
    Logger::instance()->message(QStringLiteral("Check version of file '%1'...").arg(fileName));
    QFile file(fileName);
    QString reason;
    if (fileName.isEmpty() || !os::openRegular(file, &reason)) {
        *error = QStringLiteral("Could not open calibration file '%1'%2.")
                     .arg(fileName, reason.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(reason));
        return false;
    }
    // Three header lines of at most 4096 characters each, with their line breaks.
    const QByteArray head = file.read(3 * 4097);
    QString v, s, i;
    qsizetype start = 0;
    if (!readHeader(head, v, s, i, &start, error))
        return false;
    variant = v;
    schema = s;
    identifier = i;
    return true;
}

// Gives the file as readable text, header included. The body is neither parsed nor checked, so a
// file that load() refuses can still be viewed if its header is intact.
bool CalibrationState::view(const QString& fileName, QString& text, QString* error)
{
    if (fileName.isEmpty()) {
        *error = QStringLiteral("Filename is empty.");
        return false;
    }
    QByteArray bytes;
    QString variant, schema, identifier;
    qsizetype start = 0;
    if (!readFile(fileName, bytes, error) || !readHeader(bytes, variant, schema, identifier, &start, error))
        return false;
    text = QString::fromUtf8(bytes.left(start)) + clearBody(bytes, start);
    return true;
}

// Reads a profile's calibration and replaces the current one, all or nothing. As in the readers it
// calls, the error text must be empty on entry.
bool CalibrationState::load(const QString& profileName, const QString& displayIdentifier, QString* error)
{
    const QString file = fileFor(profileName);
    if (file.isEmpty()) {
        *error = QStringLiteral("Profile filename is empty.");
        return false;
    }
    Logger::instance()->message(QStringLiteral("Loading calibration from file '%1'...").arg(file));
    QByteArray bytes;
    QString variant, schema, identifier;
    qsizetype start = 0;
    if (!readFile(file, bytes, error) || !readHeader(bytes, variant, schema, identifier, &start, error))
        return false;
    if (schema != QLatin1String("1.0")) {
        *error = QStringLiteral("No reader selected: variant='%1' schema='%2', identifier='%3'.")
                     .arg(variant, schema, identifier);
        return false;
    }
    // A calibration is valid only for the display it was saved for, so the stored identifier must
    // match exactly.
    if (identifier != displayIdentifier) {
        *error = QStringLiteral("Calibration file '%1' belongs to display '%2', not '%3'.")
                     .arg(file, identifier, displayIdentifier);
        return false;
    }
    // Everything is parsed into a second object, so an error halfway through the body cannot leave
    // old and new values mixed in this one.
    CalibrationState fresh;
    fresh.m_folder = m_folder;
    if (!fresh.parseBody(clearBody(bytes, start), error))
        return false;
    // parseBody() checks the elements it meets but not that they are there; this finds the ones
    // the file never had.
    const QString lacking = fresh.missing(false);
    if (!lacking.isEmpty()) {
        *error = QStringLiteral("Calibration file '%1' has no %2.").arg(file, lacking);
        return false;
    }
    // The profile the file names stays the calibration's own; a file that names none is known by
    // the name it was loaded under.
    if (fresh.m_profileName.isEmpty())
        fresh.m_profileName = profileName.trimmed();
    fresh.m_displayIdentifier = identifier;
    // From here on nothing can fail. The fields are taken over one by one, so a new stored field
    // has to be added here too, or it keeps its old value after a load.
    m_profileName = fresh.m_profileName;
    m_displayIdentifier = fresh.m_displayIdentifier;
    m_colorSpace = std::move(fresh.m_colorSpace);
    m_contrast = fresh.m_contrast;
    m_brightness = fresh.m_brightness;
    m_matrix = fresh.m_matrix;
    m_luts = fresh.m_luts;
    Logger::instance()->message(QStringLiteral("Calibration loaded."));
    return true;
}

// Fills the fields while reading and returns false with the error text set at the first bad value.
// By then some fields may have changed, so it should run on a fresh object, as load() does.
// Elements with unknown names are skipped.
bool CalibrationState::parseBody(const QString& xml, QString* error)
{
    QXmlStreamReader r(xml);
    // Reads one attribute as a number within inclusive limits. A missing attribute reads as empty
    // text and fails like a malformed one; NaN needs the finite test, because it would pass both
    // limit comparisons.
    const auto number = [&](const QXmlStreamAttributes& a, const char* name, double min, double max, double& out) {
        bool ok = false;
        const double v = a.value(QLatin1String(name)).toDouble(&ok);
        if (!ok || !std::isfinite(v) || v < min || v > max) {
            *error = QStringLiteral("Calibration file: bad %1.").arg(QLatin1String(name));
            return false;
        }
        out = v;
        return true;
    };
    int elements = 0;
    while (!r.atEnd() && error->isEmpty()) {
        if (r.readNext() != QXmlStreamReader::StartElement)
            continue;
        // A full file has 11 elements: the root, profile, colour space, white point, matrix and
        // six tables. The limit bounds the work on a file with endless elements.
        if (++elements > 100) {
            *error = QStringLiteral("Calibration file: too many elements.");
            break;
        }
        const QXmlStreamAttributes a = r.attributes();
        const QStringRef name = r.name();
        if (name == QLatin1String("Profile")) {
            double b = 0, c = 0;
            // No contrast: the monitor's contrast was not under calibration control.
            const bool hasContrast = a.hasAttribute(QLatin1String("contrast"));
            // Brightness and contrast are stored together, only after both have passed.
            if (number(a, "brightness", 0, 65535, b) && (!hasContrast || number(a, "contrast", 0, 100, c))) {
                m_brightness = b;
                m_contrast = hasContrast ? c : -1.0;
            }
            // The profile the calibration was saved with, as the save named it (its path).
            m_profileName = a.value(QLatin1String("name")).toString().trimmed();
        } else if (name == QLatin1String("ColorSpace")) {
            double item = 0, luminance = 0;
            if (!number(a, "item", 0, 9, item) || !number(a, "luminance", 0, 100000, luminance))
                break;
            // The range check above makes setColorSpace() certain to create the object, which is
            // why the next line can use it without a test.
            setColorSpace(int(item));
            m_colorSpace->setLuminance(luminance);
            if (a.value(QLatin1String("gamma")) == QLatin1String("sRGB")) {
                m_colorSpace->setGammaSrgb();
            } else {
                double g = 0;
                if (!number(a, "gamma", 0, 10, g))
                    break;
                m_colorSpace->setGamma(g);
            }
        } else if (name == QLatin1String("WhitePoint") && m_colorSpace) {
            // A white point counts only once its colour space has been read, which holds because
            // serialize() nests it inside that element.
            if (a.value(QLatin1String("name")) == QLatin1String("Native")) {
                m_colorSpace->setWhitePointNative();
            } else {
                double x = 0, y = 0, illuminant = -1;
                if (!number(a, "x", 0, 1, x) || !number(a, "y", 0, 1, y) || !number(a, "illuminant", -1, 3, illuminant))
                    break;
                m_colorSpace->setWhitePoint(CVAL::xyColorValue({x, y}));
                // -1 stands for no illuminant and leaves just the coordinates set.
                if (illuminant >= 0)
                    m_colorSpace->setWhitePointIlluminant(int(illuminant));
            }
        } else if (name == QLatin1String("ColorMatrix")) {
            std::vector<double> m(9);
            // The names run by row and column, so i = 5 reads "m12". The temporary behind the name
            // pointer lives until the call returns, which is long enough for number().
            for (int i = 0; i < 9 && error->isEmpty(); ++i)
                number(a, QStringLiteral("m%1%2").arg(i / 3).arg(i % 3).toLatin1().constData(), -4, 4, m[std::size_t(i)]);
            if (error->isEmpty())
                m_matrix = m;
        } else if (name == QLatin1String("GammaData")) {
            // These words must stay the same as those in kStages, which serialize() writes.
            const int stage = a.value(QLatin1String("stage")) == QLatin1String("input") ? 0
                : a.value(QLatin1String("stage")) == QLatin1String("output")           ? 1
                                                                                      : -1;
            int channel = -1;
            for (int c = 0; c < 3; ++c) {
                if (a.value(QLatin1String("color")) == QLatin1String(kChannels[c]))
                    channel = c;
            }
            const QStringList values = r.readElementText().split(QLatin1Char(' '), Qt::SkipEmptyParts);
            // Checking the count before the values means that a short, long or empty table never
            // gets as far as the state.
            if (stage < 0 || channel < 0 || values.size() != kLutSize) {
                *error = QStringLiteral("Calibration file: bad LUT.");
                break;
            }
            Lut lut;
            for (const QString& v : values) {
                bool ok = false;
                const uint n = v.toUInt(&ok);
                if (!ok || n > 65535) {
                    *error = QStringLiteral("Calibration file: bad LUT value.");
                    // Leaves only the loop over the values. The part read so far is still stored
                    // below, but the error text ends the outer loop and load() discards the whole
                    // object.
                    break;
                }
                lut.push_back(std::uint16_t(n));
            }
            m_luts[std::size_t(stage * 3 + channel)] = lut;
        }
    }
    // The reader also stops at malformed or truncated XML, which would otherwise look like a
    // normal end. A more specific error found earlier is kept.
    if (error->isEmpty() && r.hasError())
        *error = QStringLiteral("Error parsing calibration file.");
    return error->isEmpty();
}

} // namespace caldrake
