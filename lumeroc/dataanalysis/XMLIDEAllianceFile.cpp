/*
 * Turns a compared model into a quality-report XML document in a memory buffer and hands the
 * finished bytes to the save routine. Lab values and colour differences for all rows are gathered
 * and checked before the first patch is written, so one bad row ends the export with the target
 * file untouched. The patch helpers append attributes to whichever element the writer has open, so
 * they must run straight after that element is started. Names and tints are derived from CMYK
 * targets, and free text is filtered before it reaches the writer. Failures return false and leave
 * a message in m_error.
 */
#include "XMLIDEAllianceFile.h"

#include "ColorValue.h"
#include "DetailDataMapper.h"
#include "ILabConverterSource.h"
#include "LabDataMapper.h"
#include "MeasuredColorValue.h"
#include "Patch.h"
#include "PatchVariant.h"
#include "SaveFile.h"

#include <QAbstractItemModel>
#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QXmlStreamWriter>

#include <cmath>

using KvCT::ColorValue;

namespace {

const QString kHost = QStringLiteral("http://www.idealliance.org");

// A free function has no class context of its own, so the context is given by name; translations
// of these messages must be filed under it.
QString tr(const char* text)
{
    return QCoreApplication::translate("XMLIDEAllianceFile", text);
}

QString number(double v)
{
    // Six significant digits without trailing zeros: 12.345678 gives "12.3457" and 50.0 gives
    // "50". The decimal sign is a point in every locale.
    return QString::number(v, 'g', 6);
}

QString whole(double v)
{
    // 50.0 gives "50" and 33.333 gives "33.33", so whole percentages stay short in overprint
    // names.
    return v == std::trunc(v) ? QString::number(qint64(v)) : QString::number(v, 'f', 2);
}

// The condition's measurement mode as the report names it.
QString conditionId(int condition)
{
    // The same function makes the id of the condition element and the references to it, so the two
    // agree. The default of -1 is written as MeasurementCondition.0.
    return QStringLiteral("MeasurementCondition.%1").arg(condition < 0 ? 0 : condition);
}

// Two lookups, first the measurement under the condition and then its spectrum; each must succeed
// and give a non-null pointer. The values may be filled even when the result is false, so callers
// must go by the result.
bool spectrumOf(const KvCT::Patch& patch, int condition, QVector<double>& values)
{
    KvCT::MeasuredColorValue* m = nullptr;
    ColorValue* s = nullptr;
    if (!patch.measuredColor(condition, m) || !m || !m->colorValue(12, s) || !s)
        return false;
    values = s->coordinates();
    // The bounds written with the spectrum assume this count: 380 to 730 in steps of 10 makes 36
    // bands. A spectrum of another length is treated as absent.
    return values.size() == 36;
}

// The patch's 36-band spectrum under the condition, where it has one.
void writeSpectrum(QXmlStreamWriter& xml, const KvCT::Patch& patch, int condition)
{
    QVector<double> values;
    // Without a usable spectrum all three attributes are left out, so the bounds never appear
    // without their values.
    if (!spectrumOf(patch, condition, values))
        return;
    QStringList parts;
    for (double v : values)
        parts << QString::number(v, 'f', 2);
    xml.writeAttribute(QStringLiteral("SpectrumStart"), QStringLiteral("380.0"));
    xml.writeAttribute(QStringLiteral("SpectrumEnd"), QStringLiteral("730.0"));
    xml.writeAttribute(QStringLiteral("Spectrum"), parts.join(QLatin1Char(' ')));
}

// Opens the empty element of one patch (a Reference or a Sample): its id "<element>.<index>" and
// its measurement condition.
void writePatchElement(QXmlStreamWriter& xml, const QString& element, int index, int condition)
{
    // The empty element stays open for attributes until the next element is written, so the caller
    // can still add Lab, name and spectrum. It needs no writeEndElement.
    xml.writeEmptyElement(element);
    xml.writeAttribute(QStringLiteral("Id"), QStringLiteral("%1.%2").arg(element).arg(index));
    xml.writeAttribute(QStringLiteral("MeasurementConditionId"), conditionId(condition));
}

void writeLab(QXmlStreamWriter& xml, const QVector<double>& lab)
{
    // Reads three entries without a check; saveFile has already refused rows whose Lab does not
    // have exactly three.
    xml.writeAttribute(QStringLiteral("L"), number(lab[0]));
    xml.writeAttribute(QStringLiteral("a"), number(lab[1]));
    xml.writeAttribute(QStringLiteral("b"), number(lab[2]));
}

// A patch's name, family and tint from its CMYK target; empty names and tint 0 without one.
struct PatchName {
    QString name;
    QString family;
    // A percentage; it stays 0 for the substrate and for overprints as well.
    int tint = 0;
};

PatchName nameOf(const KvCT::Patch& patch)
{
    PatchName named;
    ColorValue* target = nullptr;
    if (!patch.targetColorValue(9, target) || !target || target->coordinates().size() != 4)
        return named;
    const QVector<double> cmyk = target->coordinates();
    // The default name holds a single comma, between name and family, because its numbers are
    // written with a decimal point. "Cyan,Solid" splits into "Cyan" and "Solid".
    const QStringList parts = XMLIDEAllianceFile::defaultPatchName(cmyk).split(QLatin1Char(','));
    if (parts.size() >= 2) {
        named.name = parts.at(0);
        named.family = parts.at(1);
    }
    // A solid counts as 100 even when its channel is 99.995. For a tint the largest channel is
    // taken with its fraction cut off: {0, 49.6, 0, 0} is "Magenta,Tint" with tint 49.
    if (named.family.contains(QLatin1String("Solid")))
        named.tint = 100;
    else if (named.family.contains(QLatin1String("Tint")))
        for (double v : cmyk)
            named.tint = std::max(named.tint, int(v));
    return named;
}

} // namespace

