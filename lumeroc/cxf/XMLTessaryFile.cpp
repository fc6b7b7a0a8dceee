#include "XMLTessaryFile.h"

#include "BoundedRead.h"
#include "XmlShape.h"
#include "CmykColorValue.h"
#include "CurrentWorkflow.h"
#include "EightColorValue.h"
#include "FiveColorValue.h"
#include "Logger.h"
#include "RgbColorValue.h"
#include "SevenColorValue.h"
#include "SixColorValue.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QVector>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace KvCT;

namespace {

// The chart colour spaces of a Tessary file, tested in this order.
struct SpaceRow {
    const char* word;
    int chartType;
    TestChartColorSpace colorSpace;
    int channels;
};
const SpaceRow kSpaces[] = {{"rgb", 13, 0, 3},    {"cmyk", 14, 1, 4},   {"5color", 15, 2, 5},
                            {"6color", 16, 3, 6}, {"7color", 17, 4, 7}, {"8color", 18, 5, 8}};

// Lengths of a page or a patch in millimetres that a chart can have.
constexpr double kMaxLengthMm = 2000.0;

// The work one measuring-order pass may take: far more than any chart needs, and small enough
// that a hostile layout cannot keep the program busy.
constexpr qint64 kMeasureOrderSteps = 50'000'000;

QString attr(const QXmlStreamAttributes& attributes, const char* name)
{
    return attributes.value(QLatin1String(name)).toString();
}

bool toInteger(const QString& text, int& out)
{
    bool ok = false;
    const int v = text.toInt(&ok, 10);
    if (ok)
        out = v;
    return ok;
}

bool toReal(const QString& text, double& out)
{
    bool ok = false;
    const double v = text.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return false;
    out = v;
    return true;
}

// A real taken without a validity test: what is no number counts as 0.
double realOrZero(const QString& text)
{
    double v = 0;
    return toReal(text, v) ? v : 0.0;
}

ColorValue* makeTarget(int chartType, const QVector<double>& values)
{
    switch (chartType) {
    case 13: return values.size() == 3 ? new RgbColorValue(values) : nullptr;
    case 14: return values.size() == 4 ? new CmykColorValue(values) : nullptr;
    case 15: return values.size() == 5 ? new FiveColorValue(values) : nullptr;
    case 16: return values.size() == 6 ? new SixColorValue(values) : nullptr;
    case 17: return values.size() == 7 ? new SevenColorValue(values) : nullptr;
    case 18: return values.size() == 8 ? new EightColorValue(values) : nullptr;
    default: return nullptr;
    }
}

// Skips the rest of the element the reader stands in (its start tag was the last token read).
void skipElement(QXmlStreamReader& xml)
{
    if (xml.isStartElement())
        xml.skipCurrentElement();
}

// Reads to the first child element of the current element; false (the element's end read) when
// it has none. Text, comments and instructions before it are passed over.
bool firstChildElement(QXmlStreamReader& xml)
{
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::StartElement)
            return true;
        if (token == QXmlStreamReader::EndElement || token == QXmlStreamReader::Invalid)
            return false;
    }
    return false;
}

// Skips everything up to and including the end of the element whose content the reader is in.
void finishElement(QXmlStreamReader& xml)
{
    int depth = 1;
    while (depth > 0 && !xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::StartElement)
            ++depth;
        else if (token == QXmlStreamReader::EndElement)
            --depth;
        else if (token == QXmlStreamReader::Invalid)
            return;
    }
}

} // namespace

// The values of the header that take part in the chart reader's layout; -1 until met.
struct XMLTessaryFile::Header {
    int chartType = -1;
    TestChartColorSpace colorSpace = -1;
    double width = -1;
    double leftMargin = -1;
    double spacing = -1;
    double thickness = -1;
    double patchWidth = -1;
    double patchHeight = -1;
    bool pagesRead = false;
};

XMLTessaryFile::XMLTessaryFile(const TestChartInfo& chartInfo, Logger* log)
    : logger(log)
    , chart(chartInfo)
{
}

XMLTessaryFile::~XMLTessaryFile() = default;

void XMLTessaryFile::logError(const QXmlStreamReader* xml, const QString& message) const
{
    // Where in the file, for whoever mends it; the file itself when the fault is not at one place.
    if (logger)
        logger->error(xml ? QStringLiteral("%1 line %2, column %3").arg(m_path).arg(xml->lineNumber()).arg(xml->columnNumber())
                          : m_path,
                      message);
}

