/*
 * Keeps one table that pairs constant names with their texts and expands it here into external
 * declarations, so code that includes the header refers to a text by a checked name instead of
 * spelling it out. The table takes the macro to apply as its parameter X, and it stays defined
 * after the header ends, so a further expansion with another macro can use the same names together
 * with their texts. A row is added or changed in the table alone, and the declarations follow. The
 * table is one logical line: every row but the last needs its closing backslash, and notes inside
 * must use the block form, since a line comment would swallow all rows after it.
 */
#pragma once
// Device-services library: the vocabulary shared by the program, the daemon and the plug-ins.
//
// Each constant is a library text (a constant KvStringRef, never released). The texts are defined
// once, in the table below; command names equal the names under which the plug-ins register their
// commands, and argument names equal what the plug-in framework reads.

#include "KvValues.h"

// X(constant, text)
#define KV_DEVICE_CONSTANTS(X)                                                                 \
    /* commands */                                                                             \
    X(kKvDeviceCommandMeasure, "Measure")                                                      \
    X(kKvDeviceCommandBeginMeasure, "BeginMeasure")                                            \
    X(kKvDeviceCommandCancelMeasure, "CancelMeasure")                                          \
    X(kKvDeviceCommandCalibrate, "Calibrate")                                                  \
    X(kKvDeviceCommandBeginCalibrate, "BeginCalibrate")                                        \
    X(kKvDeviceCommandClearCalibration, "ClearCalibration")                                    \
    X(kKvDeviceCommandSetMode, "SetMode")                                                      \
    X(kKvDeviceCommandSetAttribute, "SetAttribute")                                            \
    X(kKvDeviceCommandSetAttributes, "SetAttributes")                                          \
    X(kKvDeviceCommandLock, "Lock")                                                            \
    X(kKvDeviceCommandUnlock, "Unlock")                                                        \
    X(kKvDeviceCommandEnable, "Enable")                                                        \
    X(kKvDeviceCommandDisable, "Disable")                                                      \
    X(kKvDeviceCommandStatus, "Status")                                                        \
    X(kKvDeviceCommandPoll, "poll")                                                            \
    X(kKvDeviceCommandGetCommands, "GetCommands")                                              \
    X(kKvDeviceSpectrelCommandCalibrateBlack, "CalibrateBlack")                                \
    X(kKvDeviceTabroCommandPrescan, "Prescan")                                                 \
    X(kKvDeviceKeltCommandSetDevicePosition, "SetDevicePosition")                              \
    X(kKvDeviceGlimra3CommandGetCalibrations, "GetCalibrations")                               \
    X(kKvDeviceGlimra3CommandSetLed, "SetLed")                                                 \
    X(kKvDeviceGlimra3CommandMeasureBacklightFrequency, "MeasureBacklightFrequency")           \
    /* command arguments */                                                                    \
    X(kKvDeviceCommandArgDevice, "Device")                                                     \
    X(kKvDeviceCommandArgSource, "source")                                                     \
    X(kKvDeviceCommandArgHardware, "hardware")                                                 \
    X(kKvDeviceCommandArgMode, "Mode")                                                         \
    X(kKvDeviceCommandArgKey, "key")                                                           \
    X(kKvDeviceCommandArgValue, "value")                                                       \
    X(kKvDeviceKeltCmdArgChartTopLeftX, "ChartTopLeftX")                                       \
    X(kKvDeviceKeltCmdArgChartTopLeftY, "ChartTopLeftY")                                       \
    X(kKvDeviceKeltCmdArgChartBotLeftX, "ChartBotLeftX")                                       \
    X(kKvDeviceKeltCmdArgChartBotLeftY, "ChartBotLeftY")                                       \
    X(kKvDeviceKeltCmdArgChartBotRightX, "ChartBotRightX")                                     \
    X(kKvDeviceKeltCmdArgChartBotRightY, "ChartBotRightY")                                     \
    X(kKvDeviceKeltCmdArgChartNumberOfRows, "ChartNumberOfRows")                               \
    X(kKvDeviceKeltCmdArgChartNumberOfColumns, "ChartNumberOfColumns")                         \
    X(kKvDeviceKeltCmdArgChartNumberOfColumnsInLastRow, "ChartNumberOfColumnsInLastRow")       \
    X(kKvDeviceKeltCmdArgChartRowToScan, "ChartRowToScan")                                     \
    X(kKvDeviceKeltCmdArgChartNumberOfMeasurementsPerSpot, "ChartNumberOfMeasurementsPerSpot") \
    /* device attributes and their values */                                                   \
    X(kKvDeviceLastLaunchErrorCode, "LastLaunchErrorCode")                                     \
    X(kKvDeviceHardwareRevision, "HWRevision")                                                 \
    X(kKvDeviceAttributeDisplayName, "DisplayName")                                            \
    X(kKvDeviceAttributeDevicePath, "DevicePath")                                              \
    X(kKvDeviceAttributeFeatures, "Features")                                                  \
    X(kKvDeviceAttributeIllumination, "Illumination")                                          \
    X(kKvDeviceIlluminationM0, "M0")                                                           \
    X(kKvDeviceIlluminationM1, "M1")                                                           \
    X(kKvDeviceIlluminationM2, "M2")                                                           \
    X(kKvDeviceAttributeIlluminationMode, "IlluminationMode")                                  \
    X(kKvDeviceIlluminationModeUVExcluded, "UVExcluded")                                       \
    X(kKvDeviceAttributeAvailableIlluminations, "AvailableIlluminations")                      \
    X(kKvDeviceAttributeCalibratesOnButtonPress, "AutoCalibratesOnButtonPress")                \
    X(kKvDeviceAttributeLowResolutionScan, "LowResolutionScan")                                \
    X(kKvDeviceTrue, "true")                                                                   \
    X(kKvDeviceFalse, "false")                                                                 \
    X(kKvDeviceSpectrelFeatureHasAmbientLight, "HasAmbientLight")                              \
    X(kKvDeviceSpectrelFeatureHasIndicatorLed, "HasIndicatorLed")                              \
    X(kKvDeviceSpectrelFeatureHasLowResolution, "HasLowResolution")                            \
    X(kKvDeviceSpectrelFeatureHasUVLed, "HasUVLed")                                            \
    X(kKvDeviceSpectrelFeatureHasUVCutFilter, "HasUVcutFilter")                                \
    X(kKvDeviceSpectrelFeatureHasWavelengthLed, "HasWavelengthLed")                            \
    X(kKvDeviceSpectrelFeatureHasZebraRulerSensor, "HasZebraRulerSensor")                      \
    X(kKvDeviceSpectrelAttributeRecognition, "RecognitionKey")                                    \
    X(kKvDeviceSpectrelAttributeAvailableRecognitions, "AvailableRecognitions")                \
    X(kKvDeviceSpectrelRecognitionBasic, "RecognitionBasic")                                              \
    X(kKvDeviceSpectrelRecognitionPosition, "RecognitionPosition")                                        \
    X(kKvDeviceSpectrelRecognitionCorrelation, "RecognitionCorrelation")                                  \
    X(kKvDeviceSpectrelRecognitionDisabled, "RecognitionDisabled")                                        \
    X(kKvDeviceSpectrelRecognitionFlash, "RecognitionFlash")                                              \
    X(kKvDeviceSpectrelAttributeScanningDirection, "ScanDirectionKey")                        \
    X(kKvDeviceSpectrelScanningDirectionForward, "1")                                    \
    X(kKvDeviceSpectrelScanningDirectionBackward, "2")                                  \
    X(kKvDeviceSpectrelAttributeLastScanningDirection, "LastScanDirectionKey")                \
    X(kKvDeviceSpectrelLastScanningDirectionLeftToRight, "LeftToRight")                        \
    X(kKvDeviceSpectrelLastScanningDirectionRightToLeft, "RightToLeft")                        \
    X(kKvDeviceSpectrelLastScanningDirectionUndefined, "Undefined")                            \
    X(kKvDeviceSpectrelAttributePrecisionCalibration, "PrecisionCalibration")                  \
    X(kKvDeviceSpectrelAttributeAdaptiveMeasurements, "AdaptiveMeasurement")                  \
    X(kKvDeviceSpectrelAttributeNumberOfPatchesPerLine, "PatchesPerLine")              \
    X(kKvDeviceSpectrelAttributeIndicatorLed, "IndicatorLedKey")                                  \
    X(kKvDeviceSpectrelIndicatorLedOff, "IndicatorLedOff")                                                 \
    X(kKvDeviceSpectrelIndicatorLedMeasureSucceeded, "IndicatorLedSucceeded")                       \
    X(kKvDeviceSpectrelIndicatorLedMeasureFailed, "IndicatorLedFailed")                             \
    X(kKvDeviceSpectrelIndicatorLedMeasureWrongRow, "IndicatorLedWrongRow")                         \
    X(kKvDeviceSpectrelIndicatorLedWaitForScan, "IndicatorLedWait4Scan")                                 \
    X(kKvDeviceSpectrelIndicatorLedWaitForScanLeft, "IndicatorLedWait4LeftScan")                         \
    X(kKvDeviceSpectrelIndicatorLedWaitForScanRight, "IndicatorLedWait4RightScan")                       \
    X(kKvDeviceSpectrelAttributeOnMeasurementSuccessNoLedIndication, "OnMeasurementSuccessNoLedIndication") \
    X(kKvDeviceKeltAttributeEnableElectrostaticFoil, "EnableElectrostaticFoil")                \
    X(kKvDeviceKeltAttributeEnableElectrostaticFoilButton, "EnableElectrostaticFoilButton")    \
    X(kKvDeviceTabroAttributeIsChartInDevice, "ChartInDevice")                                 \
    X(kKvDeviceTabroAttributeBarCodeText, "BarcodeText")                                       \
    X(kKvDeviceTabroAttributeIsXl, "IsXL")                                                     \
    X(kKvDeviceTabroAttributePhysicalFilter, "PhysicalFilter")                                 \
    X(kKvDeviceTabroAttributeChartType, "ChartType")                                           \
    X(kKvDeviceTabroChartTypeBarcodeChartInfo, "BarcodeChartInfo")                             \
    X(kKvDeviceTabroChartTypeBarcodeWorkflow, "BarcodeWorkflow")                               \
    X(kKvDeviceTabroChartTypeNative, "Native")                                                 \
    X(kKvDeviceTabroAttributeChartWidth, "ChartSizeX")                                         \
    X(kKvDeviceTabroAttributeChartNumberOfRows, "NumberOfRows")                                \
    X(kKvDeviceTabroAttributeChartNumberOfColumns, "NumberOfColumns")                          \
    X(kKvDeviceTabroAttributeChartPatchWidth, "PatchSizeX")                                    \
    X(kKvDeviceTabroAttributeChartPatchHeight, "PatchSizeY")                                   \
    X(kKvDeviceTabroAttributeChartLargeBarWidth, "LargeBarSizeX")                              \
    X(kKvDeviceTabroAttributeChartLargeBarHeight, "LargeBarSizeY")                             \
    X(kKvDeviceTabroAttributeChartDistanceToLargeBar, "DistToLargeBar")                        \
    X(kKvDeviceTabroAttributeChartDistanceToFirstField, "DistToFirstField")                    \
    X(kKvDeviceTabroAttributeChartDistanceToFirstLineY, "DistToFirstLineY")                    \
    X(kKvDeviceTabroAttributeChartDistanceToBarcode, "DistToBarcode")                          \
    X(kKvDeviceTabroAttributeChartMarkerDistance, "MarkerDistance")                            \
    /* third-generation colorimeter: the attributes its plug-in publishes and accepts */       \
    X(kKvDeviceGlimra3AttributeScreenMeasureMode, "MeasurementMode")                           \
    X(kKvDeviceGlimra3ScreenMeasureModeLCD, "LCD")                                             \
    X(kKvDeviceGlimra3ScreenMeasureModeLCDSeq, "LCDseq")                                       \
    X(kKvDeviceGlimra3ScreenMeasureModeLCDSim, "LCDsim")                                       \
    X(kKvDeviceGlimra3ScreenMeasureModeLCDSimFixed, "LCDsimFixed")                             \
    X(kKvDeviceGlimra3ScreenMeasureModeCRT, "CRT")                                             \
    X(kKvDeviceGlimra3ScreenMeasureModeCRTFixed, "CRTFixed")                                   \
    X(kKvDeviceGlimra3ScreenMeasureModeBurst, "Burst")                                         \
    X(kKvDeviceGlimra3ScreenMeasureModeAIO, "AIO")                                             \
    X(kKvDeviceGlimra3AIOModeSupported, "AIOModeSupported")                                    \
    X(kKvDeviceGlimra3AttributeCalibrationKey, "Calibration_InternalKey")                      \
    X(kKvDeviceGlimra3BacklightFrequency, "BacklightFrequency")                                \
    X(kKvDeviceGlimra3BacklightFrequencySync, "BacklightFrequencySync")                        \
    X(kKvDeviceAttributeIntegrationTime, "IntegrationTime")                                    \
    X(kKvDeviceAttributeTargetLCDTime, "TargetLDCTime")                                        \
    X(kKvDeviceAttributeActiveCalibration, "ActiveCalibration")                                \
    /* measurement modes: the names under which the plug-ins publish them */                  \
    X(kKvDeviceModeSpotEmission, "SingleEmission")                                             \
    X(kKvDeviceModeSpotAmbientLight, "SingleAmbientLight")                                     \
    X(kKvDeviceModeSpotReflectance, "SingleReflectance")                                       \
    X(kKvDeviceModeSpotReflectanceDual, "SingleReflectanceDual")                               \
    X(kKvDeviceModeScanningReflectance, "ScanningReflectance")                                 \
    X(kKvDeviceModeScanningReflectanceDual, "ScanningReflectanceDual")                         \
    /* device names */                                                                         \
    X(kKvDeviceIdentifierSpectrel, "Spectrel")                                                 \
    X(kKvDeviceIdentifierKelt, "Kelt")                                                         \
    X(kKvDeviceIdentifierTabro, "Tabro")                                                       \
    X(kKvDeviceIdentifierPembrel, "Pembrel")                                                   \
    X(kKvDeviceIdentifierGlimra, "Glimra")                                                     \
    /* hardware matching (KvHardware.h) */                                                     \
    X(kKvHardwareVendorID, "VendorID")                                                         \
    X(kKvHardwareProductID, "ProductID")                                                       \
    X(kKvHardwareDeviceClass, "DeviceClass")                                                   \
    X(kKvHardwareDeviceClassUSB, "USB")                                                        \
    X(kKvHardwareDeviceClassDisplay, "Display")

