// Installing a display profile: into the user's ICC folder, then active for the display through
// colord when it runs and through the X root-window atoms _ICC_PROFILE / _ICC_PROFILE_n (the
// convention X colour-managed programs read). Uninstalling undoes all three.
#include "CorvexDisplays.h"
#include "EngineObjects.h"
#include "XDisplays.h"

#include "Folders.h"
#include "SaveFile.h"

#include <QCryptographicHash>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QVariant>

#include <cstdlib>

using namespace corvex;

namespace {

constexpr qint64 kMaxProfileSize = 16 << 20;
constexpr int kMaxFolderFiles = 2000;        // files of the ICC folder compared with an atom
constexpr int kBusTimeoutMs = 3000;

const QString kColord = QStringLiteral("org.freedesktop.ColorManager");

// The profile's bytes; CX_ERROR_INSTALL_PROFILE for a file that is not an RGB or display profile.
QByteArray readProfile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail(CX_FILE_OPEN_ERROR, path.toStdString() + ": " + file.errorString().toStdString());
    if (file.size() < 132 || file.size() > kMaxProfileSize)
        fail(CX_ERROR_INSTALL_PROFILE, path.toStdString() + ": " + std::to_string(file.size()) +
                                       " bytes, a profile has 132 to " + std::to_string(kMaxProfileSize) + " bytes");
    const QByteArray bytes = file.readAll();
    const quint32 declared = quint32(uchar(bytes[0])) << 24 | quint32(uchar(bytes[1])) << 16 |
                             quint32(uchar(bytes[2])) << 8 | quint32(uchar(bytes[3]));
    if (bytes.mid(36, 4) != "acsp" || declared != quint32(bytes.size()) ||
        (bytes.mid(12, 4) != "mntr" && bytes.mid(16, 4) != "RGB "))
        fail(CX_ERROR_INSTALL_PROFILE, path.toStdString() +
                                       ": not a display or RGB profile (or its header's size is not the file's)");
    return bytes;
}

// Copies the profile into the ICC folder through os::saveFile (whole or not at all); returns the
// installed path. A failed write ends the call with the file and the system's cause as its reason.
QString copyIntoColorFolder(const QString& source, const QByteArray& bytes)
{
    const QString folder = os::Folders::colorFolder();
    if (folder.isEmpty() || !QDir().mkpath(folder))
        fail(CX_ERROR_INSTALL_PROFILE, "the colour folder " + folder.toStdString() + " cannot be made");
    const QString target = QDir(folder).filePath(QFileInfo(source).fileName());
    if (QFileInfo(target).canonicalFilePath() == QFileInfo(source).canonicalFilePath())
        return target;
    std::string reason;
    if (!os::saveFile(QFile::encodeName(target).toStdString(), bytes.constData(), std::size_t(bytes.size()), &reason))
        fail(CX_ERROR_INSTALL_PROFILE, reason);
    return target;
}

bool colordRuns()
{
    QDBusConnection bus = QDBusConnection::systemBus();
    return bus.isConnected() && bus.interface() && bus.interface()->isServiceRegistered(kColord).value();
}

// colord's device of an XRandR output; empty when colord does not know it.
QString colordDevice(const std::string& output)
{
    QDBusInterface manager(kColord, QStringLiteral("/org/freedesktop/ColorManager"), kColord,
                           QDBusConnection::systemBus());
    manager.setTimeout(kBusTimeoutMs);
    QDBusReply<QDBusObjectPath> device = manager.call(QStringLiteral("FindDeviceByProperty"),
                                                      QStringLiteral("XRANDR_name"), QString::fromStdString(output));
    return device.isValid() ? device.value().path() : QString();
}

// colord's own id of a profile file: "icc-" and the MD5 of its bytes.
QString colordProfileId(const QByteArray& bytes)
{
    return QStringLiteral("icc-") + QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}

// colord's profile of a file; empty when colord knows none.
QString colordProfileOfFile(const QString& file)
{
    QDBusInterface manager(kColord, QStringLiteral("/org/freedesktop/ColorManager"), kColord,
                           QDBusConnection::systemBus());
    manager.setTimeout(kBusTimeoutMs);
    QDBusReply<QDBusObjectPath> profile = manager.call(QStringLiteral("FindProfileByFilename"), file);
    return profile.isValid() ? profile.value().path() : QString();
}

