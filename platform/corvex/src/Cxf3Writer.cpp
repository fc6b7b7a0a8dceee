// The CxF3 writer: a document of the engine as the format's XML (its colour objects, standards,
// parameters and measurement sets, with the engine's own resources in its namespace).
#include "Cxf3Document.h"
#include "Cxf3Format.h"

#include <QBuffer>
#include <QDateTime>
#include <QLocale>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cmath>
#include <set>

namespace corvex {

using cxf3::ColorElement;
using cxf3::Name;
using cxf3::elementForSpace;
using cxf3::filterName;
using cxf3::illuminationName;
using cxf3::isCmykPlusN;
using cxf3::isDeviceValue;
using cxf3::kUserMapTags;
using cxf3::qs;
using cxf3::wholeChannel;

namespace {

// Elements of the format are written in the first namespace; the second holds the elements found
// only below CustomResources.
const QString kCc = QStringLiteral(KV_CXF3_NAMESPACE);
const QString kKv = QStringLiteral(KV_CXF3_ENGINE_NAMESPACE);

// Gives the shortest text that reads back as the same double: 0.1 becomes "0.1", not seventeen
// digits. QString::number ignores the user's locale, so the decimal separator stays a point. Very
// small or large values come out with an exponent.
QString num(double v)
{
    return QString::number(v, 'g', QLocale::FloatingPointShortest);
}

// A hue in the format's range 0 to below 360 degrees.
double hue(double h)
{
    // fmod keeps the sign of its first operand, so a negative hue needs one more turn: -30 stays
    // -30 and becomes 330, while 725 becomes 5 and 360 becomes 0.
    h = std::fmod(h, 360.0);
    return h < 0 ? h + 360.0 : h;
}

// Spectra whose values lie outside the ranges of the format's reflectance (0 to below 3) and
// emissive (above 0) spectra travel as custom spectra, which take any number.
bool needsCustomSpectrum(const CxfColor& c)
{
    // A single value out of range sends the whole spectrum the custom way. The comparisons are
    // negated so that NaN, for which each comparison is false, counts as out of range too. Zero
    // fits a reflectance spectrum but not an emissive one.
    for (double v : c.values)
        if (c.emissive ? !(v > 0) : !(v >= 0 && v < 3))
            return true;
    return false;
}

// A name the format takes as an identifier (an XML name without colon).
bool isXmlName(const QString& s)
{
    // An empty name has no first character to test and is refused here, since the loop below would
    // let it pass.
    if (s.isEmpty())
        return false;
    for (int i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        // Digits, hyphen and point may follow but not lead: "a-1" passes, "1a" and "-a" do not.
        // Characters are tested as UTF-16 units, so a letter outside the basic plane fails, as its
        // surrogates are not letters.
        const bool start = c.isLetter() || c == QLatin1Char('_');
        if (i == 0 ? !start : !(start || c.isDigit() || c == QLatin1Char('-') || c == QLatin1Char('.')))
            return false;
    }
    return true;
}

// Tells whether a name has the form that writeObject gives to object identifiers, the letter o and
// at least one digit: "o12" does, "o" and "o1a" do not. Keep it in step with that form, because
// specId relies on it to keep the two kinds of identifier apart.
bool isObjectId(const QString& s)
{
    if (s.size() < 2 || s.at(0) != QLatin1Char('o'))
        return false;
    for (int i = 1; i < s.size(); ++i)
        if (!s.at(i).isDigit())
            return false;
    return true;
}

// Writes one document in a single pass over shared state, so the order of steps matters.
// collectSpecifications fills m_specs and m_ids, writing the objects reads m_ids and fills
// m_exact, and the engine's resources come last because they need both results. The writer keeps
// pointers into the document, which must stay alive and unchanged until write returns.
class Writer
{
    // A colour specification as written: a colour that stands for its values, the measurement set of
    // its name and the calibration standard of its group.
    struct Specification {
        // The first colour met with this specification, or the first spectrum if a colour of
        // another kind came before it.
        CxfColor sample;
        // The name before specId turned it into an identifier; it differs from the key in m_specs
        // when the name had to be changed.
        QString name;
        // Empty when no group supplied one; the CalibrationStandard element is then left out.
        QString calibration;
    };

public:
    // The buffer writes straight into the caller's array, which has to outlive the writer.
    explicit Writer(QByteArray& out) : m_buffer(&out)
    {
        m_buffer.open(QIODevice::WriteOnly);
        m_xml.setDevice(&m_buffer);
        // The codec has to be set before writeStartDocument, which puts the encoding into the XML
        // declaration.
        m_xml.setCodec("UTF-8");
        m_xml.setAutoFormatting(true);
        m_xml.setAutoFormattingIndent(1);
    }

