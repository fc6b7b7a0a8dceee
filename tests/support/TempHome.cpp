#include "TempHome.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>

#include <cstdlib>

namespace lumeroc::test {

namespace {
// The first home of the process (the test main's); later ones are made inside its tmp/ folder.
const TempHome* s_outermost = nullptr;

// Process-wide settings objects (the workflow settings, the scanner settings, the device profile
// records) keep the path of the home that was current when they were made. Made during a test with
// its own home, they write there again after that home has gone, and Qt makes the folders anew: a
// test's home is therefore a folder inside the program's home, which goes with the program, and
// not one more folder in the shared temporary folder.
QString folderTemplate(const TempHome* outer)
{
    if (outer)
        return outer->filePath(QStringLiteral("tmp/home-XXXXXX"));
    const QString name = QCoreApplication::applicationName();
    return QDir::tempPath() + QLatin1Char('/') + (name.isEmpty() ? QStringLiteral("qt_temp") : name)
         + QStringLiteral("-XXXXXX");
}

const char* const kVariables[] = {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME",
                                  "XDG_STATE_HOME", "XDG_RUNTIME_DIR", "LUMEROC_COLOR_DIR"};
}

TempHome::TempHome()
    : m_dir(folderTemplate(s_outermost))
{
    if (!m_dir.isValid())
        throw std::runtime_error("cannot create a temporary home folder");
    for (const char* name : kVariables)
        m_saved.insert(name, qEnvironmentVariableIsSet(name) ? qgetenv(name) : QByteArray());

    const QString home = m_dir.path();
    for (const char* sub : {".local/share", ".config", ".cache", ".local/state", "run", "tmp"})
        QDir().mkpath(home + "/" + sub);
    QFile::setPermissions(home + "/run", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    set("HOME", QFile::encodeName(home));
    set("XDG_DATA_HOME", QFile::encodeName(home + "/.local/share"));
    set("XDG_CONFIG_HOME", QFile::encodeName(home + "/.config"));
    set("XDG_CACHE_HOME", QFile::encodeName(home + "/.cache"));
    set("XDG_STATE_HOME", QFile::encodeName(home + "/.local/state"));
    set("XDG_RUNTIME_DIR", QFile::encodeName(home + "/run"));
    set("LUMEROC_COLOR_DIR", QByteArray());

    // QSettings reads XDG_CONFIG_HOME only once per process; point it at this home explicitly.
    for (auto format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, home + "/.config");
    if (!s_outermost)
        s_outermost = this;
}

TempHome::~TempHome()
{
    if (s_outermost == this)
        s_outermost = nullptr;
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
