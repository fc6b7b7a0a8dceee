/*
 * Writes a colour comparison as one HTML document: title, general results, optional criteria table
 * and a table with a row per patch. writeReport() runs the parts in a fixed order, with several
 * methods called once to open a table and once to close it, so rows written in between land inside
 * it. The kind of device values is settled before the first output, because both the headings and
 * the rows depend on it. Fragments go through fill(), with text escaped beforehand and decimal
 * points localized afterwards. Output goes straight to the stream, so an exception raised in a
 * patch row leaves a partial document behind.
 */
#include "QADataReportWriter.h"

#include "ColorValue.h"
#include "Customization.h"
#include "DetailDataMapper.h"
#include "Exception.h"
#include "ILabConverterSource.h"
#include "LabDataMapper.h"
#include "MeasuredColorValue.h"
#include "Patch.h"
#include "PatchVariant.h"
#include "StandardCriteria.h"
#include "Tolerance.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>
#include <QTextStream>

#include <algorithm>
#include <cmath>

using KvCT::ColorValue;

namespace {

QString tr(const char* text)
{
    // Texts are looked up in the "QObject" context; a translation filed under another context
    // would not be found.
    return QCoreApplication::translate("QObject", text);
}

QString esc(const QString& text)
{
    // fill() inserts values as they are, so plain text has to pass through here first, while
    // ready-made markup such as "&ndash;" must not.
    return text.toHtmlEscaped();
}

// sRGB (0-255) of a D50 Lab, for the swatch.
void displayRgb(const QVector<double>& lab, int rgb[3])
{
    // value() answers 0 for a missing coordinate, so a short vector does not read out of bounds.
    const double fy = (lab.value(0) + 16.0) / 116.0, fx = fy + lab.value(1) / 500.0, fz = fy - lab.value(2) / 200.0;
    // The inverse of the Lab curve: a cube above 6/29, a straight line below. For a neutral colour
    // the line covers L* up to 8, as (8 + 16) / 116 = 6/29.
    auto finv = [](double t) { return t > 6.0 / 29.0 ? t * t * t : 3.0 * (6.0 / 29.0) * (6.0 / 29.0) * (t - 4.0 / 29.0); };
    const double x = 0.9642 * finv(fx), y = finv(fy), z = 0.8249 * finv(fz);
    // D50 XYZ to linear sRGB (Bradford-adapted matrix).
    const double r = 3.1338561 * x - 1.6168667 * y - 0.4906146 * z;
    const double g = -0.9787684 * x + 1.9161415 * y + 0.0334540 * z;
    const double b = 0.0719453 * x - 0.2289914 * y + 1.4052427 * z;
    const double lin[3] = {r, g, b};
    for (int i = 0; i < 3; ++i) {
        // Colours outside sRGB are cut to its edge; without this the style would receive numbers
        // below 0 or above 255. Lab 100, 0, 0 comes out as 255, 255, 255.
        const double c = std::clamp(lin[i], 0.0, 1.0);
        const double s = c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1.0 / 2.4) - 0.055;
        rgb[i] = int(std::lround(s * 255.0));
    }
}

bool deviceValues(const KvCT::Patch& patch, int colorSpace, QVector<double>& out)
{
    ColorValue* value = nullptr;
    // The value is reached through a pointer that may still be null after a successful call, so
    // both are tested before it is used.
    if (!patch.targetColorValue(colorSpace, value) || !value)
        return false;
    out = value->coordinates();
    // Colour space 9 must have four coordinates, any other three. The output vector is already
    // overwritten when this test fails, so callers have to go by the answer and not by the vector.
    return out.size() == (colorSpace == 9 ? 4 : 3);
}

// Width of the swatch column in CSS pixels (1 cm).
const int kSwatchWidth = 38;

} // namespace

QADataReportWriter::QADataReportWriter(QTextStream* stream)
    : m_out(stream)
    , m_title(tr("Title"))
    , m_firstLabCaption(tr("Data set") + QStringLiteral(" 1"))
    , m_secondLabCaption(tr("Data set") + QStringLiteral(" 2"))
{
    // The codec has to be set before anything is written and must agree with the charset named in
    // the document's head. The stream is used here at once, so it must not be null.
    m_out->setCodec("UTF-8");
}