    void write(const Cxf3Document& d)
    {
        m_document = &d;
        // Taken once in UTC, so that the file and all its objects carry the same creation date.
        m_now = QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
        // Has to run before the first colour is written, because writeColor looks up its
        // identifier with at(), which throws for a name not collected. It also passes each colour
        // through checkWritable before any XML is produced.
        collectSpecifications(d);
        m_xml.writeStartDocument();
        // With no element open yet, the declaration goes to the next one started, so the prefix is
        // declared on the root element CxF.
        m_xml.writeNamespace(kCc, QStringLiteral("cc"));
        m_xml.writeStartElement(kCc, QStringLiteral("CxF"));
        m_xml.writeStartElement(kCc, QStringLiteral("FileInformation"));
        m_xml.writeTextElement(kCc, QStringLiteral("Creator"), qs(d.creator));
        m_xml.writeTextElement(kCc, QStringLiteral("CreationDate"), m_now);
        if (!d.application.empty())
            tag(QStringLiteral("Application"), qs(d.application));
        if (!d.applicationVersion.empty())
            tag(QStringLiteral("ApplicationVersion"), qs(d.applicationVersion));
        m_xml.writeEndElement();

        m_xml.writeStartElement(kCc, QStringLiteral("Resources"));
        // Groups may be empty; the collection is written only if at least one group has an object.
        bool objects = false;
        for (const CxfGroup& g : d.groups)
            objects = objects || !g.objects.empty();
        if (objects) {
            m_xml.writeStartElement(kCc, QStringLiteral("ObjectCollection"));
            // The identifier counts on through all groups, the index starts again in each. With
            // groups of two and three objects the identifiers are o1 to o5, and the indexes 1, 2
            // and then 1, 2, 3.
            int id = 0;
            for (const CxfGroup& g : d.groups) {
                int index = 0;
                for (const CxfObject& o : g.objects)
                    writeObject(g, o, ++id, ++index);
            }
            m_xml.writeEndElement();
        }
        writeSpecifications();
        m_xml.writeEndElement(); // Resources

        // A key in m_specs that differs from its name means a replaced name, which has to be
        // recorded below so that the original is not lost.
        bool renamed = false;
        for (const auto& entry : m_specs)
            renamed = renamed || entry.first != entry.second.name;
        // Gathers the conditions under which something is written below, so that a document
        // without engine data gets no CustomResources. A new kind of engine data needs its
        // condition here as well, or it is dropped when it stands alone. m_exact is complete only
        // now, after the objects.
        bool custom = renamed || !d.attributes.empty() || !d.params.empty() || !d.measurements.empty() ||
                      !m_exact.empty();
        for (const CxfGroup& g : d.groups)
            custom = custom || g.hasParams || !g.spotNames.empty() || g.hasCalibration;
        if (custom) {
            m_xml.writeStartElement(kCc, QStringLiteral("CustomResources"));
            // The start tag of CustomResources is still open, so the prefix is declared there and
            // not on the root.
            m_xml.writeNamespace(kKv, QStringLiteral("kv"));
            m_xml.writeStartElement(kKv, QStringLiteral("Corvex"));
            if (!d.attributes.empty())
                writeAttributes(d.attributes);
            // Parameters of the whole document go out without an ObjectType attribute; those of a
            // group, further down, carry the group's name in it.
            for (const ParamsData& p : d.params)
                writeParams(p, nullptr);
            for (const MeasurementSet& m : d.measurements) {
                m_xml.writeStartElement(kKv, QStringLiteral("Measurement"));
                m_xml.writeAttribute(QStringLiteral("Id"), qs(m.id));
                m_xml.writeAttribute(QStringLiteral("Illumination"), QString::number(m.illumination));
                m_xml.writeAttribute(QStringLiteral("FilterType"), QString::number(m.filterType));
                m_xml.writeAttribute(QStringLiteral("TypeKind"), QString::number(m.typeKind));
                m_xml.writeAttribute(QStringLiteral("Type"), qs(m.type));
                // Only parts 1 and 2 are recorded; for other values the attribute is absent.
                if (m.m1Part == 1 || m.m1Part == 2)
                    m_xml.writeAttribute(QStringLiteral("M1Part"), QString::number(m.m1Part));
                m_xml.writeEndElement();
            }
            // Device values that the format's whole-number channels cannot hold, exactly, by the
            // object and the element that hold them rounded.
            for (const ExactValue& e : m_exact) {
                m_xml.writeStartElement(kKv, QStringLiteral("DeviceValue"));
                m_xml.writeAttribute(QStringLiteral("Object"), e.object);
                m_xml.writeAttribute(QStringLiteral("Space"), QString::number(e.color->space));
                m_xml.writeAttribute(QStringLiteral("ColorSpecification"), e.specification);
                // All channels are written here, including those the rounded element already holds
                // exactly, so a reader can take the list as a whole.
                writeNumbers(e.color->values);
                m_xml.writeEndElement();
            }
            // Names of measurement sets that are no identifiers of the format, by the identifier
            // written in their place.
            for (const auto& entry : m_specs) {
                if (entry.first == entry.second.name)
                    continue;
                m_xml.writeStartElement(kKv, QStringLiteral("SpecificationName"));
                m_xml.writeAttribute(QStringLiteral("Id"), entry.first);
                m_xml.writeAttribute(QStringLiteral("Name"), entry.second.name);
                m_xml.writeEndElement();
            }
            // What belongs to a group refers to it by name through ObjectType, the same attribute
            // that the group's objects carry.
            for (const CxfGroup& g : d.groups) {
                if (g.hasParams)
                    writeParams(g.params, &g.name);
                if (g.hasCalibration) {
                    m_xml.writeStartElement(kKv, QStringLiteral("CalibrationStandard"));
                    m_xml.writeAttribute(QStringLiteral("ObjectType"), qs(g.name));
                    m_xml.writeAttribute(QStringLiteral("Kind"), QString::number(g.calibrationKind));
                    m_xml.writeAttribute(QStringLiteral("Name"), qs(g.calibrationName));
                    m_xml.writeEndElement();
                }
                // The full list is kept in its order, since the position of a name ties it to an
                // extra colorant; empty names stay in as empty elements for that reason.
                if (!g.spotNames.empty()) {
                    m_xml.writeStartElement(kKv, QStringLiteral("SpotColorNames"));
                    m_xml.writeAttribute(QStringLiteral("ObjectType"), qs(g.name));
                    for (const auto& n : g.spotNames)
                        m_xml.writeTextElement(kKv, QStringLiteral("Name"), qs(n));
                    m_xml.writeEndElement();
                }
            }
            m_xml.writeEndElement();
            m_xml.writeEndElement();
        }
        m_xml.writeEndElement(); // CxF
        m_xml.writeEndDocument();
    }

private:
    // Writes into whichever element is open, so it serves both the file information and the tag
    // collection of an object.
    void tag(const QString& name, const QString& value)
    {
        m_xml.writeStartElement(kCc, QStringLiteral("Tag"));
        m_xml.writeAttribute(QStringLiteral("Name"), name);
        m_xml.writeAttribute(QStringLiteral("Value"), value);
        m_xml.writeEndElement();
    }