TestChartInfo XMLTessaryFile::testChartInfo() const { return chart; }

bool XMLTessaryFile::chartLayout(TabroChartLayout& out) const
{
    if (layoutValid)
        out = layout;
    return layoutValid;
}

bool XMLTessaryFile::load(const QString& path)
{
    m_path = path;
    layoutValid = false;
    m_patchesRead = 0;
    QFile file(path);
    QString reason;
    if (!os::openRegular(file, &reason)) {
        logError(nullptr, QFileInfo::exists(path) ? QStringLiteral("XML file cannot be read: %1").arg(reason)
                                                   : QStringLiteral("XML file does not exist"));
        return false;
    }
    if (file.size() > kMaxFileBytes) {
        logError(nullptr, QStringLiteral("XML file too large"));
        return false;
    }
    const QByteArray bytes = os::readAtMost(file, kMaxFileBytes + 1);
    file.close();
    if (bytes.size() > kMaxFileBytes) {
        logError(nullptr, QStringLiteral("XML file too large"));
        return false;
    }

    // The stream reader keeps a frame for every open element and compares each attribute with the
    // earlier ones of its element: a chart's few levels and attributes are far inside these limits.
    // A chart is at most kMaxPatches patch elements on kMaxPages pages, so room for five elements a
    // patch is far more than a chart holds; plain elements by the million only cost the parse time.
    os::XmlShapeLimits limits;
    limits.attributes = 256;
    limits.depth = 64;
    limits.elements = 5L * kMaxPatches + kMaxPages;
    const std::string shape = os::xmlShapeProblem(bytes.constData(), std::size_t(bytes.size()), limits);
    if (!shape.empty()) {
        logError(nullptr, QStringLiteral("XML file content error: %1").arg(QString::fromStdString(shape)));
        return false;
    }

    // First the whole document: well-formed, no document type declaration (its entities are not
    // expanded for anyone), and its element's name.
    QString rootName;
    {
        QXmlStreamReader xml(bytes);
        xml.setNamespaceProcessing(true);
        bool dtd = false;
        while (!xml.atEnd()) {
            const QXmlStreamReader::TokenType token = xml.readNext();
            if (token == QXmlStreamReader::DTD || token == QXmlStreamReader::EntityReference)
                dtd = true;
            else if (token == QXmlStreamReader::StartElement && rootName.isEmpty())
                rootName = xml.name().toString();
        }
        if (xml.hasError() || dtd || rootName.isEmpty()) {
            logError(&xml, xml.hasError() ? QStringLiteral("XML file content error: %1").arg(xml.errorString())
                           : dtd          ? QStringLiteral("XML file content error: a document type declaration")
                                          : QStringLiteral("XML file content error: no element"));
            return false;
        }
    }
    if (rootName != QLatin1String("root"))
        return false;

    QXmlStreamReader xml(bytes);
    xml.setNamespaceProcessing(true);
    while (!xml.atEnd() && !xml.isStartElement())
        xml.readNext();
    TestChartInfo read;
    if (!parseHeader(xml, read)) {
        logError(&xml, QStringLiteral("The chart's header or pages cannot be read."));
        return false;
    }
    if (!setUpPatchesInMeasureOrder(read, false) && !setUpPatchesInMeasureOrder(read, true)) {
        logError(nullptr, QStringLiteral("The chart's patches do not fill its rows and columns in measuring order."));
        layoutValid = false;
        return false;
    }
    // Everything read: the chart and the process-wide chart colour space change together, and
    // only now.
    chart = read;
    CurrentWorkflow::set(CurrentWorkflow::type(), read.colorSpace());
    return true;
}

