#include "Cxf3Document.h"

#include <QBuffer>
#include <QDateTime>
#include <QLocale>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <cmath>
#include <set>

namespace corvex {

namespace {

const QString kCc = QStringLiteral(KV_CXF3_NAMESPACE);
const QString kKv = QStringLiteral(KV_CXF3_ENGINE_NAMESPACE);

QString qs(const std::u16string& s)
{
    return QString::fromUtf16(s.data(), int(s.size()));
}

std::u16string us(const QString& s)
{
    return std::u16string(reinterpret_cast<const char16_t*>(s.utf16()), std::size_t(s.size()));
}

QString num(double v)
{
    return QString::number(v, 'g', QLocale::FloatingPointShortest);
}

// Element names of the colour values the format holds, with their components in writing order.
struct ColorElement {
    int space;
    const char* element;
    std::vector<const char*> components;
    bool device;
};

const std::vector<ColorElement>& colorElements()
{
    static const std::vector<ColorElement> table = {
        {KV_CS_XYZ, "ColorCIEXYZ", {"X", "Y", "Z"}, false},
        {KV_CS_LAB, "ColorCIELab", {"L", "A", "B"}, false},
        {KV_CS_LCH, "ColorCIELCh", {"L", "C", "H"}, false},
        {KV_CS_RGB, "ColorSRGB", {"R", "G", "B"}, false},
        {KV_CS_CMYK, "ColorCMYK", {"Cyan", "Magenta", "Yellow", "Black"}, true},
    };
    return table;
}

const ColorElement* elementForSpace(int space)
{
    for (const ColorElement& e : colorElements())
        if (e.space == space)
            return &e;
    return nullptr;
}

const ColorElement* elementForName(const QStringRef& name)
{
    for (const ColorElement& e : colorElements())
        if (name == QLatin1String(e.element))
            return &e;
    return nullptr;
}

bool isCmykPlusN(int space)
{
    return space >= KV_CS_CMYK1 && space <= KV_CS_CMYK4;
}

// ---------------------------------------------------------------- writing

class Writer
{
public:
    explicit Writer(QByteArray& out) : m_buffer(&out)
    {
        m_buffer.open(QIODevice::WriteOnly);
        m_xml.setDevice(&m_buffer);
        m_xml.setCodec("UTF-8");
        m_xml.setAutoFormatting(true);
        m_xml.setAutoFormattingIndent(1);
    }

