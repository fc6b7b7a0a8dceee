#pragma once

#include "ILabConverterSource.h"
#include "LabDataMapper.h"
#include "PatchList.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>

class DisplayQAReferenceInfo;
class PrinterQAInfo;
class TestChartInfo;

// The two data sets a comparison holds: A (the measurement) and B (the reference), each a patch list
// with its name, calibration standard, the measurement conditions it offers, the one selected and a
// Lab converter under that condition. Loading replaces a set only when the file was read whole: a
// failed load leaves patches, name, condition and calibration as they were.
class DataAnalysisModel : public QObject, public ILabConverterSource
{
    Q_OBJECT

public:
    enum DataSetType { DataSetA = 1, DataSetB = 2 };
    using IlluminationModeList = QList<int>;

    DataAnalysisModel(TestChartInfo* chart, PrinterQAInfo* printerQA, DisplayQAReferenceInfo* displayQA,
                      QObject* parent = nullptr);
    ~DataAnalysisModel() override;

    // 1 and 2 give the converters of A and B; any other value is logged and gives A's.
    LabDataMapper* getLabConverter(int set) const override;

    int getIlluminant() const { return m_illuminant; }
    int getObserverAngle() const { return m_observerAngle; }
    int getSelectedMeasurementCondition(int set) const;
    void setSelectedMeasurementCondition(int set, int condition);
    bool getIlluminationChoices(int set, IlluminationModeList& choices) const;
    void setMeasurementConditionChoices(int set, const IlluminationModeList& choices);
    QString getDataSetAName() const { return m_nameA; }
    QString getDataSetBName() const { return m_nameB; }
    void setDataSetAName(const QString& name) { m_nameA = name; }
    void setDataSetBName(const QString& name) { m_nameB = name; }
    PatchList_t& getDataSetA() { return m_setA; }
    PatchList_t& getDataSetB() { return m_setB; }
    int dataSetACalibration() const { return m_calibrationA; }
    int dataSetBCalibration() const { return m_calibrationB; }
    void setDataSetACalibration(int standard) { m_calibrationA = standard; }
    void setDataSetBCalibration(int standard) { m_calibrationB = standard; }
    DisplayQAReferenceInfo* getDisplayQAReferenceInfo() const { return m_displayQA; }
    PrinterQAInfo* printerQAInfo() const { return m_printerQA; }
    TestChartInfo* chart() const { return m_chart; }

    // Loaders: true when the set was replaced. errorText() tells why a load failed.
    bool loadCxfMeasurements(const QString& path, int set);
    bool loadCgats(const QString& path, int set);
    // By extension: ".txt"/".cgats"/".it8" CGATS, everything else CxF3.
    bool loadFile(const QString& path, int set);
    QString errorText() const { return m_error; }

    // Takes a finished display or projector QA run: A the measurement (emissive), B the reference.
    bool takeDisplayQA(const DisplayQAReferenceInfo& reference);

    // Takes a printer QA comparison: A the wedge's targets with the reference's values (the report's
    // target), B the measured wedge. Both are read under the reference's condition (or, when none is chosen, the first
    // both hold); false, with the reason, when the two hold no common condition.
    bool takePrinterQA(const PatchList_t& measured, const QString& measuredName, const PatchList_t& reference,
                       const QString& referenceName, int referenceCondition);

    // Makes the lists correspond patch by patch by their CMYK targets (within 0.1 in each channel).
    static bool matchDataSets(PatchList_t& a, PatchList_t& b);

    QString referenceTitle() const;

    static DataAnalysisModel* qaReportModel();
    static void setQAReportModel(DataAnalysisModel* model);

signals:
    void sgUpdateDataSetA();
    void sgUpdateDataSetB();

public slots:
    void setIlluminant(int illuminant);
    void setObserverAngle(int angle);
    void clearDataSetA();
    void clearDataSetB();

private:
    struct Loaded {
        PatchList_t patches;
        QString name;
        int calibration = -1;
        IlluminationModeList conditions;
        int selected = -1;
    };
    void replaceSet(int set, Loaded& loaded, bool tellWorkflow = true);
    bool fail(const QString& text);

    TestChartInfo* m_chart;
    PrinterQAInfo* m_printerQA;
    DisplayQAReferenceInfo* m_displayQA;
    PatchList_t m_setA;
    PatchList_t m_setB;
    QString m_nameA;
    QString m_nameB;
    int m_illuminant = 0;
    int m_observerAngle = 2;
    int m_selectedA = -1;
    int m_selectedB = -1;
    int m_calibrationA = -1;
    int m_calibrationB = -1;
    QMap<int, IlluminationModeList> m_choices;
    mutable LabDataMapper m_converterA;
    mutable LabDataMapper m_converterB;
    QString m_error;
};
