#pragma once

#include <QString>
#include <QStringList>

#include <chrono>
#include <vector>

namespace virtualprinter {

// What a print job's data is, by its first bytes.
enum class JobLanguage { PostScript, Pdf, Unknown };
JobLanguage sniffLanguage(const QByteArray& head);

// The virtual printer's RIP: Ghostscript, started directly (no shell) with an argument list and
// -dSAFER, renders every page of a job into 8-bit colorant rasters in a work folder. Jobs that use
// spot colours (Separation or DeviceN) are separated (tiffsep) and each separation is matched by
// name to the printer's colorants; the others are rendered as CMYK (tiff32nc). An EPS job prints on
// a sheet the size of its bounding box.
class Rip
{
public:
    struct Settings
    {
        QString ghostscript = QStringLiteral("gs");
        int dpi = 150;
        std::chrono::seconds timeLimit{300};
        // The largest file Ghostscript may write (a sheet of 64 Mi pixels in 4 inks is 256 MiB), and
        // the most all of a job's pages may take together.
        qint64 maxOutputBytes = 300LL * 1024 * 1024;
        qint64 maxWorkBytes = 2LL * 1024 * 1024 * 1024;
        int maxPages = 256;
    };

    struct Result
    {
        bool ok = false;
        QString error;
        QStringList sheets;    // one raster file per page (RasterPage), in page order
        QString colorSpace;    // "CMYK" or "CMYK+1" .. "CMYK+4"
    };

    // colorants: the printer's, in process order (C, M, Y, K, then extra inks).
    Rip(Settings settings, QStringList colorants);

    // Renders the job file into workFolder (which must be empty and private). On failure nothing
    // the caller should place is left: the result's sheets are empty.
    Result render(const QString& jobFile, JobLanguage language, const QString& workFolder) const;

private:
    // Runs Ghostscript, writing into outputFolder; false with the reason (its exit, the time limit,
    // or pages too large for the work budget) otherwise.
    bool runGhostscript(const std::vector<std::string>& arguments, const QString& outputFolder, QString* error) const;
    Result separate(const QString& workFolder, int pages) const;

    Settings m_settings;
    QStringList m_colorants;
};

} // namespace virtualprinter
