#pragma once

#include <QString>

#include <functional>

class QTextStream;

// Saving reports without ever destroying a file: each output is made whole in memory and saved
// through the one save (os::saveFile), so a failure leaves the old file as it was; its error names
// the file and the system's cause ("The report could not be saved as <path>: <cause>").
class ReportFiles
{
public:
    using Writer = std::function<void(QTextStream&)>;   // may throw Exception

    // The HTML written by writer, saved as path.
    static bool saveHtml(const QString& path, const Writer& writer, QString& error);
    // The HTML written by writer, rendered in landscape as the PDF path (its own name, whatever it ends
    // with); the rendering is made in memory, so no other file is created, read or removed. It loads
    // no resource the HTML may name. The result is checked to be a PDF before it replaces path.
    static bool savePdf(const QString& path, const Writer& writer, const QString& creator, QString& error);
    // The file and format a save dialog's answer asks for: a typed ".pdf", ".html" or ".htm" ending
    // (in any case) decides the format; any other name takes the chosen filter's format and gets its
    // ending (".pdf" when the filter ends with ".pdf)", else ".html") appended.
    static QString reportPath(const QString& typed, const QString& filter, bool& pdf);
    // The HTML as text, for the PDF and for tests.
    static bool render(const Writer& writer, QString& html, QString& error);

private:
    static bool save(const QString& path, const QByteArray& bytes, QString& error);
};
