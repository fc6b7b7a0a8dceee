#pragma once

#include <QMap>
#include <QObject>
#include <QString>

// The fixed choices of the printer profile settings. Records store the index (the code); the names
// are what combo boxes show. Each list is made once, on its first request, in the language active then.
namespace ProfileSettingsChoices {
// -1 "None", 0 "Small", 1 "Medium", 2 "Large" (the same for both directions).
QMap<int, QString> aToBTableSizeNames();
QMap<int, QString> bToATableSizeNames();
// 0 "Custom", 1 "Optimize Quality", 2 "Optimize Size".
QMap<int, QString> tableTypeNames();
// 0 "Custom", 1 "Colorful", 2 "Saturation".
QMap<int, QString> perceptualTypeNames();
// The one table of chromatic adaptations: 0 Bradford (the default), 1 CIECAT02, 2 Sharp, 3 CMCCAT2000.
QMap<int, QString> chromaticAdaptationNames();

// The first index whose name equals text, either as shown or as the English name that documents of
// earlier versions stored (any letter case); fallback when none does.
int indexOf(const QMap<int, QString>& names, const QString& text, int fallback);
// The names settings documents store for a table type and a perceptual type: English whatever the
// user interface's language (empty for no entry), and the code of a stored value (a code, or a name
// shown or English in any letter case; -1 for neither).
QString storedTableTypeName(int code);
QString storedPerceptualTypeName(int code);
int tableTypeCodeOf(const QString& stored);
int perceptualTypeCodeOf(const QString& stored);
// Table-size index to the engine's code (0-3 give 1-4, any other 5) and back (1-4 give 0-3, other -1).
int tableSizeToEngineCode(int index);
int engineCodeToTableSize(int code);
} // namespace ProfileSettingsChoices

// The printing technologies and paper types a chart's printer is described by; one process-wide object.
// Records hold the index; documents store the English name (never the shown, translated one), and
// codeOfPrinterType / codeOfPaperType read a code or a name in any letter case back.
class PrinterTypes : public QObject
{
    Q_OBJECT

public:
    static PrinterTypes* instance();
    // 12 technologies, 0 "Not specified (default)" to 11 "Flexographic printing".
    const QMap<int, QString>& printerTypeMap();
    // 15 paper types, 0 "Not Specified (default)" to 14 "Super calandered(SC) | uncoated".
    const QMap<int, QString>& paperTypeMap();
    // A stored value: a code, or a name (shown or English, any letter case); -1 for neither.
    int codeOfPrinterType(const QString& stored);
    int codeOfPaperType(const QString& stored);
    // The names documents store: English whatever the user interface's language (empty for no entry).
    static QString storedPrinterTypeName(int code);
    static QString storedPaperTypeName(int code);

private:
    PrinterTypes() = default;
    QMap<int, QString> m_printerTypes;
    QMap<int, QString> m_paperTypes;
};