// Makes colord forget a profile: it leaves every device that had it. False when colord refuses.
bool forgetWithColord(const QString& profilePath)
{
    QDBusInterface manager(kColord, QStringLiteral("/org/freedesktop/ColorManager"), kColord,
                           QDBusConnection::systemBus());
    manager.setTimeout(kBusTimeoutMs);
    const QDBusMessage deleted = manager.call(QStringLiteral("DeleteProfile"), QVariant::fromValue(QDBusObjectPath(profilePath)));
    return deleted.type() == QDBusMessage::ReplyMessage;
}

// A property of a colord profile as text.
QString colordProfileProperty(const QString& profilePath, const char* name)
{
    QDBusInterface profile(kColord, profilePath, kColord + QStringLiteral(".Profile"), QDBusConnection::systemBus());
    profile.setTimeout(kBusTimeoutMs);
    return profile.property(name).toString();
}

// colord's profile of the installed file, made when colord has none; empty when colord refuses.
// The profile's id is colord's own for a file, so a profile colord already knows by its content is
// the one used, wherever its file lies, while that file exists. A profile of the file with other
// bytes (a file replaced under the same name), or one of these bytes whose file has gone, is
// forgotten first: colord would keep the old id or a file that is no more.
QString colordProfileFor(const QString& installed, const QByteArray& bytes)
{
    const QString id = colordProfileId(bytes);
    QString profile = colordProfileOfFile(installed);
    if (!profile.isEmpty() && colordProfileProperty(profile, "ProfileId") != id) {
        if (!forgetWithColord(profile))
            return QString();
        profile.clear();
    }
    QDBusInterface manager(kColord, QStringLiteral("/org/freedesktop/ColorManager"), kColord,
                           QDBusConnection::systemBus());
    manager.setTimeout(kBusTimeoutMs);
    if (profile.isEmpty()) {
        QDBusReply<QDBusObjectPath> known = manager.call(QStringLiteral("FindProfileById"), id);
        if (known.isValid()) {
            if (QFileInfo::exists(colordProfileProperty(known.value().path(), "Filename")))
                profile = known.value().path();
            else if (!forgetWithColord(known.value().path()))
                return QString();
        }
    }
    if (profile.isEmpty()) {
        // colord takes the properties as a{ss}: a map of strings, not of variants. A "normal"
        // profile stays while colord runs (a "temp" one would go with this process).
        qDBusRegisterMetaType<QMap<QString, QString>>();
        QMap<QString, QString> properties;
        properties.insert(QStringLiteral("Filename"), installed);
        QDBusReply<QDBusObjectPath> made = manager.call(QStringLiteral("CreateProfile"), id, QStringLiteral("normal"),
                                                        QVariant::fromValue(properties));
        if (made.isValid())
            profile = made.value().path();
    }
    return profile;
}

// Makes the installed file colord's default profile of the device; false when colord refuses.
bool activateWithColord(const QString& devicePath, const QString& installed, const QByteArray& bytes)
{
    const QString profile = colordProfileFor(installed, bytes);
    if (profile.isEmpty())
        return false;
    QDBusInterface device(kColord, devicePath, kColord + QStringLiteral(".Device"), QDBusConnection::systemBus());
    device.setTimeout(kBusTimeoutMs);
    device.call(QStringLiteral("AddProfile"), QStringLiteral("hard"), QVariant::fromValue(QDBusObjectPath(profile)));
    QDBusMessage made = device.call(QStringLiteral("MakeProfileDefault"), QVariant::fromValue(QDBusObjectPath(profile)));
    return made.type() == QDBusMessage::ReplyMessage;
}

// The file colord assigns to the device first; empty without.
QString colordProfileFile(const QString& devicePath)
{
    QDBusInterface device(kColord, devicePath, kColord + QStringLiteral(".Device"), QDBusConnection::systemBus());
    device.setTimeout(kBusTimeoutMs);
    const auto profiles = device.property("Profiles").value<QList<QDBusObjectPath>>();
    return profiles.isEmpty() ? QString() : colordProfileProperty(profiles.first().path(), "Filename");
}

