#pragma once

#include "CorvexCxf3.h"
#include "PatchList.h"
#include "PrinterRecordsFwd.h"
#include "WorkflowTypes.h"

#include <QMap>

#include <functional>
#include <QString>
#include <QVector>

// The program's one object for turning its records into CxF3 text and back through the colour engine
// where no document class is involved: test charts with their measurements, measurement blocks,
// calibration standards, CxF text of files and profiles, and profile parameters. It holds no state.
// Failures are logged to the main log and answered with an empty text, false or null.
class CxfWrapper
{
public:
    static CxfWrapper* instance();

    // kind 3 writes measurements (M0 and M2 as one block when the first patch has M0, else M2);
    // other kinds the targets alone.
    QString serializeTestChartInfoToCxf(TestChartInfo& chart, int kind);
    bool deSerializeTestChartInfoFromCxf(const QString& text, TestChartInfo& chart, eWorkflowType type,
                                         eWorkflowStep step);
    QString getCustomAttributeFromCxf(const QString& text, const QString& name);
    bool setExtraColorNames(KvProfileParamsRef params, TestChartInfo& chart);

    bool writeMeasurementsToCxf(KvStreamHandle stream, PatchList_t& patches, KvNameValueMapRef map,
                                KvProfileParamsRef params);
    bool writeUVinclUVexclMeasurementsToCxf(KvStreamHandle stream, PatchList_t& patches, KvNameValueMapRef map,
                                            KvProfileParamsRef params, QString& errorText);
    // Targets and measurements of an open stream appended to patches; fromStandard receives the
    // standard the measurements are in afterwards.
    bool deSerializeMeasurementsFromCxf(KvStreamHandle stream, PatchList_t& patches,
                                        QMap<QString, QString>& attributes, int& fromStandard, bool anchor,
                                        int conversionTarget, eWorkflowType type);
    // Targets and M2 measurements of a CxF text into the patches already in the list (one per colour);
    // no calibration handling.
    bool deSerializeMeasurementsFromCxf(const QString& text, PatchList_t& patches, QMap<QString, QString>& attributes);
    bool readMeasurementColors(KvStreamHandle stream, QVector<KvColorRef>& colors);

    // One patch per colour that converts into the ICC profile's device space; each patch holds the colour
    // as read, its Lab when the colour is spectral, then the device value. Rejected colours are logged
    // and skipped.
    bool colorsToDeviceFromKvColorRef(const QVector<KvColorRef>& colors, const QString& profilePath,
                                      PatchList_t& patches);
    bool colorsToDeviceFromKvColorRef(const KvColorRef* colors, int count, const QString& profilePath,
                                      PatchList_t& patches);
    // The spectral (else Lab) colours of every colour group of a CxF file as device values; a group
    // whose objects do not all carry a spectrum gives its Lab colours. True when patches holds at least
    // one patch afterwards.
    bool importCxfColorsToDevice(const QString& profilePath, const QString& cxfPath, PatchList_t& patches);

    // OBC data as one CxF3 text: the chart's patches and the grey patches, each with its first target
    // and its M0 and M2 measurements (spectral or Lab), the printer parameters of the chart's colour
    // space and extra inks (may be null), the attributes, and the chart's calibration standard. Empty,
    // with the cause logged, when a set is empty or a patch lacks a value.
    QString serializeOBCDataToCxf(TestChartInfo& chart, const PlusNColorInfo* extraInks,
                                  const PatchList_t& grayPatches, const QMap<QString, QString>& attributes);
    // Back: new patches appended to measured and grays (each set only when it was read whole), the
    // attributes, and the calibration standard the spectra carry afterwards (converted to the standard
    // settled with the user when they could be, else the document's). False, with the cause logged,
    // for a text that is no OBC document. Throws Exception with code 1 when the user declines the
    // calibration question.
    bool deSerializeOBCDataFromCxf(const QString& text, PatchList_t& measured, PatchList_t& grays,
                                   QMap<QString, QString>& attributes, int& standard, bool anchor, eWorkflowType type);

    // A printer profiling workflow as one CxF3 text: the chart's targets, its M2 measurements and
    // calibration standard when every patch is measured, and the printer parameters of the settings,
    // the lighting, the chart, the OBC data and the attributes. Empty, with the cause logged, on failure.
    QString serializePrinterWorkflowToCxf(TestChartInfo& chart, const OBCInfo& obc, const ProfileSettingsInfo& settings,
                                          const LightingInfo& lighting, const QMap<QString, QString>& attributes);
    // Back into the records: the chart's "Core" patches (with M0 and M2 from the OBC data when the
    // document has it, else M2) and its calibration, the grey patches and OBC state, the settings, the
    // lighting and the attributes. False, with the cause logged, when something could not be read;
    // what was stored before stays.
    bool deserializePrinterWorkflowFromCxf(const QString& text, TestChartInfo& chart, OBCInfo& obc,
                                           ProfileSettingsInfo& settings, LightingInfo& lighting, eWorkflowType type,
                                           QMap<QString, QString>& attributes);

    // A printer-QA workflow as one CxF3 text: the control wedge's and the reference's targets, with
    // their M2 measurements when the list is measured, and the attributes. A list may be empty; one
    // measured in part (or whose colours do not convert) gives an empty text with the cause logged,
    // since the document would lose what the list holds.
    QString serializePrinterQAWorkflowToCxf(const PatchList_t& wedge, const PatchList_t& reference,
                                            const QMap<QString, QString>& attributes);
    // Back: the wedge (required) and the reference (may be missing: an empty list) with their M2
    // measurements, and the attributes. The lists and the map change only when the whole text was read;
    // else false, the cause logged.
    bool deSerializePrinterQAWorkflowFromCxf(const QString& text, PatchList_t& wedge, PatchList_t& reference,
                                             QMap<QString, QString>& attributes);