#ifdef __cplusplus
extern "C" {
#endif

// Turns one row into a declaration and drops the text: X(kKvDeviceCommandPoll, "poll") becomes
// extern const KvStringRef kKvDeviceCommandPoll; and the word "poll" does not reach the including
// code. The second parameter must stay although it is unused, because each row passes two
// arguments. Without extern, C would make a tentative definition in each source file that includes
// the header, and C++ would reject a const variable that has no initial value. The const protects
// the variable itself, so a constant cannot be assigned another text.
#define KV_DECLARE_DEVICE_CONSTANT(name, text) extern const KvStringRef name;
// No semicolon follows because each generated declaration brings its own. The helper macro must
// still be defined at this point, since the rows look it up when the table is expanded, not where
// the table is written; that is why the #undef comes after. The expansion sits inside the extern
// "C" block, so C and C++ sources link to the same symbol names. In C++ a const variable at file
// level is internal by default, so a source that defines these constants must see these
// declarations first to give them external linkage. A name entered twice passes here, as repeated
// extern declarations are legal, but fails where both rows become definitions. The values are
// unknown to the compiler here, so they cannot serve as case labels.
KV_DEVICE_CONSTANTS(KV_DECLARE_DEVICE_CONSTANT)
#undef KV_DECLARE_DEVICE_CONSTANT

#ifdef __cplusplus
}
#endif