// The file of the ICC folder whose bytes are these; empty when none is.
QString fileWithBytes(const std::vector<unsigned char>& bytes)
{
    const QString folder = os::Folders::colorFolder();
    if (folder.isEmpty())
        return QString();
    QDirIterator it(folder, QDir::Files);
    for (int seen = 0; it.hasNext() && seen < kMaxFolderFiles; ++seen) {
        const QString path = it.next();
        if (it.fileInfo().size() != qint64(bytes.size()))
            continue;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray content = file.readAll();
        if (content.size() == int(bytes.size()) && std::equal(bytes.begin(), bytes.end(), content.begin(),
                                                              [](unsigned char a, char b) { return a == uchar(b); }))
            return path;
    }
    return QString();
}

} // namespace

void KvInstallActivateDisplayProfile(KvUniStringRef path, int displayIndex, int* status)
{
    guardedVoid(status, [&] {
        const QString source = QString::fromStdString(pathOf(path));
        XConnection x;
        if (!x.open())
            fail(CX_NO_DISPLAYS_FOUND, XConnection::openFailure());
        const XOutput output = x.find(displayIndex);
        const QByteArray bytes = readProfile(source);
        const QString installed = copyIntoColorFolder(source, bytes);
        if (colordRuns()) {
            const QString device = colordDevice(output.name);
            if (!device.isEmpty() && !activateWithColord(device, installed, bytes))
                fail(CX_ERROR_INSTALL_PROFILE, "colord does not take " + installed.toStdString() +
                                               " as the profile of " + device.toStdString());
        }
        // X programs read the atom whether or not colord runs (colord's session helper sets it too).
        x.setRootProperty(XConnection::profileAtom(output.place),
                          std::vector<unsigned char>(bytes.begin(), bytes.end()));
    });
}

KvUniStringRef KvDisplayProfileGetPathWithMonitorIndex(int displayIndex, int* status)
{
    return guarded<KvUniStringRef>(status, nullptr, [&] {
        XConnection x;
        if (!x.open())
            fail(CX_NO_DISPLAYS_FOUND, XConnection::openFailure());
        const XOutput output = x.find(displayIndex);
        QString file;
        if (colordRuns()) {
            const QString device = colordDevice(output.name);
            if (!device.isEmpty())
                file = colordProfileFile(device);
        }
        std::vector<unsigned char> bytes;
        if (file.isEmpty() && x.rootProperty(XConnection::profileAtom(output.place), kMaxProfileSize, bytes))
            file = fileWithBytes(bytes);
        if (file.isEmpty())
            fail(CX_ERROR_GETTING_DISPLAY_PROFILE, "display " + std::to_string(displayIndex) + " (" + output.name +
                                                   ") has no profile: neither colord nor the X display gives one");
        return newHandle(std::make_unique<KvUniString>(KvUniString{file.toStdU16String()}));
    });
}

void KvUninstallDisplayProfile(KvUniStringRef path, int* status)
{
    guardedVoid(status, [&] {
        const QFileInfo file(QString::fromStdString(pathOf(path)));
        if (!file.isFile())
            fail(CX_FILE_OPEN_ERROR, file.filePath().toStdString() + ": not a file");
        const QString folder = os::Folders::colorFolder();
        if (folder.isEmpty() || file.canonicalPath() != QDir(folder).canonicalPath())
            fail(CX_ERROR_INSTALL_PROFILE, file.filePath().toStdString() + ": not in the colour folder " +
                                           folder.toStdString() + ", so not an installed profile");
        QFile in(file.filePath());
        if (!in.open(QIODevice::ReadOnly))
            fail(CX_FILE_OPEN_ERROR, file.filePath().toStdString() + ": " + in.errorString().toStdString());
        const QByteArray bytes = in.read(kMaxProfileSize + 1);
        in.close();

        // colord first: a profile it will not forget keeps its file.
        if (colordRuns()) {
            const QString known = colordProfileOfFile(file.filePath());
            if (!known.isEmpty() && !forgetWithColord(known))
                fail(CX_ERROR_INSTALL_PROFILE, "colord does not forget the profile " + file.filePath().toStdString());
        }
        XConnection x;
        if (x.open()) {
            const std::vector<unsigned char> own(bytes.begin(), bytes.end());
            for (const XOutput& output : x.outputs(false)) {
                const std::string atom = XConnection::profileAtom(output.place);
                std::vector<unsigned char> held;
                if (x.rootProperty(atom, kMaxProfileSize, held) && held == own)
                    x.deleteRootProperty(atom);
            }
        }
        QFile installed(file.filePath());
        if (!installed.remove())
            fail(CX_ERROR_INSTALL_PROFILE, file.filePath().toStdString() + ": " +
                                           installed.errorString().toStdString());
    });
}
