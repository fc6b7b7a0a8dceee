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

} // namespace

Rip::Rip(Settings settings, QStringList colorants) : m_settings(std::move(settings)), m_colorants(std::move(colorants)) {}

bool Rip::runGhostscript(const std::vector<std::string>& arguments, const QString& outputFolder, QString* error) const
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
        const bool late = std::chrono::steady_clock::now() >= deadline;
        const bool large = ++polls % 25 == 0 && folderBytes(outputFolder) > m_settings.maxWorkBytes;
        if (late || large) {
            kill(-pid, SIGKILL);
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            *error = late ? QStringLiteral("the job took longer than %1 s to render").arg(m_settings.timeLimit.count())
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

Rip::Result Rip::render(const QString& jobFile, JobLanguage language, const QString& workFolder) const
{
    Result result;
    if (language == JobLanguage::Unknown) {
        result.error = QStringLiteral("the job is neither PostScript nor PDF");
        return result;
    }
    const bool separations = m_colorants.size() > 4 && usesSpotColours(jobFile);
    const QString output = QDir(workFolder).filePath(QStringLiteral("page%d.tif"));
    // The job file is the last argument, after "--": nothing in its name is read as an option.
    const std::vector<std::string> arguments{
        "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-dNOINTERPOLATE",
        separations ? "-sDEVICE=tiffsep" : "-sDEVICE=tiff32nc",
        // An encapsulated job (a chart saved as EPS and sent with lp) prints on a sheet of its
        // bounding box, as the job's own page: the queue passes PostScript on unchanged, so no
        // page set-up of the scheduler would place it on the default sheet's corner.
        "-dEPSCrop",
        "-dUseFastColor=true", "-r" + std::to_string(m_settings.dpi), "-sCompression=lzw",
        "-dLastPage=" + std::to_string(m_settings.maxPages + 1),
        "-sOutputFile=" + output.toStdString(), "--", jobFile.toStdString()};
    if (!runGhostscript(arguments, workFolder, &result.error))
        return result;
    const std::map<int, QString> pages = pageFiles(workFolder, QRegularExpression(QStringLiteral("^page(\\d+)\\.tif$")));
    if (pages.empty()) {
        result.error = QStringLiteral("the job printed no page");
        return result;
    }
    if (int(pages.size()) > m_settings.maxPages) {
        result.error = QStringLiteral("the job has more than %1 pages").arg(m_settings.maxPages);
        return result;
    }
    if (separations)
        return separate(workFolder, int(pages.size()));
    for (const auto& page : pages)
        result.sheets << page.second;
    result.colorSpace = QStringLiteral("CMYK");
    result.ok = true;
    return result;
}

Rip::Result Rip::separate(const QString& workFolder, int pages) const
{
    Result result;
    const int extra = std::min(int(m_colorants.size()), virtuallab::RasterPage::kMaxChannels) - 4;
    result.colorSpace = QStringLiteral("CMYK+%1").arg(extra);
    static const char* const process[] = {"Cyan", "Magenta", "Yellow", "Black"};
    for (int page = 1; page <= pages; ++page) {
        const QString composite = QDir(workFolder).filePath(QStringLiteral("page%1.tif").arg(page));
        auto base = virtuallab::RasterPage::load(composite, &result.error);
        if (!base)
            return {false, result.error, {}, {}};
        virtuallab::RasterPage sheet(base->width(), base->height(), 4 + extra, base->dpi());
        const QRegularExpression pattern(QStringLiteral("^page%1\\((.*)\\)\\.tif$").arg(page));
        for (const QString& name : QDir(workFolder).entryList(QDir::Files)) {
            const auto match = pattern.match(name);
            if (!match.hasMatch())
                continue;
            const QString ink = match.captured(1);
            int channel = -1;
            for (int c = 0; c < 4; ++c)
                if (ink == QLatin1String(process[c]))
                    channel = c;
            for (int c = 4; channel < 0 && c < 4 + extra; ++c)
                if (ink.compare(m_colorants[c], Qt::CaseInsensitive) == 0)
                    channel = c;
            if (channel < 0)
                return {false, QStringLiteral("the job uses the ink \"%1\", which the printer does not have").arg(ink), {}, {}};
            auto plate = virtuallab::RasterPage::load(QDir(workFolder).filePath(name), &result.error);
            if (!plate)
                return {false, result.error, {}, {}};
            if (plate->channels() != 1 || plate->width() != sheet.width() || plate->height() != sheet.height())
                return {false, QStringLiteral("the separation %1 does not match its page").arg(name), {}, {}};
            for (int y = 0; y < sheet.height(); ++y)
                for (int x = 0; x < sheet.width(); ++x)
                    sheet.pixel(x, y)[channel] = plate->pixel(x, y)[0];
        }
        const QString file = QDir(workFolder).filePath(QStringLiteral("sheet%1.tif").arg(page));
        if (!sheet.save(file, &result.error))
            return {false, result.error, {}, {}};
        result.sheets << file;
    }
    result.ok = true;
    return result;
}

} // namespace virtualprinter