    // The name of a value's colour specification: its measurement set, or one made from its kind.
    static QString specName(const CxfColor& c)
    {
        // A measurement set takes precedence for each kind of colour. Otherwise the name is built
        // from the properties that the specification describes, so that like colours share one: a
        // reflectance spectrum from 380 in steps of 10 gives CS_Reflectance_380_10.
        if (!c.measurementId.empty())
            return qs(c.measurementId);
        if (c.space == KV_CS_SPECTRAL)
            return QStringLiteral("CS_%1_%2_%3")
                .arg(c.emissive ? QStringLiteral("Emissive") : QStringLiteral("Reflectance"))
                .arg(c.layout.first)
                .arg(c.layout.interval);
        if (isDeviceValue(c))
            return QStringLiteral("CS_Device");
        return c.emissive ? QStringLiteral("CS_D50_2_Emissive") : QStringLiteral("CS_D50_2");
    }

    // The identifier written for a specification name: the name itself when the format takes it and
    // no object identifier looks like it, otherwise a name made of it that is not taken yet.
    QString specId(const QString& name)
    {
        // Returns the identifier already given to this name. Without the lookup a second call
        // would find the name's own identifier in m_used and make up another one.
        auto known = m_ids.find(name);
        if (known != m_ids.end())
            return known->second;
        QString id = name;
        // A valid name can still be taken, when an earlier name was rewritten to just this text.
        if (!isXmlName(id) || isObjectId(id) || m_used.count(id)) {
            QString base = QStringLiteral("CS_");
            for (QChar ch : name) {
                // Other characters become their four-digit hexadecimal code: "M1 paper" gives
                // CS_M1_x0020_paper. The underscore is coded too, as _x005f_, which keeps it apart
                // from the underscores that enclose a code. The CS_ prefix supplies a valid first
                // character and rules out the form of an object identifier.
                if (ch.isLetterOrNumber() || ch == QLatin1Char('-') || ch == QLatin1Char('.'))
                    base += ch;
                else
                    base += QStringLiteral("_x%1_").arg(ch.unicode(), 4, 16, QLatin1Char('0'));
            }
            id = base;
            // Adds _2, _3 and so on until the identifier is free. If a set is really named
            // CS_a_x0020_b and came first, the name "a b" becomes CS_a_x0020_b_2.
            for (int n = 2; m_used.count(id); ++n)
                id = base + QStringLiteral("_%1").arg(n);
        }
        m_used.insert(id);
        m_ids.emplace(name, id);
        return id;
    }

