// The CxF3 reader: the format's XML into a document of the engine (its colour objects, standards,
// parameters and measurement sets, and the engine's own resources), checked as it is read.
#include "Cxf3Document.h"
#include "Cxf3Format.h"
#include "XmlPullReader.h"

#include <QSet>

#include <charconv>
#include <cmath>
#include <cstring>
#include <unordered_map>

namespace corvex {

using cxf3::ColorElement;
using cxf3::Name;
using cxf3::elementForName;
using cxf3::filterCode;
using cxf3::illuminationCode;
using cxf3::isDeviceValue;
using cxf3::kUserMapTags;
using cxf3::m1PartCode;
using cxf3::qs;
using cxf3::wholeChannel;

namespace {

// Both namespaces are kept as plain UTF-8 because the pull reader gives names and namespace URIs
// as char strings, so matching an element needs no conversion to QString.
const char* const kCcUtf8 = KV_CXF3_NAMESPACE;
const char* const kKvUtf8 = KV_CXF3_ENGINE_NAMESPACE;
// The empty u"" literal in front joins with the narrow macro and makes the whole a char16_t
// string, which resolveSpectra can compare with the creator as it was read.
const std::u16string kOwnCreator = u"" KV_CXF3_CREATOR;
// The most objects a document may hold: a display characterisation's most patches (100,000), far
// beyond any chart. What the document holds grows with them, so more are refused, not held.
constexpr long kMaxObjects = 100000;

// Copies by UTF-16 code units, so a character outside the basic plane stays a pair of two units.
// The cast relies on QString holding 16-bit units.
std::u16string us(const QString& s)
{
    return std::u16string(reinterpret_cast<const char16_t*>(s.utf16()), std::size_t(s.size()));
}

// Reads one document in two stages: a single forward walk over the XML, then resolveSpectra(),
// which joins what refers to other parts of the text. Each handler starts with the walk on its
// element's start and must leave it used up, by text(), bytes(), skipCurrentElement() or a
// nextChild() loop run to false. A branch that leaves an element half read would make the caller's
// nextChild() step into it. The members gather state for one document, so an instance serves one
// read.
class Reader
{
    // What a colour specification states. The value -1 means not stated for start, increment,
    // illumination and filterType, and 0 does so for m1Part, so that resolveSpectra can tell a
    // missing entry from a given one.
    struct Spec {
        int start = -1;
        int increment = -1;
        bool emissive = false;
        int illumination = -1;
        int m1Part = 0;
        int filterType = -1;
        QString calibration; // the calibration standard as the writer names it
    };

public:
    explicit Reader(const QByteArray& text) : m_xml(text) {}

    // The one place where failures that end the read get their position. The error is caught by
    // reference and thrown on with a bare throw, so the caller receives the same object with the
    // longer reason.
    Cxf3Document read(bool versionOnly)
    {
        try {
            return readDocument(versionOnly);
        } catch (EngineError& error) {
            locate(error);
            throw;
        }
    }

private:
    Cxf3Document readDocument(bool versionOnly)
    {
        Cxf3Document d;
        // Cleared so that a document without a Creator element does not carry a creator the type
        // may set by default; resolveSpectra decides by this field whether the engine wrote the
        // document.
        d.creator.clear();
        if (!nextElement())
            failParse();
        // A wrong root has two possible causes. Text that is not well-formed is reported as a
        // parse error, and only well-formed XML of another kind as an invalid file format.
        if (!m_xml.is(kCcUtf8, "CxF")) {
            if (!m_xml.wellFormed())
                failParse();
            fail(CX_INVALID_FILE_FORMAT, std::string("the root element is not <CxF> of the namespace ") + kCcUtf8);
        }
        while (nextChild()) {
            if (isCc("FileInformation")) {
                // With versionOnly the read ends right here, so nothing after FileInformation is
                // parsed or checked. Resources that stand before it are skipped unread.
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
        // The loop ends at the root's end tag. What follows it must still be well-formed, and the
        // references between parts are resolved only after that is known.
        checkEnd();
        if (!versionOnly)
            resolveSpectra(d);
        // One warning for each colour type with its count, not one for each value, so a large
        // document gives a short list. The name from the document is put in last, so a percent
        // sign in it is not taken for a place marker.
        for (const auto& skipped : m_skipped)
            m_warnings.push_back(QStringLiteral("%1 value(s) of the colour type '%2' skipped: there is no matching "
                                                "colour value.")
                                     .arg(skipped.second)
                                     .arg(skipped.first));
        for (const QString& w : m_warnings)
            d.warnings.push_back(us(w));
        return d;
    }

    // An empty error text means that the reader met no fault but also no element, as with a text
    // that is blank.
    [[noreturn]] void failParse()
    {
        fail(CX_FILE_PARSE_ERROR, m_xml.errorText().empty() ? std::string("the text holds no XML element")
                                                            : m_xml.errorText());
    }

    // A reason of a failure while the walk stands in an element, with that element and its line:
    // "line 12, <ColorCIELab>: ...". A fault of the XML itself tells its own line.
    void locate(EngineError& error) const
    {
        const int line = m_xml.line();
        if (error.status == CX_FILE_PARSE_ERROR || line == 0)
            return;
        error.reason = "line " + std::to_string(line) + ", <" + m_xml.elementName() + ">: " +
                       (error.reason.empty() ? std::string(KvStatusName(error.status)) : error.reason);
    }

    // Reads the rest only for its faults; content found there is not looked at.
    void checkEnd()
    {
        while (!m_xml.atEnd())
            m_xml.readNext();
        if (m_xml.hasError())
            failParse();
    }

    // Finds the root element. Unlike nextChild() it does not throw on broken XML but returns
    // false, and the caller turns that into the parse error.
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
        // False can mean the end of the parent or a fault in the XML. Without the test of
        // hasError() a text cut off in the middle would pass as a shorter document.
        bool ok = m_xml.readNextStartElement();
        if (m_xml.hasError())
            failParse();
        return ok;
    }

    bool isCc(const char* name) const
    {
        return m_xml.is(kCcUtf8, name);
    }
    bool isKv(const char* name) const
    {
        return m_xml.is(kKvUtf8, name);
    }

    // Moves the walk to the end of the element, so it can be called once for each element, and
    // attributes have to be taken before it.
    QString text()
    {
        QString t = m_xml.elementText();
        if (m_xml.hasError())
            failParse();
        return t.trimmed();
    }

    static double number(const QString& text)
    {
        bool ok = false;
        double v = text.trimmed().toDouble(&ok);
        if (!ok || !std::isfinite(v))
            fail(CX_BAD_VALUE, "\"" + text.trimmed().left(40).toStdString() + "\" is not a finite number");
        return v;
    }

    // An integer attribute or text: a number (a fraction is dropped, as the engine always read them)
    // that fits an int; anything else is a bad value.
    static int integer(const QString& text) { return integerValue(number(text)); }

    // The character data of the current element as UTF-8.
    std::string_view bytes()
    {
        // Serves the long number lists, which numbers() parses without making a QString first.
        // Like text() it uses up the element.
        const std::string_view b = m_xml.elementBytes();
        if (m_xml.hasError())
            failParse();
        return b;
    }

    // Numbers separated by white space (a decimal comma is an error, not a separator).
    static std::vector<double> numbers(std::string_view text)
    {
        std::vector<double> out;
        // A guess at four bytes a number, so 400 bytes reserve room for 100. It affects only how
        // often the vector grows, not the result.
        out.reserve(text.size() / 4);
        const char* p = text.data();
        const char* const end = p + text.size();
        auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
        while (p < end) {
            while (p < end && space(*p))
                ++p;
            const char* start = p;
            while (p < end && !space(*p))
                ++p;
            // Reached when only white space was left after the last number. An empty text
            // therefore gives an empty list and no error; callers that need values test the count.
            if (p == start)
                break;
            // std::from_chars does not take a leading plus sign, so it is stepped over: "+1.5" is
            // read as "1.5". A plus sign alone is left in place and refused below.
            if (*start == '+' && p - start > 1)
                ++start;
            double v = 0;
            const std::from_chars_result r = std::from_chars(start, p, v);
            // Three tests are needed: the error code catches text that is no number and values out
            // of range, such as "1e999"; the end pointer catches a rest, as in "0,5" where parsing
            // stops at the comma; and the last one catches "nan" and "inf", which from_chars
            // accepts. The message quotes at most 40 characters.
            if (r.ec != std::errc() || r.ptr != p || !std::isfinite(v))
                fail(CX_BAD_VALUE, "\"" + std::string(start, std::size_t(std::min<std::ptrdiff_t>(p - start, 40))) +
                                       "\" is not a finite number");
            out.push_back(v);
        }
        return out;
    }

    QString attribute(const char* name) const { return m_xml.attribute(name); }

    // Where an element or tag is repeated, the later one replaces the earlier.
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
                // The tag's data is in its attributes, which must be taken before this call moves
                // the walk past the element.
                m_xml.skipCurrentElement();
            } else {
                m_xml.skipCurrentElement();
            }
        }
    }

