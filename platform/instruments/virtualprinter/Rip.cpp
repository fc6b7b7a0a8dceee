#include "Rip.h"

#include "RasterPage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <memory>
#include <thread>

namespace virtualprinter {

JobLanguage sniffLanguage(const QByteArray& head)
{
    // PostScript may begin with a ^D (end of a previous job on a serial line); PDF may carry a few
    // bytes of rubbish before its header, which readers accept within the first kilobyte.
    if (head.startsWith("%!") || head.startsWith("\x04%!"))
        return JobLanguage::PostScript;
    const int pdf = head.left(1024).indexOf("%PDF-");
    if (pdf >= 0)
        return JobLanguage::Pdf;
    return JobLanguage::Unknown;
}

namespace {

// Whether the job names a Separation or DeviceN colour space anywhere (read in pieces).
bool usesSpotColours(const QString& jobFile)
{
    QFile file(jobFile);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray tail;
    while (!file.atEnd()) {
        const QByteArray chunk = tail + file.read(1 << 20);
        if (chunk.contains("/Separation") || chunk.contains("/DeviceN"))
            return true;
        tail = chunk.right(16);
    }
    return false;
}

// The numbered page files a Ghostscript run wrote ("page12.tif"), in page order.
std::map<int, QString> pageFiles(const QString& folder, const QRegularExpression& pattern)
{
    std::map<int, QString> pages;
    for (const QString& name : QDir(folder).entryList(QDir::Files)) {
        const auto match = pattern.match(name);
        if (match.hasMatch())
            pages[match.captured(1).toInt()] = QDir(folder).filePath(name);
    }
    return pages;
}

qint64 folderBytes(const QString& folder)
{
    qint64 total = 0;
    for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files))
        total += file.size();
    return total;
}

QString lastLines(const QString& logFile)
{
    QFile file(logFile);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    if (file.size() > 4096)
        file.seek(file.size() - 4096);
    const QStringList lines = QString::fromLocal8Bit(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return lines.mid(std::max(0, int(lines.size()) - 3)).join(QStringLiteral(" / "));
}

// Big-endian fields of a Photoshop document, read in order; false once the file ends early.
class BigEndianReader
{
public:
    explicit BigEndianReader(QFile& file) : m_file(file) {}
    bool ok() const { return m_ok; }
    quint32 read(int bytes)
    {
        const QByteArray data = m_file.read(bytes);
        m_ok = m_ok && data.size() == bytes;
        quint32 value = 0;
        for (int i = 0; m_ok && i < bytes; ++i)
            value = (value << 8) | quint8(data[i]);
        return value;
    }
    QByteArray bytes(qint64 count)
    {
        const QByteArray data = count <= m_file.size() - m_file.pos() ? m_file.read(count) : QByteArray();
        m_ok = m_ok && data.size() == count;
        return data;
    }
    void skip(qint64 count)
    {
        m_ok = m_ok && count <= m_file.size() - m_file.pos() && m_file.seek(m_file.pos() + count);
    }

private:
    QFile& m_file;
    bool m_ok = true;
};

// The spot colour names of a document's image resources (resource 1006: Pascal strings, in plate
// order after the process plates).
QStringList spotNames(const QByteArray& resources)
{
    QStringList names;
    int at = 0;
    while (at + 12 <= resources.size() && resources.mid(at, 4) == "8BIM") {
        const int id = (quint8(resources[at + 4]) << 8) | quint8(resources[at + 5]);
        int nameLength = 1 + quint8(resources[at + 6]);
        nameLength += nameLength % 2;
        const int sizeAt = at + 6 + nameLength;
        if (sizeAt + 4 > resources.size())
            break;
        quint32 size = 0;
        for (int i = 0; i < 4; ++i)
            size = (size << 8) | quint8(resources[sizeAt + i]);
        const int dataAt = sizeAt + 4;
        if (size > quint32(resources.size() - dataAt))
            break;
        if (id == 1006) {
            for (int i = dataAt; i < dataAt + int(size);) {
                const int length = quint8(resources[i]);
                if (length == 0 || i + 1 + length > dataAt + int(size))
                    break;
                names << QString::fromUtf8(resources.mid(i + 1, length));
                i += 1 + length;
            }
        }
        at = dataAt + int(size) + int(size % 2);
    }
    return names;
}

} // namespace

Rip::Rip(Settings settings, QStringList colorants) : m_settings(std::move(settings)), m_colorants(std::move(colorants)) {}

