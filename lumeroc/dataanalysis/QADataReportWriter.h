#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class DetailDataMapper;
class ILabConverterSource;
class QAbstractItemModel;
class QTextStream;
class StandardCriteria;
class Tolerance;

// Writes the HTML report of a comparison: title line, general results, for QA reports the criteria
// table, then one row per compared patch. Every text value is HTML-escaped and each fragment is filled
// in one pass, so a "%2" or a "<" in a file or display name stays that text. The document references
// no image or other resource. A patch whose Lab cannot be had stops the report with Exception; the
// caller writes into a temporary file and keeps it only when the whole report was written.
class QADataReportWriter
{
public:
    explicit QADataReportWriter(QTextStream* stream);

    void setTitle(const QString& title) { m_title = title; }
    void setResultText(const QString& text) { m_resultText = text; }
    void setDeltaEMapper(DetailDataMapper* mapper) { m_deltaEMapper = mapper; }
    void setCriteria(StandardCriteria* criteria) { m_criteria = criteria; }
    void setDeviceValueKind(int kind) { m_deviceValueKind = kind; }
    void setPassed(bool passed) { m_passed = passed; }
    void setPrintReport(bool print) { m_printReport = print; }
    void setQAReport(bool qa) { m_qaReport = qa; }
    void setPdfStyle(int style) { m_pdfStyle = style; }
    // Display and projector checks also show the measured XYZ and u'v'.
    void setDisplayCheck(bool display) { m_displayCheck = display; }
    // The converters of the two data sets, as the comparison used them.
    void setLabSource(ILabConverterSource* source) { m_labSource = source; }
    // Caption and value of the information rows of the general results (plain text).
    void setInformation(const QList<QPair<QString, QString>>& rows) { m_information = rows; }

    // What the two Lab columns of the data table hold, in their order ("Data set 1" and "Data set 2"
    // until set; a QA report names the reference and the measurement).
    void setLabCaptions(const QString& first, const QString& second)
    {
        m_firstLabCaption = first;
        m_secondLabCaption = second;
    }

    static int deviceValueKindFor(int detailColorType);
    // Replaces %1..%9 by the values in one pass: a placeholder inside a value is not replaced again.
    static QString fill(const QString& fragment, const QStringList& values);
    static QString formatNumber(double value, int decimals);
    static QString& localizeDecimalPoint(QString& text);

    void writeReport(QAbstractItemModel* model);
    QString reportStyleSheet() const;

private:
    void addHtmlDocument(bool begin);
    void addHeaderTables(bool begin);
    void addGeneralResults();
    void addCriteriaRecords();
    void addCriterionRecord(Tolerance* tolerance, int row);
    bool hasDeviceValues();
    void addDataTable(bool begin);
    void addDataTableRecords(QAbstractItemModel* model);

    QTextStream* m_out;
    QAbstractItemModel* m_model = nullptr;
    QString m_title;
    QString m_resultText;
    DetailDataMapper* m_deltaEMapper = nullptr;
    StandardCriteria* m_criteria = nullptr;
    ILabConverterSource* m_labSource = nullptr;
    QList<QPair<QString, QString>> m_information;
    QString m_firstLabCaption;
    QString m_secondLabCaption;
    int m_deviceValueKind = 2;
    bool m_passed = false;
    bool m_printReport = true;
    bool m_qaReport = false;
    bool m_noDeviceValues = false;
    bool m_displayCheck = false;
    int m_pdfStyle = 0;
};