    // A lighting document: printer parameters of colour space RGB carrying the record as their viewing
    // illuminant. Empty, with the cause logged, on failure.
    QString serializeLightingInfoToCxf(const LightingInfo& lighting);
    // Back: the document's viewing illuminant into lighting (a document without one reads and leaves the
    // record). False, with the cause logged and the record as it was, for a text that does not read.
    bool deSerializeLightingInfoFromCxf(const QString& text, LightingInfo& lighting);

    // The printer profile settings as one CxF3 text (a settings file): the engine's printer parameters of
    // the settings, their attributes among the custom attributes. Empty, with the cause logged, on failure.
    QString serializeProfileSettings(const ProfileSettingsInfo& settings);
    // Back: the defaults (the white point too when withWhitePoint), the colour space and parameters, then
    // the attributes. The settings change only when the whole text was read; else false, the cause logged.
    bool deSerializeProfileSettings(const QString& text, ProfileSettingsInfo& settings, bool withWhitePoint);

    bool setCalibrationStandard(KvStreamHandle stream, const QString& objectType, int standard);
    // The calibration standard of the stream's measurements of objectType; false when the engine could
    // not read it, with the reason logged and in failure (when given).
    bool readCxfCalibrationStandard(KvStreamHandle stream, const QString& objectType, int& standard,
                                    QString* failure = nullptr);
    static int calibrationStandardFromName(const QString& name);
    bool hasSpectralData(KvStreamHandle stream, const QString& objectType);
    // Reads the standard of an object type into source and settles the conversion target (KVGA unless
    // anchor is set); asks the user when the two differ. Throws Exception with code 1 when the user
    // declines; other failures are logged and answered with false, their reason in failure (when
    // given) for the caller's page.
    bool checkCalibrationStandard(KvStreamHandle stream, const QString& objectType, int& target, int& source,
                                  bool anchor, eWorkflowType type, QString* failure = nullptr);
    // The question asked when an imported standard differs from the target; true when accepted, with
    // target and source as the user settled them. Display workflows keep the values (target 6).
    bool confirmCalibrationStandard(int& target, int& source, bool spectral, bool anchor, eWorkflowType type);

    // The calibration question: its prompt; whether a conversion exists (then the user settles the
    // standard to declare and the one to import as, else only the standard to declare); what is
    // imported ("measurement file", "profile", "reference measurement"); the standards that may be
    // declared, by code.
    struct CalibrationQuestion {
        QString message;
        bool canConvert = false;
        QString word;
        QMap<int, QString> declarable;
    };
    // The user's answer to it, with target and source as proposed to settle; false when declined.
    // It may be asked on any thread. From the application's start, the pages' import dialog
    // (PageBoxes::askCalibration, on the GUI thread); tests replace it. Without one the question
    // counts as declined (one log line). Answers the one it replaced.
    using CalibrationAnswer = std::function<bool(const CalibrationQuestion& question, int& target, int& source)>;
    static CalibrationAnswer setCalibrationAnswer(CalibrationAnswer answer);
    // The standards measurements declared as `declared` can be imported as: their own and those a
    // known conversion reaches, the recommended one marked (the import dialog's second list).
    static QMap<int, QString> possibleConversions(int declared, int recommended);

    // The choice of one of a document's object types (a dialog titled by title, the types offered in
    // their order); an empty answer when the user cancels or there is nothing to choose. From the
    // application's start, the pages' list dialog (PageBoxes::chooseObjectType); without a chooser
    // nothing is chosen (one log line). setObjectTypeChooser answers the one it replaced.
    static QString selectObjectType(const QStringList& types, const QString& title);
    using ObjectTypeChooser = std::function<QString(const QStringList& types, const QString& title)>;
    static ObjectTypeChooser setObjectTypeChooser(ObjectTypeChooser chooser);

    bool readCxfFile(const QString& path, QString& text);
    QString readCxfFromProfile(const QString& profilePath);
    KvStreamHandle openCxfFileStream(const QString& path);
    void closeCxfStream(KvStreamHandle stream);
    QString profileParamsToCxf(KvProfileParamsRef params);
    KvProfileParamsRef profileParamsFromCxf(const QString& text);

    // Ambient light measurements and display parameters. The ambient measurement is written with
    // its spectral colour, else its Yxy colour, else its XYZ colour as Yxy; with a Yxy colour also
    // the custom attributes "Yorin_Luminance" (its Y) and "Lux" (its illuminance, when known).
    bool serializeAmbientMeasurementToCxf(KvCT::MeasuredColorValue& measured, QString& text);
    // Adds the colour of an ambient document to measured, sets its illuminance from "Lux" and
    // luminance from "Yorin_Luminance" when they are there.
    bool deSerializeAttributesFromCxf(const QString& text, KvCT::MeasuredColorValue& measured, double& luminance);
    KvProfileParamsRef displayParamsFromCxf(const QString& text);
    // The display parameters of the CxF data kept in an ICC profile; null without.
    KvProfileParamsRef displayParamsFromProfile(const QString& profilePath);

    // Object types of measurement documents.
    static const QString targetType, measurementType, uvMeasurementType, visMeasurementType;

private:
    CxfWrapper() = default;
};