    // The empty text means that the group has no calibration. A kind other than 1 and 2, or kind 2
    // without a name, gives "unknown"; the exact kind and name are kept in the engine's
    // CalibrationStandard element.
    static QString calibrationText(const CxfGroup& g)
    {
        if (!g.hasCalibration)
            return QString();
        if (g.calibrationKind == 1)
            return QStringLiteral("KVGA");
        if (g.calibrationKind == 2 && !g.calibrationName.empty())
            return qs(g.calibrationName);
        return QStringLiteral("unknown");
    }

    // Walks the colours in document order and builds one specification per identifier. Since the
    // first colour and the first calibration win, the order of the groups affects the result.
    void collectSpecifications(const Cxf3Document& d)
    {
        for (const CxfGroup& g : d.groups)
            for (const CxfObject& o : g.objects)
                for (const CxfColor& c : o.values) {
                    checkWritable(c);
                    const QString name = specName(c);
                    const QString id = specId(name);
                    auto it = m_specs.find(id);
                    if (it == m_specs.end())
                        it = m_specs.emplace(id, Specification{c, name, QString()}).first;
                    else if (c.space == KV_CS_SPECTRAL && it->second.sample.space != KV_CS_SPECTRAL)
                        it->second.sample = c; // a spectrum gives the specification its wavelength range
                    // The first group with a calibration sets it, and later groups sharing the
                    // specification do not change it. Device values are passed over, so a
                    // specification used by them alone gets no calibration.
                    if (it->second.calibration.isEmpty() && !isDeviceValue(c))
                        it->second.calibration = calibrationText(g);
                }
    }