int QADataReportWriter::deviceValueKindFor(int detailColorType)
{
    // Swaps 1 and 2: detail type 1 gives kind 2 (CMYK column), type 2 gives kind 1 (RGB column).
    // Anything else gives 0, which means no device column; kind 3, both columns, does not come
    // from here.
    return detailColorType == 1 ? 2 : detailColorType == 2 ? 1 : 0;
}

QString QADataReportWriter::fill(const QString& fragment, const QStringList& values)
{
    // One pass over the fragment, with inserted values not scanned again: a title containing "%2"
    // stays as it is, where chained arg() calls would replace it.
    QString out;
    out.reserve(fragment.size() + 64);
    for (int i = 0; i < fragment.size(); ++i) {
        const QChar c = fragment.at(i);
        // A percent sign counts as a marker just before a digit from 1 to 9, so "width='95%'"
        // passes through unchanged. One digit is read, so "%10" means value 1 followed by a 0.
        if (c == QLatin1Char('%') && i + 1 < fragment.size() && fragment.at(i + 1).isDigit()
            && fragment.at(i + 1) != QLatin1Char('0')) {
            const int n = fragment.at(i + 1).digitValue();
            // A marker without a matching value becomes empty text.
            out += values.value(n - 1);
            ++i;
        } else {
            out += c;
        }
    }
    return out;
}

QString QADataReportWriter::formatNumber(double value, int decimals)
{
    // Padded with spaces on the left to six characters, so 5.678 with two decimals gives "  5.68";
    // HTML shows such a run as one space at most. The result has a point whatever the locale,
    // which localizeDecimalPoint() relies on.
    return QStringLiteral("%1").arg(value, 6, 'f', decimals);
}

QString& QADataReportWriter::localizeDecimalPoint(QString& text)
{
    // Replaces every point in the text, in place. It must be given only text whose points are all
    // decimal points, not sentences or style values.
    text.replace(QLatin1Char('.'), QLocale::system().decimalPoint());
    return text;
}

QString QADataReportWriter::reportStyleSheet() const
{
    QString s = QStringLiteral("<style type=\"text/css\">\n");
    s += QStringLiteral(
        "body     { font-family: \"Arial\", sans-serif; background-color: white; color: black;}\n"
        "h1       { font-size: x-large; text-align: center; color: black; }\n"
        "table, th, td { border: 1px solid black; border-collapse: collapse; margin-left: auto; margin-right: auto;\n"
        "                background-color: white; text-align: center; vertical-align: middle; padding: 2px; }\n"
        "th.left   { border-left-color: black; \n             }\n"
        "tr.nolines td     { border-style: none; border-color: white; };\n"
        "th.right  { border-right-color: black; }\nth.wide   { width: 1cm; }\nth.upper  { border-bottom-color: white; }\n"
        "th.sum    { background-color: black; text-align: left;  }\ntable.measure { font-size: 6pt; }\ntd       { }\n"
        "td.wr    { border-right-color: rgb(220, 220, 220); }\ntd.left    { text-align: left; }\n"
        "tr.bk0 td { background-color: white;              color: black; font-size: 8pt; }\n"
        "tr.bk1 td { background-color: rgb(220, 220, 220); color: black; font-size: 8pt; }\n"
        "p.center { text-align: center; color: black; }\n");
    // Zero gives grey heading cells with white text; any other value leaves out those colours. The
    // class rules such as th.title win over the plain th rule by being more specific, not by their
    // order.
    if (m_pdfStyle == 0)
        s += QStringLiteral("th        { background-color: rgb(100, 100, 100); border-right-color: white; "
                            "border-left-color: white; \n            font-size: 8pt; font-weight: bold; color: white; }\n"
                            "th.title  { background-color: white; color: black; border-style: none; }\n"
                            "th.top    { background-color: black; text-align: left; }\n");
    else
        s += QStringLiteral("th        {  \n            font-size: 8pt; font-weight: bold; }\n"
                            "th.title  { border: 1px solid black; color: black; }\nth.top    { text-align: left; }\n");
    s += QStringLiteral("</style>\n");
    return s;
}

