// Helpers of the colour value library's tests: reference profiles made with plain Little CMS, and a
// recorder of the library's log lines.
#pragma once

#include "ILogMessageObserver.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

namespace colortoolstest {

// The program's reference profiles (Lab, XYZ, sRGB, CMYK and CMYK with 1-4 extra colorants) in a
// temporary folder that the profiles directory points at while the object lives.
class ReferenceProfiles
{
public:
    ReferenceProfiles();
    ~ReferenceProfiles();
    QString path(const QString& name) const;
    QString srgb() const { return path("sRGB-Profile.icc"); }
    QString cmyk() const { return path("CMYK-Profile.icc"); }
    QString lab() const { return path("Lab-Profile.icm"); }

private:
    QTemporaryDir m_dir;
    QString m_previous;
};

// The reference profiles, made once for the whole test program.
const ReferenceProfiles& referenceProfiles();

// Collects the texts written to stream 0 of the library's logger.
class LogRecorder : public ILogMessageObserver
{
public:
    LogRecorder();
    ~LogRecorder() override;
    void update(const std::string& message) override { m_lines << QString::fromStdString(message); }
    void statusUpdate(int) override {}

    const QStringList& lines() const { return m_lines; }
    bool contains(const QString& text) const;
    int count(const QString& text) const;
    void clear() { m_lines.clear(); }

private:
    QStringList m_lines;
};

// Every test gets a fresh log recorder.
class ColorToolsTest : public ::testing::Test
{
protected:
    LogRecorder log;
};

} // namespace colortoolstest