bool Rip::runGhostscript(const std::vector<std::string>& arguments, const QString& outputFolder,
                         const std::atomic<bool>* stop, QString* error) const
{
    std::vector<std::string> argv{m_settings.ghostscript.toStdString()};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<char*> raw;
    for (std::string& a : argv)
        raw.push_back(a.data());
    raw.push_back(nullptr);
    const std::string log = arguments.back() + ".log";   // beside the job file, in the work folder

    const pid_t pid = fork();
    if (pid < 0) {
        *error = QStringLiteral("cannot start Ghostscript");
        return false;
    }
    if (pid == 0) {
        // The child: its own process group (so the time limit ends all of it), ended with the
        // device, no input, its messages to a log, and no file larger than the limit.
        setpgid(0, 0);
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        const int in = open("/dev/null", O_RDONLY);
        const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (in < 0 || out < 0)
            _exit(127);
        dup2(in, 0);
        dup2(out, 1);
        dup2(out, 2);
        const rlimit size{rlim_t(m_settings.maxOutputBytes), rlim_t(m_settings.maxOutputBytes)};
        setrlimit(RLIMIT_FSIZE, &size);
        const rlimit cpu{rlim_t(m_settings.timeLimit.count() + 1), rlim_t(m_settings.timeLimit.count() + 2)};
        setrlimit(RLIMIT_CPU, &cpu);
        signal(SIGXFSZ, SIG_DFL);
        execvp(raw[0], raw.data());
        _exit(127);
    }
    setpgid(pid, pid);
    const auto deadline = std::chrono::steady_clock::now() + m_settings.timeLimit;
    int status = 0;
    int polls = 0;
    for (;;) {
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid)
            break;
        if (done < 0 && errno != EINTR) {
            *error = QStringLiteral("lost Ghostscript");
            return false;
        }
        const bool stopped = stop && stop->load();
        const bool late = std::chrono::steady_clock::now() >= deadline;
        const bool large = ++polls % 25 == 0 && folderBytes(outputFolder) > m_settings.maxWorkBytes;
        if (stopped || late || large) {
            kill(-pid, SIGKILL);
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            *error = stopped ? QStringLiteral("the printer is shutting down")
                     : late  ? QStringLiteral("the job took longer than %1 s to render").arg(m_settings.timeLimit.count())
                             : QStringLiteral("the job's pages take more than %1 MiB").arg(m_settings.maxWorkBytes / (1024 * 1024));
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
        return true;
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) {
        *error = QStringLiteral("a page takes more than %1 MiB").arg(m_settings.maxOutputBytes / (1024 * 1024));
        return false;
    }
    const QString why = WIFSIGNALED(status) ? QStringLiteral("Ghostscript ended by signal %1").arg(WTERMSIG(status))
                                            : WEXITSTATUS(status) == 127 ? QStringLiteral("Ghostscript could not be run")
                                                                         : QStringLiteral("Ghostscript failed (exit %1)").arg(WEXITSTATUS(status));
    const QString said = lastLines(QString::fromStdString(log));
    *error = said.isEmpty() ? why : why + QStringLiteral(": ") + said;
    return false;
}

Rip::Result Rip::render(const QString& jobFile, JobLanguage language, const QString& workFolder,
                        const std::atomic<bool>* stop) const
{
    Result result;
    if (language == JobLanguage::Unknown) {
        result.error = QStringLiteral("the job is neither PostScript nor PDF");
        return result;
    }
    const bool separations = m_colorants.size() > 4 && usesSpotColours(jobFile);
    const QString output = QDir(workFolder).filePath(separations ? QStringLiteral("page%d.psd") : QStringLiteral("page%d.tif"));
    // Every ink is rendered at 16 bits and set to the nearest of the printer's levels here: at 8
    // bits Ghostscript's separations lie up to a level from the nearest one.
    // The job file is the last argument, after "--": nothing in its name is read as an option.
    const std::vector<std::string> arguments{
        "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-dNOINTERPOLATE",
        separations ? "-sDEVICE=psdcmyk16" : "-sDEVICE=tiff64nc",
        // An encapsulated job (a chart saved as EPS and sent with lp) prints on a sheet of its
        // bounding box, as the job's own page: the queue passes PostScript on unchanged, so no
        // page set-up of the scheduler would place it on the default sheet's corner.
        "-dEPSCrop",
        "-dUseFastColor=true", "-r" + std::to_string(m_settings.dpi), "-sCompression=lzw",
        "-dLastPage=" + std::to_string(m_settings.maxPages + 1),
        "-sOutputFile=" + output.toStdString(), "--", jobFile.toStdString()};
    if (!runGhostscript(arguments, workFolder, stop, &result.error))
        return result;
    const std::map<int, QString> pages =
        pageFiles(workFolder, QRegularExpression(separations ? QStringLiteral("^page(\\d+)\\.psd$") : QStringLiteral("^page(\\d+)\\.tif$")));
    if (pages.empty()) {
        result.error = QStringLiteral("the job printed no page");
        return result;
    }
    if (int(pages.size()) > m_settings.maxPages) {
        result.error = QStringLiteral("the job has more than %1 pages").arg(m_settings.maxPages);
        return result;
    }
    const int extra = separations ? std::min(int(m_colorants.size()), virtuallab::RasterPage::kMaxChannels) - 4 : 0;
    int number = 0;
    for (const auto& page : pages) {
        if (stop && stop->load())
            return {false, QStringLiteral("the printer is shutting down"), {}, {}};
        const auto sheet = separations ? readSeparations(page.second, extra, &result.error)
                                       : virtuallab::RasterPage::load(page.second, &result.error);
        if (!sheet)
            return {false, result.error, {}, {}};
        // The printer's own sheet, at 8 bits; the rendering is no longer needed.
        const QString file = QDir(workFolder).filePath(QStringLiteral("sheet%1.tif").arg(++number));
        if (!sheet->save(file, &result.error))
            return {false, result.error, {}, {}};
        QFile::remove(page.second);
        result.sheets << file;
    }
    result.colorSpace = separations ? QStringLiteral("CMYK+%1").arg(extra) : QStringLiteral("CMYK");
    result.ok = true;
    return result;
}