void QADataReportWriter::writeReport(QAbstractItemModel* model)
{
    // The model must be set before hasDeviceValues(), which reads it and may also narrow
    // m_deviceValueKind; the headings and rows further down use both results.
    m_model = model;
    m_noDeviceValues = !hasDeviceValues();
    addHtmlDocument(true);
    *m_out << "<body>\n";
    addHeaderTables(true);
    addGeneralResults();
    addHeaderTables(false);
    if (m_criteria) {
        *m_out << "<br>\n<br>\n<table border='1' cellpadding='4' width='95%'>\n";
        addCriteriaRecords();
        *m_out << "</table><br>\n";
    }
    addDataTable(true);
    addDataTableRecords(model);
    addDataTable(false);
    *m_out << "</body>\n";
    addHtmlDocument(false);
}

void QADataReportWriter::addHtmlDocument(bool begin)
{
    if (!begin) {
        *m_out << "</html>\n";
        return;
    }
    *m_out << fill(QStringLiteral("<html>\n<head>\n<meta http-equiv='Content-Type' content='text/html; charset=UTF-8' />\n"
                                  "<title>%1 %2</title>\n%3\n</head>\n"),
                   {esc(Customization::instance()->applicationName()), esc(m_title), reportStyleSheet()});
}

void QADataReportWriter::addHeaderTables(bool begin)
{
    if (!begin) {
        *m_out << "</table>\n<br>\n";
        return;
    }
    // This opening tag is used twice: the title table is closed within its own fragment, while the
    // second table stays open for the rows of addGeneralResults() until the call with false.
    const QString open = QStringLiteral("<table style='border-style: none; padding: 8px;' width='95%'>\n");
    *m_out << "<br>\n<br>\n" << open;
    *m_out << fill(QStringLiteral("<tr>\n    <th class='title' style='font-size: 18pt; font-weight: bold; text-align: left;'>%1</th>\n"
                                  "    <th class='title' style='font-size: 18pt; font-weight: bold; text-align: right;'>%2</th>\n"
                                  "</tr></table>"),
                   {esc(Customization::instance()->applicationName()), esc(m_title)});
    *m_out << open;
    *m_out << fill(QStringLiteral("<tr>\n    <th class='top' colspan='3'>&ensp;%1</th>\n</tr>\n"), {esc(tr("General Results"))});
}

void QADataReportWriter::addGeneralResults()
{
    // Local time, laid out by a pattern that is itself translated, so a language can have its own
    // date order.
    const QDateTime now = QDateTime::currentDateTime();
    *m_out << fill(QStringLiteral(
                       "<tr class='nolines'>\n    <td class='width: 33%; left' style='font-size: 9pt; font-weight: bold; "
                       "border-style: none; border-color: white;'>&ensp;%1</td>\n    <td class='width: 33%; left' "
                       "style='font-size: 9pt; font-weight: bold; color: %2; border-style: none; border-color: white;'>&ensp;%3</td>\n"
                       "    <td style='width: 33%; text-align: right; font-size: 8pt; font-weight: bold; border-style: none; "
                       "border-color: white;'>%4</td>\n</tr>"),
                   {m_qaReport ? esc(tr("Report summary")) : QString(), m_passed ? QStringLiteral("green") : QStringLiteral("red"),
                    m_qaReport ? esc(m_resultText) : QString(), esc(now.toString(tr("M/dd/yyyy --- hh:mm AP")))});
    // The table has three columns, so the value cell spans two of them.
    for (const auto& row : m_information)
        *m_out << fill(QStringLiteral("<tr class='nolines'>\n    <td class='left' style='width: 33%; font-size: 9pt;'>&ensp;%1</td>\n"
                                      "    <td class='left' style='width: 66%; font-size: 9pt;' colspan='2'>&ensp;%2</td>\n</tr>"),
                       {esc(row.first), esc(row.second)});
}

void QADataReportWriter::addCriteriaRecords()
{
    *m_out << fill(QStringLiteral("<tr>\n<th class='sum'>&ensp;%1</th>\n<th class='sum' style='width: 15%;'>&ensp;%2</th>\n"
                                  "<th class='sum' style='width: 15%;'>&ensp;%3</th>\n<th class='sum' style='width: 15%;'>&ensp;%4</th>\n</tr>\n"),
                   {esc(tr("Test")), esc(tr("Tolerance")), esc(tr("Measured")), esc(tr("Status"))});
    // Counts written rows, not codes, so the grey and white stripes keep alternating when a
    // criterion is absent.
    int row = 0;
    // The order here is the order in the report and is deliberately not numeric: 4 comes before 3,
    // and 13 follows 8. A code missing from this list is not printed, even if the criteria hold a
    // tolerance for it.
    for (int code : {1, 2, 4, 3, 5, 6, 7, 8, 13, 9, 10, 11, 12, 14, 15, 16, 17, 18, 19})
        if (Tolerance* t = m_criteria->tolerance(code))
            addCriterionRecord(t, row++);
}

