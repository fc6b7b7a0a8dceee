#include "TempHome.h"

#include <QDir>
#include <QFile>
#include <QSettings>

#include <cstdlib>

namespace lumeroc::test {

namespace {
const char* const kVariables[] = {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME",
                                  "XDG_STATE_HOME", "XDG_RUNTIME_DIR", "LUMEROC_COLOR_DIR", "TMPDIR"};
}

TempHome::TempHome()
{
    if (!m_dir.isValid())
        throw std::runtime_error("cannot create a temporary home folder");
    for (const char* name : kVariables)
        m_saved.insert(name, qEnvironmentVariableIsSet(name) ? qgetenv(name) : QByteArray());

    const QString home = m_dir.path();
    for (const char* sub : {".local/share", ".config", ".cache", ".local/state", "run", "tmp"})
        QDir().mkpath(home + "/" + sub);
    for (const char* sub : {"run", "tmp"})
        QFile::setPermissions(home + "/" + sub, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    set("HOME", QFile::encodeName(home));
    set("XDG_DATA_HOME", QFile::encodeName(home + "/.local/share"));
    set("XDG_CONFIG_HOME", QFile::encodeName(home + "/.config"));
    set("XDG_CACHE_HOME", QFile::encodeName(home + "/.cache"));
    set("XDG_STATE_HOME", QFile::encodeName(home + "/.local/state"));
    set("XDG_RUNTIME_DIR", QFile::encodeName(home + "/run"));
    set("LUMEROC_COLOR_DIR", QByteArray());
    // Temporary files and folders (QDir::tempPath(), QTemporaryDir, the programs a test starts) go
    // inside this home too, and so does a later home: a test's own home is a folder inside the
    // program's. A process-wide settings object made during one test keeps the path of that test's
    // home and writes there again after the home is gone; that folder then reappears inside the
    // program's home, which goes with the program, instead of in the shared temporary folder.
    set("TMPDIR", QFile::encodeName(home + "/tmp"));

    // QSettings reads XDG_CONFIG_HOME only once per process; point it at this home explicitly.
    for (auto format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, home + "/.config");
}

TempHome::~TempHome()
{
    for (auto it = m_saved.cbegin(); it != m_saved.cend(); ++it)
        set(it.key().constData(), it.value());
    const QByteArray config = qgetenv("XDG_CONFIG_HOME");
    const QString configPath = config.isEmpty() ? QDir::homePath() + "/.config" : QFile::decodeName(config);
    for (auto format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, configPath);
}

QString TempHome::path() const
{
    return m_dir.path();
}

QString TempHome::filePath(const QString& relative) const
{
    return m_dir.filePath(relative);
}

void TempHome::set(const char* name, const QByteArray& value)
{
    if (value.isNull())
        qunsetenv(name);
    else
        qputenv(name, value);
}

} // namespace lumeroc::test