const char* XMLIDEAllianceFile::reportNamespace()
{
    return "http://www.idealliance.org/2011/qualityreport";
}

// Names a target by how many of its four channels carry ink: none is the substrate, one is a solid
// or tint of that ink, and more make an overprint. Anything but four values gives an empty string,
// which nameOf treats as no name.
QString XMLIDEAllianceFile::defaultPatchName(const QVector<double>& v)
{
    if (v.size() != 4)
        return {};
    int inked = 0, channel = -1;
    // Less than 0.01 counts as no ink, so rounding noise does not turn a single-ink patch into an
    // overprint.
    for (int i = 0; i < 4; ++i)
        if (v.at(i) >= 0.01) {
            ++inked;
            // Holds the last inked channel, which identifies the ink only when the count is
            // exactly one; it is read only in that case.
            channel = i;
        }
    if (inked == 0)
        return QStringLiteral("Substrate,Substrate");
    if (inked == 1) {
        // In the order of the channels, since the channel number is the index. {0, 0, 0, 100}
        // gives "Black,Solid" and {0, 0, 0, 50} gives "Black,Tint".
        static const char* names[] = {"Cyan", "Magenta", "Yellow", "Black"};
        return QStringLiteral("%1,%2").arg(QLatin1String(names[channel]),
                                           v.at(channel) > 99.99 ? QStringLiteral("Solid") : QStringLiteral("Tint"));
    }
    return QStringLiteral("C%1 M%2 Y%3 K%4,Overprint").arg(whole(v[0]), whole(v[1]), whole(v[2]), whole(v[3]));
}

