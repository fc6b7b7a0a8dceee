/*
 * Builds the PostScript text that puts a link's colour mode on the printer, and the short job that
 * takes it off again. writeVCDFile opens the link, picks a template by its input channel count,
 * lets fillTemplate put the name, curves, table and password in place of the markers, and hands
 * the encoded text to FileUtilities. fillTemplate checks the name, the password and the channel
 * kinds before it asks the reader for any table, and changes the caller's text only at its very
 * end. No state is kept in the object between calls.
 */
#include "VCDUtil.h"

#include "FileUtilities.h"
#include "LinkProfileReader.h"
#include "Logger.h"
#include "QuorlenSettings.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextCodec>

#include <cmath>

namespace {

const char* const kLog = "DastrinLog.txt";
constexpr int kWordsPerString = 24;
constexpr int kValuesPerLine = 24;
// 1 << 20 is 1048576 bytes; writeVCDFile compares the size before it reads, so a larger template
// is not loaded.
constexpr int kMaxTemplateBytes = 1 << 20;

void logVcdError(const QMessageLogContext& where, const QString& message)
{
    Logger::instance(QString::fromLatin1(kLog))
        ->error(where, message);
}

} // namespace

VCDUtil* VCDUtil::instance()
{
    static VCDUtil* util = new VCDUtil;
    return util;
}

bool VCDUtil::isPlainName(const QString& name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9._-]{1,63}$"));
    return plain.match(name).hasMatch();
}

QString VCDUtil::startJobPassword()
{
    const QString value =
        QuorlenSettings::instance()->value(QStringLiteral("PartnerPrinterStartJobPassword"), QStringLiteral("0")).toString();
    // The value goes into the job as text, so leading zeros stay: "0042" is returned as it is,
    // while "12a" gives an empty string, which the callers take as a refusal.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,16}$"));
    return digits.match(value).hasMatch() ? value : QString();
}

// Entered with true, startjob makes the changes outlast this job; the closing false goes back to
// an ordinary one. The two-argument arg() fills every %1 and %2 in a single pass.
QString VCDUtil::removalText(const QString& name)
{
    const QString password = startJobPassword();
    if (!isPlainName(name) || password.isEmpty())
        return QString();
    // A file already gone does not stop the job: the colour mode is taken off all the same.
    return QStringLiteral("%!\r\n"
                          "% Takes the colour mode %1 off the printer.\r\n"
                          "true  %2 startjob pop true  setglobal\r\n"
                          "<< /name (%1) >> /RemoveColorMode /Quorvel findresource exec\r\n"
                          "{ (init/late/%1.ps) deletefile } stopped pop\r\n"
                          "false %2 startjob pop false setglobal")
        .arg(name, password);
}

QString VCDUtil::renderTableText(const QList<double>& values, int channels)
{
    QString text;
    if (channels < 1 || channels > 4)
        return text;
    const int entries = values.size() / channels;
    for (int e = 0; e < entries; ++e) {
        // The break comes before entries 24, 48 and so on, so a table of exactly 24 entries does
        // not end in an empty string.
        if (e > 0 && e % kWordsPerString == 0)
            text += QStringLiteral(">\r\n<");
        quint32 word = 0;
        for (int c = 0; c < channels; ++c) {
            const double v = values.at(e * channels + c);
            // NaN and infinities become 0, because converting them to an integer would be
            // undefined; finite values are clamped, so 1.2 counts as 1.
            const double clamped = std::isfinite(v) ? std::min(1.0, std::max(0.0, v)) : 0.0;
            // Rounded to 16 bits first, then the high byte is kept: 0.5 gives 32768 = 0x8000 and
            // so 80, and the entry 1, 0.5, 0, 0 becomes ff800000.
            const quint32 code = quint32(clamped * 65535.0 + 0.5);
            word = word * 256u + ((code >> 8) & 0xffu);
        }
        text += QLatin1Char(' ') + QStringLiteral("%1").arg(word, 8, 16, QLatin1Char('0'));
    }
    return text;
}

QString VCDUtil::encodeTableText(const QList<double>& values, int channels)
{
    QString text;
    if (channels < 1)
        return text;
    for (int c = 0; c < channels; ++c) {
        text += QLatin1Char('[');
        int onLine = 0;
        // With 3 channels and 6 values, the array of channel 1 takes values 1 and 4.
        for (int i = c; i < values.size(); i += channels) {
            text += QString::asprintf("%g", values.at(i)) + QLatin1Char(' ');
            if (++onLine == kValuesPerLine) {
                text += QStringLiteral("\r\n");
                onLine = 0;
            }
        }
        text += QStringLiteral("]\r\n");
    }
    return text;
}

