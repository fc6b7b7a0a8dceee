#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace lumeroc::test {

// Points HOME, the XDG folders and Qt's settings paths at a fresh temporary folder for as long as
// the object lives, and puts the previous values back afterwards. The first one of a process goes
// in the temporary folder; any later one is a folder inside the first one's tmp/ folder. No test touches the real user's
// files: the test main installs one for the whole program, and TempHomeTest gives each test its own.
class TempHome
{
public:
    TempHome();
    ~TempHome();
    TempHome(const TempHome&) = delete;
    TempHome& operator=(const TempHome&) = delete;

    QString path() const;                       // the temporary home folder
    QString filePath(const QString& relative) const;

private:
    void set(const char* name, const QByteArray& value);

    QTemporaryDir m_dir;
    QMap<QByteArray, QByteArray> m_saved;       // previous values; a null value means "was unset"
};

// A GoogleTest fixture whose every test runs in its own temporary home.
class TempHomeTest : public ::testing::Test
{
protected:
    TempHome home;
};

} // namespace lumeroc::test
