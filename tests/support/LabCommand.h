// The lab's operator command (lumeroc-lab, beside the test programs) on a lab file: what the person
// at the virtual lab does by hand in a window or page test, and the hands on the hand-held
// instrument that several of them read strips with. Header only.
#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <utility>

namespace lumeroc::test {

// Runs `lumeroc-lab --lab labPath arguments...` to its end; its standard output in `output`. A
// command that fails adds its error to the test's failures.
inline bool labCommand(const QString& labPath, const QStringList& arguments, QString* output = nullptr)
{
    QProcess process;
    process.start(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("lumeroc-lab")),
                  QStringList{QStringLiteral("--lab"), labPath} + arguments);
    const bool ran = process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit
                     && process.exitCode() == 0;
    if (output)
        *output = QString::fromLocal8Bit(process.readAllStandardOutput());
    if (!ran)
        ADD_FAILURE() << "lumeroc-lab " << arguments.join(QLatin1Char(' ')).toStdString() << ": "
                      << QString::fromLocal8Bit(process.readAllStandardError()).toStdString();
    return ran;
}

// The scanning table's button pressed with its arm over a cell (from 0) of the sheet on it, as the
// table page asks for the corners.
inline bool pressTable(const QString& labPath, int row, int column, const QString& table = QStringLiteral("KT-2001"))
{
    return labCommand(labPath, {QStringLiteral("press"), table, QString::number(row + 1), QString::number(column + 1)});
}

// The operator's hands on a hand-held instrument of the lab, through the lab's command: each press
// lays the instrument at the start of a strip of a printed sheet (from 0) of the chart placed in
// the tray last (the sheet turned a quarter when `turned`: the strip is then a column of the sheet)
// and presses its button, scanning from the strip's right end when `fromRight`. A sheet once laid
// stays until another is asked for.
class HandheldHands
{
public:
    explicit HandheldHands(QString labPath, QString serial = QStringLiteral("SP2-1001"))
        : m_lab(std::move(labPath)), m_serial(std::move(serial))
    {
    }

    void press(int sheet, int row, bool fromRight, bool turned = false)
    {
        if (sheet != m_sheet || turned != m_turned) {
            QStringList place{QStringLiteral("place"), m_serial, QStringLiteral("--newest"), QString::number(sheet + 1)};
            if (turned)
                place << QStringLiteral("--turned");
            ASSERT_TRUE(labCommand(m_lab, place));
            m_sheet = sheet;
            m_turned = turned;
        }
        QStringList button{QStringLiteral("press"), m_serial, QString::number(row + 1), QStringLiteral("1")};
        if (fromRight)
            button << QStringLiteral("--from-right");
        ASSERT_TRUE(labCommand(m_lab, button));
    }

private:
    QString m_lab, m_serial;
    int m_sheet = -1;   // the sheet laid, none yet
    bool m_turned = false;
};

} // namespace lumeroc::test