void QADataReportWriter::addCriterionRecord(Tolerance* tolerance, int row)
{
    // A limit of 0 is treated like no limit: both show a dash and get no verdict.
    const bool limited = tolerance->hasValue() && tolerance->value() != 0.0;
    // Six significant digits without trailing zeros, so 2.50 is shown as 2.5. The dash is an HTML
    // entity and goes in unescaped.
    QString limit = limited ? QString::number(tolerance->value(), 'g', 6) : QStringLiteral("&ndash;");
    QString measured = QStringLiteral("%1").arg(tolerance->measured(), 6, 'f', 2);
    QString text = esc(tolerance->description());
    localizeDecimalPoint(limit);
    localizeDecimalPoint(measured);
    *m_out << fill(QStringLiteral("<tr class='%1'>\n    <td class='left'>&ensp;%2</td>\n    <td class='left'>&ensp;%3</td>\n"
                                  "    <td class='left'>&ensp;%4</td>\n"),
                   {row % 2 ? QStringLiteral("bk1") : QStringLiteral("bk0"), text, limit, measured});
    QString colour = QStringLiteral("black"), status = QStringLiteral("&ndash;");
    // Without a limit, or with no patches counted, the status stays a black dash and passes() is
    // not asked; the measured value is printed all the same.
    if (limited && tolerance->patchCount() != 0) {
        const bool pass = tolerance->passes();
        colour = pass ? QStringLiteral("green") : QStringLiteral("red");
        status = esc(pass ? tr("Pass") : tr("Fail"));
    }
    *m_out << fill(QStringLiteral("    <td class='left' style='font-weight: bold; color: %1;'>&ensp;%2</td>\n</tr>\n"),
                   {colour, status});
}

bool QADataReportWriter::hasDeviceValues()
{
    if (!m_model || m_model->rowCount() == 0)
        return false;
    // The first patch of data set A decides for the whole table, as the columns are fixed before
    // the rows are written.
    const KvCT::Patch patch = m_model->index(0, 0).data(Qt::UserRole).value<KvCT::Patch>();
    QVector<double> v;
    const bool cmyk = deviceValues(patch, 9, v), rgb = deviceValues(patch, 5, v);
    switch (m_deviceValueKind) {
    case 1: return rgb;
    case 2: return cmyk;
    // Kind 3 asks for both columns but falls back to the one present: with CMYK alone it becomes
    // 2. The change stays in the member, so headings and rows follow it.
    case 3:
        if (cmyk && !rgb)
            m_deviceValueKind = 2;
        else if (rgb && !cmyk)
            m_deviceValueKind = 1;
        return cmyk || rgb;
    // Other kinds answer true, yet get no device column, since addDataTable() gives columns to
    // kinds 1 to 3 alone.
    default: return true;
    }
}