    // Runs through the map, so specifications appear in the order of their identifiers and not in
    // that of the document. Each one is described from its sample colour alone.
    void writeSpecifications()
    {
        if (m_specs.empty())
            return;
        m_xml.writeStartElement(kCc, QStringLiteral("ColorSpecificationCollection"));
        for (const auto& entry : m_specs) {
            const CxfColor& c = entry.second.sample;
            const bool device = isDeviceValue(c);
            m_xml.writeStartElement(kCc, QStringLiteral("ColorSpecification"));
            m_xml.writeAttribute(QStringLiteral("Id"), entry.first);
            m_xml.writeStartElement(kCc, QStringLiteral("TristimulusSpec"));
            m_xml.writeTextElement(kCc, QStringLiteral("Illuminant"), QStringLiteral("D50"));
            m_xml.writeTextElement(kCc, QStringLiteral("Observer"), QStringLiteral("2_Degree"));
            m_xml.writeTextElement(kCc, QStringLiteral("Method"),
                                   device ? QStringLiteral("unknown") : QStringLiteral("E308_Table5"));
            m_xml.writeEndElement();

            m_xml.writeStartElement(kCc, QStringLiteral("MeasurementSpec"));
            // Device values were not measured; the format has no type for them and they take the one
            // of colorimetric reflectance.
            QString type;
            if (c.space == KV_CS_SPECTRAL)
                type = c.emissive ? QStringLiteral("Spectrum_Emissive") : QStringLiteral("Spectrum_Reflectance");
            else
                type = c.emissive && !device ? QStringLiteral("Colorimetric_Emissive")
                                             : QStringLiteral("Colorimetric_Reflectance");
            m_xml.writeTextElement(kCc, QStringLiteral("MeasurementType"), type);
            m_xml.writeStartElement(kCc, QStringLiteral("GeometryChoice"));
            m_xml.writeStartElement(kCc, QStringLiteral("SingleAngle"));
            m_xml.writeTextElement(kCc, QStringLiteral("SingleAngleConfiguration"), QStringLiteral("Annular"));
            // Emissive colours get the angle 0, others 45, which includes device values not marked
            // as emissive.
            m_xml.writeTextElement(kCc, QStringLiteral("IlluminationAngle"),
                                   c.emissive ? QStringLiteral("0") : QStringLiteral("45"));
            m_xml.writeTextElement(kCc, QStringLiteral("MeasurementAngle"), QStringLiteral("0"));
            m_xml.writeEndElement();
            m_xml.writeEndElement();
            // Only a spectral sample has a wavelength range to give, which is why
            // collectSpecifications prefers a spectrum over a colour of another kind.
            if (c.space == KV_CS_SPECTRAL) {
                m_xml.writeStartElement(kCc, QStringLiteral("WavelengthRange"));
                m_xml.writeAttribute(QStringLiteral("StartWL"), QString::number(c.layout.first));
                m_xml.writeAttribute(QStringLiteral("Increment"), QString::number(c.layout.interval));
                m_xml.writeEndElement();
            }
            if (!entry.second.calibration.isEmpty())
                m_xml.writeTextElement(kCc, QStringLiteral("CalibrationStandard"), entry.second.calibration);
            // Looked up by the original name, as the document's measurement sets know nothing of
            // the replaced identifiers. A name made up by specName normally matches no set, and
            // the Device element is then left out.
            const MeasurementSet* set = measurement(entry.second.name);
            const QString illumination = set ? illuminationName(set->illumination) : QString();
            const QString filter = set ? filterName(set->filterType) : QString();
            if (!illumination.isEmpty() || !filter.isEmpty()) {
                m_xml.writeStartElement(kCc, QStringLiteral("Device"));
                if (!filter.isEmpty())
                    m_xml.writeTextElement(kCc, QStringLiteral("DeviceFilter"), filter);
                if (!illumination.isEmpty())
                    m_xml.writeTextElement(kCc, QStringLiteral("DeviceIllumination"), illumination);
                m_xml.writeEndElement();
            }
            m_xml.writeEndElement(); // MeasurementSpec
            m_xml.writeEndElement(); // ColorSpecification
        }
        m_xml.writeEndElement();
    }

    // Returns the first set with this id, or null if there is none. The pointer refers into the
    // document and is not owned by the caller.
    const MeasurementSet* measurement(const QString& name) const
    {
        for (const MeasurementSet& m : m_document->measurements)
            if (qs(m.id) == name)
                return &m;
        return nullptr;
    }

    // Writes the numbers as the text of the open element, separated by single spaces. The reserved
    // ten characters per number are only an estimate that saves reallocations.
    void writeNumbers(const std::vector<double>& values)
    {
        QString text;
        text.reserve(int(values.size()) * 10);
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (i)
                text += QLatin1Char(' ');
            text += num(values[i]);
        }
        m_xml.writeCharacters(text);
    }

