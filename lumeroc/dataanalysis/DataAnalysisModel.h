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

    // Loaders: true when the set was replaced. errorText() tells why a load failed. A set whose
    // measurements hold no Lab gets Lab computed from its XYZ values or spectra (see labNote).
    bool loadCxfMeasurements(const QString& path, int set);
    bool loadCxfMeasurementsOnly(const QString& path, int set);
    // A display or projector measurement document (".dmxf", ".pmxf"): every measured patch of its
    // patch sets, emissive.
    bool loadDisplayMeasurements(const QString& path, int set);
    // The measurements an ICC profile carries in its CxF3 data (a printer profile's measurement
    // document or a display profile's measurement document); a profile without them is refused.
    bool loadProfile(const QString& path, int set);
    bool loadCgats(const QString& path, int set);
    // By extension: ".mxf"/".rmxf" CxF3 measurements, ".cmxf" measurements only, ".dmxf"/".pmxf"
    // display measurements, ".icc"/".icm" profiles, ".txt"/".cgats"/".it8"/".ti3" CGATS; any other
    // file by its content (CxF3 when it is XML, else CGATS).
    bool loadFile(const QString& path, int set);
    // The name filter of a file dialog offering every kind loadFile reads.
    static QString fileDialogFilter();
    QString errorText() const { return m_error; }
    // How the set's Lab values came about when its file held none (empty when it held Lab).
    QString labNote(int set) const { return set == DataSetA ? m_labNoteA : set == DataSetB ? m_labNoteB : QString(); }

    // Takes a finished display or projector QA run: A the measurement (emissive), B the reference.
    bool takeDisplayQA(const DisplayQAReferenceInfo& reference);

    // Takes a printer QA comparison: A the wedge's targets with the reference's values (the report's
    // target), B the measured wedge. Both are read under the reference's condition (or, when none is chosen, the first
    // both hold); false, with the reason, when the two hold no common condition.
    bool takePrinterQA(const PatchList_t& measured, const QString& measuredName, const PatchList_t& reference,
                       const QString& referenceName, int referenceCondition);

    // How two sets were brought to correspond patch by patch.
    enum class Matching {
        InOrder,          // the same patches in the same order
        ByNames,          // by patch names (and device values where both have them)
        ByIds,            // by patch IDs (sample numbers; and device values where both have them)
        ByDeviceValues,   // by device values (within 0.1 in each channel)
        ByPosition,       // neither set carries names or device values: position by position
        Refused           // neither set is a subset of the other
    };
    // Same length, and at each index the same device values (within 0.1) and, where both sets name
    // (or number) every patch uniquely, the same name (ID). Two empty lists match.
    static bool targetsMatch(const PatchList_t& a, const PatchList_t& b);
    // Makes the lists correspond patch by patch: when b's patches are all in a, a is cut down to
    // them in b's order and takes b's layout; else when a's are all in b, b is cut down to a's in
    // a's order. Patches correspond by name and device values when both sets name every patch
    // uniquely, else by ID (sample number) and device values when both number every patch uniquely,
    // else by device values of the same colour space; each patch pairs at most once.
    // False, with both lists unchanged, when neither is a subset of the other.
    static bool matchDataSets(PatchList_t& a, PatchList_t& b);
    // targetsMatch, else matchDataSets, else position by position for two equally long sets
    // without names or device values; Refused leaves both lists unchanged.
    static Matching correspondSets(PatchList_t& a, PatchList_t& b);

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
        QString labNote;
    };
    // Adds Lab to every measurement of the selected condition that has none: emissive ones (4, 5)
    // relative to the set's own white (its brightest measurement) adapted to D50, reflective XYZ
    // under D50; reflective spectra are left to the converter, which follows the chosen illuminant.
    // False, with the reason, when a measurement cannot be converted.
    bool completeLab(Loaded& loaded, const QString& path);
    bool loadChart(const QString& path, int set, bool measurementsOnly);
    bool takeLoaded(int set, Loaded& loaded, const QString& path);
    void replaceSet(int set, Loaded& loaded, bool tellWorkflow = true);
    bool fail(const QString& text);
    // Clears the last error; false (with the error) for a bad set or a path that is no file.
    bool startLoad(const QString& path, int set);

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
    QString m_labNoteA;
    QString m_labNoteB;
};