    void write(const Cxf3Document& d)
    {
        collectSpecifications(d);
        m_xml.writeStartDocument();
        m_xml.writeNamespace(kCc, QStringLiteral("cc"));
        m_xml.writeStartElement(kCc, QStringLiteral("CxF"));
        m_xml.writeStartElement(kCc, QStringLiteral("FileInformation"));
        m_xml.writeTextElement(kCc, QStringLiteral("Creator"), qs(d.creator));
        m_xml.writeTextElement(kCc, QStringLiteral("CreationDate"),
                               QDateTime::currentDateTimeUtc().toString(Qt::ISODate));
        if (!d.application.empty())
            tag(QStringLiteral("Application"), qs(d.application));
        if (!d.applicationVersion.empty())
            tag(QStringLiteral("ApplicationVersion"), qs(d.applicationVersion));
        m_xml.writeEndElement();

        m_xml.writeStartElement(kCc, QStringLiteral("Resources"));
        m_xml.writeStartElement(kCc, QStringLiteral("ObjectCollection"));
        int id = 0;
        for (const CxfGroup& g : d.groups) {
            int index = 0;
            for (const CxfObject& o : g.objects)
                writeObject(g, o, ++id, ++index);
        }
        m_xml.writeEndElement();
        writeSpecifications();
        m_xml.writeEndElement(); // Resources

        bool custom = !d.attributes.empty() || !d.params.empty() || !d.measurements.empty();
        for (const CxfGroup& g : d.groups)
            custom = custom || g.hasParams || !g.spotNames.empty() || g.hasCalibration;
        if (custom) {
            m_xml.writeStartElement(kCc, QStringLiteral("CustomResources"));
            m_xml.writeNamespace(kKv, QStringLiteral("kv"));
            m_xml.writeStartElement(kKv, QStringLiteral("Corvex"));
            if (!d.attributes.empty())
                writeAttributes(d.attributes);
            for (const ParamsData& p : d.params)
                writeParams(p, nullptr);
            for (const MeasurementSet& m : d.measurements) {
                m_xml.writeStartElement(kKv, QStringLiteral("Measurement"));
                m_xml.writeAttribute(QStringLiteral("Id"), qs(m.id));
                m_xml.writeAttribute(QStringLiteral("Illumination"), QString::number(m.illumination));
                m_xml.writeAttribute(QStringLiteral("FilterType"), QString::number(m.filterType));
                m_xml.writeAttribute(QStringLiteral("TypeKind"), QString::number(m.typeKind));
                m_xml.writeAttribute(QStringLiteral("Type"), qs(m.type));
                m_xml.writeEndElement();
            }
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
    void tag(const QString& name, const QString& value)
    {
        m_xml.writeStartElement(kCc, QStringLiteral("Tag"));
        m_xml.writeAttribute(QStringLiteral("Name"), name);
        m_xml.writeAttribute(QStringLiteral("Value"), value);
        m_xml.writeEndElement();
    }

    static QString spectralSpec(const CxfColor& c)
    {
        return QStringLiteral("CS_%1_%2_%3")
            .arg(c.emissive ? QStringLiteral("Emissive") : QStringLiteral("Reflectance"))
            .arg(c.layout.first)
            .arg(c.layout.interval);
    }

    static QString specFor(const CxfColor& c)
    {
        if (!c.measurementId.empty())
            return qs(c.measurementId);
        if (c.space == KV_CS_SPECTRAL)
            return spectralSpec(c);
        if (c.space == KV_CS_CMYK || isCmykPlusN(c.space))
            return QStringLiteral("CS_Device");
        if (c.space == KV_CS_RGB)
            return QStringLiteral("CS_sRGB");
        return QStringLiteral("CS_D50_2");
    }

    void collectSpecifications(const Cxf3Document& d)
    {
        for (const CxfGroup& g : d.groups)
            for (const CxfObject& o : g.objects)
                for (const CxfColor& c : o.values) {
                    if (c.space != KV_CS_SPECTRAL && !elementForSpace(c.space) && !isCmykPlusN(c.space))
                        fail(CX_COLORSPACE_NOTSUPPORTED);
                    QString id = specFor(c);
                    auto it = m_specs.find(id);
                    if (it == m_specs.end())
                        m_specs.emplace(id, c);
                    else if (c.space == KV_CS_SPECTRAL && it->second.space != KV_CS_SPECTRAL)
                        it->second = c; // a spectrum gives the specification its wavelength range
                }
    }

    void writeSpecifications()
    {
        if (m_specs.empty())
            return;
        m_xml.writeStartElement(kCc, QStringLiteral("ColorSpecificationCollection"));
        for (const auto& entry : m_specs) {
            const CxfColor& c = entry.second;
            m_xml.writeStartElement(kCc, QStringLiteral("ColorSpecification"));
            m_xml.writeAttribute(QStringLiteral("Id"), entry.first);
            if (c.space != KV_CS_CMYK && !isCmykPlusN(c.space)) {
                m_xml.writeStartElement(kCc, QStringLiteral("TristimulusSpec"));
                m_xml.writeTextElement(kCc, QStringLiteral("Illuminant"),
                                       c.space == KV_CS_RGB ? QStringLiteral("D65") : QStringLiteral("D50"));
                m_xml.writeTextElement(kCc, QStringLiteral("Observer"), QStringLiteral("2_Degree"));
                m_xml.writeTextElement(kCc, QStringLiteral("Method"), QStringLiteral("E308"));
                m_xml.writeEndElement();
            }
            m_xml.writeStartElement(kCc, QStringLiteral("MeasurementSpec"));
            QString type = QStringLiteral("Colorimetric");
            if (c.space == KV_CS_SPECTRAL)
                type = c.emissive ? QStringLiteral("Spectrum_Emissive") : QStringLiteral("Spectrum_Reflectance");
            else if (c.space == KV_CS_CMYK || isCmykPlusN(c.space) || c.space == KV_CS_RGB)
                type = QStringLiteral("Device");
            m_xml.writeTextElement(kCc, QStringLiteral("MeasurementType"), type);
            if (c.space == KV_CS_SPECTRAL) {
                m_xml.writeStartElement(kCc, QStringLiteral("WavelengthRange"));
                m_xml.writeAttribute(QStringLiteral("StartWL"), QString::number(c.layout.first));
                m_xml.writeAttribute(QStringLiteral("Increment"), QString::number(c.layout.interval));
                m_xml.writeEndElement();
            }
            m_xml.writeEndElement();
            m_xml.writeEndElement();
        }
        m_xml.writeEndElement();
    }

    void writeColor(const CxfColor& c)
    {
        if (c.space == KV_CS_SPECTRAL) {
            m_xml.writeStartElement(kCc, c.emissive ? QStringLiteral("EmissiveSpectrum")
                                                    : QStringLiteral("ReflectanceSpectrum"));
            m_xml.writeAttribute(QStringLiteral("ColorSpecification"), specFor(c));
            m_xml.writeAttribute(QStringLiteral("StartWL"), QString::number(c.layout.first));
            QString text;
            text.reserve(int(c.values.size()) * 10);
            for (std::size_t i = 0; i < c.values.size(); ++i) {
                if (i)
                    text += QLatin1Char(' ');
                text += num(c.values[i]);
            }
            m_xml.writeCharacters(text);
            m_xml.writeEndElement();
            return;
        }
        if (isCmykPlusN(c.space)) {
            m_xml.writeStartElement(kCc, QStringLiteral("ColorCMYKPlusN"));
            m_xml.writeAttribute(QStringLiteral("ColorSpecification"), specFor(c));
            static const char* cmyk[] = {"Cyan", "Magenta", "Yellow", "Black"};
            for (std::size_t i = 0; i < c.values.size(); ++i) {
                if (i < 4) {
                    m_xml.writeTextElement(kCc, QLatin1String(cmyk[i]), num(c.values[i]));
                } else {
                    m_xml.writeStartElement(kCc, QStringLiteral("Colorant"));
                    m_xml.writeAttribute(QStringLiteral("Index"), QString::number(i - 3));
                    m_xml.writeCharacters(num(c.values[i]));
                    m_xml.writeEndElement();
                }
            }
            m_xml.writeEndElement();
            return;
        }
        const ColorElement* e = elementForSpace(c.space);
        m_xml.writeStartElement(kCc, QLatin1String(e->element));
        m_xml.writeAttribute(QStringLiteral("ColorSpecification"), specFor(c));
        for (std::size_t i = 0; i < e->components.size(); ++i)
            m_xml.writeTextElement(kCc, QLatin1String(e->components[i]), num(c.values[i]));
        m_xml.writeEndElement();
    }

    void writeObject(const CxfGroup& g, const CxfObject& o, int id, int index)
    {
        m_xml.writeStartElement(kCc, QStringLiteral("Object"));
        m_xml.writeAttribute(QStringLiteral("ObjectType"), qs(g.name));
        m_xml.writeAttribute(QStringLiteral("Name"),
                             o.name.empty() ? QStringLiteral("%1_%2").arg(qs(g.name)).arg(index) : qs(o.name));
        m_xml.writeAttribute(QStringLiteral("Id"), QStringLiteral("o%1").arg(id));
        bool measured = false, device = false;
        for (const CxfColor& c : o.values) {
            if (c.space == KV_CS_CMYK || isCmykPlusN(c.space))
                device = true;
            else
                measured = true;
        }
        if (measured) {
            m_xml.writeStartElement(kCc, QStringLiteral("ColorValues"));
            for (const CxfColor& c : o.values)
                if (c.space != KV_CS_CMYK && !isCmykPlusN(c.space))
                    writeColor(c);
            m_xml.writeEndElement();
        }
        if (device) {
            m_xml.writeStartElement(kCc, QStringLiteral("DeviceColorValues"));
            for (const CxfColor& c : o.values)
                if (c.space == KV_CS_CMYK || isCmykPlusN(c.space))
                    writeColor(c);
            m_xml.writeEndElement();
        }
        bool tags = false;
        for (const CxfColor& c : o.values)
            tags = tags || !c.userMaps.empty();
        if (tags) {
            m_xml.writeStartElement(kCc, QStringLiteral("TagCollection"));
            for (const CxfColor& c : o.values)
                for (const auto& map : c.userMaps)
                    for (const auto& entry : map.second)
                        tag(QStringLiteral("%1:%2.%3").arg(c.space).arg(qs(map.first), qs(entry.first)),
                            qs(entry.second));
            m_xml.writeEndElement();
        }
        m_xml.writeEndElement();
    }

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

    void writeParamColor(const CxfColor& c)
    {
        m_xml.writeStartElement(kKv, QStringLiteral("Color"));
        m_xml.writeAttribute(QStringLiteral("Space"), QString::number(c.space));
        if (c.space == KV_CS_SPECTRAL) {
            m_xml.writeAttribute(QStringLiteral("StartWL"), QString::number(c.layout.first));
            m_xml.writeAttribute(QStringLiteral("Increment"), QString::number(c.layout.interval));
        }
        if (c.emissive)
            m_xml.writeAttribute(QStringLiteral("Emissive"), QStringLiteral("1"));
        QStringList values;
        for (double v : c.values)
            values << num(v);
        m_xml.writeCharacters(values.join(QLatin1Char(' ')));
        m_xml.writeEndElement();
    }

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

    QBuffer m_buffer;
    QXmlStreamWriter m_xml;
    std::map<QString, CxfColor> m_specs;
};

// ---------------------------------------------------------------- reading

class Reader
{
    struct Spec {
        int start = -1;
        int increment = -1;
        bool emissive = false;
        int illumination = -1;
        int filterType = -1;
    };

public:
    explicit Reader(const QByteArray& text) : m_xml(text) {}

    Cxf3Document read(bool versionOnly)
    {
        Cxf3Document d;
        d.creator.clear();
        if (!nextElement())
            failParse();
        if (m_xml.namespaceUri() != kCc || m_xml.name() != QLatin1String("CxF"))
            fail(CX_INVALID_FILE_FORMAT);
        while (nextChild()) {
            if (isCc("FileInformation")) {
                readFileInformation(d);
                if (versionOnly)
                    return d;
            } else if (isCc("Resources") && !versionOnly) {
                readResources(d);
            } else if (isCc("CustomResources") && !versionOnly) {
                readCustomResources(d);
            } else {
                m_xml.skipCurrentElement();
            }
        }
        checkEnd();
        if (!versionOnly)
            resolveSpectra(d);
        return d;
    }

private:
    [[noreturn]] void failParse() { fail(CX_FILE_PARSE_ERROR); }

    void checkEnd()
    {
        while (!m_xml.atEnd())
            m_xml.readNext();
        if (m_xml.hasError())
            failParse();
    }

    bool nextElement()
    {
        while (!m_xml.atEnd()) {
            m_xml.readNext();
            if (m_xml.isStartElement())
                return true;
        }
        return false;
    }

    // The next child element of the current one; false at its end.
    bool nextChild()
    {
        bool ok = m_xml.readNextStartElement();
        if (m_xml.hasError())
            failParse();
        return ok;
    }

    bool isCc(const char* name) const
    {
        return m_xml.namespaceUri() == kCc && m_xml.name() == QLatin1String(name);
    }
    bool isKv(const char* name) const
    {
        return m_xml.namespaceUri() == kKv && m_xml.name() == QLatin1String(name);
    }

    QString text()
    {
        QString t = m_xml.readElementText(QXmlStreamReader::IncludeChildElements);
        if (m_xml.hasError())
            failParse();
        return t.trimmed();
    }

    static double number(const QString& text)
    {
        bool ok = false;
        double v = text.trimmed().toDouble(&ok);
        if (!ok || !std::isfinite(v))
            fail(CX_BAD_VALUE);
        return v;
    }

    // Numbers separated by white space (a decimal comma is an error, not a separator).
    static std::vector<double> numbers(const QString& text)
    {
        std::vector<double> out;
        const QChar* data = text.constData();
        const int size = text.size();
        int i = 0;
        auto separator = [](QChar c) { return c.isSpace(); };
        while (i < size) {
            while (i < size && separator(data[i]))
                ++i;
            int start = i;
            while (i < size && !separator(data[i]))
                ++i;
            if (i == start)
                break;
            bool ok = false;
            double v = QStringRef(&text, start, i - start).toDouble(&ok);
            if (!ok || !std::isfinite(v))
                fail(CX_BAD_VALUE);
            out.push_back(v);
        }
        return out;
    }

    QString attribute(const char* name) const { return m_xml.attributes().value(QLatin1String(name)).toString(); }

    void readFileInformation(Cxf3Document& d)
    {
        while (nextChild()) {
            if (isCc("Creator")) {
                d.creator = us(text());
            } else if (isCc("Tag")) {
                QString name = attribute("Name"), value = attribute("Value");
                if (name == QLatin1String("Application"))
                    d.application = us(value);
                else if (name == QLatin1String("ApplicationVersion"))
                    d.applicationVersion = us(value);
                m_xml.skipCurrentElement();
            } else {
                m_xml.skipCurrentElement();
            }
        }
    }

    void readResources(Cxf3Document& d)
    {
        while (nextChild()) {
            if (isCc("ObjectCollection")) {
                while (nextChild()) {
                    if (isCc("Object"))
                        readObject(d);
                    else
                        m_xml.skipCurrentElement();
                }
            } else if (isCc("ColorSpecificationCollection")) {
                while (nextChild()) {
                    if (isCc("ColorSpecification"))
                        readSpecification();
                    else
                        m_xml.skipCurrentElement();
                }
            } else {
                m_xml.skipCurrentElement();
            }
        }
    }

    void readSpecification()
    {
        QString id = attribute("Id");
        while (nextChild()) {
            if (isCc("MeasurementSpec")) {
                while (nextChild()) {
                    if (isCc("WavelengthRange")) {
                        QString inc = attribute("Increment");
                        QString start = attribute("StartWL");
                        Spec& s = m_specs[id];
                        if (!inc.isEmpty())
                            s.increment = int(number(inc));
                        if (!start.isEmpty())
                            s.start = int(number(start));
                        m_xml.skipCurrentElement();
                    } else if (isCc("MeasurementType")) {
                        m_specs[id].emissive = text().contains(QLatin1String("Emissive"), Qt::CaseInsensitive);
                    } else {
                        readSpecDetails(m_specs[id]);
                    }
                }
            } else {
                m_xml.skipCurrentElement();
            }
        }
    }

    // The measuring conditions that other writers give in their measurement specifications (device
    // illumination such as "M0_Incandescent", filters such as "Filter_UVExcluded").
    void readSpecDetails(Spec& spec)
    {
        const QString name = m_xml.name().toString();
        bool leaf = true;
        QString content;
        while (!m_xml.atEnd()) {
            m_xml.readNext();
            if (m_xml.hasError())
                failParse();
            if (m_xml.isEndElement())
                break;
            if (m_xml.isStartElement()) {
                leaf = false;
                readSpecDetails(spec);
            } else if (m_xml.isCharacters()) {
                content += m_xml.text();
            }
        }
        if (!leaf)
            return;
        content = content.trimmed();
        if (name.contains(QLatin1String("Illumination"), Qt::CaseInsensitive) ||
            name.contains(QLatin1String("MeasurementCondition"), Qt::CaseInsensitive)) {
            for (int m = 0; m <= 2; ++m)
                if (content.contains(QStringLiteral("M%1").arg(m), Qt::CaseInsensitive))
                    spec.illumination = m;
        } else if (name.contains(QLatin1String("Filter"), Qt::CaseInsensitive)) {
            if (content.contains(QLatin1String("UV"), Qt::CaseInsensitive))
                spec.filterType = 2;
            else if (content.contains(QLatin1String("None"), Qt::CaseInsensitive) ||
                     content.contains(QLatin1String("No"), Qt::CaseInsensitive))
                spec.filterType = 1;
        }
    }

    void readObject(Cxf3Document& d)
    {
        std::u16string type = us(attribute("ObjectType"));
        CxfObject o;
        o.name = us(attribute("Name"));
        std::vector<std::pair<QString, QString>> tags;
        while (nextChild()) {
            if (isCc("ColorValues") || isCc("DeviceColorValues")) {
                while (nextChild())
                    readColor(o);
            } else if (isCc("TagCollection")) {
                while (nextChild()) {
                    if (isCc("Tag"))
                        tags.emplace_back(attribute("Name"), attribute("Value"));
                    m_xml.skipCurrentElement();
                }
            } else {
                m_xml.skipCurrentElement();
            }
        }
        // Tags of the form "<space>:<map>.<key>" are the user maps of the colours.
        for (const auto& t : tags) {
            int colon = t.first.indexOf(QLatin1Char(':'));
            int dot = t.first.indexOf(QLatin1Char('.'), colon + 1);
            if (colon <= 0 || dot < 0)
                continue;
            bool ok = false;
            int space = t.first.leftRef(colon).toInt(&ok);
            if (!ok)
                continue;
            for (CxfColor& c : o.values)
                if (c.space == space) {
                    NameValueList& list = c.userMaps[us(t.first.mid(colon + 1, dot - colon - 1))];
                    mergeEntries(list, {{us(t.first.mid(dot + 1)), us(t.second)}});
                }
        }
        CxfGroup* g = d.group(type);
        if (!g) {
            d.groups.emplace_back();
            g = &d.groups.back();
            g->name = type;
        }
        for (const CxfColor& c : o.values)
            g->noteSpace(c.space);
        g->objects.push_back(std::move(o));
    }

    void addValue(CxfObject& o, CxfColor c)
    {
        for (const CxfColor& existing : o.values)
            if (existing.space == c.space)
                return; // one value per space: the first one counts
        o.values.push_back(std::move(c));
    }

    void readColor(CxfObject& o)
    {
        if (m_xml.namespaceUri() != kCc) {
            m_xml.skipCurrentElement();
            return;
        }
        const QStringRef name = m_xml.name();
        if (name == QLatin1String("ReflectanceSpectrum") || name == QLatin1String("EmissiveSpectrum") ||
            name == QLatin1String("TransmittanceSpectrum")) {
            CxfColor c;
            c.space = KV_CS_SPECTRAL;
            c.emissive = name == QLatin1String("EmissiveSpectrum");
            QString spec = attribute("ColorSpecification");
            QString start = attribute("StartWL");
            QString increment = attribute("Increment");
            c.values = numbers(text());
            if (c.values.size() < 2)
                fail(CX_FILE_DATA_ERROR);
            c.layout = SpectralLayout::forCount(int(c.values.size()));
            c.layout.count = int(c.values.size());
            m_pending.push_back({spec, start.isEmpty() ? -1 : int(number(start)),
                                 increment.isEmpty() ? -1 : int(number(increment))});
            c.measurementId = us(spec);
            c.pending = int(m_pending.size()) - 1;
            addValue(o, std::move(c));
            return;
        }
        if (name == QLatin1String("ColorCMYKPlusN")) {
            const std::u16string spec = us(attribute("ColorSpecification"));
            std::map<int, double> values;
            static const char* cmyk[] = {"Cyan", "Magenta", "Yellow", "Black"};
            while (nextChild()) {
                int index = -1;
                for (int i = 0; i < 4; ++i)
                    if (isCc(cmyk[i]))
                        index = i;
                if (index < 0 && isCc("Colorant"))
                    index = 3 + int(number(attribute("Index")));
                if (index < 0 || index > 7) {
                    m_xml.skipCurrentElement();
                    continue;
                }
                values[index] = number(text());
            }
            int n = int(values.size());
            if (n < 5 || n > 8 || values.rbegin()->first != n - 1)
                fail(CX_FILE_DATA_ERROR);
            CxfColor c;
            c.space = KV_CS_CMYK1 + (n - 5);
            c.measurementId = spec;
            for (const auto& v : values)
                c.values.push_back(v.second);
            addValue(o, std::move(c));
            return;
        }
        const ColorElement* e = elementForName(name);
        if (!e) {
            m_xml.skipCurrentElement();
            return;
        }
        const std::u16string spec = us(attribute("ColorSpecification"));
        std::vector<double> values(e->components.size(), 0.0);
        std::vector<bool> seen(e->components.size(), false);
        while (nextChild()) {
            std::size_t index = e->components.size();
            for (std::size_t i = 0; i < e->components.size(); ++i)
                if (isCc(e->components[i]))
                    index = i;
            if (index == e->components.size()) {
                m_xml.skipCurrentElement();
                continue;
            }
            values[index] = number(text());
            seen[index] = true;
        }
        for (bool s : seen)
            if (!s)
                fail(CX_FILE_DATA_ERROR);
        CxfColor c;
        c.space = e->space;
        c.values = std::move(values);
        c.measurementId = spec;
        addValue(o, std::move(c));
    }

    void readAttributes(NameValueList& list)
    {
        while (nextChild()) {
            if (isKv("Attribute"))
                mergeEntries(list, {{us(attribute("Name")), us(attribute("Value"))}});
            m_xml.skipCurrentElement();
        }
    }

    CxfColor readParamColor()
    {
        CxfColor c;
        bool ok = false;
        c.space = attribute("Space").toInt(&ok);
        if (!ok)
            fail(CX_BAD_VALUE);
        c.emissive = attribute("Emissive") == QLatin1String("1");
        QString start = attribute("StartWL"), inc = attribute("Increment");
        c.values = numbers(text());
        int expected = 0;
        if (c.space == KV_CS_SPECTRAL) {
            c.layout = SpectralLayout::forCount(int(c.values.size()));
            c.layout.count = int(c.values.size());
            if (!start.isEmpty())
                c.layout.first = int(number(start));
            if (!inc.isEmpty())
                c.layout.interval = int(number(inc));
            if (!c.layout.valid())
                fail(CX_SPECTRAL_PARAMS_MISMATCH);
        } else if (!KvColorSpaceCoordinateCount(c.space, &expected) || expected != int(c.values.size())) {
            fail(CX_FILE_DATA_ERROR);
        }
        return c;
    }

    ParamsData readParams()
    {
        ParamsData p;
        p.kind = int(number(attribute("Kind")));
        while (nextChild()) {
            if (isKv("Number")) {
                std::string n = attribute("Name").toStdString();
                p.numbers[n] = number(text());
            } else if (isKv("Text")) {
                std::string n = attribute("Name").toStdString();
                p.texts[n] = us(m_xml.readElementText());
            } else if (isKv("List")) {
                std::string n = attribute("Name").toStdString();
                p.lists[n] = numbers(text());
            } else if (isKv("ExtraColorName")) {
                p.extraNames.push_back(us(m_xml.readElementText()));
            } else if (isKv("CustomAttributes")) {
                p.hasAttributes = true;
                readAttributes(p.attributes);
            } else if (isKv("Colors")) {
                std::vector<CxfColor>& colors = p.colors[attribute("Name").toStdString()];
                while (nextChild()) {
                    if (isKv("Color"))
                        colors.push_back(readParamColor());
                    else
                        m_xml.skipCurrentElement();
                }
            } else {
                m_xml.skipCurrentElement();
            }
        }
        return p;
    }

    void readCustomResources(Cxf3Document& d)
    {
        while (nextChild()) {
            if (!isKv("Corvex")) {
                m_xml.skipCurrentElement(); // other programs' resources
                continue;
            }
            while (nextChild()) {
                if (isKv("CustomAttributes")) {
                    readAttributes(d.attributes);
                } else if (isKv("ProfileParams")) {
                    std::u16string group = us(attribute("ObjectType"));
                    bool forGroup = m_xml.attributes().hasAttribute(QLatin1String("ObjectType"));
                    ParamsData p = readParams();
                    if (forGroup) {
                        m_groupParams.emplace_back(group, std::move(p));
                    } else {
                        d.setParams(p);
                    }
                } else if (isKv("Measurement")) {
                    MeasurementSet m;
                    m.id = us(attribute("Id"));
                    m.illumination = int(number(attribute("Illumination")));
                    m.filterType = int(number(attribute("FilterType")));
                    m.typeKind = int(number(attribute("TypeKind")));
                    m.type = us(attribute("Type"));
                    m.declared = true;
                    m_xml.skipCurrentElement();
                    if (MeasurementSet* existing = d.measurement(m.id))
                        *existing = m;
                    else
                        d.measurements.push_back(m);
                } else if (isKv("CalibrationStandard")) {
                    m_calibrations.push_back({us(attribute("ObjectType")), int(number(attribute("Kind"))),
                                              us(attribute("Name"))});
                    m_xml.skipCurrentElement();
                } else if (isKv("SpotColorNames")) {
                    std::u16string group = us(attribute("ObjectType"));
                    std::vector<std::u16string> names;
                    while (nextChild()) {
                        if (isKv("Name"))
                            names.push_back(us(m_xml.readElementText()));
                        else
                            m_xml.skipCurrentElement();
                    }
                    m_spotNames.emplace_back(group, std::move(names));
                } else {
                    m_xml.skipCurrentElement();
                }
            }
        }
    }

    // Spectra take their layout from their specification once the whole document is read.
    void resolveSpectra(Cxf3Document& d)
    {
        for (CxfGroup& g : d.groups)
            for (CxfObject& o : g.objects)
                for (CxfColor& c : o.values) {
                    if (c.pending < 0)
                        continue;
                    const Pending& p = m_pending[std::size_t(c.pending)];
                    c.pending = -1;
                    auto spec = m_specs.find(p.spec);
                    if (spec != m_specs.end()) {
                        if (spec->second.start >= 0)
                            c.layout.first = spec->second.start;
                        if (spec->second.increment > 0)
                            c.layout.interval = spec->second.increment;
                        c.emissive = c.emissive || spec->second.emissive;
                    }
                    if (p.start >= 0)
                        c.layout.first = p.start;
                    if (p.increment > 0)
                        c.layout.interval = p.increment;
                    if (!c.layout.valid())
                        fail(CX_SPECTRAL_PARAMS_MISMATCH);
                }
        for (auto& gp : m_groupParams) {
            if (CxfGroup* g = d.group(gp.first)) {
                g->hasParams = true;
                g->params = std::move(gp.second);
            }
        }
        for (const Calibration& c : m_calibrations) {
            CxfGroup& g = d.addGroup(c.group);
            g.hasCalibration = true;
            g.calibrationKind = c.kind;
            g.calibrationName = c.name;
        }
        // Measurement sets that other writers describe only in their colour specifications.
        for (const auto& spec : m_specs) {
            if (spec.second.illumination < 0 && spec.second.filterType < 0)
                continue;
            if (d.measurement(us(spec.first)))
                continue;
            MeasurementSet m;
            m.id = us(spec.first);
            m.illumination = spec.second.illumination;
            m.filterType = spec.second.filterType;
            d.measurements.push_back(m);
        }
        for (auto& sn : m_spotNames) {
            CxfGroup* g = d.group(sn.first);
            if (!g) {
                d.groups.emplace_back();
                g = &d.groups.back();
                g->name = sn.first;
            }
            g->spotNames = std::move(sn.second);
        }
    }


    struct Pending {
        QString spec;
        int start;
        int increment;
    };

    QXmlStreamReader m_xml;
    std::map<QString, Spec> m_specs;
    std::vector<Pending> m_pending;
    std::vector<std::pair<std::u16string, ParamsData>> m_groupParams;
    std::vector<std::pair<std::u16string, std::vector<std::u16string>>> m_spotNames;
    struct Calibration {
        std::u16string group;
        int kind;
        std::u16string name;
    };
    std::vector<Calibration> m_calibrations;
};

} // namespace

const CxfColor* CxfObject::inSpace(int space) const
{
    for (const CxfColor& c : values)
        if (c.space == space)
            return &c;
    return nullptr;
}

void CxfGroup::noteSpace(int space)
{
    for (int s : spaces)
        if (s == space)
            return;
    spaces.push_back(space);
}

CxfGroup* Cxf3Document::group(const std::u16string& name)
{
    for (CxfGroup& g : groups)
        if (g.name == name)
            return &g;
    return nullptr;
}

CxfGroup& Cxf3Document::addGroup(const std::u16string& name)
{
    if (CxfGroup* g = group(name))
        return *g;
    groups.emplace_back();
    groups.back().name = name;
    return groups.back();
}

void Cxf3Document::setParams(const ParamsData& p)
{
    for (ParamsData& existing : params)
        if (existing.kind == p.kind) {
            existing = p;
            return;
        }
    params.push_back(p);
}

MeasurementSet* Cxf3Document::measurement(const std::u16string& id)
{
    for (MeasurementSet& m : measurements)
        if (m.id == id)
            return &m;
    return nullptr;
}

void mergeEntries(NameValueList& list, const NameValueList& entries)
{
    for (const auto& e : entries) {
        bool found = false;
        for (auto& existing : list)
            if (existing.first == e.first) {
                existing.second = e.second;
                found = true;
                break;
            }
        if (!found)
            list.push_back(e);
    }
}

QByteArray writeCxf3(const Cxf3Document& document)
{
    QByteArray out;
    {
        Writer writer(out);
        writer.write(document);
    }
    return out;
}

Cxf3Document readCxf3(const QByteArray& text)
{
    return Reader(text).read(false);
}

void readCxf3Version(const QByteArray& text, std::u16string& creator, std::u16string& application,
                     std::u16string& applicationVersion)
{
    Cxf3Document d = Reader(text).read(true);
    creator = d.creator;
    application = d.application;
    applicationVersion = d.applicationVersion;
}

} // namespace corvex