std::unique_ptr<virtuallab::RasterPage> Rip::readSeparations(const QString& path, int extra, QString* error) const
{
    using virtuallab::RasterPage;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read the separations %1").arg(QFileInfo(path).fileName());
        return nullptr;
    }
    const QString name = QFileInfo(path).fileName();
    auto bad = [&](const QString& why) {
        *error = QStringLiteral("the separations %1 %2").arg(name, why);
        return nullptr;
    };
    BigEndianReader in(file);
    const QByteArray signature = in.bytes(4);
    const quint32 version = in.read(2);
    in.skip(6);
    const int plates = int(in.read(2));
    const quint32 height = in.read(4), width = in.read(4);
    const quint32 depth = in.read(2), mode = in.read(2);
    if (!in.ok() || signature != "8BPS" || version != 1 || depth != 16 || mode != 4 || plates < 4 || plates > 56)
        return bad(QStringLiteral("are no 16-bit CMYK document"));
    if (width == 0 || height == 0 || width > quint32(RasterPage::kMaxSide) || height > quint32(RasterPage::kMaxSide)
        || qint64(width) * height > RasterPage::kMaxPixels)
        return bad(QStringLiteral("hold a sheet of %1 x %2 pixels, empty or too large").arg(width).arg(height));
    in.skip(in.read(4));                                   // colour mode data
    const quint32 resourceBytes = in.read(4);
    const QStringList spots = spotNames(in.bytes(resourceBytes));
    in.skip(in.read(4));                                   // layers and masks
    const quint32 compression = in.read(2);
    const qint64 plateBytes = qint64(width) * height * 2;
    if (!in.ok() || compression != 0 || file.size() - file.pos() < plateBytes * plates)
        return bad(QStringLiteral("are damaged or compressed"));
    if (spots.size() != plates - 4)
        return bad(QStringLiteral("name %1 spot colours for %2 plates").arg(spots.size()).arg(plates));

    // The printer's colorant of each plate: the process inks, then the spot colours by name.
    std::vector<int> channelOf;
    for (int plate = 0; plate < plates; ++plate) {
        int channel = plate < 4 ? plate : -1;
        for (int c = 4; channel < 0 && c < 4 + extra; ++c)
            if (spots[plate - 4].compare(m_colorants[c], Qt::CaseInsensitive) == 0)
                channel = c;
        if (channel < 0) {
            *error = QStringLiteral("the job uses the ink \"%1\", which the printer does not have").arg(spots[plate - 4]);
            return nullptr;
        }
        channelOf.push_back(channel);
    }
    auto sheet = std::make_unique<RasterPage>(int(width), int(height), 4 + extra, double(m_settings.dpi));
    for (int plate = 0; plate < plates; ++plate) {
        for (int y = 0; y < int(height); ++y) {
            const QByteArray row = in.bytes(qint64(width) * 2);
            if (!in.ok())
                return bad(QStringLiteral("end early"));
            const auto* samples = reinterpret_cast<const quint8*>(row.constData());
            // Each sample is the share of the paper left bare (65535 no ink).
            for (int x = 0; x < int(width); ++x)
                sheet->pixel(x, y)[channelOf[std::size_t(plate)]] =
                    RasterPage::nearestLevel(std::uint16_t(65535 - ((samples[2 * x] << 8) | samples[2 * x + 1])));
        }
    }
    return sheet;
}

} // namespace virtualprinter
