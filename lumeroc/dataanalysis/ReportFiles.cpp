#include "ReportFiles.h"

#include "Exception.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QSaveFile>
#include <QTemporaryFile>
#include <QTextDocument>
#include <QTextStream>

#include <cstdio>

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
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        error = tr("The report could not be saved as %1: %2").arg(path, file.errorString());
        return false;
    }
    QTextStream stream(&file);
    stream.setCodec("UTF-8");
    try {
        writer(stream);
    } catch (const Exception& e) {
        file.cancelWriting();
        error = QString::fromUtf8(e.what());
        return false;
    } catch (...) {
        file.cancelWriting();
        error = tr("Unexpected exception occurred.");
        return false;
    }
    stream.flush();
    if (stream.status() != QTextStream::Ok || !file.commit()) {
        file.cancelWriting();
        error = tr("The report could not be saved as %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

bool ReportFiles::savePdf(const QString& path, const Writer& writer, const QString& creator, QString& error)
{
    QString html;
    if (!render(writer, html, error))
        return false;
    const QFileInfo target(path);
    QTemporaryFile scratch(target.absoluteDir().filePath(QStringLiteral(".%1.XXXXXX.pdf").arg(target.fileName())));
    if (!scratch.open()) {
        error = tr("The report could not be saved as %1: %2").arg(path, scratch.errorString());
        return false;
    }
    scratch.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    scratch.close();
    {
        QPrinter printer(QPrinter::ScreenResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageOrientation(QPageLayout::Landscape);
        printer.setPageMargins(QMarginsF(kPageMarginMm, kPageMarginMm, kPageMarginMm, kPageMarginMm), QPageLayout::Millimeter);
        printer.setOutputFileName(scratch.fileName());
        printer.setCreator(creator);
        NoResourceDocument document;
        document.setHtml(html);
        // Laid out on the printer's page itself (at screen resolution, so CSS pixels stay pixels):
        // the tables' widths are shares of the whole landscape page, not of a page the printing adds
        // its own wide margins to.
        document.setDocumentMargin(0);
        document.setPageSize(printer.pageRect(QPrinter::DevicePixel).size());
        document.print(&printer);
    }
    QFile written(scratch.fileName());
    if (!written.open(QIODevice::ReadOnly) || written.read(5) != "%PDF-") {
        error = tr("The PDF report could not be made: %1").arg(path);
        return false;
    }
    written.close();
    // rename(2) puts the finished PDF in place in one step.
    if (std::rename(QFile::encodeName(scratch.fileName()).constData(), QFile::encodeName(path).constData()) != 0) {
        error = tr("The report could not be saved as %1.").arg(path);
        return false;
    }
    scratch.setAutoRemove(false);
    return true;
}