    // Objects and specifications may come in either order and in several collections. Objects only
    // note the identifier of their specification, which is looked up once everything has been
    // read.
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
        const QString id = attribute("Id");
        // Creates the entry, or goes on with it when the identifier occurs again; a later
        // specification then replaces just the entries it states. The reference stays valid while
        // other entries are added, as std::map does not move them.
        Spec& s = m_specs[id];
        while (nextChild()) {
            if (!isCc("MeasurementSpec")) {
                m_xml.skipCurrentElement();
                continue;
            }
            while (nextChild()) {
                if (isCc("WavelengthRange")) {
                    // An attribute that is empty or absent leaves the field at -1. A text that is
                    // present but no number fails, and since nothing catches it here the whole
                    // read ends.
                    QString inc = attribute("Increment");
                    QString start = attribute("StartWL");
                    if (!inc.isEmpty())
                        s.increment = integer(inc);
                    if (!start.isEmpty())
                        s.start = integer(start);
                    m_xml.skipCurrentElement();
                } else if (isCc("MeasurementType")) {
                    s.emissive = text().contains(QLatin1String("Emissive"), Qt::CaseInsensitive);
                } else if (isCc("CalibrationStandard")) {
                    s.calibration = text().trimmed();
                } else if (isCc("Device")) {
                    while (nextChild()) {
                        if (isCc("DeviceIllumination")) {
                            // The text is read once into a variable because two codes come from
                            // it, and a second text() call would find the element already used up.
                            const QString name = text();
                            s.illumination = illuminationCode(name);
                            s.m1Part = m1PartCode(name);
                        }
                        else if (isCc("DeviceFilter"))
                            s.filterType = filterCode(text());
                        else
                            m_xml.skipCurrentElement();
                    }
                } else {
                    m_xml.skipCurrentElement();
                }
            }
        }
    }

    // Reads one object. An object whose values cannot be read (a spectrum of one value, a missing
    // component, a number that is none) is left out with a warning; the rest of the document is read.
    void readObject(Cxf3Document& d)
    {
        // Counts each object as it starts, including those left out later, so unreadable objects
        // do not get around the limit. It stands outside the try block below: passing the limit
        // ends the read and does not just skip the object.
        if (++m_objects > kMaxObjects)
            fail(CX_FILE_DATA_ERROR, "the document holds more than " + std::to_string(kMaxObjects) + " objects");
        // The attributes belong to the start tag and must be taken before nextChild() moves on to
        // the children.
        const std::u16string type = us(attribute("ObjectType"));
        const QString id = attribute("Id");
        CxfObject o;
        o.name = us(attribute("Name"));
        // Tags that may be user maps are gathered apart from other named collections, because the
        // two are attached to colours by different rules once the values are known. They can stand
        // before the values in the text.
        std::vector<std::pair<QString, QString>> tags;
        std::vector<std::pair<QString, std::vector<std::pair<QString, QString>>>> collections;
        try {
            while (nextChild()) {
                if (isCc("ColorValues") || isCc("DeviceColorValues")) {
                    while (nextChild())
                        readColor(o);
                } else if (isCc("TagCollection")) {
                    const QString name = attribute("Name");
                    std::vector<std::pair<QString, QString>> list;
                    while (nextChild()) {
                        if (isCc("Tag"))
                            list.emplace_back(attribute("Name"), attribute("Value"));
                        // Runs for tags and for other children alike, since a tag's attributes
                        // have been taken by then.
                        m_xml.skipCurrentElement();
                    }
                    // A collection without a name is treated like the engine's own. Those of its
                    // tags that lack the colon and dot of that form are dropped further down.
                    if (name == kUserMapTags || name.isEmpty())
                        tags.insert(tags.end(), list.begin(), list.end());
                    else
                        collections.emplace_back(name, std::move(list));
                } else {
                    m_xml.skipCurrentElement();
                }
            }
        } catch (const EngineError& e) {
            // Broken XML cannot be read past, so it ends the whole read. Other errors concern only
            // the values of this object, and the walk can go on after it.
            if (e.status == CX_FILE_PARSE_ERROR || m_xml.hasError())
                throw;
            // Where the object went wrong, told before the reader moves past it.
            EngineError where = e;
            // This must come before skipToObjectEnd(), which moves the line and element that
            // locate() reports. It works on a copy because the caught error is const.
            locate(where);
            skipToObjectEnd();
            skippedObject(type, o.name, e.status, where.reason);
            // Leaves before a group is made, so an object that was skipped creates no group and
            // its identifier is not entered for takeExactValues().
            return;
        }
        // Tags of the form "<space>:<map>.<key>" are the user maps of the colours; they are gathered
        // by space and map first and merged once each.
        std::map<std::pair<int, std::u16string>, NameValueList> maps;
        for (const auto& t : tags) {
            // The first dot after the colon ends the map name, so a key may hold dots but a map
            // name may not. In "5:Map.Key" the colon is at 1 and the dot at 5: the space is 5, the
            // map is the 3 characters from position 2, "Map", and the key is "Key".
            int colon = t.first.indexOf(QLatin1Char(':'));
            int dot = t.first.indexOf(QLatin1Char('.'), colon + 1);
            // Refuses tags with no colon, with nothing before it, or with no dot after it.
            if (colon <= 0 || dot < 0)
                continue;
            bool ok = false;
            int space = t.first.leftRef(colon).toInt(&ok);
            if (!ok)
                continue;
            maps[{space, us(t.first.mid(colon + 1, dot - colon - 1))}].emplace_back(us(t.first.mid(dot + 1)),
                                                                                   us(t.second));
        }
        // Each colour of the space gets the entries, so values of one space under several
        // specifications carry the same map. Maps for a space the object has no value in are
        // dropped.
        for (const auto& map : maps)
            for (CxfColor& c : o.values)
                if (c.space == map.first.first)
                    mergeEntries(c.userMaps[map.first.second], map.second);
        // Other writers' tag collections become user maps of the object's first colour.
        if (!o.values.empty())
            for (const auto& collection : collections) {
                // The test above is needed because front() requires at least one value;
                // collections of an object without colours are dropped.
                NameValueList entries;
                entries.reserve(collection.second.size());
                for (const auto& t : collection.second)
                    entries.emplace_back(us(t.first), us(t.second));
                mergeEntries(o.values.front().userMaps[us(collection.first)], entries);
            }
        // An object without values still creates its group. The reference holds only until another
        // group is added, as the groups lie in a vector that may move.
        CxfGroup& g = addGroup(d, type);
        for (const CxfColor& c : o.values)
            g.noteSpace(c.space);
        // The size is taken before push_back, so it is the position the object is about to get.
        // When an identifier occurs twice, the later object takes it over.
        m_objectIds[id] = {type, g.objects.size()};
        g.objects.push_back(std::move(o));
    }

    // After a failure inside an object: on to the end of that object.
    void skipToObjectEnd()
    {
        // The failure may have happened at any depth, so this reads on without regard to nesting
        // and stops at the first end tag of an Object. A text that ends before that is a parse
        // error.
        while (!m_xml.atEnd()) {
            m_xml.readNext();
            if (m_xml.hasError())
                failParse();
            if (m_xml.isEndElement() && m_xml.is(kCcUtf8, "Object"))
                return;
        }
        failParse();
    }

    // where: the line and element of the value that could not be read, and why ("line N, <Element>:
    // ..."), when the reader knows them.
    void skippedObject(const std::u16string& type, const std::u16string& name, int status,
                       const std::string& where = std::string())
    {
        // The form of arg() that takes all strings at once fills the markers in a single pass, so
        // a name holding "%2" comes through unchanged.
        QString warning = QStringLiteral("Object '%1' of ObjectType '%2' skipped: its values cannot be read (%3).")
                              .arg(qs(name), qs(type), QLatin1String(KvStatusName(status)));
        if (!where.empty())
            warning += QLatin1Char(' ') + QString::fromStdString(where);
        m_warnings.push_back(warning);
    }

    // Both fields together are the key, so a Lab value under M0 and one under M1 are both kept. A
    // spectrum refused here leaves its entry in m_pending without a user, which does not disturb
    // the indexes of the others.
    void addValue(CxfObject& o, CxfColor c)
    {
        for (const CxfColor& existing : o.values)
            if (existing.space == c.space && existing.measurementId == c.measurementId)
                return; // one value per space and specification: the first one counts
        o.values.push_back(std::move(c));
    }

    // A spectrum; start and increment come from its attributes or, once the document is read, from its
    // colour specification.
    void readSpectrum(CxfObject& o, bool emissive, bool custom)
    {
        // The layout is still provisional here: forCount() goes by the number of values, and
        // resolveSpectra sets first and interval from what the document states.
        CxfColor c;
        c.space = KV_CS_SPECTRAL;
        // SpectrumType is consulted only for the custom element; the other two callers know from
        // the element name whether the values are emissive.
        c.emissive = emissive || (custom && attribute("SpectrumType").contains(QLatin1String("Emissive")));
        // All attributes are taken before bytes() uses up the element.
        const QString spec = attribute("ColorSpecification");
        const QString start = attribute("StartWL");
        const QString increment = attribute("Increment");
        c.values = numbers(bytes());
        if (c.values.size() < 2)
            fail(CX_FILE_DATA_ERROR, "a spectrum has " + std::to_string(c.values.size()) + " values, fewer than two");
        c.layout = SpectralLayout::forCount(int(c.values.size()));
        // The start and increment are kept beside the colour until the specification is known,
        // with -1 for one not given. The colour refers to the entry by its index, which stays
        // right as the vector grows.
        m_pending.push_back({spec, start.isEmpty() ? -1 : integer(start),
                             increment.isEmpty() ? -1 : integer(increment)});
        // For now this is the identifier of the specification; resolveSpectra looks things up by
        // it and then may replace it with the set's name.
        c.measurementId = us(spec);
        c.pending = int(m_pending.size()) - 1;
        addValue(o, std::move(c));
    }

    // A custom spectrum of the format: one SpectralPoint per wavelength, at whole nanometres and even
    // steps (others cannot be held: the object is left out). Emissive when its colour specification
    // says so.
    void readSpectralPoints(CxfObject& o)
    {
        CxfColor c;
        c.space = KV_CS_SPECTRAL;
        const QString spec = attribute("ColorSpecification");
        std::vector<double> wavelengths;
        while (nextChild()) {
            if (!isCc("SpectralPoint")) {
                m_xml.skipCurrentElement();
                continue;
            }
            // The attribute is read before text() moves on. One entry goes into each list for each
            // point, so both keep the same length and the index of a value is that of its
            // wavelength.
            wavelengths.push_back(number(attribute("WL")));
            c.values.push_back(number(text()));
        }
        if (c.values.size() < 2)
            fail(CX_FILE_DATA_ERROR, "a spectrum has " + std::to_string(c.values.size()) + " points, fewer than two");
        // The first two points set the step and all are tested against it. With 400, 410, 420 the
        // step is 10 and all fit; with 400, 410, 425 the third should be 420 and the object is
        // left out. The comparison can be exact, as whole numbers of this size have no rounding
        // error in a double.
        const double first = wavelengths[0], step = wavelengths[1] - wavelengths[0];
        for (std::size_t i = 0; i < wavelengths.size(); ++i)
            if (wavelengths[i] != first + step * double(i))
                fail(CX_SPECTRAL_PARAMS_MISMATCH, "the wavelengths of the spectral points are not evenly spaced");
        // Written as !(step >= 1) to refuse falling and repeated wavelengths. The bound of 1e6
        // keeps both numbers within an int for the casts below.
        if (first != std::floor(first) || step != std::floor(step) || !(step >= 1) || std::abs(first) > 1e6 ||
            step > 1e6)
            fail(CX_SPECTRAL_PARAMS_MISMATCH,
                "the spectral points do not start at a whole wavelength and go up in whole steps");
        c.layout = SpectralLayout::forCount(int(c.values.size()));
        // Goes in as if the element had stated start and increment, so the points' own wavelengths
        // take precedence over those of the specification.
        m_pending.push_back({spec, int(first), int(step)});
        c.measurementId = us(spec);
        c.pending = int(m_pending.size()) - 1;
        addValue(o, std::move(c));
    }

    // CMYK and its extra colorants: the format's spot colours (name and percentage), or the numbered
    // colorants of the engine's earlier documents.
    void readCmykPlusN(CxfObject& o)
    {
        const std::u16string spec = us(attribute("ColorSpecification"));
        // Keyed by position: 0 to 3 are cyan, magenta, yellow and black, and extra colorants start
        // at 4. As the map is sorted, the values come out in the engine's order whatever the order
        // of the elements.
        std::map<int, double> values;
        std::vector<std::u16string> names;
        static const char* cmyk[] = {"Cyan", "Magenta", "Yellow", "Black"};
        while (nextChild()) {
            int index = -1;
            for (int i = 0; i < 4; ++i)
                if (isCc(cmyk[i]))
                    index = i;
            if (index >= 0) {
                values[index] = number(text());
            } else if (isCc("SpotColor")) {
                // Name and percentage may be attributes or child elements; a child element
                // replaces the attribute.
                QString name = attribute("Name"), percentage = attribute("Percentage");
                while (nextChild()) {
                    if (isCc("Name"))
                        name = text();
                    else if (isCc("Percentage"))
                        percentage = text();
                    else
                        m_xml.skipCurrentElement();
                }
                if (percentage.isEmpty())
                    fail(CX_FILE_DATA_ERROR, "an extra colorant has no percentage");
                // The number of names so far gives the position, so the first spot colour goes to
                // 4 and the second to 5. The name must be added after this line, or every value
                // would land one too high.
                values[4 + int(names.size())] = number(percentage);
                names.push_back(us(name));
            } else if (isCc("Colorant")) {
                const int colorant = integer(attribute("Index"));
                if (colorant < 1 || colorant > 4)
                    fail(CX_FILE_DATA_ERROR, "colorant index " + std::to_string(colorant) + " is outside 1-4");
                // Index 1 becomes position 4 and index 4 becomes position 7. These colorants carry
                // no names.
                index = 3 + colorant;
                values[index] = number(text());
            } else {
                m_xml.skipCurrentElement();
            }
        }
        const int n = int(values.size());
        // Too many colorants are no fault of the document, just more than the engine has a space
        // for. Only this value is dropped and counted, and the object's other colours are kept.
        if (n > 8) {
            noteSkipped(QStringLiteral("ColorCMYKPlusN with more than four extra colorants"));
            return;
        }
        // The positions are distinct and start from 0 at the lowest, so they have no gap exactly
        // when the last one is n - 1. With black missing and two spot colours they are 0, 1, 2, 4,
        // 5: n is 5 but the last is 5, not 4, and the object is refused.
        if (n < 5 || values.rbegin()->first != n - 1)
            fail(CX_FILE_DATA_ERROR, "the colorants are not the four process inks and one to four extra ones");
        CxfColor c;
        // Relies on the codes of the spaces for one to four extra colorants following each other:
        // five values give KV_CS_CMYK1 and eight give the code three above it.
        c.space = KV_CS_CMYK1 + (n - 5);
        c.measurementId = spec;
        for (const auto& v : values)
            c.values.push_back(v.second);
        // An object has one list of names, and the first value that brings names fills it.
        if (!names.empty() && o.spotNames.empty())
            o.spotNames = std::move(names);
        addValue(o, std::move(c));
    }

    // An HTML colour "#RRGGBB" as RGB 0-255.
    void readHtml(CxfObject& o)
    {
        QString hex = text();
        if (hex.startsWith(QLatin1Char('#')))
            hex.remove(0, 1);
        // The size is tested again below because toUInt() overwrites ok. Without it, short texts
        // such as "FFF" would pass as numbers.
        bool ok = hex.size() == 6;
        const uint rgb = hex.toUInt(&ok, 16);
        if (!ok || hex.size() != 6)
            fail(CX_BAD_VALUE, "\"" + hex.left(40).toStdString() + "\" is no HTML colour of six hexadecimal digits");
        CxfColor c;
        c.space = KV_CS_RGB;
        // The shifts take the bytes from the highest down: "FF8000" gives 255, 128 and 0.
        c.values = {double((rgb >> 16) & 0xff), double((rgb >> 8) & 0xff), double(rgb & 0xff)};
        addValue(o, std::move(c)); // as an sRGB element's (readColor)
    }

    void noteSkipped(const QString& what) { ++m_skipped[what]; }

    // The document's groups and measurement sets by name, through indexes kept beside them, so that a
    // document of many cannot make each lookup a walk over all of them. Only the reader adds to them.
    CxfGroup* group(Cxf3Document& d, const std::u16string& name)
    {
        // The pointer is good only until the next group is added, since the vector may move its
        // elements then. Callers use it at once and do not store it.
        const auto found = m_groupIndex.find(name);
        return found == m_groupIndex.end() ? nullptr : &d.groups[found->second];
    }
    CxfGroup& addGroup(Cxf3Document& d, const std::u16string& name)
    {
        if (CxfGroup* g = group(d, name))
            return *g;
        // The index is entered before the group is appended, when the size is still the position
        // it will get.
        m_groupIndex.emplace(name, d.groups.size());
        d.groups.emplace_back();
        d.groups.back().name = name;
        return d.groups.back();
    }
    MeasurementSet* measurement(Cxf3Document& d, const std::u16string& id)
    {
        const auto found = m_measurementIndex.find(id);
        return found == m_measurementIndex.end() ? nullptr : &d.measurements[found->second];
    }
    // The caller must have found by measurement() that the identifier is new. For one already
    // present, emplace() would keep the old index and the set appended here could not be found.
    void addMeasurement(Cxf3Document& d, const MeasurementSet& m)
    {
        m_measurementIndex.emplace(m.id, d.measurements.size());
        d.measurements.push_back(m);
    }

    // Reads one child of a colour-values element. Elements with a structure of their own are
    // handled first by name; the rest follow the table of components. Each path uses up the
    // element, which the loop in readObject relies on.
    void readColor(CxfObject& o)
    {
        // Elements of other namespaces are extensions and are passed over without a warning,
        // unlike unknown colour types of the format itself.
        if (std::strcmp(m_xml.namespaceUri(), kCcUtf8) != 0) {
            m_xml.skipCurrentElement();
            return;
        }
        const Name name{m_xml.name()};
        if (name == ("ReflectanceSpectrum") || name == ("TransmittanceSpectrum")) {
            readSpectrum(o, false, false);
            return;
        }
        if (name == ("EmissiveSpectrum")) {
            readSpectrum(o, true, false);
            return;
        }
        if (name == ("CustomSpectrum")) {
            // The same element name has two forms, told apart by looking for a child element
            // before anything is used up.
            if (m_xml.hasChildElement())
                readSpectralPoints(o);
            else
                readSpectrum(o, false, true); // the text form of earlier documents
            return;
        }
        if (name == ("ColorCMYKPlusN")) {
            readCmykPlusN(o);
            return;
        }
        if (name == ("ColorHTML")) {
            readHtml(o);
            return;
        }
        const ColorElement* e = elementForName(name.text);
        if (!e) {
            // Such a value is left out and counted for the closing warning, while the object and
            // its other values stay.
            noteSkipped(QString::fromUtf8(name.text));
            m_xml.skipCurrentElement();
            return;
        }
        const std::u16string spec = us(attribute("ColorSpecification"));
        const QString maxValue = attribute("MaxValue");
        std::vector<double> values(e->components.size(), 0.0);
        // Needed beside the values because 0 is a proper component value and cannot stand for one
        // that is missing.
        std::vector<bool> seen(e->components.size(), false);
        while (nextChild()) {
            std::size_t index = e->components.size();
            for (std::size_t i = 0; i < e->components.size(); ++i)
                if (isCc(e->components[i]))
                    index = i;
            // Children that are not components are ignored, so additions to an element do not make
            // its colour unreadable.
            if (index == e->components.size()) {
                m_xml.skipCurrentElement();
                continue;
            }
            values[index] = number(text());
            seen[index] = true;
        }
        // A missing component fails the whole object and is not taken as 0, which would give a
        // wrong but plausible colour.
        for (std::size_t i = 0; i < seen.size(); ++i)
            if (!seen[i])
                fail(CX_FILE_DATA_ERROR, "the colour has no <" + std::string(e->components[i]) + ">");
        // Device RGB on another scale than 0-255.
        if (!maxValue.isEmpty() && e->space == KV_CS_RGB) {
            // Brings the channels to 0-255: with a MaxValue of 100, a value of 50 becomes 50 * 255
            // / 100 = 127.5. The maximum must be above zero because it is the divisor, and at 255
            // the values are left untouched.
            const double max = number(maxValue);
            if (!(max > 0))
                fail(CX_BAD_VALUE, "MaxValue " + numberText(max) + " is not positive");
            if (max != 255)
                for (double& v : values)
                    v = v * 255.0 / max;
        }
        CxfColor c;
        c.space = e->space;
        c.values = std::move(values);
        c.emissive = e->emissive;
        // RGB is a device value here (written back as such): an sRGB element's specification, which
        // earlier documents named "CS_sRGB", is not kept with it.
        if (!(name == "ColorSRGB"))
            c.measurementId = spec;
        addValue(o, std::move(c));
    }

    void readAttributes(NameValueList& list)
    {
        // The entries are collected first and merged in one call. The attributes are read before
        // the skip, which covers Attribute elements and others alike.
        NameValueList entries;
        while (nextChild()) {
            if (isKv("Attribute"))
                entries.emplace_back(us(attribute("Name")), us(attribute("Value")));
            m_xml.skipCurrentElement();
        }
        mergeEntries(list, entries);
    }

    // A colour stored in profile parameters. Unlike those of an object it states its layout
    // itself, so it is complete at once and needs no entry in m_pending. No handler above it
    // catches its errors, so a bad one ends the read.
    CxfColor readParamColor()
    {
        CxfColor c;
        bool ok = false;
        c.space = attribute("Space").toInt(&ok);
        if (!ok)
            fail(CX_BAD_VALUE, "the Space attribute \"" + attribute("Space").left(40).toStdString() +
                               "\" is not a number");
        // Only the exact text "1" counts as emissive; anything else, or no attribute, does not.
        c.emissive = attribute("Emissive") == QLatin1String("1");
        QString start = attribute("StartWL"), inc = attribute("Increment");
        c.values = numbers(bytes());
        int expected = 0;
        if (c.space == KV_CS_SPECTRAL) {
            // The layout starts from the usual one for the number of values, the count is then set
            // to what was really read, and stated attributes replace first and interval. Only the
            // combined result is tested.
            c.layout = SpectralLayout::forCount(int(c.values.size()));
            c.layout.count = int(c.values.size());
            if (!start.isEmpty())
                c.layout.first = integer(start);
            if (!inc.isEmpty())
                c.layout.interval = integer(inc);
            if (!c.layout.valid())
                fail(CX_SPECTRAL_PARAMS_MISMATCH, "a spectrum of " + std::to_string(c.values.size()) + " values from " +
                                                  std::to_string(c.layout.first) + " nm in steps of " +
                                                  std::to_string(c.layout.interval) +
                                                  " nm is no layout the engine takes");
        } else if (!KvColorSpaceCoordinateCount(c.space, &expected) || expected != int(c.values.size())) {
            fail(CX_FILE_DATA_ERROR, "colour space " + std::to_string(c.space) + " takes " + std::to_string(expected) +
                                     " values, not " + std::to_string(c.values.size()));
        }
        return c;
    }

    // Numbers, texts and lists are stored by name, so a repeated name keeps the last one. Colors
    // elements of the same name add to one list instead. Kind is required, as integer() refuses an
    // empty text.
    ParamsData readParams()
    {
        ParamsData p;
        p.kind = integer(attribute("Kind"));
        while (nextChild()) {
            if (isKv("Number")) {
                std::string n = attribute("Name").toStdString();
                p.numbers[n] = number(text());
            } else if (isKv("Text")) {
                std::string n = attribute("Name").toStdString();
                // Taken without trimming, unlike text(), so blanks at the ends of a stored text
                // survive. A fault in the XML here is met by the next nextChild().
                p.texts[n] = us(m_xml.elementText());
            } else if (isKv("List")) {
                std::string n = attribute("Name").toStdString();
                p.lists[n] = numbers(bytes());
            } else if (isKv("ExtraColorName")) {
                p.extraNames.push_back(us(m_xml.elementText()));
            } else if (isKv("CustomAttributes")) {
                // Set even when the element is empty, so that an empty attribute list can be told
                // from none.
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

    // Reads what the engine stores for itself beyond the format. Much of it names groups, objects
    // or specifications that need not have been read yet, so it goes into members and is applied
    // by resolveSpectra(). Errors here are not caught and end the read.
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
                    // Tested by presence and not by an empty text, because a group may have an
                    // empty name. This must precede readParams(), which moves off the start tag.
                    bool forGroup = m_xml.hasAttribute("ObjectType");
                    ParamsData p = readParams();
                    if (forGroup) {
                        // Held back because the group may not exist yet; parameters without
                        // ObjectType belong to the document and are set at once.
                        m_groupParams.emplace_back(group, std::move(p));
                    } else {
                        d.setParams(p);
                    }
                } else if (isKv("Measurement")) {
                    MeasurementSet m;
                    m.id = us(attribute("Id"));
                    m.illumination = integer(attribute("Illumination"));
                    m.filterType = integer(attribute("FilterType"));
                    m.typeKind = integer(attribute("TypeKind"));
                    m.type = us(attribute("Type"));
                    if (m_xml.hasAttribute("M1Part")) {
                        const int part = integer(attribute("M1Part"));
                        // Any part other than 1 or 2 is taken as not stated, not as an error.
                        m.m1Part = part == 1 || part == 2 ? part : 0;
                    }
                    m.declared = true;
                    m_xml.skipCurrentElement();
                    // A set declared twice keeps its place in the list and takes the later
                    // contents, which also keeps the index to it right.
                    if (MeasurementSet* existing = measurement(d, m.id))
                        *existing = m;
                    else
                        addMeasurement(d, m);
                } else if (isKv("DeviceValue")) {
                    // The order inside the braces matters and is guaranteed to run from left to
                    // right, so the attributes are read before bytes() uses up the element.
                    m_exact.push_back({attribute("Object"), integer(attribute("Space")),
                                       attribute("ColorSpecification"), numbers(bytes())});
                } else if (isKv("SpecificationName")) {
                    m_specNames[attribute("Id")] = attribute("Name");
                    m_xml.skipCurrentElement();
                } else if (isKv("CalibrationStandard")) {
                    // Only recorded here; takeStatedCalibrations() applies the records before it
                    // looks at what the specifications state.
                    m_calibrations.push_back({us(attribute("ObjectType")), integer(attribute("Kind")),
                                              us(attribute("Name"))});
                    m_xml.skipCurrentElement();
                } else if (isKv("SpotColorNames")) {
                    std::u16string group = us(attribute("ObjectType"));
                    std::vector<std::u16string> names;
                    while (nextChild()) {
                        if (isKv("Name"))
                            names.push_back(us(m_xml.elementText()));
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
        // Must come first: it finds objects by their position in the group, and the loop below may
        // erase objects and shift the ones after them. It also compares specification identifiers,
        // which are replaced by names further down.
        takeExactValues(d);
        for (CxfGroup& g : d.groups) {
            bool dropped = false;
            for (auto o = g.objects.begin(); o != g.objects.end();) {
                bool valid = true;
                for (CxfColor& c : o->values) {
                    // Looked up for colours that are not spectra too, as the emissive flag applies
                    // to them as well. A specification can only set the flag, not clear it.
                    auto spec = m_specs.find(qs(c.measurementId));
                    if (spec != m_specs.end() && spec->second.emissive)
                        c.emissive = true;
                    if (c.pending < 0)
                        continue;
                    const Pending& p = m_pending[std::size_t(c.pending)];
                    // The index means nothing outside this reader, so it does not stay in the
                    // finished document.
                    c.pending = -1;
                    // The specification replaces the provisional layout, and the element's own
                    // attributes replace the specification, each number by itself. With a
                    // specification of 380 and 10 and a spectrum that states only StartWL 400, the
                    // layout begins at 400 in steps of 10.
                    if (spec != m_specs.end()) {
                        if (spec->second.start >= 0)
                            c.layout.first = spec->second.start;
                        if (spec->second.increment > 0)
                            c.layout.interval = spec->second.increment;
                    }
                    if (p.start >= 0)
                        c.layout.first = p.start;
                    if (p.increment > 0)
                        c.layout.interval = p.increment;
                    // One spectrum with an invalid layout leaves out the object as a whole, like a
                    // value that cannot be read.
                    valid = valid && c.layout.valid();
                }
                if (valid) {
                    ++o;
                    continue;
                }
                // The walk is over by now, so no line or element is passed along.
                skippedObject(g.name, o->name, CX_SPECTRAL_PARAMS_MISMATCH);
                o = g.objects.erase(o);
                dropped = true;
            }
            if (dropped) {
                // The group's list of spaces was filled while objects were added, so it is built
                // anew; otherwise it could name a space that only a dropped object had.
                g.spaces.clear();
                for (const CxfObject& o : g.objects)
                    for (const CxfColor& c : o.values)
                        g.noteSpace(c.space);
            }
            // Spot-colour names of other writers come with the values.
            if (g.spotNames.empty() && d.creator != kOwnCreator)
                for (const CxfObject& o : g.objects)
                    if (!o.spotNames.empty()) {
                        // The first object with names speaks for the group. Documents of this
                        // engine are left out of this, as they carry the names in SpotColorNames.
                        g.spotNames = o.spotNames;
                        break;
                    }
        }
        // Has to run before the renaming below, because it looks up m_specs by the identifiers the
        // values still hold.
        takeStatedCalibrations(d);
        // Measurement sets whose names are no identifiers of the format were written under others.
        if (!m_specNames.empty())
            for (CxfGroup& g : d.groups)
                for (CxfObject& o : g.objects)
                    for (CxfColor& c : o.values) {
                        auto name = m_specNames.find(qs(c.measurementId));
                        if (name != m_specNames.end())
                            c.measurementId = us(name->second);
                    }
        for (auto& gp : m_groupParams) {
            // Parameters of a group the document does not hold are dropped; no empty group is made
            // for them.
            if (CxfGroup* g = group(d, gp.first)) {
                g->hasParams = true;
                g->params = std::move(gp.second);
            }
        }
        // Measurement sets that other writers describe only in their colour specifications.
        for (const auto& spec : m_specs) {
            // A specification that states neither illumination nor filter describes no measurement
            // condition and gives no set.
            if (spec.second.illumination < 0 && spec.second.filterType < 0)
                continue;
            // Both the identifier and the name it stands for are looked up, so a set declared in
            // the engine's resources is not replaced or entered twice.
            if (measurement(d, us(spec.first)))
                continue;
            MeasurementSet m;
            auto name = m_specNames.find(spec.first);
            m.id = us(name != m_specNames.end() ? name->second : spec.first);
            if (measurement(d, m.id))
                continue;
            m.illumination = spec.second.illumination;
            m.m1Part = spec.second.m1Part;
            m.filterType = spec.second.filterType;
            addMeasurement(d, m);
        }
        for (auto& sn : m_spotNames) {
            // Applied last, so recorded names replace any taken from objects. Unlike the
            // parameters, they create their group when it does not exist.
            addGroup(d, sn.first).spotNames = std::move(sn.second);
        }
    }


    // The calibration standard of a group: the one this engine recorded in its custom resources, else
    // the one other writers state in the colour specifications of the group's measured values ("KVGA"
    // is the engine's own, "unknown" none, any other text a named standard). A group whose measured
    // values name several standards keeps the first and says so in the warnings. Runs while the values
    // still carry the identifiers of their specifications.
    void takeStatedCalibrations(Cxf3Document& d)
    {
        // Recorded standards are applied first and mark their groups, which the second loop then
        // leaves alone. A group without objects is created here if need be.
        for (const Calibration& c : m_calibrations) {
            CxfGroup& g = addGroup(d, c.group);
            g.hasCalibration = true;
            g.calibrationKind = c.kind;
            g.calibrationName = c.name;
        }
        for (CxfGroup& g : d.groups) {
            if (g.hasCalibration)
                continue;
            QStringList named;
            QSet<QString> seen; // the names in named, for a document of many standards
            const std::u16string* last = nullptr; // values mostly share their specification
            for (const CxfObject& o : g.objects)
                for (const CxfColor& c : o.values) {
                    // Device values are not measured and say nothing about a standard. The check
                    // against the last identifier saves a lookup for each run of values with the
                    // same specification; the pointer stays valid since nothing is changed in this
                    // loop.
                    if (isDeviceValue(c) || (last && *last == c.measurementId))
                        continue;
                    last = &c.measurementId;
                    auto spec = m_specs.find(qs(c.measurementId));
                    if (spec == m_specs.end() || spec->second.calibration.isEmpty())
                        continue;
                    // The set answers quickly whether a name is known, and the list keeps the
                    // order of first appearance, on which the choice below depends.
                    if (!seen.contains(spec->second.calibration)) {
                        seen.insert(spec->second.calibration);
                        named << spec->second.calibration;
                    }
                }
            if (named.isEmpty())
                continue;
            const QString& text = named.first();
            g.hasCalibration = true;
            // Kind 1 is the engine's own standard, 0 none and 2 a named one, and only kind 2 keeps
            // a name. Letter case does not matter, so "Unknown" gives 0. If "unknown" comes before
            // a named standard, the group gets 0 and the warning lists both.
            g.calibrationKind = text.compare(QLatin1String("KVGA"), Qt::CaseInsensitive) == 0      ? 1
                                : text.compare(QLatin1String("unknown"), Qt::CaseInsensitive) == 0 ? 0
                                                                                                   : 2;
            g.calibrationName = g.calibrationKind == 2 ? us(text) : std::u16string();
            if (named.size() > 1)
                m_warnings.push_back(QStringLiteral("ObjectType '%1' holds measurements of several calibration "
                                                    "standards (%2); its measurements are taken as '%3'.")
                                         .arg(qs(g.name), named.join(QStringLiteral(", ")), text));
        }
    }

    // Device values this engine wrote rounded take their exact values from its resources: the value
    // of the same space and specification in the object named, when the exact values are what the
    // whole numbers were written from. A record that names no such value, whose count differs or
    // whose values another program changed since is passed over.
    void takeExactValues(Cxf3Document& d)
    {
        for (const Exact& e : m_exact) {
            const auto object = m_objectIds.find(e.object);
            if (object == m_objectIds.end())
                continue;
            CxfGroup* g = group(d, object->second.first);
            // The group may be missing or shorter than the stored position, so both are tested
            // before the object is reached.
            if (!g || object->second.second >= g->objects.size())
                continue;
            for (CxfColor& c : g->objects[object->second.second].values) {
                if (c.space != e.space || qs(c.measurementId) != e.specification || c.values.size() != e.values.size())
                    continue;
                bool written = true;
                // An exact value of 127.4 was written as 127 and is taken back while the document
                // says 127. If it now says 130, the test fails and 130 stays. All channels must
                // match, so a colour is restored as a whole or not at all.
                for (std::size_t i = 0; i < c.values.size(); ++i)
                    written = written && wholeChannel(e.values[i]) == c.values[i];
                if (written)
                    c.values = e.values;
            }
        }
    }

    // Start and increment as the spectrum's own element gave them, -1 for one not given. A colour
    // finds its entry through its pending index.
    struct Pending {
        QString spec;
        int start;
        int increment;
    };
    struct Exact {
        QString object;
        int space;
        QString specification;
        std::vector<double> values;
    };

    XmlPullReader m_xml;
    long m_objects = 0;
    std::map<QString, Spec> m_specs;
    std::vector<Pending> m_pending;
    std::vector<Exact> m_exact;
    // Positions are those at the time of reading and hold only until resolveSpectra() erases
    // objects.
    std::map<QString, std::pair<std::u16string, std::size_t>> m_objectIds; // group and index by identifier
    std::vector<std::pair<std::u16string, ParamsData>> m_groupParams;
    std::vector<std::pair<std::u16string, std::vector<std::u16string>>> m_spotNames;
    struct Calibration {
        std::u16string group;
        int kind;
        std::u16string name;
    };
    std::vector<Calibration> m_calibrations;
    std::map<QString, QString> m_specNames; // measurement-set names by the identifiers written for them
    std::map<QString, int> m_skipped;       // values of colour types without a colour value, by type
    // Positions stay right because groups and sets are only appended, not removed or reordered,
    // while the reader works.
    std::unordered_map<std::u16string, std::size_t> m_groupIndex;       // of the document's groups
    std::unordered_map<std::u16string, std::size_t> m_measurementIndex; // of its measurement sets
    QStringList m_warnings;
};

} // namespace

// Uses a new Reader, so nothing carries over between documents. Errors that end the read reach the
// caller as exceptions; objects and values left out are told in the document's warnings.
Cxf3Document readCxf3(const QByteArray& text)
{
    return Reader(text).read(false);
}

void readCxf3Version(const QByteArray& text, std::u16string& creator, std::u16string& application,
                     std::u16string& applicationVersion)
{
    // The results are assigned only after the read has succeeded, so on an exception the caller's
    // strings keep what they held. Without a FileInformation element the whole text is walked
    // through and the creator comes back empty.
    Cxf3Document d = Reader(text).read(true);
    creator = d.creator;
    application = d.application;
    applicationVersion = d.applicationVersion;
}

} // namespace corvex
