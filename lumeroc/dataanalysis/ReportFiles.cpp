#include "ReportFiles.h"

#include "Exception.h"
#include "SaveFile.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPdfWriter>
#include <QScreen>
#include <QTextDocument>
#include <QTextStream>

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("DataAnalysisView", text);
}

// A document that fetches nothing: an image or style sheet named in the HTML stays unloaded.
class NoResourceDocument : public QTextDocument
{
protected:
    QVariant loadResource(int, const QUrl&) override { return {}; }
};

const qreal kPageMarginMm = 12.0;

} // namespace

QString ReportFiles::reportPath(const QString& typed, const QString& filter, bool& pdf)
{
    const QString suffix = QFileInfo(typed).suffix().toLower();
    if (suffix == QLatin1String("pdf") || suffix == QLatin1String("html") || suffix == QLatin1String("htm")) {
        pdf = suffix == QLatin1String("pdf");
        return typed;
    }
    pdf = filter.endsWith(QLatin1String(".pdf)"));
    return typed + (pdf ? QStringLiteral(".pdf") : QStringLiteral(".html"));
}

bool ReportFiles::render(const Writer& writer, QString& html, QString& error)
{
    html.clear();
    QTextStream stream(&html);
    try {
        writer(stream);
    } catch (const Exception& e) {
        error = QString::fromUtf8(e.what());
        return false;
    } catch (...) {
        error = tr("Unexpected exception occurred.");
        return false;
    }
    stream.flush();
    return true;
}

bool ReportFiles::saveHtml(const QString& path, const Writer& writer, QString& error)
{
    QString html;
    if (!render(writer, html, error))
        return false;
    return save(path, html.toUtf8(), error);
}

bool ReportFiles::savePdf(const QString& path, const Writer& writer, const QString& creator, QString& error)
{
    QString html;
    if (!render(writer, html, error))
        return false;
    // The PDF is made in memory and saved whole: a write that fails part way names its cause, and
    // no part of a PDF ever stands as the file.
    QByteArray pdf;
    {
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter printer(&buffer);
        // At the screen's resolution, so CSS pixels stay pixels.
        const QScreen* screen = QGuiApplication::primaryScreen();
        printer.setResolution(screen ? qRound(screen->logicalDotsPerInchY()) : 96);
        printer.setPageOrientation(QPageLayout::Landscape);
        printer.setPageMargins(QMarginsF(kPageMarginMm, kPageMarginMm, kPageMarginMm, kPageMarginMm), QPageLayout::Millimeter);
        printer.setCreator(creator);
        NoResourceDocument document;
        document.setHtml(html);
        // Laid out on the printer's page itself: the tables' widths are shares of the whole landscape
        // page, not of a page the printing adds its own wide margins to.
        document.setDocumentMargin(0);
        document.setPageSize(printer.pageLayout().paintRectPixels(printer.resolution()).size());
        document.print(&printer);
    }
    if (!pdf.startsWith("%PDF-")) {
        error = tr("The PDF report could not be made: %1").arg(path);
        return false;
    }
    return save(path, pdf, error);
}

bool ReportFiles::save(const QString& path, const QByteArray& bytes, QString& error)
{
    std::string reason;
    if (os::saveFile(QFile::encodeName(path).toStdString(), bytes.constData(), std::size_t(bytes.size()), &reason))
        return true;
    error = tr("The report could not be saved as %1: %2").arg(path, QString::fromLocal8Bit(os::causeOf(reason).c_str()));
    return false;
}
