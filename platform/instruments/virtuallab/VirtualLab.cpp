/*
 * Builds a virtual lab from a JSON file and answers measurements from it. load() reads the file
 * and hands the bytes to parse(), which runs one reader per section, creates the display,
 * projector and printer models from the settings and checks the references between sections. The
 * readers report a bad value through fail() and mostly carry on, so parse() decides at the end
 * whether a lab is handed out at all. The measuring methods rely on that: they use the display,
 * the printer and the noise without a null check. A screen reading goes from pixels through the
 * video LUT and the display model to a spectrum, a chart reading from ink coverages through the
 * printer model, and both end in the noise.
 */
#include "VirtualLab.h"

#include <QStringList>

#include "BoundedRead.h"
#include "LabJson.h"
#include "LabPaths.h"
#include "ScreenReader.h"
#include "VideoLutStore.h"

#include <algorithm>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QRegularExpression>

#include <set>

namespace virtuallab {

namespace {

// The accepted keys of an instrument's "features" section; readInstrument() rejects another key,
// so a new feature has to be added here first.
const char* const kFeatureKeys[] = {"uvLed", "uvCutFilter", "wavelengthLed", "zebraRulerSensor",
                                    "indicatorLed", "ambientLight", "lowResolution", "emissionOnly"};

// Accepts a number (gamma), the text "srgb" or an array of samples; a missing key means gamma 2.2.
// After a failure the returned default curve is a mere placeholder, since parse() drops the lab.
ToneCurve readToneCurve(const LabJson& json, const QString& key)
{
    const QJsonValue v = json.raw().value(key);
    if (v.isUndefined())
        return ToneCurve::gamma(2.2);
    if (v.isDouble())
        return ToneCurve::gamma(json.number(key, 2.2, 0.1, 10.0));
    if (v.isString() && v.toString() == QLatin1String("srgb"))
        return ToneCurve::srgb();
    // An array of fewer than two values falls through to the error at the end, because
    // interpolation needs at least one segment.
    if (v.isArray() && v.toArray().size() >= 2) {
        std::vector<double> samples;
        for (const QJsonValue& s : v.toArray()) {
            if (!s.isDouble() || s.toDouble() < 0.0 || s.toDouble() > 1.0) {
                json.fail(key, QStringLiteral("table values must be numbers 0..1"));
                return ToneCurve();
            }
            samples.push_back(s.toDouble());
        }
        return ToneCurve::table(samples);
    }
    json.fail(key, QStringLiteral("expected a gamma number, \"srgb\" or a table of at least two values"));
    return ToneCurve();
}

// A text is taken as the name of an illuminant; anything else is left to spectrum(), which reads
// the numbers.
Spectrum readLightSpectrum(const LabJson& json, const QString& key, const Colorimetry& cie)
{
    const QJsonValue v = json.raw().value(key);
    if (v.isString()) {
        if (Colorimetry::isKnownIlluminant(v.toString()))
            return cie.illuminant(v.toString());
        json.fail(key, QStringLiteral("unknown illuminant \"%1\" (A, D50, D65 or 36 numbers)").arg(v.toString()));
        return Spectrum();
    }
    return json.spectrum(key);
}

// A text of at most 13 printable ASCII characters (an EDID descriptor).
QString edidText(const LabJson& json, const QString& key, const QString& fallback)
{
    const QString text = json.string(key, fallback);
    // The class runs from space to tilde, the printable ASCII range; an empty text passes too.
    static const QRegularExpression printable(QStringLiteral("^[ -~]{0,13}$"));
    // Checked only while nothing has failed, so that an earlier error is not followed by one about
    // this text.
    if (json.ok() && !printable.match(text).hasMatch())
        json.fail(key, QStringLiteral("expected at most 13 printable ASCII characters"));
    return text;
}

// The values already in edid serve as the fallbacks, so a caller can preset an identity and let
// the file override single keys. The projector depends on this.
void readEdid(const LabJson& json, DisplayEdid& edid)
{
    edid.manufacturer = json.string(QStringLiteral("manufacturer"), edid.manufacturer);
    // An EDID packs the manufacturer into three 5-bit letters, which leaves room for A-Z only.
    static const QRegularExpression letters(QStringLiteral("^[A-Z]{3}$"));
    if (json.ok() && !letters.match(edid.manufacturer).hasMatch())
        json.fail(QStringLiteral("manufacturer"), QStringLiteral("expected three capital letters"));
    edid.productCode = json.integer(QStringLiteral("productCode"), edid.productCode, 0, 65535);
    // Read as a double because the upper bound, 2^32 - 1, does not fit a signed 32-bit integer; a
    // double holds it exactly.
    edid.serialNumber = quint32(json.number(QStringLiteral("serialNumber"), edid.serialNumber, 0, 4294967295.0));
    edid.serial = edidText(json, QStringLiteral("serial"), edid.serial);
    edid.name = edidText(json, QStringLiteral("name"), edid.name);
}

// Fills the settings of the display and, in a second call, of the projector. It reads on after a
// bad value, so on a false result the settings may be partly filled and must not be used.
bool readDisplay(const LabJson& json, const Colorimetry& cie, DisplaySettings& s)
{
    const LabJson primaries = json.object(QStringLiteral("primaries"));
    const LabJson tones = json.object(QStringLiteral("toneCurves"));
    const char* const channels[] = {"red", "green", "blue"};
    for (int c = 0; c < 3; ++c) {
        s.primaries[std::size_t(c)] = primaries.spectrum(QLatin1String(channels[c]));
        s.toneCurves[std::size_t(c)] = readToneCurve(tones, QLatin1String(channels[c]));
    }
    s.whiteLuminance = json.requiredNumber(QStringLiteral("whiteLuminance"), 0.1, 100000.0);
    s.blackLevel = json.number(QStringLiteral("blackLevel"), 0.0, 0.0, 100000.0);
    // An optional key: when it is absent the setting keeps the value it came with.
    if (const auto wp = json.array(QStringLiteral("whitePoint"), false)) {
        if (wp->size() != 2 || !wp->at(0).isDouble() || !wp->at(1).isDouble())
            json.fail(QStringLiteral("whitePoint"), QStringLiteral("expected [x, y]"));
        else
            s.whitePoint = std::array<double, 2>{wp->at(0).toDouble(), wp->at(1).toDouble()};
    }
    if (const auto bp = json.array(QStringLiteral("blackPoint"), false)) {
        if (bp->size() != 2 || !bp->at(0).isDouble() || !bp->at(1).isDouble())
            json.fail(QStringLiteral("blackPoint"), QStringLiteral("expected [x, y]"));
        else
            s.blackPoint = std::array<double, 2>{bp->at(0).toDouble(), bp->at(1).toDouble()};
    }
    s.channelInteraction = json.number(QStringLiteral("channelInteraction"), 0.0, 0.0, 0.2);
    s.brightnessLimit = json.number(QStringLiteral("brightnessLimit"), 0.0, 0.0, 0.2);
    s.flare = json.number(QStringLiteral("flare"), 0.0, 0.0, 1.0);
    s.technology = json.string(QStringLiteral("technology"));
    s.backlightFrequency = json.integer(QStringLiteral("backlightFrequency"), 0, 0, 65535);
    const LabJson ambient = json.object(QStringLiteral("ambient"));
    // The shape of the ambient light falls back to D50, but its illuminance falls back to 0, so a
    // lab without an "ambient" section has a light colour and no light.
    if (ambient.has(QStringLiteral("spectrum")))
        s.ambientShape = readLightSpectrum(ambient, QStringLiteral("spectrum"), cie);
    else
        s.ambientShape = cie.illuminant(QStringLiteral("D50"));
    s.ambientIlluminance = ambient.number(QStringLiteral("illuminance"), 0.0, 0.0, 200000.0);
    readEdid(json.object(QStringLiteral("edid")), s.edid);
    // Screen uniformity (display.uniformity); none by default.
    const LabJson uniformity = json.object(QStringLiteral("uniformity"));
    s.uniformity.luminance = uniformity.number(QStringLiteral("luminance"), 0.0, 0.0, 0.5);
    if (const auto losses = uniformity.array(QStringLiteral("channels"), false)) {
        if (losses->size() != 3)
            uniformity.fail(QStringLiteral("channels"), QStringLiteral("expected [red, green, blue]"));
        // Testing ok() in the loop condition keeps a list of the wrong length, refused just above,
        // from being indexed.
        for (int c = 0; c < 3 && uniformity.ok(); ++c) {
            // A value that is no number becomes -1 here, outside the accepted range of 0 to 0.5.
            const double loss = losses->at(c).toDouble(-1.0);
            if (!losses->at(c).isDouble() || loss < 0.0 || loss > 0.5)
                uniformity.fail(QStringLiteral("channels"), QStringLiteral("expected three numbers 0..0.5"));
            else
                s.uniformity.channels[std::size_t(c)] = loss;
        }
    }
    return json.ok();
}

bool readTechnologies(const LabJson& root, std::vector<DisplayTechnology>& technologies)
{
    const auto list = root.array(QStringLiteral("displayTechnologies"), false);
    // An absent list is fine and leaves the technologies empty; ok() tells that case from a
    // failure.
    if (!list)
        return root.ok();
    std::set<QString> keys;
    for (int i = 0; i < list->size() && root.ok(); ++i) {
        const LabJson t = root.element(*list, i, QStringLiteral("displayTechnologies"));
        DisplayTechnology technology;
        technology.key = t.requiredString(QStringLiteral("key"));
        // The limit counts UTF-8 bytes, not characters, so a letter such as "é" takes two of the
        // 31.
        if (t.ok() && (technology.key.isEmpty() || technology.key.toUtf8().size() > 31))
            t.fail(QStringLiteral("key"), QStringLiteral("use 1-31 bytes"));
        // Compared in lower case because displayTechnology() ignores case: with both "OLED" and
        // "oled" in the list, the second could not be looked up.
        if (t.ok() && !keys.insert(technology.key.toLower()).second)
            t.fail(QStringLiteral("key"), QStringLiteral("\"%1\" is used twice").arg(technology.key));
        technology.code = t.integer(QStringLiteral("code"), 1, 0, 32767);
        const LabJson primaries = t.object(QStringLiteral("primaries"));
        const char* const channels[] = {"red", "green", "blue"};
        for (std::size_t c = 0; c < 3; ++c)
            technology.primaries[c] = primaries.spectrum(QLatin1String(channels[c]));
        technologies.push_back(technology);
    }
    return root.ok();
}

// Reads each element of the required array under key, while nothing failed, into an entry of list.
template <typename T, typename Read>
void readEach(const LabJson& json, const QString& key, std::vector<T>& list, Read read)
{
    // The array is required, so a missing "papers" or "colorants" is itself a failure.
    if (const auto elements = json.array(key, true)) {
        // Stops at the first element that fails. That element is still appended, which does no
        // harm because the caller then returns false.
        for (int i = 0; i < elements->size() && json.ok(); ++i) {
            T entry;
            read(json.element(*elements, i, key), entry);
            list.push_back(entry);
        }
    }
}

// Reads the papers and the colorants in file order; the coverages handed to the printer model
// elsewhere are lists by position, so the order of the colorants carries meaning.
bool readPrinter(const LabJson& json, PrinterSettings& s)
{
    s.yuleNielsen = json.number(QStringLiteral("yuleNielsen"), 2.0, 1.0, 20.0);
    readEach(json, QStringLiteral("papers"), s.papers, [](const LabJson& p, Paper& paper) {
        paper.name = p.requiredString(QStringLiteral("name"));
        paper.reflectance = p.spectrum(QStringLiteral("reflectance"));
        // Without this section the strength is 0, and the peak and width keep their defaults.
        const LabJson b = p.object(QStringLiteral("brightener"));
        paper.brightener = b.number(QStringLiteral("strength"), 0.0, 0.0, 1.0);
        paper.emissionPeak = b.number(QStringLiteral("emissionPeak"), 435.0, 400.0, 500.0);
        paper.emissionWidth = b.number(QStringLiteral("emissionWidth"), 20.0, 5.0, 100.0);
    });
    readEach(json, QStringLiteral("colorants"), s.colorants, [](const LabJson& c, Colorant& colorant) {
        colorant.name = c.requiredString(QStringLiteral("name"));
        colorant.solid = c.spectrum(QStringLiteral("solid"));
        colorant.dotGain = c.number(QStringLiteral("dotGain"), 0.0, 0.0, 0.25);
        colorant.uvTransmittance = c.number(QStringLiteral("uvTransmittance"), 0.3, 0.0, 1.0);
    });
    return json.ok();
}

// A file of the operator's state: where the lab file's `key` names it (from the lab's folder), else
// `fallback` in the lab's state folder.
// A file or folder the lab file names: relative to the lab file's folder and inside it (no absolute
// path, no ".." part), so that a lab file cannot point its instruments at files elsewhere.
QString insideLabFolder(const LabJson& json, const QString& key, const QString& labFolder, const QString& value)
{
    // On Windows this turns backslashes into slashes, so that the split below sees the single
    // parts of the path.
    const QString plain = QDir::fromNativeSeparators(value);
    // The ".." test compares whole parts: "controls/../x.json" is refused, while "a..b.json" is an
    // ordinary name.
    if (QDir::isAbsolutePath(plain) || plain.split(QLatin1Char('/')).contains(QStringLiteral(".."))) {
        json.fail(key, QStringLiteral("expected a path inside the lab file's folder (not absolute, no \"..\")"));
        return QString();
    }
    // Only joins the two texts; the file need not exist yet.
    return QDir(labFolder).absoluteFilePath(plain);
}

// The two cases have different roots. A path named in the lab file is checked and taken from the
// lab's folder; the fallback, which the callers build from the serial, is taken from the state
// folder without that check.
QString statePath(const LabJson& json, const QString& key, const QString& labFolder, const QString& fallback)
{
    if (json.has(key))
        return insideLabFolder(json, key, labFolder, json.string(key, fallback));
    return QDir(LabPaths::stateFolder(labFolder)).absoluteFilePath(fallback);
}

// Reads an instrument's optional list of faults. A missing list is a success with no faults, and
// reading stops at the first bad entry.
bool readFaults(const LabJson& json, std::vector<InjectedFault>& faults)
{
    const auto list = json.array(QStringLiteral("faults"), false);
    if (!list)
        return json.ok();
    for (int i = 0; i < list->size() && json.ok(); ++i) {
        const LabJson f = json.element(*list, i, QStringLiteral("faults"));
        InjectedFault fault;
        fault.call = f.requiredString(QStringLiteral("call"));
        // Only the prefix is compared, so a misspelled function name behind a known prefix is
        // accepted here. A call of another family needs its prefix added both to this test and to
        // the message.
        if (f.ok() && !fault.call.startsWith(QLatin1String("OXEL_")) && !fault.call.startsWith(QLatin1String("glimra3"))
            && !fault.call.startsWith(QLatin1String("bvo")) && !fault.call.startsWith(QLatin1String("TABRO_"))
            && !fault.call.startsWith(QLatin1String("PEMBREL_")) && !fault.call.startsWith(QLatin1String("FR_")))
            f.fail(QStringLiteral("call"), QStringLiteral("expected an OXEL_, glimra3, bvo, TABRO_, PEMBREL_ or FR_ function name"));
        // The colorimeter SDKs report failures as negative statuses.
        fault.result = f.integer(QStringLiteral("result"), 0, -100000, 100000);
        fault.event = f.integer(QStringLiteral("event"), 0, 0, 255);
        fault.skip = f.integer(QStringLiteral("skip"), 0, 0, 1000000);
        fault.times = f.integer(QStringLiteral("times"), 1, -1, 1000000);
        fault.row = f.integer(QStringLiteral("row"), -1, -1, 100000);
        fault.samples = f.integer(QStringLiteral("samples"), -1, -1, 100000);
        if (const auto values = f.array(QStringLiteral("values"), false)) {
            for (const QJsonValue& v : *values) {
                // The length is tested inside the loop, so a list of five fails at its first
                // value, while an empty list passes and adds nothing.
                if (!v.isDouble() || values->size() > 4) {
                    f.fail(QStringLiteral("values"), QStringLiteral("expected up to 4 numbers"));
                    break;
                }
                fault.values.push_back(v.toDouble());
            }
        }
        // Refuses a fault that would change nothing. A sample count of 0 does count as an effect,
        // because "not given" is -1; a row, skip or times alone does not.
        if (f.ok() && fault.result == 0 && fault.event == 0 && fault.samples < 0 && fault.values.empty())
            f.fail(QStringLiteral("call"), QStringLiteral("a fault needs a result, an event, a sample count or values"));
        faults.push_back(fault);
    }
    return json.ok();
}

// These families share one kind, so the code that branches on the kind treats them alike.
bool isColorimeterFamily(const QString& family)
{
    return family == QLatin1String("Glimra3") || family == QLatin1String("Glimra2") || family == QLatin1String("Pmdl");
}

// Called after the serial has been read, because the default control file is named after it.
void readColorimeter(const LabJson& json, const QString& labFolder, const Colorimetry& cie, LabInstrument& instrument)
{
    // The defaults go in first. A "sensitivities" section then replaces all three channels, not
    // just the ones it names.
    instrument.sensitivities = ColorimeterSensor::defaultSensitivities(cie);
    if (json.has(QStringLiteral("sensitivities"))) {
        const LabJson s = json.object(QStringLiteral("sensitivities"));
        const char* const channels[] = {"x", "y", "z"};
        for (std::size_t c = 0; c < 3; ++c)
            instrument.sensitivities[c] = s.spectrum(QLatin1String(channels[c]));
    }
    instrument.productType = json.integer(QStringLiteral("productType"), 1, 0, 65535);
    instrument.controlFile = statePath(json, QStringLiteral("controlFile"), labFolder,
                                       QStringLiteral("controls/%1.json").arg(instrument.serial));
}

// The family decides the kind, and the kind decides which further keys are read. The steps depend
// on each other: the device path needs the ids and the serial, and the state files need the
// serial.
bool readInstrument(const LabJson& json, const QString& labFolder, const Colorimetry& cie, LabInstrument& instrument)
{
    instrument.family = json.requiredString(QStringLiteral("family"));
    // Each branch maps a family name of the file to a kind; the final else reports an unknown
    // name, unless the key itself has already failed.
    if (instrument.family == QLatin1String("Spectrel"))
        instrument.kind = LabInstrument::Kind::Handheld;
    else if (instrument.family == QLatin1String("Kelt"))
        instrument.kind = LabInstrument::Kind::Table;
    else if (isColorimeterFamily(instrument.family))
        instrument.kind = LabInstrument::Kind::Colorimeter;
    else if (instrument.family == QLatin1String("Tabro"))
        instrument.kind = LabInstrument::Kind::ChartReader;
    else if (instrument.family == QLatin1String("Pembrel"))
        instrument.kind = LabInstrument::Kind::DialSpectrophotometer;
    else if (instrument.family == QLatin1String("Kd400"))
        instrument.kind = LabInstrument::Kind::CaptureDevice;
    else if (json.ok())
        json.fail(QStringLiteral("family"),
                  QStringLiteral("expected \"Spectrel\", \"Kelt\", \"Glimra3\", \"Glimra2\", \"Pmdl\", \"Tabro\", \"Pembrel\" or \"Kd400\""));
    instrument.serial = json.requiredString(QStringLiteral("serial"));
    // The serial becomes part of file names and of the device path, hence the narrow set of
    // characters: no slash, dot or space.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_-]{1,32}$"));
    if (json.ok() && !plain.match(instrument.serial).hasMatch())
        json.fail(QStringLiteral("serial"), QStringLiteral("use 1-32 letters, digits, '-' or '_'"));
    instrument.name = json.string(QStringLiteral("name"), instrument.family);
    instrument.hwRevision = json.string(QStringLiteral("hwRevision"), QStringLiteral("D"));
    instrument.firmware = json.string(QStringLiteral("firmware"), QStringLiteral("1.0.0"));
    instrument.vendorId = json.hexInteger(QStringLiteral("vendorId"), 0xffff);
    instrument.productId = json.hexInteger(QStringLiteral("productId"), 0xffff);
    // The fallback is built from the three values read just before, so this line has to stay below
    // them.
    instrument.devicePath = json.string(QStringLiteral("devicePath"),
                                        VirtualLab::devicePathFor(instrument.vendorId, instrument.productId, instrument.serial));
    const LabJson features = json.object(QStringLiteral("features"));
    // Walks the keys that the file has rather than the known ones, so that a misspelled feature is
    // reported instead of ignored.
    for (const QString& key : features.raw().keys()) {
        if (std::find_if(std::begin(kFeatureKeys), std::end(kFeatureKeys), [&](const char* k) { return key == QLatin1String(k); })
            == std::end(kFeatureKeys))
            features.fail(key, QStringLiteral("unknown feature"));
        instrument.features[key] = features.boolean(key, false);
    }
    // Optional; without it the instrument keeps its unset position.
    if (const auto position = json.array(QStringLiteral("screenPosition"), false)) {
        if (position->size() != 2 || !position->at(0).isDouble() || !position->at(1).isDouble())
            json.fail(QStringLiteral("screenPosition"), QStringLiteral("expected [x, y] in pixels"));
        else
            instrument.screenPosition = QPoint(position->at(0).toInt(), position->at(1).toInt());
    }
    if (instrument.kind == LabInstrument::Kind::Colorimeter && json.ok())
        readColorimeter(json, labFolder, cie, instrument);
    // These kinds share the control file of the colorimeters, controls/<serial>.json by default,
    // but none of their other keys.
    if (instrument.kind == LabInstrument::Kind::ChartReader || instrument.kind == LabInstrument::Kind::DialSpectrophotometer
        || instrument.kind == LabInstrument::Kind::Handheld)
        instrument.controlFile = statePath(json, QStringLiteral("controlFile"), labFolder,
                                           QStringLiteral("controls/%1.json").arg(instrument.serial));
    // A capture device has a storage folder besides its control file; both follow the same rule
    // for their place.
    if (instrument.kind == LabInstrument::Kind::CaptureDevice) {
        instrument.controlFile = statePath(json, QStringLiteral("controlFile"), labFolder,
                                           QStringLiteral("controls/%1.json").arg(instrument.serial));
        instrument.storageFolder = statePath(json, QStringLiteral("storageFolder"), labFolder,
                                             QStringLiteral("storage/%1").arg(instrument.serial));
    }
    if (instrument.kind == LabInstrument::Kind::Table) {
        // The serial of the handheld that sits in the table. It can't be checked yet, since that
        // handheld may come later in the list; parse() does it once the list is complete.
        instrument.mountedSerial = json.requiredString(QStringLiteral("instrument"));
        if (const auto size = json.array(QStringLiteral("tableSize"), false)) {
            if (size->size() != 2 || !(size->at(0).toDouble() > 0.0) || !(size->at(1).toDouble() > 0.0))
                json.fail(QStringLiteral("tableSize"), QStringLiteral("expected [width, height] in mm"));
            else {
                instrument.tableWidth = size->at(0).toDouble();
                instrument.tableHeight = size->at(1).toDouble();
            }
        }
    }
    return readFaults(json, instrument.faults);
}

} // namespace

// Creates an empty shell whose tray has no folder; the models and the noise are filled in by
// parse().
VirtualLab::VirtualLab() : m_tray(QString()), m_screen(std::make_unique<ScreenReader>()) {}

// Ids are padded to four hex digits in lower case: 0x5ac, 0x12 and serial A1 give vid_05ac,
// pid_0012 and A1 between the hash signs. instrumentWithPath() compares without regard to case, so
// a path in capitals is found as well.
QString VirtualLab::devicePathFor(int vendorId, int productId, const QString& serial)
{
    return QStringLiteral("\\\\?\\usb#vid_%1&pid_%2#%3#{virtuallab}")
        .arg(vendorId, 4, 16, QLatin1Char('0'))
        .arg(productId, 4, 16, QLatin1Char('0'))
        .arg(serial);
}

// Returns null with a reason in error, which must not be a null pointer.
std::unique_ptr<VirtualLab> VirtualLab::load(const QString& path, QString* error)
{
    QFile file(path);
    QString reason;
    if (!os::openRegular(file, &reason)) {
        *error = QStringLiteral("cannot open the lab file %1").arg(reason);
        return nullptr;
    }
    // Asks for one byte more than the limit: a file of exactly the limit passes, and a longer one
    // shows itself by that extra byte without being read whole.
    const QByteArray bytes = os::readAtMost(file, kMaxFileBytes + 1);
    if (bytes.size() > kMaxFileBytes) {
        *error = QStringLiteral("the lab file %1 is larger than %2 bytes").arg(path).arg(kMaxFileBytes);
        return nullptr;
    }
    QString problem;
    // The folder of the lab file, made absolute, is the base for the paths named in the file.
    auto lab = parse(bytes, QFileInfo(path).absolutePath(), &problem);
    if (!lab)
        *error = path + QStringLiteral(": ") + problem;
    // The virtual display joins the X display as a monitor would: with its EDID.
    QString unattached;
    // Needs an X display, so without DISPLAY the lab loads and nothing is attached. A failed
    // attempt does not fail the load either; its reason stays in a local string.
    if (lab && qEnvironmentVariableIsSet("DISPLAY"))
        lab->attachDisplay(&unattached);
    return lab;
}

// Attaches the display as the primary output and then the projector, if there is one, as the
// second. A failure of the first ends the work before the projector is tried.
bool VirtualLab::attachDisplay(QString* error) const
{
    if (!m_screen->attachEdid(m_display->settings().edid.block(), ScreenReader::Place::Primary, error))
        return false;
    // Without a projector this is true at once; otherwise the outcome of the second attachment is
    // the result.
    return !m_projector || m_screen->attachEdid(m_projector->settings().edid.block(), ScreenReader::Place::Second, error);
}

std::optional<QRect> VirtualLab::projectorPicture(QString* error) const
{
    if (!m_projector) {
        *error = QStringLiteral("the lab has no projector");
        return std::nullopt;
    }
    // The output is recognised by its EDID block alone. This works because parse() refuses a
    // projector whose block equals the display's.
    const QByteArray edid = m_projector->settings().edid.block();
    for (const ScreenReader::Output& output : m_screen->outputs(error))
        if (output.edid == edid)
            return output.picture;
    // Keeps a reason that outputs() may have given and adds one only if there is none, so error
    // should be empty on entry.
    if (error->isEmpty())
        *error = QStringLiteral("no output of the X display shows the projector (it needs a second output)");
    return std::nullopt;
}

std::optional<QRect> VirtualLab::outputPicture(const QString& name, QString* error) const
{
    const std::vector<ScreenReader::Output> outputs = m_screen->outputs(error);
    if (outputs.empty()) {
        if (error->isEmpty())
            *error = QStringLiteral("the X display has no output with a picture");
        return std::nullopt;
    }
    // Without a name, the output that carries the lab display's EDID is preferred; if none does,
    // the first one of the list stands in.
    if (name.isEmpty()) {
        const QByteArray edid = m_display->settings().edid.block();
        for (const ScreenReader::Output& output : outputs)
            if (output.edid == edid)
                return output.picture;
        return outputs.front().picture;
    }
    // The names are gathered while searching so that the error message can list what was
    // available.
    QStringList names;
    for (const ScreenReader::Output& output : outputs) {
        if (output.name == name)
            return output.picture;
        names << output.name;
    }
    *error = QStringLiteral("the X display has no output \"%1\" (it has %2)").arg(name, names.join(QStringLiteral(", ")));
    return std::nullopt;
}

// Builds the lab in a fixed order, because later sections refer to earlier ones: instruments,
// technologies, display, projector, printer, noise, then the cross-checks. A failure in between is
// kept in problem, the steps guarded by ok() are passed over, and the end of the method returns
// null.
std::unique_ptr<VirtualLab> VirtualLab::parse(const QByteArray& json, const QString& labFolder, QString* error)
{
    QString tablesError;
    const Colorimetry* cie = Colorimetry::instance(&tablesError);
    if (!cie) {
        *error = QStringLiteral("colorimetric tables: ") + tablesError;
        return nullptr;
    }
    QJsonObject object;
    if (!LabJson::parseObject(json, object, error))
        return nullptr;
    QString problem;
    // The readers report into this one string, and a lab is returned only if it is still empty at
    // the end.
    const LabJson root(object, QString(), &problem);
    if (root.string(QStringLiteral("format")) != QLatin1String("lumeroc-virtuallab"))
        root.fail(QStringLiteral("format"), QStringLiteral("expected \"lumeroc-virtuallab\""));
    // The range 1 to 1 makes this a pure check: a missing version counts as 1, another number is a
    // failure, and the value itself is not needed.
    root.integer(QStringLiteral("version"), 1, 1, 1);

    std::unique_ptr<VirtualLab> lab(new VirtualLab);
    lab->m_cie = cie;
    const QString tray = root.string(QStringLiteral("paperTray"));
    // A tray named in the file has to lie inside the lab's folder; an empty or missing name takes
    // the default tray.
    lab->m_tray = PaperTray(tray.isEmpty() ? LabPaths::defaultPaperTray()
                                            : insideLabFolder(root, QStringLiteral("paperTray"), labFolder, tray));

    if (const auto list = root.array(QStringLiteral("instruments"), true)) {
        // Serials are compared exactly and device paths in lower case, just as instrument() and
        // instrumentWithPath() look them up, so a lookup can't match two instruments.
        std::set<QString> serials, paths;
        for (int i = 0; i < list->size() && root.ok(); ++i) {
            const LabJson entry = root.element(*list, i, QStringLiteral("instruments"));
            LabInstrument instrument;
            if (!readInstrument(entry, labFolder, *cie, instrument))
                break;
            if (!serials.insert(instrument.serial).second)
                entry.fail(QStringLiteral("serial"), QStringLiteral("\"%1\" is used twice").arg(instrument.serial));
            if (!paths.insert(instrument.devicePath.toLower()).second)
                entry.fail(QStringLiteral("devicePath"), QStringLiteral("used twice"));
            lab->m_instruments.push_back(instrument);
        }
        // A second pass, once the list is complete, so a table may stand before its handheld in
        // the file. The pointers that instrument() returns stay valid here because the vector no
        // longer grows.
        std::set<QString> seated;
        for (std::size_t i = 0; i < lab->m_instruments.size() && root.ok(); ++i) {
            const LabInstrument& table = lab->m_instruments[i];
            if (table.kind != LabInstrument::Kind::Table)
                continue;
            const LabInstrument* handheld = lab->instrument(table.mountedSerial);
            const QString key = QStringLiteral("instruments[%1].instrument").arg(i);
            if (!handheld || handheld->kind != LabInstrument::Kind::Handheld)
                root.fail(key, QStringLiteral("\"%1\" is not a Spectrel of this lab").arg(table.mountedSerial));
            else if (!seated.insert(table.mountedSerial).second)
                root.fail(key, QStringLiteral("\"%1\" is seated in two tables").arg(table.mountedSerial));
        }
    }
    // Has to come before the technology checks further down, which look the keys up in this list.
    readTechnologies(root, lab->m_technologies);
    DisplaySettings display;
    // The model is created only from settings that were read without failure; otherwise m_display
    // stays null and the last check refuses the lab.
    if (root.ok() && readDisplay(root.object(QStringLiteral("display")), *cie, display)
        && MonitorSettings::read(root.object(QStringLiteral("display")), lab->m_monitor))
        lab->m_display = DisplayModel::create(display, *cie, &problem);
    // The projector: the display's keys, but its own identity and no monitor of the display's,
    // with the section's keys over them.
    DisplaySettings projector;
    if (root.ok() && lab->m_display && root.has(QStringLiteral("projector"))) {
        // Starts from a copy of the display's keys, so the projector section needs to name only
        // what differs.
        QJsonObject keys = root.object(QStringLiteral("display")).raw();
        // Without this removal the projector would inherit the display's identity, and the two
        // outputs could not be told apart.
        keys.remove(QStringLiteral("edid"));
        keys.remove(QStringLiteral("monitor"));
        const QJsonObject own = root.object(QStringLiteral("projector")).raw();
        // Replaces whole values: a projector section with its own "uniformity" takes none of the
        // display's keys inside it, as nested objects are not merged.
        for (auto key = own.begin(); key != own.end(); ++key)
            keys.insert(key.key(), key.value());
        // Preset before reading, because readEdid() keeps these values for the keys that the
        // projector's own "edid" leaves out.
        projector.edid.productCode = 0x0002;
        projector.edid.serialNumber = 2;
        projector.edid.serial = QStringLiteral("PJ-0001");
        projector.edid.name = QStringLiteral("Lab Projector");
        if (readDisplay(LabJson(keys, QStringLiteral("projector"), &problem), *cie, projector)) {
            // Compares the finished EDID blocks, so it also catches a projector whose own keys
            // spell out the display's identity.
            if (projector.edid.block() == display.edid.block())
                root.fail(QStringLiteral("projector.edid"), QStringLiteral("is the display's"));
            else
                lab->m_projector = DisplayModel::create(projector, *cie, &problem);
        }
    }
    PrinterSettings printer;
    if (root.ok() && readPrinter(root.object(QStringLiteral("printer")), printer))
        lab->m_printer = PrinterModel::create(printer, *cie, &problem);
    // Without a "noise" section the noise is disabled, but the object is still created, so the
    // measuring methods can call it without asking.
    const LabJson noise = root.object(QStringLiteral("noise"));
    NoiseSettings noiseSettings;
    noiseSettings.enabled = noise.boolean(QStringLiteral("enabled"), false);
    // Goes through a double for the same reason as the EDID serial number: the upper bound exceeds
    // a signed integer.
    noiseSettings.seed = std::uint32_t(noise.number(QStringLiteral("seed"), 1, 0, 4294967295.0));
    noiseSettings.reflectance = noise.number(QStringLiteral("reflectance"), noiseSettings.reflectance, 0.0, 0.1);
    noiseSettings.emission = noise.number(QStringLiteral("emission"), noiseSettings.emission, 0.0, 0.1);
    lab->m_noise = std::make_unique<MeasurementNoise>(noiseSettings);

    // An empty technology is allowed; a name must be one of the list, compared without regard to
    // case.
    if (root.ok() && !display.technology.isEmpty() && !lab->displayTechnology(display.technology))
        root.fail(QStringLiteral("display.technology"),
                  QStringLiteral("\"%1\" is not one of the displayTechnologies").arg(display.technology));
    // The projector needs its own check, since it may take the name over from the display or bring
    // another.
    if (root.ok() && lab->m_projector && !projector.technology.isEmpty() && !lab->displayTechnology(projector.technology))
        root.fail(QStringLiteral("projector.technology"),
                  QStringLiteral("\"%1\" is not one of the displayTechnologies").arg(projector.technology));
    // The last gate. The two null tests cover a model that could not be created without a reason
    // being given. After this point a returned lab has a display and a printer; the projector
    // remains optional.
    if (!problem.isEmpty() || !lab->m_display || !lab->m_printer) {
        *error = problem.isEmpty() ? QStringLiteral("incomplete lab") : problem;
        return nullptr;
    }
    return lab;
}

// Matches the serial exactly, including case. The pointer refers to the lab's own list and is
// valid as long as the lab lives; an unknown serial gives null.
const LabInstrument* VirtualLab::instrument(const QString& serial) const
{
    for (const LabInstrument& i : m_instruments) {
        if (i.serial == serial)
            return &i;
    }
    return nullptr;
}

const DisplayTechnology* VirtualLab::displayTechnology(const QString& key) const
{
    for (const DisplayTechnology& t : m_technologies) {
        if (t.key.compare(key, Qt::CaseInsensitive) == 0)
            return &t;
    }
    return nullptr;
}

const LabInstrument* VirtualLab::instrumentWithPath(const QString& devicePath) const
{
    for (const LabInstrument& i : m_instruments) {
        if (i.devicePath.compare(devicePath, Qt::CaseInsensitive) == 0)
            return &i;
    }
    return nullptr;
}

// Goes from the handheld to its table, the reverse of the link in the file; null means that it is
// not seated in one.
const LabInstrument* VirtualLab::tableOf(const LabInstrument& handheld) const
{
    for (const LabInstrument& i : m_instruments) {
        if (i.kind == LabInstrument::Kind::Table && i.mountedSerial == handheld.serial)
            return &i;
    }
    return nullptr;
}

// Measures the screen around a position, or around the centre of the primary screen if none is
// given. The pixels are averaged as emitted light, and the noise is applied once to the mean. On
// failure radiance is left as it was.
bool VirtualLab::readScreen(const std::optional<QPoint>& position, Spectrum& radiance, QString* error) const
{
    QPoint centre;
    if (position) {
        centre = *position;
    } else {
        const auto primary = m_screen->primaryScreenCentre(error);
        if (!primary)
            return false;
        centre = *primary;
    }
    std::vector<ScreenReader::Rgb> pixels;
    if (!m_screen->readPixels(centre, kAperturePixels, pixels, error))
        return false;
    // The graphics card's video LUT of the output, kept in the session's store (the X virtual
    // frame buffer keeps no gamma ramp of its own); none is the identity.
    std::vector<std::uint16_t> luts;
    const std::optional<ScreenReader::Output> output = m_screen->outputInfoAt(centre, error);
    // A position outside the known outputs has no LUT to look up; luts then stays empty, which
    // stands for the identity.
    if (output && !os::VideoLutStore::read(m_screen->displayName(error), output->name, luts, error))
        return false;
    Spectrum sum;
    // A position on the projector's output is answered by the projector's model. It returns from
    // this branch, so the monitor's state plays no part.
    if (m_projector && output && output->edid == m_projector->settings().edid.block()) {
        // The projected picture: its place on the projector's output.
        const QRect& picture = output->picture;
        // The half pixel aims at the pixel's centre: with a picture starting at x = 1000 and 100
        // pixels wide, x = 1049 gives 49.5 / 100 = 0.495.
        const double u = (centre.x() - picture.x() + 0.5) / double(picture.width());
        const double v = (centre.y() - picture.y() + 0.5) / double(picture.height());
        // Sums light, not pixel values. Tone curves are not linear, so half black and half white
        // pixels give about half the light of white, while their mean grey value would not.
        for (const ScreenReader::Rgb& p : pixels)
            sum += m_projector->emissionThroughLut(p[0], p[1], p[2], luts, u, v);
        radiance = m_noise->emissive(sum * (1.0 / double(pixels.size())));
        return true;
    }
    // The place on the screen, taking the primary screen as starting at the origin.
    const auto primary = m_screen->primaryScreenCentre(error);
    // The centre times two stands for the width: with the primary centre at 960, x = 480 gives 480
    // / 1920 = 0.25. If the centre is unknown or 0, the middle of the screen is assumed.
    const double u = primary && primary->x() > 0 ? centre.x() / (2.0 * primary->x()) : 0.5;
    const double v = primary && primary->y() > 0 ? centre.y() / (2.0 * primary->y()) : 0.5;
    if (m_monitor.present) {
        // The state is read from its file for each measurement, so a change made there counts from
        // the next reading on without loading the lab again.
        MonitorState state;
        if (!MonitorState::load(monitorStateFile(), state, error))
            return false;
        // The card's LUT comes first; the monitor sees what leaves the card.
        auto drive = [&luts](int channel, int value) {
            value = std::clamp(value, 0, 255);
            // A full table has 3 x 256 = 768 values of 16 bits, channel after channel: green (1)
            // at 128 is entry 256 + 128 = 384. With another size the pixel value is used directly,
            // 255 giving 1.0.
            return luts.size() == 768 ? luts[std::size_t(channel * 256 + value)] / 65535.0 : value / 255.0;
        };
        for (const ScreenReader::Rgb& p : pixels)
            sum += MonitorModel::emission(*m_display, m_monitor, state, drive(0, p[0]), drive(1, p[1]), drive(2, p[2]), u, v);
    } else {
        // Without a monitor the LUT goes to the display model itself, which takes the raw pixel
        // values and the table together.
        for (const ScreenReader::Rgb& p : pixels)
            sum += m_display->emissionThroughLut(p[0], p[1], p[2], luts, u, v);
    }
    radiance = m_noise->emissive(sum * (1.0 / double(pixels.size())));
    return true;
}

QString VirtualLab::monitorStateFile() const
{
    return MonitorState::stateFile(m_monitor.serial);
}

// Gives the light of one colour at a place on the screen, with neither the video LUT nor noise,
// unlike readScreen(). It can fail only if the monitor's state can't be loaded.
bool VirtualLab::monitorEmission(int red, int green, int blue, double u, double v, Spectrum& radiance,
                                 QString* error) const
{
    if (!m_monitor.present) {
        // The empty table stands for the identity, so the colour is not changed before the display
        // model.
        radiance = m_display->emissionThroughLut(red, green, blue, {}, u, v);
        return true;
    }
    MonitorState state;
    if (!MonitorState::load(monitorStateFile(), state, error))
        return false;
    // The monitor model takes drives from 0 to 1 rather than bytes: 51 becomes 0.2.
    radiance = MonitorModel::emission(*m_display, m_monitor, state, red / 255.0, green / 255.0, blue / 255.0, u, v);
    return true;
}

Spectrum VirtualLab::readAmbient() const
{
    return m_noise->emissive(m_display->ambientIrradiance());
}

// A raster chart is read from its page at the patch's centre, another one from the coverages
// stored for the patch. This method and readAt() call each other, but on opposite answers of
// raster(), so the calls end after one step.
Spectrum VirtualLab::readPatch(const PrintedChart& chart, int index, MeasurementCondition condition) const
{
    if (chart.raster())
        return readAt(chart, chart.patchCentre(index), condition);
    const Paper* paper = m_printer->paper(chart.paperName());
    // A paper name that the printer does not know falls back to the lookup with an empty name; the
    // result is used without a further check.
    if (!paper)
        paper = m_printer->paper(QString());
    return m_noise->reflective(m_printer->reflectance(chart.coverage(index), *paper, condition));
}

Spectrum VirtualLab::readAt(const PrintedChart& chart, const QPointF& position, MeasurementCondition condition) const
{
    const RasterPage* sheet = chart.raster();
    if (!sheet) {
        const int index = chart.patchAt(position);
        // Between the patches patchAt() gives a negative index, and the instrument sees bare
        // paper.
        return index >= 0 ? readPatch(chart, index, condition) : readPaper(chart, condition);
    }
    const Paper* paper = m_printer->paper(chart.paperName());
    if (!paper)
        paper = m_printer->paper(QString());
    Spectrum sum;
    int total = 0;
    // The page gives the ink values in the aperture together with how often they occur, so the
    // model runs once per entry rather than once per dot.
    for (const RasterPage::ValueCount& v : sheet->valuesInCircle(position, kApertureMm)) {
        std::vector<double> coverage;
        // One byte per colorant: 0 is no ink and 255 is full coverage, 1.0.
        for (std::uint8_t c : v.values)
            coverage.push_back(c / 255.0);
        // Reflectances are averaged, weighted by their counts, not the coverages: 30 dots of paper
        // and 10 of ink give (30 x paper + 10 x ink) / 40, as an instrument sees a mixed spot.
        sum += m_printer->reflectance(coverage, *paper, condition) * double(v.count);
        total += v.count;
    }
    return m_noise->reflective(sum * (1.0 / total));
}

std::vector<QPointF> VirtualLab::stripSamples(const PrintedChart& chart, const QPointF& a, const QPointF& b)
{
    // Only a raster page can be sampled along a line; for another chart the empty list tells the
    // caller that there are no samples.
    if (!chart.raster())
        return {};
    return chart.raster()->stripSegments(a, b);
}

Spectrum VirtualLab::readPaper(const PrintedChart& chart, MeasurementCondition condition) const
{
    const Paper* paper = m_printer->paper(chart.paperName());
    if (!paper)
        paper = m_printer->paper(QString());
    // An empty coverage list means no ink, so the result is the paper itself under the given
    // condition, with noise like the other chart readings.
    return m_noise->reflective(m_printer->reflectance({}, *paper, condition));
}

} // namespace virtuallab