bool XMLTessaryFile::parseHeader(QXmlStreamReader& xml, TestChartInfo& out)
{
    const QXmlStreamAttributes rootAttributes = xml.attributes();
    const QString colorSpaceText = attr(rootAttributes, "colorSpace");
    Header header;
    for (const SpaceRow& row : kSpaces) {
        if (colorSpaceText.contains(QLatin1String(row.word), Qt::CaseInsensitive)) {
            header.chartType = row.chartType;
            header.colorSpace = row.colorSpace;
            break;
        }
    }
    if (header.chartType < 0) {
        logError(&xml, QStringLiteral("Unsupported color space"));
        return false;
    }
    out.setTestChartType(header.chartType);
    out.setColorSpace(header.colorSpace);
    const QString title = rootAttributes.hasAttribute(QLatin1String("targetName"))
                              ? attr(rootAttributes, "targetName")
                              : QStringLiteral("TessaryChart");
    out.setTitleString(title);
    const int inkLimitCap = (header.colorSpace + 3) * 100;
    const double unit = out.dimensionUnit() == 2 ? 1.0 : 1.0 / 25.4;   // millimetres into the record

    while (xml.readNextStartElement()) {
        const QStringRef name = xml.name();
        const QXmlStreamAttributes a = xml.attributes();
        if (name == QLatin1String("VerlundReference")) {
            // A missing or unreadable limit leaves the chart's own.
            int limit = 0;
            if (toInteger(attr(a, "InkLimit"), limit) && limit >= 0 && limit <= inkLimitCap)
                out.setInkLimit(limit);
            skipElement(xml);
        } else if (name == QLatin1String("basePageDescription")) {
            double v = 0;
            auto margin = [&](const char* key, void (TestChartInfo::*set)(double)) {
                if (toReal(attr(a, key), v) && v >= 0 && v <= kMaxLengthMm)
                    (out.*set)(v * unit);
            };
            margin("topMargin", &TestChartInfo::setPrintMarginTop);
            margin("leftMargin", &TestChartInfo::setPrintMarginLeft);
            margin("bottomMargin", &TestChartInfo::setPrintMarginBottom);
            margin("rightMargin", &TestChartInfo::setPrintMarginRight);
            out.setPaperOrientation(attr(a, "Orientation").contains(QLatin1String("Portrait"), Qt::CaseInsensitive) ? 0 : 1);
            header.width = realOrZero(attr(a, "Width"));
            skipElement(xml);
        } else if (name == QLatin1String("patchSpec")) {
            header.patchHeight = realOrZero(attr(a, "patchHeight"));
            header.patchWidth = realOrZero(attr(a, "patchWidth"));
            if (header.patchHeight >= 6 && header.patchHeight <= kMaxLengthMm)
                out.setPatchSizeHeightCm(header.patchHeight * 0.1);
            if (header.patchWidth >= 6 && header.patchWidth <= kMaxLengthMm)
                out.setPatchSizeWidthCm(header.patchWidth * 0.1);
            const QString instrument = attr(a, "intendedInstrument");
            auto chartReader = [&](int device) {
                out.setMeasurementDevice(device);
                out.setTightMarginsEnabled(true);
                out.setBarCodeEnabled(false);
            };
            if (instrument.contains(QLatin1String("Tabro"), Qt::CaseInsensitive))
                chartReader(5);
            else if (instrument == QLatin1String("Oxel"))
                out.setMeasurementDevice(0);
            else if (instrument.contains(QLatin1String("Oxel Kelt"), Qt::CaseInsensitive))
                out.setMeasurementDevice(2);
            else
                out.setMeasurementDevice(0);
            // Only the first child of each level of the configuration is looked at.
            static const char* const levels[] = {"TargetConfiguration", "DesignSettings", "AlignmentBar"};
            int open = 1;   // elements whose end is still to be read, the header's patchSpec first
            for (int level = 0; level < 3; ++level) {
                if (!firstChildElement(xml)) {
                    --open;
                    break;
                }
                ++open;
                if (xml.name() != QLatin1String(levels[level]))
                    break;
                const QXmlStreamAttributes c = xml.attributes();
                if (level == 0) {
                    if (attr(c, "DisplayName").endsWith(QLatin1String("XL"), Qt::CaseInsensitive))
                        chartReader(6);
                } else if (level == 1) {
                    header.leftMargin = realOrZero(attr(c, "LeftMargin"));
                } else {
                    header.spacing = realOrZero(attr(c, "Spacing"));
                    header.thickness = realOrZero(attr(c, "Thickness"));
                }
            }
            for (; open > 0; --open)
                finishElement(xml);
        } else if (name == QLatin1String("pages")) {
            return parsePages(xml, out, header);
        } else {
            skipElement(xml);
        }
    }
    return false;
}

