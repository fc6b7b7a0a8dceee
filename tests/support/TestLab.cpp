#include "TestLab.h"

#include "LabPaths.h"
#include "PaperTray.h"
#include "VirtualLab.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSaveFile>

#include <gtest/gtest.h>

namespace lumeroc::test {

namespace {

QJsonValue setIn(const QJsonValue& node, const QStringList& parts, int at, const QJsonValue& value)
{
    static const QRegularExpression indexed(QStringLiteral("^(\\w+)\\[(\\d+)\\]$"));
    const QString part = parts[at];
    const bool last = at == parts.size() - 1;
    QJsonObject object = node.toObject();
    const auto match = indexed.match(part);
    if (match.hasMatch()) {
        QJsonArray array = object.value(match.captured(1)).toArray();
        const int i = match.captured(2).toInt();
        if (last) {
            if (value.isUndefined())
                array.removeAt(i);
            else
                array[i] = value;
        } else {
            array[i] = setIn(array[i], parts, at + 1, value);
        }
        object[match.captured(1)] = array;
    } else if (last) {
        if (value.isUndefined())
            object.remove(part);
        else
            object[part] = value;
    } else {
        object[part] = setIn(object.value(part), parts, at + 1, value);
    }
    return object;
}

} // namespace

TestLab::TestLab()
{
    QFile file(QDir(virtuallab::LabPaths::dataFolder()).filePath(QStringLiteral("virtuallab/default-lab.json")));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << "the default lab is missing: " << file.fileName().toStdString();
    m_json = QJsonDocument::fromJson(file.readAll()).object();
    m_json[QStringLiteral("paperTray")] = QStringLiteral("tray"); // trayFolder(), beside the lab file
    // The tests skip the waits a monitor asks for, so the lab's monitor acts at once.
    set(QStringLiteral("display.monitor.answerTime"), 0);
}

void TestLab::set(const QString& path, const QJsonValue& value)
{
    m_json = setIn(m_json, path.split(QLatin1Char('.')), 0, value).toObject();
}

void TestLab::addInstrument(const QJsonObject& instrument)
{
    QJsonArray instruments = m_json.value(QStringLiteral("instruments")).toArray();
    instruments.append(instrument);
    m_json[QStringLiteral("instruments")] = instruments;
}

QString TestLab::path() const
{
    return m_dir.filePath(QStringLiteral("lab.json"));
}

QString TestLab::trayFolder() const
{
    return m_dir.filePath(QStringLiteral("tray"));
}

QString TestLab::write()
{
    // A daemon may read the lab file at any moment: it sees the old file or the new one, never a
    // half-written one (the new contents go to a temporary file in the same folder, then replace it).
    QSaveFile file(path());
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(m_json).toJson());
    EXPECT_TRUE(file.commit()) << file.errorString().toStdString();
    return path();
}

std::unique_ptr<virtuallab::VirtualLab> TestLab::load(QString* error)
{
    return virtuallab::VirtualLab::load(write(), error);
}

void TestLab::loadPrinter(std::unique_ptr<virtuallab::VirtualLab>& lab, const virtuallab::Paper*& paper)
{
    QString error;
    lab = load(&error);
    ASSERT_TRUE(lab) << error.toStdString();
    paper = lab->printer().paper(QString());
    ASSERT_TRUE(paper);
}

// A version 1 chart: the patches' values themselves, row by row. PrintedChart::rasterChart writes
// the other kind, version 2, whose sheets are raster files; only the header is alike.
QByteArray TestLab::chart(const QString& colorSpace, int rows, int columns,
                          const std::vector<std::vector<double>>& patches, const QString& paper)
{
    QJsonArray list;
    for (const auto& patch : patches) {
        QJsonArray values;
        for (double v : patch)
            values.append(v);
        list.append(values);
    }
    QJsonObject chart{{QStringLiteral("format"), QStringLiteral("lumeroc-virtuallab-chart")},
                      {QStringLiteral("version"), 1},
                      {QStringLiteral("colorSpace"), colorSpace},
                      {QStringLiteral("rows"), rows},
                      {QStringLiteral("columns"), columns},
                      {QStringLiteral("patches"), list}};
    if (!paper.isEmpty())
        chart[QStringLiteral("paper")] = paper;
    return QJsonDocument(chart).toJson();
}

void TestLab::placeChart(const QString& name, const QByteArray& contents)
{
    QString error;
    EXPECT_TRUE(virtuallab::PaperTray(trayFolder()).place(name, contents, &error)) << error.toStdString();
}

} // namespace lumeroc::test
