/*
 * Keeps a display's tables in a small binary file, with path as the common key: write, read and
 * clear each build the file name there, so the same pair of names leads to the same file. They
 * treat an empty path differently: write fails, read gives the identity and clear succeeds. The
 * byte layout is spelled out twice, in the loops of write and read, and the two must change
 * together.
 */
#include "VideoLutStore.h"

#include "BoundedRead.h"
#include "GlobalLock.h"
#include "SaveFile.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QRegularExpression>

namespace os {

namespace {

const QByteArray kTag("KVLUT01\n");
// 8 + 768 * 2 = 1544 bytes; read refuses a file of another size.
constexpr qint64 kFileSize = 8 + VideoLutStore::kEntries * 2;

// The slash is not in the set, so a name stays a single path component; the dot is, which is why
// "." and ".." are refused separately.
bool plainName(const QString& name)
{
    static const QRegularExpression allowed(QStringLiteral("^[A-Za-z0-9._-]{1,64}$"));
    return allowed.match(name).hasMatch() && name != QLatin1String(".") && name != QLatin1String("..");
}

} // namespace

QString VideoLutStore::path(const QString& xDisplay, const QString& output)
{
    // The session's runtime folder, or the same private per-user folder the locks use when the
    // session has none (a root shell or a plain ssh login under xvfb-run): every process of the
    // user must find the same file, the program that writes it and the lab that applies it.
    const QString runtime = QString::fromStdString(GlobalLock::runtimeBase());
    if (runtime.isEmpty())
        return QString();
    // Without a colon lastIndexOf gives -1, and mid(0) keeps the whole name. The screen number is
    // kept, so ":99" and ":99.0" lead to different files.
    QString display = xDisplay.mid(xDisplay.lastIndexOf(QLatin1Char(':')) + 1);
    if (!plainName(display) || !plainName(output))
        return QString();
    return QDir(runtime).filePath(QStringLiteral("lumeroc/video-luts/%1-%2.lut").arg(display, output));
}

std::vector<std::uint16_t> VideoLutStore::identity()
{
    std::vector<std::uint16_t> luts(kEntries);
    for (int c = 0; c < 3; ++c)
        for (int i = 0; i < 256; ++i)
            luts[std::size_t(c * 256 + i)] = std::uint16_t(i * 257);
    return luts;
}

bool VideoLutStore::write(const QString& xDisplay, const QString& output, const std::vector<std::uint16_t>& luts,
                          QString* error)
{
    const QString file = path(xDisplay, output);
    auto failed = [&](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    if (file.isEmpty())
        return failed(QStringLiteral("no runtime folder or a bad display or output name"));
    if (luts.size() != std::size_t(kEntries))
        return failed(QStringLiteral("a video LUT has %1 entries, not %2").arg(luts.size()).arg(kEntries));
    if (!QDir().mkpath(QFileInfo(file).absolutePath()))
        return failed(QStringLiteral("cannot create the folder of %1").arg(file));
    QByteArray bytes = kTag;
    bytes.reserve(int(kFileSize));
    for (std::uint16_t v : luts) {
        // Low byte first, whatever the machine's own order: 0x1234 is stored as 34 12.
        bytes.append(char(v & 0xff));
        bytes.append(char(v >> 8));
    }
    std::string reason;
    // causeOf drops the path from saveFile's reason, as the message already names the file.
    if (!saveFile(QFile::encodeName(file).toStdString(), bytes.constData(), std::size_t(bytes.size()), &reason))
        return failed(QStringLiteral("cannot write %1: %2").arg(file, QString::fromLocal8Bit(causeOf(reason).c_str())));
    return true;
}

bool VideoLutStore::read(const QString& xDisplay, const QString& output, std::vector<std::uint16_t>& luts,
                         QString* error)
{
    const QString file = path(xDisplay, output);
    auto failed = [&](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    if (file.isEmpty()) {
        luts = identity();
        return true;
    }
    QFile in(file);
    bool missing = false;
    // Only a missing file gives the identity; when the open fails otherwise, the isOpen test below
    // reports it.
    if (!openReplaceable(in, &missing) && missing) {
        luts = identity();
        return true;
    }
    if (!in.isOpen())
        return failed(QStringLiteral("cannot read %1: %2").arg(file, in.errorString()));
    if (in.size() != kFileSize)
        return failed(QStringLiteral("%1 is not a video LUT file (%2 bytes)").arg(file).arg(in.size()));
    const QByteArray bytes = in.read(kFileSize);
    // The length is tested again on what was really read, which can be less than size() said; the
    // loop below would otherwise index past the end.
    if (bytes.size() != kFileSize || !bytes.startsWith(kTag))
        return failed(QStringLiteral("%1 is not a video LUT file").arg(file));
    // luts is first touched here, after the last check, so a failed read leaves the caller's
    // tables as they were.
    luts.assign(kEntries, 0);
    for (int i = 0; i < kEntries; ++i) {
        // The casts stop a char of 0x80 or more from being sign-extended into the other byte.
        // Entry 767 uses bytes 1542 and 1543, the last two.
        const auto lo = std::uint8_t(bytes[8 + 2 * i]);
        const auto hi = std::uint8_t(bytes[8 + 2 * i + 1]);
        luts[std::size_t(i)] = std::uint16_t(lo | (hi << 8));
    }
    return true;
}

bool VideoLutStore::clear(const QString& xDisplay, const QString& output)
{
    const QString file = path(xDisplay, output);
    return file.isEmpty() || !QFile::exists(file) || QFile::remove(file);
}

} // namespace os