bool XMLTessaryFile::parsePages(QXmlStreamReader& xml, TestChartInfo& out, Header& header)
{
    PatchList_t patches;
    QList<int> rowCounts;
    int pages = 0;
    while (xml.readNextStartElement()) {
        if (xml.name() != QLatin1String("targetPage")) {
            skipElement(xml);
            continue;
        }
        if (pages >= kMaxPages) {
            logError(&xml, QStringLiteral("Too many pages in Tessary XML file"));
            return false;
        }
        int rows = 0;
        int total = 0;
        if (!parseChartPage(xml, out, patches, rows, total)) {
            logError(&xml, QStringLiteral("Error parsing Tessary XML page"));
            return false;
        }
        rowCounts << rows;
        ++pages;
    }
    if (xml.hasError())
        return false;
    m_pageRowCounts = rowCounts;
    out.setCorePatches(patches);
    if (pages > 0)
        out.setNumberPatchRows(rowCounts.first());
    out.setNumberPatchPages(pages);

    const double w = header.patchWidth, h = header.patchHeight;
    const double L = header.leftMargin, S = header.spacing, T = header.thickness;
    if (w >= 6 && h >= 6 && header.width >= 0 && L >= 0 && S >= 0 && T >= 0) {
        const int R = out.numberPatchRows();
        const int C = out.numberPatchColumns();
        layout.NumberOfRows = R;
        layout.NumberOfColumns = C;
        layout.ChartSizeX = float(2 * L + C * w);
        layout.BarSizeX = float(C * w);
        layout.BarSizeY = float(T);
        layout.DistancePaperEdgeToBar = 34.0f;
        layout.DistBarToFirstLine = float(T / 2 + S + h / 2);
        layout.MarkersDistance = float(C * w + L);
        layout.PatchSizeX = float(w);
        layout.PatchSizeY = float(h);
        layout.MarkerPatchDistance = float(w / 2 + L / 2);
        layoutValid = true;
    }
    header.pagesRead = true;
    return true;
}

bool XMLTessaryFile::parseChartPage(QXmlStreamReader& xml, TestChartInfo& out, PatchList_t& patches, int& lines,
                                    int& totalPatches)
{
    const QXmlStreamAttributes a = xml.attributes();
    if (!toInteger(attr(a, "totalPatches"), totalPatches)) {
        logError(&xml, QStringLiteral("Error converting -totalPatches- in parseChartPage()"));
        return false;
    }
    // The count is the file's word: it is held against the bounds before anything is read.
    if (totalPatches < 0 || totalPatches > kMaxPatches - m_patchesRead) {
        logError(&xml, QStringLiteral("Patch count out of range in parseChartPage(): %1").arg(attr(a, "totalPatches")));
        return false;
    }
    const bool rowFirst = attr(a, "Priority").contains(QLatin1String("Row"), Qt::CaseInsensitive);
    int rows = 0, columns = 0, index = 0;
    if (!toInteger(attr(a, "Rows"), rows)) {
        logError(&xml, QStringLiteral("Error converting -Rows- in parseChartPage()"));
        return false;
    }
    if (!toInteger(attr(a, "Columns"), columns)) {
        logError(&xml, QStringLiteral("Error converting -Columns- in parseChartPage()"));
        return false;
    }
    if (rows < 1 || rows > kMaxLines || columns < 1 || columns > kMaxLines ||
        qint64(rows) * qint64(columns) < qint64(totalPatches)) {
        logError(&xml, QStringLiteral("Page layout out of range in parseChartPage(): %1 x %2 for %3 patches")
                               .arg(rows).arg(columns).arg(totalPatches));
        return false;
    }
    const int A = rowFirst ? columns : rows;   // places per line
    int B = rowFirst ? rows : columns;         // lines
    out.setNumberPatchColumns(A);
    lines = B;
    emptySlots = A * B - totalPatches;
    if (!toInteger(attr(a, "index"), index)) {
        logError(&xml, QStringLiteral("Error converting -index- in parseChartPage()"));
        return false;
    }
    if (index < 0 || index > kMaxPages) {
        logError(&xml, QStringLiteral("Page index out of range in parseChartPage(): %1").arg(index));
        return false;
    }

    int channels = 0;
    for (const SpaceRow& row : kSpaces)
        if (row.chartType == out.testChartType())
            channels = row.channels;
    const double maximum = out.colorSpace() == 0 ? 255.0 : 100.0;

    int k = rowFirst ? 0 : 1;
    int l = rowFirst ? 1 : 0;
    int made = 0;
    int r = 0;
    bool ended = false;   // the page's end tag was read
    while (r < totalPatches) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::EndElement) {
            ended = true;
            break;
        }
        if (token == QXmlStreamReader::Invalid || xml.atEnd())
            return false;
        if (token == QXmlStreamReader::Characters && xml.isWhitespace())
            continue;   // layout between the elements is no node of the page
        if (token != QXmlStreamReader::StartElement) {
            ++r;        // a comment, text or instruction takes a place
            continue;
        }
        const int position = r++;
        if (xml.name() != QLatin1String("patchSpec")) {
            xml.skipCurrentElement();
            continue;
        }
        const QXmlStreamAttributes p = xml.attributes();
        xml.skipCurrentElement();
        if (rowFirst) {
            if (k >= B) {
                if (l == A - emptySlots)
                    B = B - 1;
                k = 1;
                l = l + 1;
            } else {
                k = k + 1;
            }
        } else {
            if (l >= A) {
                l = 1;
                k = k + 1;
            } else {
                l = l + 1;
            }
        }
        Patch patch;
        patch.setIndex(position);
        PatchLocation& location = patch.location();
        location.setPage(index);
        location.setRow(k - 1);
        location.setColumn(rowFirst ? l - 1 : A - l);
        int id = -1;
        location.setSampleId(toInteger(attr(p, "Patch_ID"), id) && id >= 0 ? id : position + 1);

        const QStringList parts = attr(p, "deviceValues").split(QLatin1Char(' '), Qt::KeepEmptyParts);
        if (parts.size() > 8) {
            logError(&xml, QStringLiteral("Unsupported color space in parseChartPage()"));
            return false;
        }
        QVector<double> values;
        for (const QString& part : parts) {
            double v = 0;
            if (!toReal(part, v))
                return false;
            if (v < 0 || v > maximum) {
                logError(&xml, QStringLiteral("Device value out of range in parseChartPage(): %1").arg(part));
                return false;
            }
            values << v;
        }
        ColorValue* target = values.size() == channels ? makeTarget(out.testChartType(), values) : nullptr;
        if (!target) {
            logError(&xml, QStringLiteral("Unsupported color space in parseChartPage()"));
            return false;
        }
        patch.addTargetColor(target);
        patches.append(patch);
        ++made;
    }
    if (!ended)
        finishElement(xml);
    if (xml.hasError())
        return false;
    if (made != totalPatches) {
        logError(&xml, QStringLiteral("Unequal patch count in parseChartPage()"));
        return false;
    }
    m_patchesRead += made;
    return true;
}