bool VCDUtil::fillTemplate(QString& text, const QString& outputPath, LinkProfileReader& reader)
{
    // "press.v2.ps" gives the name "press.v2", as only the last suffix goes; ".ps" alone gives an
    // empty name and is refused.
    const QString name = QFileInfo(outputPath).completeBaseName();
    if (!isPlainName(name)) {
        logVcdError(LOG_HERE, QStringLiteral("Refused printer file name '%1': only letters, digits, '.', '_' and '-' "
                                          "(1 to 63) can be used.")
                               .arg(name.left(80)));
        return false;
    }
    const QString password = startJobPassword();
    if (password.isEmpty()) {
        logVcdError(LOG_HERE, QStringLiteral("The start-job password setting is not a number."));
        return false;
    }
    const int inputs = reader.inputChannelKind();
    const int outputs = reader.outputChannelKind();
    if ((inputs != 3 && inputs != 4) || outputs != 4) {
        logVcdError(LOG_HERE, QStringLiteral("Only links from RGB or CMYK to CMYK can be downloaded (input %1, output %2).")
                               .arg(reader.inputColorSpace())
                               .arg(reader.outputColorSpace()));
        return false;
    }
    QList<double> curves;
    if (!reader.inputCurve(curves))
        return false;
    QList<double> table;
    int gridPoints = 0;
    if (!reader.renderedTable(table, gridPoints))
        return false;
    const int entries = table.size() / outputs;
    // Interpolation needs at least two nodes a channel, and the curve values must divide evenly,
    // or the index c * samples + s below would run across channel borders.
    if (gridPoints < 2 || entries < 1 || curves.size() % inputs != 0) {
        logVcdError(LOG_HERE, QStringLiteral("The link's tables are empty or incomplete."));
        return false;
    }
    // The engine gives the curves channel after channel; the encode text takes them interleaved.
    const int samples = curves.size() / inputs;
    QList<double> interleaved;
    interleaved.reserve(curves.size());
    // With 3 inputs and 2 samples, R0 R1 G0 G1 B0 B1 becomes R0 G0 B0 R1 G1 B1.
    for (int s = 0; s < samples; ++s)
        for (int c = 0; c < inputs; ++c)
            interleaved.append(curves.at(c * samples + s));

    QString filled = text;
    filled.replace(QStringLiteral("**FILENAME**"), name);
    filled.replace(QStringLiteral("**NUMGRIDPOINTS**"), QString::number(gridPoints));
    filled.replace(QStringLiteral("**ENCODETABLE**"), encodeTableText(interleaved, inputs));
    // The space before the closing asterisks belongs to the marker. replace() reports nothing when
    // a marker is not found, so marker and template must change together.
    filled.replace(QStringLiteral("**RENDERTABLE **"), renderTableText(table, outputs));
    filled.replace(QStringLiteral("**STARTJOBPASSWORD**"), password);
    text = filled;
    return true;
}

bool VCDUtil::writeVCDFile(const QString& linkPath, const QString& outputPath, QString* reason)
{
    // Cleared first, so the early returns leave it empty and only a failed save fills it.
    if (reason)
        reason->clear();
    LinkProfileReader reader;
    if (!reader.open(linkPath))
        return false;
    // Every count but 3 takes the second template, even one that cannot be used; fillTemplate
    // refuses those later.
    const QString templatePath =
        reader.inputChannelKind() == 3 ? QStringLiteral(":/text/Profile2RGBVCD.ps") : QStringLiteral(":/text/Profile2VCD.ps");
    if (!QFile::exists(templatePath)) {
        logVcdError(LOG_HERE, QStringLiteral("template file not found: %1").arg(templatePath));
        return false;
    }
    QFile templateFile(templatePath);
    if (!templateFile.open(QIODevice::ReadOnly) || templateFile.size() > kMaxTemplateBytes) {
        logVcdError(LOG_HERE, QCoreApplication::translate("VCDUtil", "PS file open failed: %1").arg(templatePath));
        return false;
    }
    QString text = QString::fromUtf8(templateFile.readAll());
    templateFile.close();
    if (!fillTemplate(text, outputPath, reader))
        return false;
    // Saved whole or not at all: a failed save leaves an earlier file as it was.
    QTextCodec* codec = QTextCodec::codecForLocale();
    QString why;
    if (!FileUtilities::instance()->saveFile(outputPath, codec ? codec->fromUnicode(text) : text.toLocal8Bit(), &why)) {
        // why names the file, then the system's cause.
        logVcdError(LOG_HERE, QCoreApplication::translate("VCDUtil", "PS file open failed: %1").arg(why));
        if (reason)
            *reason = why;
        return false;
    }
    return true;
}