    // Takes the colour by reference to the document's own object, since the address may be kept in
    // m_exact beyond this call. Expects m_object and m_group to be set by writeObject.
    void writeColor(const CxfColor& c)
    {
        const QString spec = m_ids.at(specName(c));
        // Must be tested before the ordinary spectrum below, which would accept each spectral
        // colour.
        if (c.space == KV_CS_SPECTRAL && needsCustomSpectrum(c)) {
            // One point per wavelength; whether the values are emissive the colour specification's
            // measurement type tells.
            m_xml.writeStartElement(kCc, QStringLiteral("CustomSpectrum"));
            m_xml.writeAttribute(QStringLiteral("ColorSpecification"), spec);
            for (std::size_t i = 0; i < c.values.size(); ++i) {
                m_xml.writeStartElement(kCc, QStringLiteral("SpectralPoint"));
                // The wavelength follows from the position: with a start of 380 and an interval of
                // 10, the third point has i = 2 and gets 400.
                m_xml.writeAttribute(QStringLiteral("WL"),
                                     QString::number(c.layout.first + int(i) * c.layout.interval));
                m_xml.writeCharacters(num(c.values[i]));
                m_xml.writeEndElement();
            }
            m_xml.writeEndElement();
            return;
        }
        if (c.space == KV_CS_SPECTRAL) {
            m_xml.writeStartElement(kCc, c.emissive ? QStringLiteral("EmissiveSpectrum")
                                                    : QStringLiteral("ReflectanceSpectrum"));
            m_xml.writeAttribute(QStringLiteral("ColorSpecification"), spec);
            // Only the start is repeated here; the increment stands in the WavelengthRange of the
            // colour specification.
            m_xml.writeAttribute(QStringLiteral("StartWL"), QString::number(c.layout.first));
            writeNumbers(c.values);
            m_xml.writeEndElement();
            return;
        }
        if (c.space == KV_CS_RGB) {
            // Device RGB: whole-number channels (the format's short integers), the nearest to each
            // value; values they do not hold exactly are kept in the engine's resources as well.
            m_xml.writeStartElement(kCc, QStringLiteral("ColorRGB"));
            m_xml.writeAttribute(QStringLiteral("ColorSpecification"), spec);
            static const char* rgb[] = {"R", "G", "B"};
            bool exact = true;
            for (std::size_t i = 0; i < c.values.size() && i < 3; ++i) {
                // A value such as 12.5 can never equal its whole number, so one such channel is
                // enough to have the colour kept exactly. The cast to an integer makes the text
                // free of fraction and exponent.
                const double v = wholeChannel(c.values[i]);
                exact = exact && v == c.values[i];
                m_xml.writeTextElement(kCc, QLatin1String(rgb[i]), QString::number(qint64(v)));
            }
            m_xml.writeEndElement();
            if (!exact)
                m_exact.push_back({m_object, spec, &c});
            return;
        }
        if (isCmykPlusN(c.space)) {
            m_xml.writeStartElement(kCc, QStringLiteral("ColorCMYKPlusN"));
            m_xml.writeAttribute(QStringLiteral("ColorSpecification"), spec);
            static const char* cmyk[] = {"Cyan", "Magenta", "Yellow", "Black"};
            for (std::size_t i = 0; i < c.values.size(); ++i) {
                // The first four values are the process colours and the rest are extra colorants
                // counted from 0, so the sixth value, i = 5, takes the name of colorant 1.
                if (i < 4) {
                    m_xml.writeTextElement(kCc, QLatin1String(cmyk[i]), num(c.values[i]));
                    continue;
                }
                m_xml.writeStartElement(kCc, QStringLiteral("SpotColor"));
                m_xml.writeTextElement(kCc, QStringLiteral("Name"), spotName(i - 4));
                m_xml.writeTextElement(kCc, QStringLiteral("Percentage"), num(c.values[i]));
                m_xml.writeEndElement();
            }
            m_xml.writeEndElement();
            return;
        }
        // Each space not handled above needs an element from elementForSpace, because the result
        // is used directly.
        const ColorElement* e = elementForSpace(c.space);
        m_xml.writeStartElement(kCc, QLatin1String(e->element));
        m_xml.writeAttribute(QStringLiteral("ColorSpecification"), spec);
        for (std::size_t k = 0; k < e->components.size(); ++k) {
            // The order lists, for each place in the output, the component to write there; an
            // empty one means the stored order. Name and value are both picked by i, so they stay
            // together: an order of 1, 2, 0 writes component 1 first with value 1. It needs an
            // entry for each component.
            const std::size_t i = e->order.empty() ? k : std::size_t(e->order[k]);
            double v = c.values[i];
            // The index is that of the stored value, not the place in the output, so the hue is
            // found whatever the order. A hue of -30 is written as 330.
            if (c.space == KV_CS_LCH && i == 2)
                v = hue(v);
            m_xml.writeTextElement(kCc, QLatin1String(e->components[i]), num(v));
        }
        m_xml.writeEndElement();
    }