bool XMLTessaryFile::setUpPatchesInMeasureOrder(TestChartInfo& out, bool offsetLastRow) const
{
    const int device = out.measurementDevice();
    if (device >= 5 && device <= 8)
        return true;
    const PatchList_t P = out.patchList();
    const int n = P.size();
    const int C = out.numberPatchColumns();
    const int N = out.numberPatchPages();
    int T = 0;
    for (int rows : m_pageRowCounts)
        T += rows;

    // Each scan of the list looks for the patch at (row, col) of the page; passing over a patch of
    // the page while the line is full moves to the next line. The patches of a page by position and
    // by place let a scan jump over the patches that cannot change anything.
    PatchList_t result;
    int row = 0, col = 0, adv = 0;
    qint64 steps = 0;
    for (int page = 1; page <= N; ++page) {
        QVector<int> positions;
        QHash<quint64, QVector<int>> byPlace;   // (row, column) -> indices into positions
        for (int i = 0; i < n; ++i) {
            const PatchLocation& loc = P[i].location();
            if (loc.page() != page)
                continue;
            byPlace[(quint64(quint32(loc.row())) << 32) | quint32(loc.column())].append(positions.size());
            positions.append(i);
        }
        const int m = positions.size();
        for (int repeat = 0; repeat < n; ++repeat) {
            bool changed = false;
            int i = 0;
            while (i < m) {
                if (++steps > kMeasureOrderSteps)
                    return false;
                if (col >= C) {
                    const PatchLocation& loc = P[positions[i]].location();
                    if (loc.row() == row && loc.column() == col) {
                        result.append(P[positions[i]]);
                        ++col;
                        changed = true;
                        break;
                    }
                    ++row;
                    ++adv;
                    col = (adv == T - 1 && offsetLastRow) ? emptySlots : 0;
                    changed = true;
                    ++i;
                    continue;
                }
                const auto it = byPlace.constFind((quint64(quint32(row)) << 32) | quint32(col));
                if (it == byPlace.constEnd())
                    break;
                const auto at = std::lower_bound(it->cbegin(), it->cend(), i);
                if (at == it->cend())
                    break;
                result.append(P[positions[*at]]);
                ++col;
                changed = true;
                break;
            }
            if (!changed)
                break;   // every further scan of the page would find the same nothing
        }
        row = 0;
        col = 0;
    }
    if (result.size() != n)
        return false;
    out.setCorePatches(result);
    return true;
}
