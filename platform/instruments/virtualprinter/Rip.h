#pragma once

#include <QString>
#include <QStringList>

#include <atomic>
#include <chrono>
#include <memory>
#include <vector>

namespace virtuallab {
class RasterPage;
}

namespace virtualprinter {

// What a print job's data is, by its first bytes.
enum class JobLanguage { PostScript, Pdf, Unknown };
JobLanguage sniffLanguage(const QByteArray& head);

// The virtual printer's RIP: Ghostscript, started directly (no shell) with an argument list and
// -dSAFER, renders every page of a job at 16 bits per ink in a work folder, and each ink is set to
// the nearest of the printer's 256 levels in the page's 8-bit colorant raster. Jobs that use spot
// colours (Separation or DeviceN) are separated (psdcmyk16) and each spot plate is matched by name
// to the printer's colorants; the others are rendered as CMYK (tiff64nc). An EPS job prints on a
// sheet the size of its bounding box.
class Rip
{
public:
    struct Settings
    {
        QString ghostscript = QStringLiteral("gs");
        int dpi = 150;
        std::chrono::seconds timeLimit{300};
        // The largest file Ghostscript may write (a sheet of 64 Mi pixels in 8 inks at 16 bits is
        // 1 GiB), and the most all of a job's pages may take together.
        qint64 maxOutputBytes = 1100LL * 1024 * 1024;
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
    // the caller should place is left: the result's sheets are empty. When `stop` is set during the
    // render, Ghostscript is ended at once (within 20 ms) and the render fails.
    Result render(const QString& jobFile, JobLanguage language, const QString& workFolder,
                  const std::atomic<bool>* stop = nullptr) const;

private:
    // Runs Ghostscript, writing into outputFolder; false with the reason (its exit, the time limit,
    // or pages too large for the work budget) otherwise.
    bool runGhostscript(const std::vector<std::string>& arguments, const QString& outputFolder,
                        const std::atomic<bool>* stop, QString* error) const;
    // One page of separations (psdcmyk16) as a sheet of the printer's process inks and `extra`
    // extra ones; null with the reason otherwise.
    std::unique_ptr<virtuallab::RasterPage> readSeparations(const QString& path, int extra, QString* error) const;

    Settings m_settings;
    QStringList m_colorants;
};

} // namespace virtualprinter