    // The name of extra colorant i of the group being written: its spot-colour name, or a made one.
    QString spotName(std::size_t i) const
    {
        // The list of names may be shorter than the number of extra colorants or have empty
        // entries; both cases fall back to a made name, Colorant1 for i = 0.
        if (m_group && i < m_group->spotNames.size() && !m_group->spotNames[i].empty())
            return qs(m_group->spotNames[i]);
        return QStringLiteral("Colorant%1").arg(i + 1);
    }

    void writeObject(const CxfGroup& g, const CxfObject& o, int id, int index)
    {
        // Set before any colour is written, as spotName reads the group; m_object below is needed
        // in the same way by the exact values.
        m_group = &g;
        m_xml.writeStartElement(kCc, QStringLiteral("Object"));
        m_xml.writeAttribute(QStringLiteral("ObjectType"), qs(g.name));
        // An object without a name gets the group's name and its index in the group: the third one
        // in a group "Patch" becomes Patch_3.
        m_xml.writeAttribute(QStringLiteral("Name"),
                             o.name.empty() ? QStringLiteral("%1_%2").arg(qs(g.name)).arg(index) : qs(o.name));
        m_object = QStringLiteral("o%1").arg(id);
        m_xml.writeAttribute(QStringLiteral("Id"), m_object);
        m_xml.writeTextElement(kCc, QStringLiteral("CreationDate"), m_now);
        // Measured and device values may be mixed in one object but go into separate containers.
        // The flags are found first so that neither container is written empty, and each pass
        // keeps the values in their order.
        bool measured = false, device = false;
        for (const CxfColor& c : o.values) {
            if (isDeviceValue(c))
                device = true;
            else
                measured = true;
        }
        if (measured) {
            m_xml.writeStartElement(kCc, QStringLiteral("ColorValues"));
            for (const CxfColor& c : o.values)
                if (!isDeviceValue(c))
                    writeColor(c);
            m_xml.writeEndElement();
        }
        if (device) {
            m_xml.writeStartElement(kCc, QStringLiteral("DeviceColorValues"));
            for (const CxfColor& c : o.values)
                if (isDeviceValue(c))
                    writeColor(c);
            m_xml.writeEndElement();
        }
        // A map without entries does not count, so the collection appears only if it will hold at
        // least one tag.
        bool tags = false;
        for (const CxfColor& c : o.values)
            for (const auto& map : c.userMaps)
                tags = tags || !map.second.empty();
        if (tags) {
            m_xml.writeStartElement(kCc, QStringLiteral("TagCollection"));
            m_xml.writeAttribute(QStringLiteral("Name"), kUserMapTags);
            // The tag name joins colour space, map and entry: space 3, map "A" and entry "B" give
            // "3:A.B". Map and entry names are passed in one arg call, which replaces both at
            // once, so a percent sign with a digit in the map name is not taken for a placeholder.
            for (const CxfColor& c : o.values)
                for (const auto& map : c.userMaps)
                    for (const auto& entry : map.second)
                        tag(QStringLiteral("%1:%2.%3").arg(c.space).arg(qs(map.first), qs(entry.first)),
                            qs(entry.second));
            m_xml.writeEndElement();
        }
        m_xml.writeEndElement();
    }

    // Serves the document as well as a parameter set; the enclosing element tells which of them
    // the attributes belong to.
    void writeAttributes(const NameValueList& list)
    {
        m_xml.writeStartElement(kKv, QStringLiteral("CustomAttributes"));
        for (const auto& entry : list) {
            m_xml.writeStartElement(kKv, QStringLiteral("Attribute"));
            m_xml.writeAttribute(QStringLiteral("Name"), qs(entry.first));
            m_xml.writeAttribute(QStringLiteral("Value"), qs(entry.second));
            m_xml.writeEndElement();
        }
        m_xml.writeEndElement();
    }