void QADataReportWriter::addDataTable(bool begin)
{
    if (!begin) {
        *m_out << "</tbody>\n</table>\n";
        return;
    }
    const QString deLabel = esc(m_deltaEMapper ? m_deltaEMapper->label(0) : QStringLiteral("DeltaE"));
    const bool headers = m_deviceValueKind >= 1 && m_deviceValueKind <= 3;
    // Each group spans exactly the cells its rows hold, so no column stays empty.
    const int deviceColumns = m_noDeviceValues || !headers ? 0 : m_deviceValueKind == 3 ? 2 : 1;
    // Lab of both sets, for a display check XYZ and u'v' too; the colour difference follows.
    const int measuredColumns = m_displayCheck ? 4 : 2;
    *m_out << "<br>\n<br>\n<table class=\"measure\" border=\"1\" cellpadding=\"4\" width=\"95%\">\n<thead>\n";
    QString group = fill(QStringLiteral("<tr>\n<th class=\"upper\" colspan=\"2\">%1</th>\n"), {esc(tr("Patch"))});
    if (deviceColumns > 0)
        group += fill(QStringLiteral("<th class=\"upper\" colspan=\"%1\">%2</th>\n"),
                      {QString::number(deviceColumns), esc(tr("Target"))});
    // The extra column is the colour difference. For kind 2 without a display check the spans are
    // 2 + 1 + 3 = 6: swatch, index, CMYK, two Lab cells and the difference.
    group += fill(QStringLiteral("<th class=\"upper\" colspan=\"%1\">%2</th>\n</tr>\n"),
                  {QString::number(measuredColumns + 1), esc(tr("Measured"))});
    *m_out << group;
    // Both ways out must end the head and open the body, because the call with false closes the
    // body.
    if (!headers) {
        *m_out << "</thead>\n<tbody>\n";
        return;
    }
    QString header = QStringLiteral("<tr>\n<th></th>\n<th>") + esc(tr("Index")) + QStringLiteral("</th>\n");
    if (deviceColumns > 0) {
        if (m_deviceValueKind == 2 || m_deviceValueKind == 3)
            header += QStringLiteral("<th>") + esc(tr("C M Y K")) + QStringLiteral("</th>\n");
        if (m_deviceValueKind == 1 || m_deviceValueKind == 3)
            header += QStringLiteral("<th>") + esc(tr("R G B")) + QStringLiteral("</th>\n");
    }
    // The two Lab columns name the data set each holds.
    header += fill(QStringLiteral("<th>L* a* b*<br>%1</th>\n<th>L* a* b*<br>%2</th>\n"),
                   {esc(m_firstLabCaption), esc(m_secondLabCaption)});
    // The order from here on has to match the cells of addDataTableRecords(): the two Lab columns,
    // XYZ, u'v', then the difference.
    if (m_displayCheck)
        header += fill(QStringLiteral("<th>XYZ<br>(%1)</th>\n<th>u'v'</th>\n"), {esc(tr("cd/m\u00B2"))});
    header += QStringLiteral("<th>") + deLabel + QStringLiteral("</th>\n</tr>\n");
    *m_out << header << "</thead>\n<tbody>\n";
}

