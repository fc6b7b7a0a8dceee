#pragma once

#include <QString>

#include <functional>

class QTextStream;

// Saving reports without ever destroying a file: each output is written completely into a temporary
// file beside the target and only then renamed over it, so a failure leaves the old file as it was.
class ReportFiles
{
public:
    using Writer = std::function<void(QTextStream&)>;   // may throw Exception

    // The HTML written by writer, saved as path.
    static bool saveHtml(const QString& path, const Writer& writer, QString& error);
    // The HTML written by writer, rendered in landscape as the PDF path (its own name, whatever it ends
    // with); no file beside it is created, read or removed. The rendering loads no resource the HTML
    // may name. The result is checked to be a PDF before it replaces path.
    static bool savePdf(const QString& path, const Writer& writer, const QString& creator, QString& error);
    // The file and format a save dialog's answer asks for: a typed ".pdf", ".html" or ".htm" ending
    // (in any case) decides the format; any other name takes the chosen filter's format and gets its
    // ending (".pdf" when the filter ends with ".pdf)", else ".html") appended.
    static QString reportPath(const QString& typed, const QString& filter, bool& pdf);
    // The HTML as text, for the PDF and for tests.
    static bool render(const Writer& writer, QString& html, QString& error);
};
