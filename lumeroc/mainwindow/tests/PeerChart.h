// ArgyllCMS charts that the window tests import, as targen makes them. targen's chart depends on its
// arguments alone (the same text on every run but for its date), and making them took a seventh of a
// program's time, so the charts are kept in tests/data, without the lines that name the tool and the
// date: peer-chart-cmyk200.txt (targen -d4 -f200), peer-chart-cmykog200.txt (-d9 -f200) and
// peer-chart-cmyk400.txt (-d4 -f400). LUMEROC_PEER_CHART=1 runs targen again and fails a test whose
// kept chart targen no longer makes. The Patch Set Editor's Import answered with such a chart, and
// its Save.
#pragma once

#include "PatchSetEditorView.h"
#include "ScopedOverride.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QPair>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>

#ifndef LUMEROC_PEER_CHARTS
#error "LUMEROC_PEER_CHARTS names the folder of the kept charts"
#endif

namespace lumeroc::test {

// A targen chart's text without the lines that name the tool and the date.
inline QByteArray withoutMakerLines(const QByteArray& ti1)
{
    QByteArray text;
    for (const QByteArray& line : ti1.split('\n'))
        if (!line.startsWith("DESCRIPTOR") && !line.startsWith("ORIGINATOR") && !line.startsWith("CREATED"))
            text += line + '\n';
    text.chop(1);   // split's last piece follows the file's last line end
    return text;
}

// The text of the kept chart of targen -d<combination> -f<patches>; empty with the reason when none
// is kept or (LUMEROC_PEER_CHART=1) targen now makes another one.
inline QByteArray keptTargenChart(int combination, int patches, QString* error)
{
    static const QMap<QPair<int, int>, const char*> kept = {
        {{4, 200}, "peer-chart-cmyk200.txt"}, {{9, 200}, "peer-chart-cmykog200.txt"}, {{4, 400}, "peer-chart-cmyk400.txt"}};
    static QMap<QPair<int, int>, QByteArray> checked;
    const QPair<int, int> key(combination, patches);
    if (checked.contains(key))
        return checked.value(key);
    if (!kept.contains(key)) {
        *error = QStringLiteral("no chart of targen -d%1 -f%2 is kept").arg(combination).arg(patches);
        return QByteArray();
    }
    const QString path = QDir(QStringLiteral(LUMEROC_PEER_CHARTS)).filePath(QString::fromLatin1(kept.value(key)));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read ") + path;
        return QByteArray();
    }
    const QByteArray text = file.readAll();
    if (!qEnvironmentVariableIsEmpty("LUMEROC_PEER_CHART")) {
        QTemporaryDir folder;
        QProcess targen;
        targen.setWorkingDirectory(folder.path());
        targen.start(QStringLiteral("targen"), {QStringLiteral("-d%1").arg(combination),
                                                QStringLiteral("-f%1").arg(patches), QStringLiteral("chart")});
        if (!targen.waitForFinished(120000) || targen.exitStatus() != QProcess::NormalExit || targen.exitCode() != 0) {
            *error = QStringLiteral("targen: ") + targen.errorString() + QLatin1Char(' ') +
                     QString::fromUtf8(targen.readAllStandardError());
            return QByteArray();
        }
        QFile made(folder.filePath(QStringLiteral("chart.ti1")));
        if (!made.open(QIODevice::ReadOnly)) {
            *error = QStringLiteral("targen wrote no .ti1");
            return QByteArray();
        }
        if (withoutMakerLines(made.readAll()) != text) {
            *error = QStringLiteral("targen made another chart than ") + path + QStringLiteral(": keep its new one");
            return QByteArray();
        }
    }
    checked.insert(key, text);
    return text;
}

// The kept chart of targen -d<combination> -f<patches> written as folder/name.txt; its path, or
// empty with the reason.
inline QString targenChart(const QString& folder, const QString& name, int combination, int patches, QString* error)
{
    const QByteArray text = keptTargenChart(combination, patches, error);
    if (text.isEmpty())
        return QString();
    const QString path = QDir(folder).filePath(name + QStringLiteral(".txt"));
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(text) != text.size()) {
        *error = QStringLiteral("cannot write ") + path;
        return QString();
    }
    return path;
}

// The Patch Set Editor's Import dialog, while the object lives, answered with `path` and the
// dialog's second name filter chosen (the ArgyllCMS charts').
inline ScopedOverride<PatchSetEditorView::FileDialog> answerEditorImportWithChart(const QString& path)
{
    return ScopedOverride<PatchSetEditorView::FileDialog>(
        &PatchSetEditorView::setOpenFileDialog,
        [path](QWidget*, const QString&, const QString&, const QString& filters, QString* selected) {
            *selected = filters.section(QStringLiteral(";;"), 1, 1);
            return path;
        });
}

// The editor's Save dialog, while the object lives, answered with `name` in the folder it proposes
// and its first name filter chosen; the path answered kept in `saved`.
inline ScopedOverride<PatchSetEditorView::FileDialog> answerEditorSave(const QString& name, QString& saved)
{
    return ScopedOverride<PatchSetEditorView::FileDialog>(
        &PatchSetEditorView::setSaveFileDialog,
        [name, &saved](QWidget*, const QString&, const QString& proposed, const QString& filters, QString* selected) {
            *selected = filters.section(QStringLiteral(";;"), 0, 0);
            saved = QFileInfo(proposed).absolutePath() + QLatin1Char('/') + name;
            return saved;
        });
}

} // namespace lumeroc::test
