#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace virtuallab {
class VirtualLab;
struct Paper;
}

namespace lumeroc::test {

// A private copy of the project's default virtual lab in a temporary folder, with its own paper
// tray, that a test may change before writing it out.
class TestLab
{
public:
    TestLab();

    QJsonObject& json() { return m_json; }
    // Sets (or, with an undefined value, removes) a field by path: "display.blackLevel",
    // "instruments[2].serial", "printer.papers[0].brightener.strength".
    void set(const QString& path, const QJsonValue& value);
    // Adds an instrument to the lab's "instruments", after those it has.
    void addInstrument(const QJsonObject& instrument);

    // Writes the lab file (atomically: a reader sees the old or the new file) and returns its path.
    QString write();
    QString path() const;
    QString trayFolder() const;
    std::unique_ptr<virtuallab::VirtualLab> load(QString* error);
    // Loads the lab as load() does, and its printer's default paper, for a test that prints on it;
    // either missing fails the test (call it in ASSERT_NO_FATAL_FAILURE).
    void loadPrinter(std::unique_ptr<virtuallab::VirtualLab>& lab, const virtuallab::Paper*& paper);

    // A chart file's contents: patches in reading order.
    static QByteArray chart(const QString& colorSpace, int rows, int columns,
                            const std::vector<std::vector<double>>& patches, const QString& paper = {});
    // Puts a chart in this lab's paper tray; fails the test when the chart is refused.
    void placeChart(const QString& name, const QByteArray& contents);

private:
    QTemporaryDir m_dir;
    QJsonObject m_json;
};

} // namespace lumeroc::test