void QADataReportWriter::addDataTableRecords(QAbstractItemModel* model)
{
    const int rows = model ? model->rowCount() : 0;
    // A missing source or converter is no error yet: an empty model writes no rows and raises
    // nothing, while the first row would throw.
    LabDataMapper* converterA = m_labSource ? m_labSource->getLabConverter(1) : nullptr;
    LabDataMapper* converterB = m_labSource ? m_labSource->getLabConverter(2) : nullptr;
    for (int i = 0; i < rows; ++i) {
        // Column 0 holds the patch of data set A, column 1 that of B and column 2 their colour
        // difference.
        const KvCT::Patch p1 = model->index(i, 0).data(Qt::UserRole).value<KvCT::Patch>();
        const KvCT::Patch p2 = model->index(i, 1).data(Qt::UserRole).value<KvCT::Patch>();
        QVector<double> lab1, lab2;
        // A missing value ends the report instead of leaving a blank cell. Messages count from 1,
        // like the index column, so row 0 is named patch 1. Past this test converterA is known not
        // to be null, which the display check below depends on.
        if (!converterA || !converterA->labOf(p1, lab1) || lab1.size() != 3)
            throw Exception(tr("Patch %1 of data set A has no Lab value under its measurement condition.").arg(i + 1));
        if (!converterB || !converterB->labOf(p2, lab2) || lab2.size() != 3)
            throw Exception(tr("Patch %1 of data set B has no Lab value under its measurement condition.").arg(i + 1));
        const double dE = model->index(i, 2).data().toDouble();
        // Besides infinities and NaN, the mapper's own marker for "no value" is refused; it would
        // otherwise be printed as if it were a difference.
        if (!std::isfinite(dE) || DetailDataMapper::isNoValue(dE))
            throw Exception(tr("Patch %1 has no colour difference.").arg(i + 1));
        int rgb[3];
        displayRgb(lab1, rgb);
        // The patch cell itself is the swatch: a browser and the PDF renderer both paint a cell's
        // background, while the PDF renderer drops a cell holding only white space (an em space).
        *m_out << fill(QStringLiteral("<tr>\n<td class=\"wr\" width=\"%5\" style=\"width: 1cm; background-color: rgb(%1, %2, %3);\">"
                                      "&nbsp;</td>\n<td>%4</td>\n"),
                       {QString::number(rgb[0]), QString::number(rgb[1]), QString::number(rgb[2]), QString::number(i + 1),
                        QString::number(kSwatchWidth)});
        QVector<double> cmyk, rgbValues;
        const bool hasCmyk = deviceValues(p1, 9, cmyk), hasRgb = deviceValues(p1, 5, rgbValues);
        QString cells;
        // Kind 2 needs CMYK alone, while kind 3 writes its cells when the patch has both. The int
        // conversion cuts decimals, so 54.9 is shown as 54.
        if ((m_deviceValueKind == 2 || m_deviceValueKind == 3) && hasCmyk && (m_deviceValueKind == 2 || hasRgb))
            cells += fill(QStringLiteral("<td class=\"left\">&ensp;%1&emsp;&emsp;%2&emsp;&emsp;%3&emsp;&emsp;%4</td>\n"),
                          {QString::number(int(cmyk[0])), QString::number(int(cmyk[1])), QString::number(int(cmyk[2])),
                           QString::number(int(cmyk[3]))});
        if ((m_deviceValueKind == 1 || m_deviceValueKind == 3) && hasRgb && (m_deviceValueKind == 1 || hasCmyk))
            cells += fill(QStringLiteral("<td class=\"left\">&ensp;%1&emsp;&emsp;%2&emsp;&emsp;%3</td>\n"),
                          {formatNumber(rgbValues[0], 2), formatNumber(rgbValues[1], 2), formatNumber(rgbValues[2], 2)});
        // Swaps just the two Lab columns; the swatch and the XYZ values stay with data set A. The
        // captions above are separate members and have to be kept in step with this choice.
        const QVector<double>& first = m_printReport ? lab1 : lab2;
        const QVector<double>& second = m_printReport ? lab2 : lab1;
        cells += fill(QStringLiteral("<td class=\"left\">&ensp;%1&emsp;&emsp;%2&emsp;&emsp;%3</td>\n"
                                     "<td class=\"left\">&ensp;%4&emsp;&emsp;%5&emsp;&emsp;%6</td>\n"),
                      {formatNumber(first[0], 2), formatNumber(first[1], 2), formatNumber(first[2], 2),
                       formatNumber(second[0], 2), formatNumber(second[1], 2), formatNumber(second[2], 2)});
        if (m_displayCheck) {
            KvCT::MeasuredColorValue* m1 = nullptr;
            ColorValue* xyz = nullptr;
            // Read under the same measurement condition as data set A's Lab, so both describe one
            // measurement. The order of the tests matters, as each pointer is checked before it is
            // followed.
            if (!p1.measuredColor(converterA->measurementCondition(), m1) || !m1 || !m1->colorValue(0, xyz) || !xyz
                || xyz->coordinates().size() != 3)
                throw Exception(tr("QADataReportWriter::addDataTableRecords(): No measured data available"));
            // The instrument's absolute XYZ, in cd/m2 as the column header says.
            const QVector<double> c = xyz->coordinates();
            cells += fill(QStringLiteral("<td class=\"left\">&ensp;%1&emsp;&emsp;%2&emsp;&emsp;%3</td>\n"),
                          {formatNumber(c[0], 3), formatNumber(c[1], 3), formatNumber(c[2], 3)});
            // The common denominator of u' = 4X / d and v' = 9Y / d. XYZ 95, 100, 109 gives d = 95
            // + 1500 + 327 = 1922, hence 0.198 and 0.468.
            const double d = c[0] + 15 * c[1] + 3 * c[2];
            // An all-zero measurement gives d = 0 and cannot be divided by; an error text fills
            // the cell, so the difference still falls under its heading.
            if (d > 0)
                cells += fill(QStringLiteral("<td class=\"left\">&ensp;%1&emsp;&emsp;%2</td>\n"),
                              {formatNumber(4 * c[0] / d, 3), formatNumber(9 * c[1] / d, 3)});
            else
                cells += fill(QStringLiteral("<td class=\"left\">&ensp;%1&emsp;&emsp;%2</td>\n"), {esc(tr("-error-")), QString()});
        }
        // The cells were collected first so that their points can be localized together. This
        // works because the markup in them holds no point; a class or style value with one would
        // be changed too.
        cells += fill(QStringLiteral("<td>%1</td>\n</tr>\n"), {formatNumber(dE, 2)});
        *m_out << localizeDecimalPoint(cells);
    }
}