QString XMLIDEAllianceFile::xmlText(const QString& text)
{
    QString out;
    // Works on whole code points, so a character stored as a surrogate pair is tested once and
    // kept, rather than being rejected as two halves.
    const QVector<uint> codes = text.toUcs4();
    for (uint c : codes) {
        // Tab, line feed and carriage return are the only control characters below 0x20 that pass;
        // 0x1, for example, is dropped. Markup characters such as < and & are kept, because the
        // stream writer escapes them.
        const bool ok = c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)
                        || (c >= 0x10000 && c <= 0x10FFFF);
        if (ok)
            out += QString::fromUcs4(&c, 1);
    }
    return out;
}

bool XMLIDEAllianceFile::saveFile(const QString& path, QAbstractItemModel* compared, ILabConverterSource* labs,
                                  const Conditions& conditions, const IDEAllianceOptionsInfo& options)
{
    // Clears the message of an earlier call, so errorText speaks only of this one.
    m_error.clear();
    // Converter 1 serves data set A and converter 2 data set B. Without both, or without a model,
    // the export stops before anything is built.
    LabDataMapper* converterA = labs ? labs->getLabConverter(1) : nullptr;
    LabDataMapper* converterB = labs ? labs->getLabConverter(2) : nullptr;
    if (!compared || !converterA || !converterB) {
        m_error = tr("There is no comparison to export.");
        return false;
    }
    // The report whole in memory first; the file is saved once it is complete.
    QByteArray bytes;
    // The writer and the direct writes share this buffer, so their order in the code is the order
    // in the document.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QXmlStreamWriter xml(&buffer);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(4);
    xml.setCodec("utf-8");
    // The declaration names the encoding in lower case, as the format's own files do.
    buffer.write("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n");
    // The default namespace covers the elements written without a prefix. The declarations are
    // made while the root's start tag is open, and xsi comes before schemaLocation so that the
    // writer uses that prefix instead of inventing one.
    const QString ns = QLatin1String(reportNamespace());
    const QString epq = kHost + QStringLiteral("/2011/epq.1.0");
    xml.writeStartElement(QStringLiteral("QualityReport"));
    xml.writeDefaultNamespace(ns);
    xml.writeNamespace(QStringLiteral("http://www.w3.org/2001/XMLSchema-instance"), QStringLiteral("xsi"));
    xml.writeNamespace(epq, QStringLiteral("epq"));
    // The value is a list of pairs, each a namespace followed by the place of its schema,
    // separated by blanks.
    xml.writeAttribute(QStringLiteral("http://www.w3.org/2001/XMLSchema-instance"), QStringLiteral("schemaLocation"),
                       ns + QLatin1Char(' ') + kHost + QStringLiteral("/2011/qualityreport.xsd ") + epq + QLatin1Char(' ')
                           + kHost + QStringLiteral("/2011/epq.1.0.xsd"));
    xml.writeAttribute(QStringLiteral("Version"), QStringLiteral("1.0"));
    xml.writeAttribute(QStringLiteral("Type"), QStringLiteral("Measurement"));

    xml.writeStartElement(QStringLiteral("Context"));
    xml.writeStartElement(QStringLiteral("JobInformation"));
    // Attributes must be written before the first child element, which closes the start tag.
    xml.writeAttribute(QStringLiteral("JobId"), xmlText(options.jobID));
    // The attributes that follow belong to this empty element until the next one begins. Only
    // elements opened with writeStartElement are matched by a writeEndElement, so each end call
    // below closes the container named beside it.
    xml.writeEmptyElement(QStringLiteral("PrintedBy"));
    xml.writeAttribute(QStringLiteral("CompanyName"), xmlText(options.company));
    xml.writeAttribute(QStringLiteral("Location"), xmlText(options.location));
    xml.writeEmptyElement(QStringLiteral("PrintedFor"));
    xml.writeAttribute(QStringLiteral("CompanyName"), xmlText(options.client));
    xml.writeAttribute(QStringLiteral("Brand"), xmlText(options.brand));
    xml.writeTextElement(QStringLiteral("JobDescription"), xmlText(options.description));
    xml.writeTextElement(QStringLiteral("ItemDescription"), QStringLiteral("-"));
    xml.writeEndElement();   // JobInformation
    xml.writeEmptyElement(QStringLiteral("ProductionInformation"));
    // No option or condition is read for these attributes, so they get a fixed dash.
    for (const char* a : {"Lot", "RunLength", "ItemsPerMeter", "TotalRollsOrSheets", "PrintMethod"})
        xml.writeAttribute(QLatin1String(a), QStringLiteral("-"));
    xml.writeStartElement(QStringLiteral("MeasurementInformation"));
    xml.writeAttribute(QStringLiteral("PrintedOn"), xmlText(options.printedOn));
    xml.writeAttribute(QStringLiteral("MeasuredOn"), QString());
    for (const char* a : {"Sheet", "Panel", "Roll"})
        xml.writeAttribute(QLatin1String(a), QStringLiteral("-"));
    xml.writeEmptyElement(QStringLiteral("MeasurementDevice"));
    xml.writeAttribute(QStringLiteral("Model"), xmlText(conditions.instrument.isEmpty() ? tr("Unknown") : conditions.instrument));
    xml.writeEndElement();   // MeasurementInformation
    xml.writeStartElement(QStringLiteral("Transaction"));
    xml.writeEmptyElement(QStringLiteral("TransactionInfo"));
    xml.writeAttribute(QStringLiteral("Identifier"), QStringLiteral("ST0"));
    xml.writeEndElement();   // Transaction
    xml.writeEndElement();   // Context

    xml.writeStartElement(QStringLiteral("Conditions"));
    xml.writeStartElement(QStringLiteral("MeasurementConditions"));
    // B's condition comes first, and A's is added only when it differs, so a shared condition is
    // not declared twice. With A 0 and B 2 the ids end in 2 and then 0; with both 1 there is one
    // element.
    QList<int> used{conditions.conditionB};
    if (conditions.conditionA != conditions.conditionB)
        used << conditions.conditionA;
    for (int c : used) {
        xml.writeEmptyElement(QStringLiteral("MeasurementCondition"));
        xml.writeAttribute(QStringLiteral("Id"), conditionId(c));
        xml.writeAttribute(QStringLiteral("Illuminant"), conditions.illuminant);
        // Anything other than 10 is reported as the two-degree observer.
        xml.writeAttribute(QStringLiteral("Observer"), conditions.observer == 10 ? QStringLiteral("TenDeg") : QStringLiteral("TwoDeg"));
        // M2 is measured through a UV-cut filter.
        xml.writeAttribute(QStringLiteral("UVFilter"), c == 2 ? QStringLiteral("true") : QStringLiteral("false"));
        xml.writeAttribute(QStringLiteral("DensityType"), QStringLiteral("-"));
        xml.writeAttribute(QStringLiteral("SpectralPolFilter"), QStringLiteral("false"));
        xml.writeAttribute(QStringLiteral("DensityPolFilter"), QStringLiteral("false"));
        xml.writeAttribute(QStringLiteral("Backing"), QStringLiteral("-"));
    }
    xml.writeEndElement();   // MeasurementConditions

    const int rows = compared->rowCount();
    // Indexed by model row and filled before any patch element, then read by both loops below.
    // This is why the References, which come first, can rely on every row being complete.
    QVector<QVector<double>> labA(rows), labB(rows);
    QVector<double> deltaE(rows);
    for (int i = 0; i < rows; ++i) {
        const KvCT::Patch a = compared->index(i, 0).data(Qt::UserRole).value<KvCT::Patch>();
        const KvCT::Patch b = compared->index(i, 1).data(Qt::UserRole).value<KvCT::Patch>();
        // Column 0 holds the patch of data set A, column 1 that of B, and column 2 their colour
        // difference.
        deltaE[i] = compared->index(i, 2).data().toDouble();
        // A row needs two three-part Labs and a finite difference that is not the mapper's
        // no-value mark. One failing row ends the export, and the half-built XML is dropped with
        // the buffer.
        if (!converterA->labOf(a, labA[i]) || !converterB->labOf(b, labB[i]) || labA[i].size() != 3
            || labB[i].size() != 3 || !std::isfinite(deltaE[i]) || DetailDataMapper::isNoValue(deltaE[i])) {
            // The message counts patches from 1, while the ids in the file count from 0.
            m_error = tr("Patch %1 has no Lab value or colour difference; nothing was written.").arg(i + 1);
            return false;
        }
    }
    xml.writeStartElement(QStringLiteral("References"));
    // The row number becomes the id, so this loop and the Samples loop must go through the same
    // rows in the same order.
    for (int i = 0; i < rows; ++i) {
        const KvCT::Patch b = compared->index(i, 1).data(Qt::UserRole).value<KvCT::Patch>();
        const PatchName named = nameOf(b);
        writePatchElement(xml, QStringLiteral("Reference"), i, conditions.conditionB);
        writeLab(xml, labB[i]);
        xml.writeAttribute(QStringLiteral("Name"), xmlText(named.name));
        xml.writeAttribute(QStringLiteral("Tint"), QString::number(named.tint));
        xml.writeAttribute(QStringLiteral("Type"), xmlText(named.family));
        writeSpectrum(xml, b, conditions.conditionB);
    }
    xml.writeEndElement();   // References
    xml.writeStartElement(QStringLiteral("Substrates"));
    xml.writeEmptyElement(QStringLiteral("Substrate"));
    xml.writeAttribute(QStringLiteral("Id"), QStringLiteral("Substrate"));
    xml.writeAttribute(QStringLiteral("Name"), xmlText(options.substrate));
    xml.writeEndElement();   // Substrates
    xml.writeEndElement();   // Conditions

    xml.writeStartElement(QStringLiteral("Measured"));
    xml.writeStartElement(QStringLiteral("Samples"));
    for (int i = 0; i < rows; ++i) {
        const KvCT::Patch a = compared->index(i, 0).data(Qt::UserRole).value<KvCT::Patch>();
        // The name comes from A's own target, so a Sample can be named differently from its
        // Reference when the two data sets' targets differ.
        const PatchName named = nameOf(a);
        writePatchElement(xml, QStringLiteral("Sample"), i, conditions.conditionA);
        // Ties the Sample to the Reference of the same row: Sample.3 points to Reference.3.
        xml.writeAttribute(QStringLiteral("ReferenceId"), QStringLiteral("Reference.%1").arg(i));
        writeLab(xml, labA[i]);
        writeSpectrum(xml, a, conditions.conditionA);
        xml.writeAttribute(QStringLiteral("Tint"), QString::number(named.tint));
        xml.writeAttribute(QStringLiteral("Type"), xmlText(named.family));
        xml.writeAttribute(QStringLiteral("Name"), xmlText(named.name));
        xml.writeAttribute(QStringLiteral("DeltaE"), number(deltaE[i]));
    }
    xml.writeEndElement();   // Samples
    xml.writeEndElement();   // Measured
    xml.writeEndElement();   // QualityReport
    xml.writeEndDocument();
    buffer.write("\n");
    // The writer remembers a failed write to its buffer, so one check at the end covers the whole
    // document; a damaged one is not saved.
    if (xml.hasError()) {
        m_error = tr("The file %1 could not be written: %2").arg(path, buffer.errorString());
        return false;
    }
    std::string reason;
    // The path goes over in the system's file name encoding. On failure the cause is taken out of
    // the reason text and decoded from the local encoding for the message.
    if (!os::saveFile(QFile::encodeName(path).toStdString(), bytes.constData(), std::size_t(bytes.size()), &reason)) {
        // The message names the file itself: the system's cause after it.
        m_error = tr("The file %1 could not be written: %2").arg(path, QString::fromLocal8Bit(os::causeOf(reason).c_str()));
        return false;
    }
    return true;
}
