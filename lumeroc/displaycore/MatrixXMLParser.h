#pragma once

#include <QMap>
#include <QObject>
#include <QString>

class QXmlStreamReader;

// The display technology types file, "displayTechTypes.xml": which technology key belongs to a
// display with a given hardware identifier. Read once, when the one table is first asked for;
// "Generic Type 9" for every display it does not list.
class MatrixXMLParser : public QObject
{
    Q_OBJECT

public:
    static MatrixXMLParser* instance();

    // The key for the identifier, compared without regard to case (first in identifier order).
    QString technologyType(const QString& hardwareId) const;
    // Reads one file into the table; false with the translated message on failure (logged).
    // Entries read before a syntax error stay.
    bool parseFile(const QString& path, QString& error);
    void parseDisplay(QXmlStreamReader& reader);
    const QMap<QString, QString>& table() const { return m_table; }
    QString filePath() const { return m_filePath; }

    // A table on its own file (the process-wide one reads the installed file).
    explicit MatrixXMLParser(const QString& filePath);

    // Puts the one table behind the engine bridge's display-technology lookup (a display's stored
    // key first, then this table by hardware identifier, then the default), unless a lookup is
    // installed already; whether it was installed.
    static bool installMatrixSelector();

    static constexpr const char* kDefaultKey = "Generic Type 9";
    static constexpr qint64 kMaximumFileSize = 4 * 1024 * 1024;

private:
    void load();

    QMap<QString, QString> m_table;
    QString m_filePath;
};