    // Unlike writeColor, stores the colour in the engine's own terms: the number of the space and
    // all values as they are, with no rounding, no hue adjustment and no reference to a
    // specification. The wavelengths therefore have to stand on the element itself.
    void writeParamColor(const CxfColor& c)
    {
        m_xml.writeStartElement(kKv, QStringLiteral("Color"));
        m_xml.writeAttribute(QStringLiteral("Space"), QString::number(c.space));
        if (c.space == KV_CS_SPECTRAL) {
            m_xml.writeAttribute(QStringLiteral("StartWL"), QString::number(c.layout.first));
            m_xml.writeAttribute(QStringLiteral("Increment"), QString::number(c.layout.interval));
        }
        // Written only when set; an absent attribute stands for a colour that is not emissive.
        if (c.emissive)
            m_xml.writeAttribute(QStringLiteral("Emissive"), QStringLiteral("1"));
        QStringList values;
        for (double v : c.values)
            values << num(v);
        m_xml.writeCharacters(values.join(QLatin1Char(' ')));
        m_xml.writeEndElement();
    }

    // A null group marks parameters of the whole document. Each kind of entry has its own element
    // with the key in Name, and an empty list still yields its element, so that the key is kept.
    void writeParams(const ParamsData& p, const std::u16string* group)
    {
        m_xml.writeStartElement(kKv, QStringLiteral("ProfileParams"));
        m_xml.writeAttribute(QStringLiteral("Kind"), QString::number(p.kind));
        if (group)
            m_xml.writeAttribute(QStringLiteral("ObjectType"), qs(*group));
        for (const auto& n : p.numbers) {
            m_xml.writeStartElement(kKv, QStringLiteral("Number"));
            m_xml.writeAttribute(QStringLiteral("Name"), QString::fromStdString(n.first));
            m_xml.writeCharacters(num(n.second));
            m_xml.writeEndElement();
        }
        for (const auto& t : p.texts) {
            m_xml.writeStartElement(kKv, QStringLiteral("Text"));
            m_xml.writeAttribute(QStringLiteral("Name"), QString::fromStdString(t.first));
            m_xml.writeCharacters(qs(t.second));
            m_xml.writeEndElement();
        }
        for (const auto& l : p.lists) {
            m_xml.writeStartElement(kKv, QStringLiteral("List"));
            m_xml.writeAttribute(QStringLiteral("Name"), QString::fromStdString(l.first));
            QStringList values;
            for (double v : l.second)
                values << num(v);
            m_xml.writeCharacters(values.join(QLatin1Char(' ')));
            m_xml.writeEndElement();
        }
        for (const auto& n : p.extraNames)
            m_xml.writeTextElement(kKv, QStringLiteral("ExtraColorName"), qs(n));
        // Follows the flag and not the content: a set with an empty attribute list gets an empty
        // CustomAttributes element, one without a list gets none.
        if (p.hasAttributes)
            writeAttributes(p.attributes);
        for (const auto& c : p.colors) {
            m_xml.writeStartElement(kKv, QStringLiteral("Colors"));
            m_xml.writeAttribute(QStringLiteral("Name"), QString::fromStdString(c.first));
            for (const CxfColor& color : c.second)
                writeParamColor(color);
            m_xml.writeEndElement();
        }
        m_xml.writeEndElement();
    }

    // A device colour whose rounded element does not hold it exactly, with the object and
    // specification that lead back to that element. The colour is a pointer into the document and
    // is not owned.
    struct ExactValue {
        QString object;
        QString specification;
        const CxfColor* color;
    };

    // Declared before the XML writer that uses it as its device, so that it is destroyed after it.
    QBuffer m_buffer;
    QXmlStreamWriter m_xml;
    const Cxf3Document* m_document = nullptr;
    // The group of the object being written; it is set anew with each object and read by spotName.
    const CxfGroup* m_group = nullptr;
    QString m_object; // the identifier of the object being written
    // Filled while the objects are written, in their order, and read afterwards for the engine's
    // resources.
    std::vector<ExactValue> m_exact;
    QString m_now;
    std::map<QString, Specification> m_specs; // by identifier
    std::map<QString, QString> m_ids;         // identifier by specification name
    // Identifiers given to specifications so far. Those of objects are not entered, since specId
    // keeps clear of them by their form.
    std::set<QString> m_used;
};

} // namespace

QByteArray writeCxf3(const Cxf3Document& document)
{
    QByteArray out;
    {
        // The inner scope ends the writer and its buffer before the array they write into is
        // returned.
        Writer writer(out);
        writer.write(document);
    }
    return out;
}

} // namespace corvex
