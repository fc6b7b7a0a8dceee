<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>AdvancedEditorView</name>
    <message>
        <location filename="../hardwarecal/AdvancedEditorView.cpp" line="+35"/>
        <source>Connected to display:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Advanced Calibration Editor</source>
        <translation type="unfinished">Erweiterter Kalibrierungseditor</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Preset:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+57"/>
        <source>Hue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Saturation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Use Default Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Done</source>
        <translation type="unfinished">Fertig</translation>
    </message>
    <message>
        <location line="+185"/>
        <source>saturation %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>hue %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The display did not take %1 %2: it keeps %3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The display did not take %1 %2. The slider shows the last value the display took, %3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+26"/>
        <source>The display could not be opened (status %1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>-- Select calibration preset --</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Calibration 1</source>
        <translation type="unfinished">Kalibrierung 1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Calibration 2</source>
        <translation type="unfinished">Kalibrierung 2</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Calibration 3</source>
        <translation type="unfinished">Kalibrierung 3</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>This display does not support this feature.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AppPreferencesDialog</name>
    <message>
        <location filename="../core/AppPreferencesDialog.cpp" line="+18"/>
        <source>Version %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AppPreferencesForm</name>
    <message>
        <location filename="../core/AppPreferencesForm.ui" line="+9"/>
        <source>Settings</source>
        <translation type="unfinished">Einstellungen</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Tray:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>The Profile Reminder and Ambient Light Monitoring functions require the Quorlen Tray application to run continuously in the background. Enabling either of these features will launch the Tray and configure it to launch automatically at system startup.

If you are using Ambient Light Monitoring, the Quorlen Tray application will keep a connection open to the Glimra Dod device. This may prevent third party applications from connecting to the Glimra Dod.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Start Tray on system startup</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AssetTreeView</name>
    <message>
        <location filename="../assets/AssetTreeView.cpp" line="+55"/>
        <source>Select as Control Wedge</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <location line="+14"/>
        <source>Alt+C</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-13"/>
        <source>Select as Wedge Layout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <location line="+9"/>
        <source>Alt+L</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-8"/>
        <location line="+17"/>
        <source>Select as Patch Set</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-17"/>
        <location line="+16"/>
        <location line="+1"/>
        <location line="+5"/>
        <location line="+12"/>
        <location line="+3"/>
        <source>Alt+P</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-36"/>
        <location line="+3"/>
        <source>Select as Reference</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-3"/>
        <location line="+3"/>
        <location line="+2"/>
        <location line="+23"/>
        <location line="+6"/>
        <source>Alt+R</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-33"/>
        <source>Select as Test Chart</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Alt+T</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+15"/>
        <location line="+5"/>
        <location line="+4"/>
        <location line="+3"/>
        <source>Select as Measurement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-27"/>
        <location line="+15"/>
        <location line="+5"/>
        <location line="+4"/>
        <location line="+3"/>
        <source>Alt+M</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-25"/>
        <source>Average and Load Measurements</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <location line="+8"/>
        <source>Alt+A</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-7"/>
        <source>Select as Linearization</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Select as OBC data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Alt+O</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Select as Lighting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+7"/>
        <location line="+6"/>
        <source>Select as Profile Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-13"/>
        <location line="+23"/>
        <source>Alt+S</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-22"/>
        <location line="+2"/>
        <location line="+7"/>
        <location line="+5"/>
        <source>Select as ICC Profile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-14"/>
        <location line="+9"/>
        <location line="+5"/>
        <source>Alt+I</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-13"/>
        <source>Select as Printer Workflow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <location line="+9"/>
        <location line="+5"/>
        <location line="+3"/>
        <location line="+3"/>
        <location line="+5"/>
        <source>Alt+W</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-23"/>
        <source>Select as Data Set A</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Select as Data Set B</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Alt+B</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Select as Display Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <location line="+6"/>
        <location line="+5"/>
        <location line="+7"/>
        <source>Alt+D</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-13"/>
        <source>Select as Display Workflow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Select as Projector Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Select as Projector Workflow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Select as Define Chart</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Select as Measure Chart Workflow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Select as Define Reference</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Select as Measure Reference Workflow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Select as Source Profile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Select as Destination Profile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Select as Device Link Profile Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Select as Device Link Profile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Load Device Link Profile Workflow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Open in Patch Set Editor</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AssetView</name>
    <message>
        <location filename="../assets/AssetView.cpp" line="+291"/>
        <location line="+331"/>
        <source>OBC Data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-329"/>
        <location line="+329"/>
        <source>Lighting Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-327"/>
        <location line="+327"/>
        <source>Profile Settings</source>
        <translation type="unfinished">Profileinstellungen</translation>
    </message>
    <message>
        <location line="-308"/>
        <location line="+315"/>
        <source>Linearization Patch Sets</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-313"/>
        <location line="+313"/>
        <source>Linearization Test Charts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-311"/>
        <location line="+312"/>
        <source>Linearization Measurements</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-310"/>
        <location line="+310"/>
        <source>Linearization Results</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-293"/>
        <location line="+310"/>
        <source>QA </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-307"/>
        <location line="+308"/>
        <source>Reference measurements</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-306"/>
        <source>QA Reports</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BaseAssetTreeView</name>
    <message>
        <location filename="../assets/BaseAssetTreeView.cpp" line="+98"/>
        <location line="+470"/>
        <source>Delete File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-466"/>
        <source>Rename File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Open Containing Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Alt+F</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+25"/>
        <source>Warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+382"/>
        <location line="+23"/>
        <source>Unable to rename %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-10"/>
        <location line="+69"/>
        <location line="+5"/>
        <source>Unable to save %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-32"/>
        <source>Do you really want to delete %1?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Unable to delete %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+17"/>
        <location line="+1"/>
        <source>Save As</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+30"/>
        <source>No file manager could be started for this folder. Please open it yourself:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BlackCurvePicker</name>
    <message>
        <location filename="../printerprofile/BlackCurveEditor.cpp" line="+174"/>
        <source>Move points with left mouse button</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BlackCurvePlot</name>
    <message>
        <location line="-73"/>
        <source>K%</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CGATSOptionsDialog</name>
    <message>
        <location filename="../cgats/CGATSOptionsDialog.cpp" line="+107"/>
        <source>Save all available data sets</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <source>&lt;error&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+136"/>
        <source>Select Profile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Profiles (*.icc *.icm)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CGATSOptionsForm</name>
    <message>
        <location filename="../cgats/CGATSOptionsForm.ui" line="+9"/>
        <source>CGATS file format options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Custom CGATS Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Data sets:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Data fields:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>SampleID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>SampleName</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Location Info</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>CMYK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Generate Target Colors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>XYZ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>xyY</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Reflectance Spectrum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>L*a*b*</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>L*C*h</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>CIE Standard Illuminant:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>CIE Standard Observer :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>2°</source>
        <translation type="unfinished">2°</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>10° </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Density:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Minus Paper</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Decimal separator:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Period [ . ]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Comma [ , ]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Decimal commas are not CGATS: Little CMS, ArgyllCMS and most other colour tools cannot read such a file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Output scale:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>0.0 - 1.0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>0.0 - 100.0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Spectral range:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>380 to 730 nm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>400 to 700 nm</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CalibrationMatrix</name>
    <message>
        <location filename="../displaycore/CalibrationMatrix.cpp" line="+13"/>
        <source>Custom</source>
        <translation type="unfinished">Benutzerdefiniert</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>CRT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>CCFL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>CCFL Type2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>CCFL Type3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Wide Gamut CCFL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Wide Gamut CCFL Type2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Wide Gamut CCFL Type3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>White LED</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>White LED Type2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>White LED Type3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>RGB LED</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>RGB LED Type2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>RGB LED Type3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>OLED</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>AMOLED</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Plasma</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>GB-LED</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Projector (RGB Filter Wheel)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Projector (RGBW Filter Wheel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Projector (RGBCMY Filter Wheel)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Projector</source>
        <translation type="unfinished">Projektor</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Generic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Panasonic VVX17P051J00</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ChromaticityWidget</name>
    <message>
        <location filename="../displaycore/ChromaticityWidget.cpp" line="+108"/>
        <source>Target</source>
        <translation>Ziel</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Achieved</source>
        <translation>Erreicht</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>xy</source>
        <translation>xy</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>u&apos;v&apos;</source>
        <translation>u&apos;v&apos;</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Luminance Label - DO NOT TRANSLATE</source>
        <translation>Luminance Label - DO NOT TRANSLATE</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>WhitePoint Label - DO NOT TRANSLATE</source>
        <translation>WhitePoint Label - DO NOT TRANSLATE</translation>
    </message>
    <message>
        <location line="+45"/>
        <source>Luminance: </source>
        <translation>Leuchtdichte: </translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Illuminance:  %1 lx  =&gt;  Luminance:  %2 cd/m</source>
        <translation>Beleuchtungsstärke:  %1 lx  =&gt;  Leuchtdichte:  %2 cd/m</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Luminance:  Native</source>
        <translation>Leuchtdichte:  Nativ</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>White Point: </source>
        <translation>Weißpunkt: </translation>
    </message>
    <message>
        <location line="+2"/>
        <source>White Point: Native</source>
        <translation>Weißpunkt: Nativ</translation>
    </message>
</context>
<context>
    <name>ClickableWidget</name>
    <message>
        <location filename="../widgets/ClickableWidget.ui" line="+6"/>
        <source>Form</source>
        <translation type="unfinished">Form</translation>
    </message>
</context>
<context>
    <name>ComboPickerDlg</name>
    <message>
        <location filename="../core/ComboPickerDlg.ui" line="+9"/>
        <source>Quorlen</source>
        <translation type="unfinished">Quorlen</translation>
    </message>
</context>
<context>
    <name>ControlWedgeView</name>
    <message>
        <location filename="../printerqa/ControlWedgeView.cpp" line="+228"/>
        <source>%1 already exists; over-write?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CorvexSDKWrapper</name>
    <message>
        <location filename="../enginebridge/CorvexSDKWrapper.cpp" line="+165"/>
        <source>XYZ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>L*a*b*</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Luv</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ycb</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Yxy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>RGB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Grayscale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>HSV</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>HLS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>CMYK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>CMY</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Spectral</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>CMYK+1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>CMYK+2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>CMYK+3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>CMYK+4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>LCH</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>-Unknown-</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+463"/>
        <source>This profile was not created by Torvane
and cannot be modified or optimized further.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>This profile is not an OBC profile. Hence, cannot be used in this workflow.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <source>This profile lacks CxF data
and cannot be modified or optimized further.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Profile&apos;s color space is RGB, but CMYK was expected.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Profile&apos;s color space is CMYK, but RGB was expected.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+35"/>
        <source>Display %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CorvexUtilities</name>
    <message>
        <location filename="../enginebridge/CorvexUtilities.cpp" line="+165"/>
        <source>XYZ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Lab</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Luv</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ycb</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Yxy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>RGB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Gray</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Hsv</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Hls</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>CMYK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>CMY</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>5 CLR</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>6 CLR</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>7 CLR</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>8 CLR</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Lch</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CreateProfileThread</name>
    <message>
        <location filename="../workflow/CreateProfileThread.cpp" line="+256"/>
        <source>The profile could not be saved: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CriteriaPassFailWidget</name>
    <message>
        <location filename="../dataanalysis/CriteriaPassFailWidget.cpp" line="+13"/>
        <source>Result</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+31"/>
        <source>PASS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>FAIL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <source>N/A</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CriteriaSelectorWidget</name>
    <message>
        <location filename="../dataanalysis/CriteriaSelectorWidget.cpp" line="+28"/>
        <source>Analysis Criteria</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Observer:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Illuminant:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CustomPatchSetView</name>
    <message>
        <location filename="../patchsets/CustomPatchSetView.cpp" line="+28"/>
        <source>Unable to open %1 file</source>
        <translation type="unfinished">Die Datei %1 kann nicht geöffnet werden</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Invalid measurement file</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Customization</name>
    <message>
        <location filename="../core/Customization.cpp" line="+76"/>
        <source>Quorlen</source>
        <translation type="unfinished">Quorlen</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>Copyright %1 %2. Free software under the MIT licence.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>&lt;unknown device type&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+25"/>
        <source>Display connection succeeded.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>No matching displays found.&lt;br/&gt;Please verify that the display is connected to the computer&lt;br/&gt;with a USB cable.&lt;br/&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>A matching display was found, but it could not be opened.&lt;br/&gt;Possible cause: installation or system problem.&lt;br/&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Found more than one matching display.&lt;br/&gt;Please connect the USB cable only to the display you want to calibrate.&lt;br/&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1&lt;br/&gt;If the display is connected to USB, try the following procedure:&lt;br/&gt;Disconnect the display from AC power&lt;br/&gt;Wait a moment&lt;br/&gt;Reconnect the AC power&lt;br/&gt;&lt;br/&gt;If the display still can&apos;t connect,&lt;br/&gt; there may be a compatibility issue with the USB 3.0 cable.&lt;br/&gt; Try using a USB 2.0 cable instead.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Connection error.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+11"/>
        <source>No display was found. Please make sure that a display is attached to this computer.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+81"/>
        <source>3x3 Grid</source>
        <translation>3x3-Raster</translation>
    </message>
</context>
<context>
    <name>CxfWrapper</name>
    <message>
        <location filename="../cxf/CxfWrapper.cpp" line="+85"/>
        <source>Unable to load file: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+28"/>
        <source>Cxf3 stream open failed: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Cxf3 file open failed: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Error %1 while parsing Cxf3 file: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../cxf/CxfWrapperCalibration.cpp" line="+65"/>
        <source>Error reading the calibration standard from the CxF file.
Error: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workflow/PageBoxes.cpp" line="+129"/>
        <source>Object type:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../cxf/CxfWrapperCalibration.cpp" line="+116"/>
        <source>measurement file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>profile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>reference measurement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 recommends measurements that are calibrated to the %2 standard here. </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The %1 you want to import uses a different standard.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The %1 you want to import does not use a known standard.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>

If you know the calibration, you can declare it here.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+14"/>
        <source>The %1 you want to import cannot be converted to another standard because spectral data is not available.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>

No conversion to the %1 standard is known for these measurements: they are imported unchanged and keep %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>their own standard (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>the standard you declare</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DataAnalysisForm</name>
    <message>
        <location filename="../dataanalysis/DataAnalysisForm.ui" line="+17"/>
        <source>Form</source>
        <translation type="unfinished">Form</translation>
    </message>
    <message>
        <location line="+102"/>
        <source>Data compare tool</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+76"/>
        <source>Data Set</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+74"/>
        <source>Data set A:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+40"/>
        <source>Data set B:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+74"/>
        <source>Reference:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+50"/>
        <source>Measurement:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+556"/>
        <source>Measured (Patches)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+71"/>
        <source>Tolerance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1357"/>
        <source>Standard deviation results</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1358"/>
        <source>Average ∆H results</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-2589"/>
        <location line="+59"/>
        <location line="+161"/>
        <location line="+59"/>
        <location line="+160"/>
        <location line="+38"/>
        <location line="+160"/>
        <location line="+38"/>
        <location line="+163"/>
        <location line="+180"/>
        <location line="+302"/>
        <location line="+198"/>
        <location line="+180"/>
        <location line="+270"/>
        <location line="+59"/>
        <location line="+155"/>
        <location line="+233"/>
        <location line="+44"/>
        <location line="+218"/>
        <location line="+65"/>
        <location line="+145"/>
        <location line="+65"/>
        <location line="+167"/>
        <source>N/A</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-3725"/>
        <source>∆E Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+97"/>
        <source>Average  ∆E Threshold:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+109"/>
        <source>Maximum ∆E Threshold:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+153"/>
        <source>Average ∆E results</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+197"/>
        <location line="+1320"/>
        <location line="+648"/>
        <location line="+709"/>
        <source>All:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-2457"/>
        <source>Paper:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+219"/>
        <location line="+2448"/>
        <source>Primaries:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-2250"/>
        <source>Outer Gamut:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+201"/>
        <location line="+680"/>
        <location line="+664"/>
        <source>Of the lowest 90%:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-1256"/>
        <location line="+35"/>
        <location line="+172"/>
        <location line="+35"/>
        <location line="+240"/>
        <location line="+35"/>
        <location line="+163"/>
        <location line="+35"/>
        <location line="+145"/>
        <location line="+35"/>
        <location line="+476"/>
        <location line="+35"/>
        <location line="+875"/>
        <location line="+35"/>
        <source>-</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-2224"/>
        <location line="+680"/>
        <source>Of the highest 10%:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+211"/>
        <source>Maximum ∆E results</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+506"/>
        <source>&lt;de max line 3&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+704"/>
        <source>Grays:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+269"/>
        <source>&lt;calibration warning&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+366"/>
        <source>Analyze</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+35"/>
        <source>Save report...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+41"/>
        <source>Add to Trending</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+19"/>
        <source>ICMXL...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DataAnalysisModel</name>
    <message>
        <location filename="../dataanalysis/DataAnalysisModel.cpp" line="+290"/>
        <location line="+386"/>
        <source>The file %1 cannot be opened.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-307"/>
        <source>The file %1 is not a measurement file that can be read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-2"/>
        <location line="+4"/>
        <source>The file %1 could not be read: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+38"/>
        <source>The file %1 is not a display measurement file that can be read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+27"/>
        <source>The profile %1 could not be read: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+14"/>
        <location line="+4"/>
        <source>The file %1 holds no measurements.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+23"/>
        <source>No measurement condition of %1 holds a measurement of every patch (%2 listed; %3 lacks some).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>%1 holds its measurements under %2, not %3: compared under %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Patch %1 of %2 has no measurement under the condition of its data set.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+22"/>
        <source>The emissive measurements of %1 hold no white to compute Lab against.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Patch %1 of %2 has neither Lab, XYZ nor a spectrum that converts to Lab.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>XYZ values and spectra</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>XYZ values</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>spectra</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 holds no Lab values: Lab was computed from its %2, relative to its own white (its brightest patch, Y %3) adapted to D50.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1 holds no Lab values: Lab was computed from its %2 under D50 (2 degree observer).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 holds no Lab values: Lab is computed from its spectra under the illuminant and observer chosen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Error opening CGATS file: 

%1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Error reading CGATS file: %1

%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>It holds no patch.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Tried loading CGATS file with incorrect color space: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+44"/>
        <source>%1 holds no Lab values: Lab was computed from its XYZ values under D50 (2 degree observer).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+41"/>
        <source>Measurement files and profiles (*.mxf *.rmxf *.cmxf *.dmxf *.pmxf *.cxf *.txt *.cgats *.it8 *.ti3 *.icc *.icm);;ICC profiles (*.icc *.icm);;All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <source>The display QA run holds no complete measurement.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+13"/>
        <source>The display QA reference holds no Lab values.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Measure the control wedge before it is compared.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Choose the reference the control wedge is compared with.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+16"/>
        <source>The measured control wedge and the reference share no measurement condition.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+84"/>
        <source>(No active profile)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DataAnalysisView</name>
    <message>
        <location filename="../dataanalysis/DataAnalysisView.cpp" line="+117"/>
        <source>Data Compare</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>QA Report</source>
        <translation type="unfinished">QA-Bericht</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Details</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Patches</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+215"/>
        <location line="+549"/>
        <source>Quality standard: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-491"/>
        <source>The control wedge and the reference measurement use different calibration standards. </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The measurement sets use different calibration standards. </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Reported differences will be slightly higher because of this. For best results, all measurements must use the same standard.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+44"/>
        <source>No Lab data.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Patch %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Data Set A </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Data Set B </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>DeltaE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+25"/>
        <source>Run a display quality check before adding it to the trend.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The display of this check has no hardware identifier, so it has no trend file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Unable to add measurement to the trend file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Error</source>
        <translation type="unfinished">Fehler</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>This measurement was successfully added to the trend file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+29"/>
        <source>not loaded</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <location line="+1"/>
        <source>%1 (%n patch(es))</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <location line="+85"/>
        <source>Can&apos;t compare data sets:
%1.

%2:	%3
%4:	%5
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Colorspaces must be equal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Load both data sets before comparing.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <location line="+10"/>
        <location line="+19"/>
        <source>Data set A</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-29"/>
        <location line="+10"/>
        <location line="+19"/>
        <source>Data set B</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-20"/>
        <source>Cannot accept file for comparison because
Data Set A and Data set B
are not subsets of each other</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Patches paired by their names (%1 of data set A, %2 of data set B).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Patches paired by their IDs (%1 of data set A, %2 of data set B).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Patches paired by their device values (%1 of data set A, %2 of data set B).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Neither data set names its patches, numbers them or gives device values (%1: %2, %3: %4). Compare them in file order, the first patch of one with the first of the other?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Not compared: neither data set tells which of its patches is which.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Neither data set names its patches or gives device values: compared in file order.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+12"/>
        <source>The data sets were measured under different calibration standards.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+12"/>
        <source>The data sets could not be compared.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Patch %1 has no Lab value under the measurement condition of its data set; choose another condition or data set.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <location line="+22"/>
        <source>%n patch(es) compared with %1.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <location line="+51"/>
        <source>Pass</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Fail</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Maximum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Average</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>results</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+36"/>
        <source>The highest 10% of DeltaE values selected more than 10% of the data set measurements; DeltaE highlighting is therefore disabled for this analysis.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+54"/>
        <source>Control wedge</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <location filename="../dataanalysis/DataAnalysisViewReports.cpp" line="+62"/>
        <location line="+28"/>
        <source>Reference</source>
        <translation type="unfinished">Referenz</translation>
    </message>
    <message>
        <location filename="../dataanalysis/DataAnalysisViewReports.cpp" line="-53"/>
        <source>Compare the data sets before saving a report.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <location line="+1"/>
        <source>Data set</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Observer angle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Illuminant</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Measurement condition of the reference</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Measurement condition of data set 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+2"/>
        <source>Unknown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-1"/>
        <source>Measurement condition of the measurement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Measurement condition of data set 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Model</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Profile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Verification Print</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Verification Display</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Data Analysis</source>
        <translation type="unfinished">Datenanalyse</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Measured</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Passed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Failed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+22"/>
        <source>Save QA report as</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Save data analysis report as</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>NewQAReport</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>NewDataAnalysisReport</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>HTML (*.html);;PDF (*.pdf)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Format (a name ending in .pdf or .html decides):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+12"/>
        <source>The report was saved as PDF: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>The report was saved as HTML: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Compare the data sets before exporting.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+29"/>
        <source>Export IDEAlliance Report as</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>NewIDEALLianceReport.xml</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+10"/>
        <source>The quality report was exported as %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dataanalysis/QualityStandards.cpp" line="+93"/>
        <source>IDE Alliance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>ISO 12647-7</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+6"/>
        <location line="+3"/>
        <location line="+2"/>
        <location line="+7"/>
        <location line="+4"/>
        <location line="+1"/>
        <location line="+29"/>
        <location line="+6"/>
        <location line="+3"/>
        <location line="+3"/>
        <source>All patches:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-63"/>
        <location line="+18"/>
        <location line="+23"/>
        <source>Paper:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-40"/>
        <location line="+10"/>
        <location line="+12"/>
        <source>Primaries:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-21"/>
        <location line="+41"/>
        <source>Outer gamut:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-40"/>
        <location line="+3"/>
        <location line="+3"/>
        <location line="+10"/>
        <location line="+39"/>
        <location line="+3"/>
        <location line="+3"/>
        <source>Of the lowest 90%:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-60"/>
        <location line="+3"/>
        <location line="+13"/>
        <location line="+39"/>
        <location line="+3"/>
        <source>Of the highest 10%:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-46"/>
        <source>Japan Color - 54</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Japan Color - 1617+22</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+13"/>
        <location line="+4"/>
        <source>ISO12642-2:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-1"/>
        <location line="+2"/>
        <source>Primaries (CMY):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Grays:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Of the 95% lowest:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Display Quality</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DataSetView</name>
    <message>
        <location filename="../dataanalysis/DataSetView.cpp" line="+69"/>
        <source>Data Set A (measurement)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Data Set B (reference)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Load a measurement file (CxF3 or CGATS), or drag one from the asset tree onto this step.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Load Data Set...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Clear</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Filename:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Patches:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+66"/>
        <source>The data set was not loaded: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Load Data Set A</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Load Data Set B</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+16"/>
        <source>No data set loaded.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <location line="+2"/>
        <source>%n patch(es)</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>DefinePatchChartForm</name>
    <message>
        <location filename="../measurement/DefinePatchChartView.cpp" line="+295"/>
        <source>Define Chart</source>
        <translation type="unfinished">Chart festlegen</translation>
    </message>
</context>
<context>
    <name>DefinePatchChartView</name>
    <message>
        <location line="-157"/>
        <source>Define Chart</source>
        <translation type="unfinished">Chart festlegen</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Device setup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Instrument:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Use legacy charts:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Patch width:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Patch height:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Patch Layout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Rows per page:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>(rows)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Columns per page:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>(cols)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Pages:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>(pages)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+240"/>
        <source>The chart could not be loaded:

%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The chart could not be loaded.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DemoWorkflowButton</name>
    <message>
        <location filename="../landing/DemoWorkflowButton.ui" line="+14"/>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>WorkflowType</source>
        <translation>WorkflowType</translation>
    </message>
</context>
<context>
    <name>DeviceDisplayMeasurementBase</name>
    <message>
        <location filename="../displaypanels/DeviceDisplayMeasurementBase.cpp" line="+110"/>
        <source>Please connect your device.</source>
        <translation>Bitte schließen Sie Ihr Messgerät an.</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+25"/>
        <location line="+56"/>
        <location line="+9"/>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <location line="-66"/>
        <source>Calibrate</source>
        <translation>Kalibrieren</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>This device does not support ambient measurements.</source>
        <translation>Dieses Messgerät unterstützt keine Umgebungslichtmessung.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Click the White Patch button and drag the white patch window to the target display. Mount the device in the center of the white patch window and click the Measure button.</source>
        <translation>Klicken Sie auf „Weißes Feld“ und ziehen Sie das Fenster mit dem weißen Feld auf den Zielmonitor. Setzen Sie das Messgerät mittig auf das weiße Feld und klicken Sie auf „Messen“.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Place your paper in the light booth. Point your device at the paper and click the Measure button.</source>
        <translation>Legen Sie Ihr Papier in die Normlichtkabine. Richten Sie das Messgerät auf das Papier und klicken Sie auf „Messen“.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Invalid measurement. Please ensure that the device is positioned correctly and measure again.</source>
        <translation>Ungültige Messung. Bitte prüfen Sie, ob das Messgerät richtig positioniert ist, und messen Sie erneut.</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>White Patch</source>
        <translation>Weißes Feld</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Measure</source>
        <translation>Messen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Keep Measurement</source>
        <translation>Messung behalten</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+201"/>
        <location line="+8"/>
        <source>Save As...</source>
        <translation>Speichern unter...</translation>
    </message>
    <message>
        <location line="-200"/>
        <source>Device does not support single ambient measurements</source>
        <translation>Das Messgerät unterstützt keine einzelnen Umgebungslichtmessungen</translation>
    </message>
    <message>
        <location line="+192"/>
        <source>Measurement files (*.cxf)</source>
        <translation>Messdateien (*.cxf)</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>The measurement could not be saved to %1.</source>
        <translation>Die Messung konnte nicht in %1 gespeichert werden.</translation>
    </message>
</context>
<context>
    <name>DeviceStatusBaseWidget</name>
    <message>
        <location filename="../devices/DeviceStatusControlBase.cpp" line="+61"/>
        <source>Form</source>
        <translation type="unfinished">Form</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>No device found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+15"/>
        <source>10/10</source>
        <translation type="unfinished">10/10</translation>
    </message>
</context>
<context>
    <name>DisplayAmbientPageView</name>
    <message>
        <location filename="../displaymeasure/DisplayAmbientPageView.cpp" line="+64"/>
        <source>Ambient Measurement Page</source>
        <translation>Umgebungslichtmessung</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Rudarov Oz Odevova</source>
        <translation>Rudarov Oz Odevova</translation>
    </message>
    <message>
        <location line="+75"/>
        <source>The instrument is not set to measure ambient light. Please set it to ambient light and try again.</source>
        <translation>Das Messgerät ist nicht auf Umgebungslichtmessung eingestellt. Bitte stellen Sie es auf Umgebungslicht um und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>The instrument&apos;s reading could not be used. Please try again.</source>
        <translation>Der Messwert des Messgeräts konnte nicht verwendet werden. Bitte versuchen Sie es erneut.</translation>
    </message>
</context>
<context>
    <name>DisplayConnectionPage</name>
    <message>
        <location filename="../hardwarecal/DisplayConnectionPage.cpp" line="+71"/>
        <source>Select a display to load.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Connecting to display:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DisplayContrastClipTestView</name>
    <message>
        <location filename="../displaymeasure/DisplayContrastClipTestView.cpp" line="+28"/>
        <source>Contrast Test</source>
        <translation>Kontrasttest</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+34"/>
        <source>Measurement in progress. Please wait...</source>
        <translation>Messung läuft. Bitte warten...</translation>
    </message>
    <message>
        <location line="+43"/>
        <location line="+9"/>
        <source>The instrument&apos;s reading could not be used. Please go back and try again.</source>
        <translation>Der Messwert des Messgeräts konnte nicht verwendet werden. Bitte gehen Sie zurück und versuchen Sie es erneut.</translation>
    </message>
</context>
<context>
    <name>DisplayController</name>
    <message>
        <location filename="../hardwarecal/DisplayController.cpp" line="+302"/>
        <location line="+26"/>
        <source>Native</source>
        <translation type="unfinished">Nativ</translation>
    </message>
    <message>
        <location line="+121"/>
        <source>The monitor&apos;s backlight and contrast from before the run are not known: check them in its menu.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>backlight %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>backlight %1, contrast %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The monitor was put back to its levels from before the run (%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source> (the display %1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The monitor could not be put back to its levels from before the run%1: set them in its menu (%2).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+13"/>
        <source>The monitor&apos;s calibration preset was put back as it was before the run.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The monitor&apos;s calibration preset could not be put back as it was before the run.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+10"/>
        <source>The calibration was cancelled.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The display %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <location line="+12"/>
        <source>The display refused or did not take %n of the messages it was sent; each was sent again until it was taken (the last: it %1).</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <location line="+76"/>
        <source>Error communicating with the display.
Please verify the USB connection.

</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Power cycle the display, restart the application and try again.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Please restart the application and try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Please connect the device and try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Calibration failed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Calibration successful</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Could not initialize calibration.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Could not initialize the colorspace of the display.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Could not initialize color matching library.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Could not apply the colorspace to the display.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Could not close the colorspace to the display.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Could not set the display&apos;s default luminance.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Could not set the display&apos;s maximum luminance.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Could not set optimum contrast. Please set the monitor to a different preset, restart the application, and try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Measurement error while setting contrast.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Could not measure calibration color patches.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Could not send measurements to the color matching library.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Could not build the color transforms.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Could not compute the input table data.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Error sending the input table data to the display.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Could not compute the color matrix.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Error sending the color matrix to the display.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Could not compute the output table data.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Error sending the output table data to the display.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The measurement device is not connected.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The measurement device encountered an error.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The measurement device failed to take a measurement correctly. Please try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Could not get calibration patches from the color matching library.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Could not set the display preset (CAL1 or CAL2 (or CAL3 if supported)).
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Could not prepare the display for calibration.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Could not restore the display control settings.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Internal error: undefined thread operation.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Timeout waiting for measurement.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Unknown error %1 occurred. Please restart the application and try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Could not achieve the desired luminance.

</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Target Luminance:	 %1
Luminance Achieved:	 %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Internal error.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>

Click OK to accept the luminance achieved and continue with measurements.

Click Cancel to cancel the calibration process 
(Use the Display Settings page to set a new target luminance).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+135"/>
        <source>Calibration loaded successfully.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Load canceled by user.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Load Calibration error. Status code = %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+35"/>
        <source>Setting preset...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Disable the on-screen display menus...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Initialize color pipeline...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Loading uniformity...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Loading display contrast...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Loading display luminance...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Loading color matrix...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Loading input gamma tables...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Loading output gamma tables...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Update color pipeline...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DisplayDDCPageModel</name>
    <message>
        <location filename="../hardwarecal/DisplayDDCPageModel.cpp" line="+144"/>
        <source>The device encountered an error while taking measurements. Please try again.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DisplayDDCPageView</name>
    <message>
        <location filename="../hardwarecal/DisplayDDCPageView.cpp" line="+65"/>
        <location line="+96"/>
        <source>Cancel</source>
        <translation type="unfinished">Abbrechen</translation>
    </message>
    <message>
        <location line="-57"/>
        <location line="+44"/>
        <source>Checking for Automatic Display Control...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+26"/>
        <source>[Step %1 of %2] Setting optimum contrast...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>[Step %1 of %2] Setting target luminance...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>[Step %1 of %2] Measuring calibration patches...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>[Step %1 of %2] Building color transform...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>[Step %1 of %2] Loading input data tables...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>[Step %1 of %2] Loading output data tables...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+37"/>
        <source>Torvane ADC (Automatic Display Control) is now optimizing the luminance of your display.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Torvane ADC (Automatic Display Control) is now optimizing the contrast, color temperature and luminance of your display.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Torvane ADC (Automatic Display Control) is now optimizing the color temperature and luminance of your display.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+33"/>
        <source>Cancelling...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DisplayFlarePageView</name>
    <message>
        <location filename="../displaymeasure/DisplayFlarePageView.cpp" line="+98"/>
        <source>Pull the instrument 12 inches (30cm) away from the surface of your display. At eye level, aim your instrument optics at the center of your display.</source>
        <translation>Halten Sie das Messgerät etwa 30 cm (12 Zoll) von der Bildschirmoberfläche entfernt. Richten Sie die Optik des Messgeräts auf Augenhöhe auf die Mitte des Bildschirms.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Click &quot;Next&quot; when you are ready.</source>
        <translation>Klicken Sie auf „Weiter“, wenn Sie bereit sind.</translation>
    </message>
    <message>
        <location line="+69"/>
        <source>The instrument&apos;s reading could not be used. Please try again.</source>
        <translation>Der Messwert des Messgeräts konnte nicht verwendet werden. Bitte versuchen Sie es erneut.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>The flare readings could not be used for the profile. Please check the instrument and try again.</source>
        <translation>Die Streulichtmessungen konnten für das Profil nicht verwendet werden. Bitte prüfen Sie das Messgerät und versuchen Sie es erneut.</translation>
    </message>
</context>
<context>
    <name>DisplayIccProfileModel</name>
    <message>
        <location filename="../displayprofile/DisplayIccProfileModel.cpp" line="+87"/>
        <source>n/a</source>
        <translation>n. v.</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Native</source>
        <translation>Nativ</translation>
    </message>
    <message>
        <location line="+124"/>
        <source>Failed to restore the calibration settings.</source>
        <translation>Die Kalibrierungseinstellungen konnten nicht wiederhergestellt werden.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Failed to restore the saved settings.</source>
        <translation>Die gespeicherten Einstellungen konnten nicht wiederhergestellt werden.</translation>
    </message>
    <message>
        <location line="+96"/>
        <source>The Profile Reminder and Ambient Light Monitoring functions require the Quorlen Tray application to run continuously in the background. Enabling either of these features will launch the Tray and configure it to launch automatically at system startup.</source>
        <translation>Die Funktionen Profil-Erinnerung und Umgebungslichtüberwachung benötigen die Anwendung Quorlen Tray, die ständig im Hintergrund läuft. Wenn Sie eine dieser Funktionen aktivieren, wird Tray gestartet und so eingerichtet, dass es beim Systemstart automatisch startet.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>If you are using Ambient Light Monitoring, the Quorlen Tray application will keep a connection open to the Glimra Dod device. This may prevent third party applications from connecting to the Glimra Dod.</source>
        <translation>Wenn Sie die Umgebungslichtüberwachung verwenden, hält die Anwendung Quorlen Tray eine Verbindung zum Glimra Dod offen. Dadurch können andere Anwendungen möglicherweise keine Verbindung zum Glimra Dod herstellen.</translation>
    </message>
    <message>
        <location line="+274"/>
        <source>Default Measurement</source>
        <translation>Standardmessung</translation>
    </message>
    <message>
        <location filename="../displayprofile/DisplayIccProfileView.cpp" line="+95"/>
        <source>Failed to create profile. Please try again.</source>
        <translation>Das Profil konnte nicht erstellt werden. Bitte versuchen Sie es erneut.</translation>
    </message>
    <message>
        <location line="+11"/>
        <location line="+4"/>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
</context>
<context>
    <name>DisplayIccProfileView</name>
    <message>
        <location line="+37"/>
        <source>Native</source>
        <translation>Nativ</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>ISO</source>
        <translation>ISO</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>From profile</source>
        <translation>Aus Profil</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>not available</source>
        <translation>nicht verfügbar</translation>
    </message>
    <message>
        <location line="+102"/>
        <source>Custom...</source>
        <translation>Benutzerdefiniert...</translation>
    </message>
    <message>
        <location line="+98"/>
        <source>Select Image</source>
        <translation>Bild auswählen</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Images (*.tif *.tiff)</source>
        <translation>Bilder (*.tif *.tiff)</translation>
    </message>
    <message>
        <location line="+53"/>
        <source>Image error</source>
        <translation>Bildfehler</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>There was an error loading the specified image. Please make sure the image has an embedded profile and it is an 8-bit image.</source>
        <translation>Beim Laden des Bildes ist ein Fehler aufgetreten. Bitte stellen Sie sicher, dass das Bild ein eingebettetes Profil hat und ein 8-Bit-Bild ist.</translation>
    </message>
    <message>
        <location line="+39"/>
        <source>Loading image</source>
        <translation>Bild wird geladen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>There was an error loading the specified image. Only tiff images are supported.</source>
        <translation>Beim Laden des Bildes ist ein Fehler aufgetreten. Es werden nur TIFF-Bilder unterstützt.</translation>
    </message>
</context>
<context>
    <name>DisplayInstructionPageView</name>
    <message>
        <location filename="../displaymeasure/DisplayInstructionPageView.cpp" line="+28"/>
        <source>Device not detected!!!
Ensure that device is positioned correctly.</source>
        <translation>Messgerät nicht erkannt!
Bitte prüfen Sie, ob das Messgerät richtig positioniert ist.</translation>
    </message>
    <message>
        <location line="+94"/>
        <source>Instruction Page</source>
        <translation>Anleitung</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Previous</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Next</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <location line="+53"/>
        <source>Rudarov Oz Odevova</source>
        <translation>Rudarov Oz Odevova</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Profile My Projector</source>
        <translation>Meinen Projektor profilieren</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Check My Display</source>
        <translation>Meinen Monitor prüfen</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Check My Projector</source>
        <translation>Meinen Projektor prüfen</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>%1Please hang the device at the center of the display and press Next.</source>
        <translation>%1Bitte hängen Sie das Messgerät in die Mitte des Bildschirms und klicken Sie auf „Weiter“.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Please target the center of the projected image and press Next.</source>
        <translation>Bitte richten Sie das Messgerät auf die Mitte des projizierten Bildes und klicken Sie auf „Weiter“.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>2. Perform a factory reset on your display if possible.</source>
        <translation>2. Setzen Sie Ihren Monitor nach Möglichkeit auf die Werkseinstellungen zurück.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>3. Choose the settings that are manually adjustable on your display:</source>
        <translation>3. Wählen Sie die Einstellungen, die sich an Ihrem Monitor von Hand einstellen lassen:</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>Brightness</source>
        <translation>Helligkeit</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Contrast</source>
        <translation>Kontrast</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>RGB Controls</source>
        <translation>RGB-Regler</translation>
    </message>
</context>
<context>
    <name>DisplayMaxContrastPageView</name>
    <message>
        <location filename="../displaymeasure/DisplayMaxContrastPageView.cpp" line="+18"/>
        <source>Contrast</source>
        <translation>Kontrast</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Set the contrast of your display to its maximum using your display&apos;s control panel.</source>
        <translation>Stellen Sie den Kontrast Ihres Monitors über dessen Bedienfeld auf den höchsten Wert ein.</translation>
    </message>
</context>
<context>
    <name>DisplayMeasurePreCalBrightnessView</name>
    <message>
        <location filename="../precal/DisplayMeasurePreCalBrightnessView.cpp" line="+30"/>
        <source>Brightness Adjustment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Luminance</source>
        <translation type="unfinished">Leuchtdichte</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Target White Luminance:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Measured White Luminance:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+47"/>
        <source>&lt;html&gt;&lt;b&gt;Your target(Native) luminance measured %1 cd/m</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>. After achieving your target white point, the luminance of your display has changed.&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Adjust your display&apos;s brightness or backlight control until the measured luminance is as close as possible to the target.  If your display cannot be adjusted low enough, %1 will automatically match the target luminance when building the profile.  When you are finished making adjustments (or if your display does not have a brightness control), press &quot;Next&quot; to continue.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DisplayMeasurePreCalContrastView</name>
    <message>
        <location filename="../precal/DisplayMeasurePreCalContrastView.cpp" line="+13"/>
        <source>Contrast Adjustment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Adjust your display&apos;s contrast control in the direction indicated by the orange arrow until a green check mark appears.  If your display does not have a contrast control or if you cannot obtain the green check mark, press &quot;Next&quot; to continue.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DisplayMeasureQAPatchesModel</name>
    <message>
        <location filename="../displayqa/DisplayMeasureQAPatchesModel.cpp" line="+101"/>
        <source>Approximately %1 minutes remaining...</source>
        <translation type="unfinished">Noch etwa %1 Minuten...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Less than 1 minute remaining...</source>
        <translation type="unfinished">Noch weniger als 1 Minute...</translation>
    </message>
    <message>
        <location line="+39"/>
        <source>Failed to read the Luminance tag from the display profile - %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Failed to read the chromatic adaptation matrix from the display profile - %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Failed to get emissive measured colors from display measured patches</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Neither spectrals nor XYZ data available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Failed to convert xyz to Lab</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DisplayMeasureQAPatchesView</name>
    <message>
        <location filename="../displayqa/DisplayMeasureQAPatchesView.cpp" line="+34"/>
        <location line="+67"/>
        <source>Cancel</source>
        <translation type="unfinished">Abbrechen</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>There are no QA patches to measure.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+19"/>
        <source>The instrument&apos;s reading could not be used. Please try again.</source>
        <translation type="unfinished">Der Messwert des Messgeräts konnte nicht verwendet werden. Bitte versuchen Sie es erneut.</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>Canceling....</source>
        <translation type="unfinished">Wird abgebrochen....</translation>
    </message>
    <message>
        <location line="+60"/>
        <source>The instrument was disconnected. Please connect it and measure again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>The instrument reported an error (%1). Please measure again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>The instrument left the display measuring mode. Please measure again.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DisplayMeasureTestPatchesModel</name>
    <message>
        <location filename="../displaymeasure/DisplayMeasureTestPatchesModel.cpp" line="+392"/>
        <source>Measuring uniformity patches. This may take up to 30 minutes.</source>
        <translation>Homogenitätsfelder werden gemessen. Dies kann bis zu 30 Minuten dauern.</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Approximately %1 minutes remaining...</source>
        <translation>Noch etwa %1 Minuten...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Less than 1 minute remaining...</source>
        <translation>Noch weniger als 1 Minute...</translation>
    </message>
</context>
<context>
    <name>DisplayMeasureTestPatchesView</name>
    <message>
        <location filename="../displaymeasure/DisplayMeasureTestPatchesView.cpp" line="+49"/>
        <location line="+88"/>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <location line="+103"/>
        <source>No instrument is available to measure the display. Please connect it and start over...</source>
        <translation>Es ist kein Messgerät zum Messen des Monitors verfügbar. Bitte schließen Sie es an und beginnen Sie von vorn...</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>The instrument did not answer. Please make sure that it is connected and start over...</source>
        <translation>Das Messgerät hat nicht geantwortet. Bitte stellen Sie sicher, dass es angeschlossen ist, und beginnen Sie von vorn...</translation>
    </message>
    <message>
        <location line="+113"/>
        <location line="+86"/>
        <source>Verifying...</source>
        <translation>Überprüfung...</translation>
    </message>
    <message>
        <location line="-50"/>
        <source>%Failed to process measurements. Please make sure that the device is properly hanging on the display and try again.</source>
        <translation>Die Messungen konnten nicht verarbeitet werden. Bitte stellen Sie sicher, dass das Messgerät richtig am Bildschirm hängt, und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Failed to apply video LUTs. This may be due to error during measurements. Please start over...</source>
        <translation>Die Video-LUTs konnten nicht angewendet werden. Möglicherweise ist bei den Messungen ein Fehler aufgetreten. Bitte beginnen Sie von vorn...</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Failed to apply display LUTs. This may be due to error during measurements. Please start over...</source>
        <translation>Die Monitor-LUTs konnten nicht angewendet werden. Möglicherweise ist bei den Messungen ein Fehler aufgetreten. Bitte beginnen Sie von vorn...</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Failed to verify the profile. This may be due to error during measurements. Please start over...</source>
        <translation>Das Profil konnte nicht überprüft werden. Möglicherweise ist bei den Messungen ein Fehler aufgetreten. Bitte beginnen Sie von vorn...</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Canceling....</source>
        <translation>Wird abgebrochen....</translation>
    </message>
    <message>
        <location line="+47"/>
        <source>The display&apos;s luminance could not be adjusted after the uniformity correction. Please start over...</source>
        <translation>Die Leuchtdichte des Monitors konnte nach der Homogenitätskorrektur nicht eingestellt werden. Bitte beginnen Sie von vorn...</translation>
    </message>
    <message>
        <location line="+65"/>
        <source>Patch %1 of %2</source>
        <translation>Farbfeld %1 von %2</translation>
    </message>
</context>
<context>
    <name>DisplayMeasurementForm</name>
    <message>
        <location filename="../displaymeasure/DisplayMeasurementForm.ui" line="+9"/>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <location line="+40"/>
        <source>Default Measurement</source>
        <translation>Standardmessung</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>Measurement Instrument</source>
        <translation>Messgerät</translation>
    </message>
    <message>
        <location line="+88"/>
        <source>Selected calibration matrix:</source>
        <translation>Gewählte Kalibrierungsmatrix:</translation>
    </message>
    <message>
        <location line="+45"/>
        <source>Accelerated measurement mode:</source>
        <translation>Beschleunigter Messmodus:</translation>
    </message>
    <message>
        <location line="+65"/>
        <source>Display Hardware Setup</source>
        <translation>Monitor-Hardware einrichten</translation>
    </message>
    <message>
        <location line="+42"/>
        <source>Automatic Display Control (ADC):</source>
        <translation>Automatische Monitorsteuerung (ADC):</translation>
    </message>
    <message>
        <location line="+66"/>
        <source>ADC is not supported for this display</source>
        <translation>ADC wird von diesem Monitor nicht unterstützt</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Adjust brightness, contrast, and RGB gains manually:</source>
        <translation>Helligkeit, Kontrast und RGB-Verstärkung von Hand einstellen:</translation>
    </message>
    <message>
        <location line="+59"/>
        <source>Calibration Setup</source>
        <translation>Kalibrierung einrichten</translation>
    </message>
    <message>
        <location line="+46"/>
        <source>Calibration preset:</source>
        <translation>Kalibrierungsvorgabe:</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>Last Calibrated:</source>
        <translation>Zuletzt kalibriert:</translation>
    </message>
    <message>
        <location line="+45"/>
        <source>Uniformity:</source>
        <translation>Homogenität:</translation>
    </message>
    <message>
        <location line="+41"/>
        <source>Use error checking:</source>
        <translation>Fehlerprüfung verwenden:</translation>
    </message>
    <message>
        <location line="+43"/>
        <source>Uniformity Correction:</source>
        <translation>Homogenitätskorrektur:</translation>
    </message>
    <message>
        <location line="+138"/>
        <source>Calibrate</source>
        <translation>Kalibrieren</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Start Measurement</source>
        <translation>Messung starten</translation>
    </message>
    <message>
        <location line="+41"/>
        <source>Please note:  The device connected does not support ambient measurements. Some of the options will be disabled if you proceed. </source>
        <translation>Bitte beachten: Das angeschlossene Messgerät unterstützt keine Umgebungslichtmessung. Wenn Sie fortfahren, werden einige Optionen deaktiviert. </translation>
    </message>
    <message>
        <location line="+84"/>
        <source>Failed to connect.</source>
        <translation>Verbindung fehlgeschlagen.</translation>
    </message>
    <message>
        <location line="+45"/>
        <source>Retry</source>
        <translation>Wiederholen</translation>
    </message>
</context>
<context>
    <name>DisplayMeasurementModel</name>
    <message>
        <location filename="../displaymeasure/DisplayMeasurementModel.cpp" line="+214"/>
        <source>Default Measurement</source>
        <translation>Standardmessung</translation>
    </message>
    <message>
        <location line="+101"/>
        <source>Veilgard
</source>
        <translation>Veilgard
</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Roomtune
</source>
        <translation>Roomtune
</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The device in use does not support ambient measurements. As a result, the following option(s) will be disabled: 
%1</source>
        <translation>Das verwendete Messgerät unterstützt keine Umgebungslichtmessung. Daher werden folgende Optionen deaktiviert: 
%1</translation>
    </message>
</context>
<context>
    <name>DisplayMeasurementView</name>
    <message>
        <location filename="../displaymeasure/DisplayMeasurementView.cpp" line="+133"/>
        <source>Calibration 1</source>
        <translation>Kalibrierung 1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Calibration 2</source>
        <translation>Kalibrierung 2</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Calibration 3</source>
        <translation>Kalibrierung 3</translation>
    </message>
    <message>
        <location line="+61"/>
        <source>The full-screen measurement is not part of this build yet.</source>
        <translation>Die Vollbildmessung ist in diesem Build noch nicht enthalten.</translation>
    </message>
    <message>
        <location line="+51"/>
        <source>No Correction</source>
        <translation>Keine Korrektur</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Measure color patches</source>
        <translation>Farbfelder messen</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Remeasure</source>
        <translation>Erneut messen</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Start Measurement</source>
        <translation>Messung starten</translation>
    </message>
    <message>
        <location line="+53"/>
        <source>Projector</source>
        <translation>Projektor</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>The instrument was disconnected during the measurement. None of this run&apos;s readings were kept: connect it again, then Calibrate and Start Measurement.</source>
        <translation>Das Messgerät wurde während der Messung getrennt. Keiner der Messwerte dieses Durchgangs wurde behalten: Schließen Sie es wieder an, klicken Sie dann auf „Kalibrieren“ und „Messung starten“.</translation>
    </message>
    <message>
        <location line="+188"/>
        <source>Failed to establish connection to the display. Please make sure that the USB cable is connected and try again.</source>
        <translation>Die Verbindung zum Monitor konnte nicht hergestellt werden. Bitte stellen Sie sicher, dass das USB-Kabel angeschlossen ist, und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <location line="+115"/>
        <source>The run did not finish, so the monitor keeps no calibration from it. %1</source>
        <translation>Der Durchgang wurde nicht beendet, daher behält der Monitor keine Kalibrierung daraus. %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Measurement finished: %1 patches measured.</source>
        <translation>Messung beendet: %1 Farbfelder gemessen.</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>The display could not be calibrated (status %1).</source>
        <translation>Der Monitor konnte nicht kalibriert werden (Status %1).</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The display could not be calibrated: %1</source>
        <translation>Der Monitor konnte nicht kalibriert werden: %1</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Select Display Measurements</source>
        <translation>Monitormessungen auswählen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Measurements (*.dmxf )</source>
        <translation>Messungen (*.dmxf )</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Select Projector Measurements</source>
        <translation>Projektormessungen auswählen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Measurements (*.pmxf )</source>
        <translation>Messungen (*.pmxf )</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Projector Measurement Files (*%1)</source>
        <translation>Projektor-Messdateien (*%1)</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Display Measurement Files (*%1)</source>
        <translation>Monitor-Messdateien (*%1)</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Save File</source>
        <translation>Datei speichern</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Unable to save the measurements.</source>
        <translation>Die Messungen konnten nicht gespeichert werden.</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>Cannot load display settings file.</source>
        <translation>Die Datei mit den Monitoreinstellungen kann nicht geladen werden.</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Cannot load profile</source>
        <translation>Profil kann nicht geladen werden</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Please note: It is not recommended to use saved measurements to create display profiles.</source>
        <translation>Bitte beachten: Es wird nicht empfohlen, gespeicherte Messungen zum Erstellen von Monitorprofilen zu verwenden.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Do not remind me again</source>
        <translation>Nicht mehr erinnern</translation>
    </message>
</context>
<context>
    <name>DisplayPageIndicator</name>
    <message>
        <location filename="../displaycore/DisplayPageIndicator.cpp" line="+80"/>
        <source>Previous</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Next</source>
        <translation>Weiter</translation>
    </message>
</context>
<context>
    <name>DisplayPatchSetModel</name>
    <message>
        <location filename="../display/DisplayPatchSetModel.cpp" line="+82"/>
        <source>Default Measurement</source>
        <translation>Standardmessung</translation>
    </message>
</context>
<context>
    <name>DisplayPatchSetView</name>
    <message>
        <location filename="../display/DisplayPatchSetView.cpp" line="+173"/>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Default Patch Set</source>
        <translation>Standard-Farbfeldsatz</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Current display profile:</source>
        <translation>Aktuelles Monitorprofil:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Default profile name</source>
        <translation>Standard-Profilname</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Default Patches</source>
        <translation>Standardfarbfelder</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Patch set size:</source>
        <translation>Größe des Farbfeldsatzes:</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Patches from spot colors</source>
        <translation>Farbfelder aus Sonderfarben</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Patches from Image</source>
        <translation>Farbfelder aus Bild</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>All patches.</source>
        <translation>Alle Farbfelder.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Default optimization patches</source>
        <translation>Standard-Optimierungsfelder</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Load spot color patches.</source>
        <translation>Sonderfarben-Farbfelder laden.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Extract patches from an image.</source>
        <translation>Farbfelder aus einem Bild gewinnen.</translation>
    </message>
    <message>
        <location line="+199"/>
        <source>Select Patch Set File</source>
        <translation>Farbfeldsatz-Datei auswählen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Patch Set Files (*%1)</source>
        <translation>Farbfeldsatz-Dateien (*%1)</translation>
    </message>
    <message>
        <location line="+40"/>
        <source>Unable to open %1 file</source>
        <translation>Die Datei %1 kann nicht geöffnet werden</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Invalid display patch set file</source>
        <translation>Ungültige Monitor-Farbfeldsatz-Datei</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Cannot load profile</source>
        <translation>Profil kann nicht geladen werden</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Save Patch Set File</source>
        <translation>Farbfeldsatz-Datei speichern</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Patch Set files (*%1)</source>
        <translation>Farbfeldsatz-Dateien (*%1)</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Unable to save the patch set data.</source>
        <translation>Die Farbfeldsatz-Daten konnten nicht gespeichert werden.</translation>
    </message>
</context>
<context>
    <name>DisplayProfileOptionsForm</name>
    <message>
        <location filename="../displayprofile/DisplayProfileOptionsForm.ui" line="+9"/>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <location line="+38"/>
        <source>Default display profile options</source>
        <translation>Standard-Monitorprofiloptionen</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>presets</source>
        <translation>presets</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Preset</source>
        <translation>Vorgabe</translation>
    </message>
    <message>
        <location line="+59"/>
        <source>White Point</source>
        <translation>Weißpunkt</translation>
    </message>
    <message>
        <location line="+54"/>
        <source>Color temperature:</source>
        <translation>Farbtemperatur:</translation>
    </message>
    <message>
        <location line="+81"/>
        <source>x:</source>
        <translation>x:</translation>
    </message>
    <message>
        <location line="+38"/>
        <source>y:</source>
        <translation>y:</translation>
    </message>
    <message>
        <location line="+64"/>
        <source>u&apos;:</source>
        <translation>u&apos;:</translation>
    </message>
    <message>
        <location line="+38"/>
        <source>v&apos;:</source>
        <translation>v&apos;:</translation>
    </message>
    <message>
        <location line="+67"/>
        <location line="+450"/>
        <source>Measurement file:</source>
        <translation>Messdatei:</translation>
    </message>
    <message>
        <location line="-360"/>
        <location line="+287"/>
        <source>... ambient light</source>
        <translation>... Umgebungslicht</translation>
    </message>
    <message>
        <location line="-284"/>
        <location line="+287"/>
        <source>... second display</source>
        <translation>... zweiter Monitor</translation>
    </message>
    <message>
        <location line="-284"/>
        <location line="+287"/>
        <source>... paper in booth</source>
        <translation>... Papier in der Lichtkabine</translation>
    </message>
    <message>
        <location line="-252"/>
        <location line="+189"/>
        <source>Measurement mode:</source>
        <translation>Messmodus:</translation>
    </message>
    <message>
        <location line="-175"/>
        <location line="+188"/>
        <source>paper in booth</source>
        <translation>Papier in der Lichtkabine</translation>
    </message>
    <message>
        <location line="-128"/>
        <source>Luminance</source>
        <translation>Leuchtdichte</translation>
    </message>
    <message>
        <location line="+57"/>
        <source>Target luminance:</source>
        <translation>Ziel-Leuchtdichte:</translation>
    </message>
    <message>
        <location line="+30"/>
        <location line="+663"/>
        <source>cd/m²</source>
        <translation>cd/m²</translation>
    </message>
    <message>
        <location line="-427"/>
        <source>Screen Protection feature is active for this display. Setting the target luminance to any value above 120 cd/m2 could cause instability after calibration and is not recommended.</source>
        <translation>Die Bildschirmschutzfunktion ist für diesen Monitor aktiv. Eine Ziel-Leuchtdichte über 120 cd/m2 kann nach der Kalibrierung zu Instabilität führen und wird nicht empfohlen.</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>Use luminance from white point measurements:</source>
        <translation>Leuchtdichte aus den Weißpunktmessungen verwenden:</translation>
    </message>
    <message>
        <location line="+48"/>
        <source>toneresponsecurve</source>
        <translation>toneresponsecurve</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Gamma</source>
        <translation>Gamma</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>Tone Response Curve:</source>
        <translation>Tonwertkurve:</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>Gamma:</source>
        <translation>Gamma:</translation>
    </message>
    <message>
        <location line="+60"/>
        <source>Contrast Ratio</source>
        <translation>Kontrastverhältnis</translation>
    </message>
    <message>
        <location line="+61"/>
        <source>Target contrast ratio:</source>
        <translation>Ziel-Kontrastverhältnis:</translation>
    </message>
    <message>
        <location line="+59"/>
        <source>Profile name:</source>
        <translation>Profilname:</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>Ratio:</source>
        <translation>Verhältnis:</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>0</source>
        <translation>0</translation>
    </message>
    <message>
        <location line="+31"/>
        <location line="+53"/>
        <source>Black point luminance:</source>
        <translation>Schwarzpunkt-Leuchtdichte:</translation>
    </message>
    <message>
        <location line="+71"/>
        <source>Veilgard™</source>
        <translation>Veilgard™</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Measure and adjust for flare:</source>
        <translation>Streulicht messen und ausgleichen:</translation>
    </message>
    <message>
        <location line="+58"/>
        <source>Roomtune</source>
        <translation>Roomtune</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Adjust profile based on my ambient light:</source>
        <translation>Profil an mein Umgebungslicht anpassen:</translation>
    </message>
    <message>
        <location line="+52"/>
        <source>Don&apos;t show this again</source>
        <translation>Nicht mehr anzeigen</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>For best results, we recommend letting the display warm up one hour before calibrating.</source>
        <translation>Für beste Ergebnisse empfehlen wir, den Monitor vor dem Kalibrieren eine Stunde lang warmlaufen zu lassen.</translation>
    </message>
</context>
<context>
    <name>DisplayProfileOptionsInfo</name>
    <message>
        <location filename="../records/DisplayProfileOptionsInfo.cpp" line="+65"/>
        <source>Default Settings</source>
        <translation>Standardeinstellungen</translation>
    </message>
    <message>
        <location filename="../records/DisplayProfileParams.cpp" line="+75"/>
        <source>...ambient light</source>
        <translation>...Umgebungslicht</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>...second display</source>
        <translation>...zweiter Monitor</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>...paper in booth</source>
        <translation>...Papier in der Lichtkabine</translation>
    </message>
</context>
<context>
    <name>DisplayProfileOptionsModel</name>
    <message>
        <location filename="../displayprofile/DisplayProfileOptionsModel.cpp" line="+98"/>
        <source>Invalid luminance measurement.</source>
        <translation>Ungültige Leuchtdichtemessung.</translation>
    </message>
    <message>
        <location line="+405"/>
        <location line="+6"/>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <location line="+165"/>
        <source>Default Measurement</source>
        <translation>Standardmessung</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Default Display Settings</source>
        <translation>Standard-Monitoreinstellungen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Default Profile Settings</source>
        <translation>Standard-Profileinstellungen</translation>
    </message>
</context>
<context>
    <name>DisplayProfileOptionsView</name>
    <message>
        <location filename="../displayprofile/DisplayProfileOptionsSections.cpp" line="+58"/>
        <source>...ambient light</source>
        <translation>...Umgebungslicht</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>...second display</source>
        <translation>...zweiter Monitor</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>...paper in booth</source>
        <translation>...Papier in der Lichtkabine</translation>
    </message>
    <message>
        <location line="+403"/>
        <source>To select Native luminance, 
you cannot have a contrast ratio with a fixed black point.</source>
        <translation>Für eine native Leuchtdichte 
darf das Kontrastverhältnis keinen festen Schwarzpunkt haben.</translation>
    </message>
    <message>
        <location line="+252"/>
        <source>To select a fixed black point, 
you must also select a fixed white point (white luminance cannot be Native).</source>
        <translation>Für einen festen Schwarzpunkt 
müssen Sie auch einen festen Weißpunkt wählen (die Weiß-Leuchtdichte darf nicht nativ sein).</translation>
    </message>
    <message>
        <location line="+37"/>
        <source>Internal error: Unrecognized contrast ratio.</source>
        <translation>Interner Fehler: Unbekanntes Kontrastverhältnis.</translation>
    </message>
    <message>
        <location line="+32"/>
        <location line="+8"/>
        <source>Could not calculate contrast ratio from profile: %1</source>
        <translation>Das Kontrastverhältnis konnte nicht aus dem Profil berechnet werden: %1</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Black luminance must be between %1 and %2.</source>
        <translation>Die Schwarz-Leuchtdichte muss zwischen %1 und %2 liegen.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Input is not a valid floating-point number: %1</source>
        <translation>Die Eingabe ist keine gültige Gleitkommazahl: %1</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>%1 cd/m</source>
        <translation>%1 cd/m</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Error processing the measurement. Black point not applied.</source>
        <translation>Fehler beim Verarbeiten der Messung. Der Schwarzpunkt wurde nicht übernommen.</translation>
    </message>
    <message>
        <location line="+49"/>
        <source>Standard (default)</source>
        <translation>Standard (Voreinstellung)</translation>
    </message>
    <message>
        <location filename="../displayprofile/DisplayProfileOptionsView.cpp" line="+92"/>
        <source>Default Display Settings</source>
        <translation>Standard-Monitoreinstellungen</translation>
    </message>
    <message>
        <location line="+122"/>
        <source>Black Patch...</source>
        <translation>Schwarzes Feld...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Click the Black Patch button and drag the black patch window to the target display. Mount the device in the center of the black patch window and click the Measure button.</source>
        <translation>Klicken Sie auf „Schwarzes Feld“ und ziehen Sie das Fenster mit dem schwarzen Feld auf den Zielmonitor. Setzen Sie das Messgerät mittig auf das schwarze Feld und klicken Sie auf „Messen“.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Click the White Patch button and drag the white patch window to the target display. Mount the device in the center of the white patch window and click the Measure button.</source>
        <translation>Klicken Sie auf „Weißes Feld“ und ziehen Sie das Fenster mit dem weißen Feld auf den Zielmonitor. Setzen Sie das Messgerät mittig auf das weiße Feld und klicken Sie auf „Messen“.</translation>
    </message>
    <message>
        <location line="+163"/>
        <source>Choose your display&apos;s target white point and luminance</source>
        <translation>Wählen Sie Weißpunkt und Leuchtdichte, die Ihr Monitor erreichen soll</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Choose your projector&apos;s target white point</source>
        <translation>Wählen Sie den Weißpunkt, den Ihr Projektor erreichen soll</translation>
    </message>
    <message>
        <location line="+49"/>
        <source>Failed to enumerate the displays correctly. Please re-start the application.</source>
        <translation>Die Monitore konnten nicht richtig ermittelt werden. Bitte starten Sie die Anwendung neu.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>You currently have measured data.</source>
        <translation>Es liegen bereits Messdaten vor.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Any changes made to the display settings will result in invalidating the measurements.</source>
        <translation>Jede Änderung der Monitoreinstellungen macht die Messungen ungültig.</translation>
    </message>
    <message>
        <location line="+68"/>
        <source>Select display settings</source>
        <translation>Monitoreinstellungen auswählen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Display settings (*.dpxf )</source>
        <translation>Monitoreinstellungen (*.dpxf )</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Select projector settings</source>
        <translation>Projektoreinstellungen auswählen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Projector settings (*.ppxf )</source>
        <translation>Projektoreinstellungen (*.ppxf )</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Display settings files (*%1)</source>
        <translation>Dateien mit Monitoreinstellungen (*%1)</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Projector settings files (*%1)</source>
        <translation>Dateien mit Projektoreinstellungen (*%1)</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Save file</source>
        <translation>Datei speichern</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Unable to save display settings.</source>
        <translation>Die Monitoreinstellungen konnten nicht gespeichert werden.</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Cannot load display settings file.</source>
        <translation>Die Datei mit den Monitoreinstellungen kann nicht geladen werden.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Cannot load profile</source>
        <translation>Profil kann nicht geladen werden</translation>
    </message>
</context>
<context>
    <name>DisplayProfileSettingsForm</name>
    <message>
        <location filename="../displayprofile/DisplayProfileSettingsForm.ui" line="+23"/>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <location line="+104"/>
        <source>Default profile settings</source>
        <translation>Standard-Profileinstellungen</translation>
    </message>
    <message>
        <location line="+79"/>
        <source>Profille Settings</source>
        <translation>Profileinstellungen</translation>
    </message>
    <message>
        <location line="+53"/>
        <source>Use defaults</source>
        <translation>Standardwerte verwenden</translation>
    </message>
    <message>
        <location line="+84"/>
        <source>Chromatic Adaptation:</source>
        <translation>Chromatische Adaptation:</translation>
    </message>
    <message>
        <location line="+101"/>
        <source>ICC Profile Version:</source>
        <translation>ICC-Profilversion:</translation>
    </message>
    <message>
        <location line="+128"/>
        <source>Profile Type:</source>
        <translation>Profiltyp:</translation>
    </message>
</context>
<context>
    <name>DisplayProfileSettingsView</name>
    <message>
        <location filename="../displayprofile/DisplayProfileSettingsView.cpp" line="+66"/>
        <source>Default Profile Settings</source>
        <translation>Standard-Profileinstellungen</translation>
    </message>
    <message>
        <location line="+118"/>
        <source>Projector profile settings files (*%1)</source>
        <translation>Dateien mit Projektor-Profileinstellungen (*%1)</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Display profile settings files (*%1)</source>
        <translation>Dateien mit Monitor-Profileinstellungen (*%1)</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Save File</source>
        <translation>Datei speichern</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Unable to save profile settings.</source>
        <translation>Die Profileinstellungen konnten nicht gespeichert werden.</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Select display profile settings</source>
        <translation>Monitor-Profileinstellungen auswählen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Profile settings (*.dpsf )</source>
        <translation>Profileinstellungen (*.dpsf )</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Select projector profile settings</source>
        <translation>Projektor-Profileinstellungen auswählen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Profile settings (*.ppsf )</source>
        <translation>Profileinstellungen (*.ppsf )</translation>
    </message>
    <message>
        <location line="+41"/>
        <source>Cannot load display profile settings file.</source>
        <translation>Die Datei mit den Monitor-Profileinstellungen kann nicht geladen werden.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Cannot load profile</source>
        <translation>Profil kann nicht geladen werden</translation>
    </message>
</context>
<context>
    <name>DisplayProfileUtil</name>
    <message>
        <location filename="../enginebridge/DisplayProfileUtil.cpp" line="+100"/>
        <source>Error trying to install profile %1. File does not exist.</source>
        <translation>Fehler beim Installieren des Profils %1. Die Datei existiert nicht.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Failed to create string ref for : %1.</source>
        <translation>Zeichenkettenreferenz für %1 konnte nicht erstellt werden.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Failed to install profile: %1 on display index: %2. Error Code: %3</source>
        <translation>Das Profil %1 konnte nicht auf dem Monitor mit Index %2 installiert werden. Fehlercode: %3</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Failed to set Luts from profile: %1</source>
        <translation>Die LUTs aus dem Profil %1 konnten nicht gesetzt werden</translation>
    </message>
</context>
<context>
    <name>DisplayProjectorAngleFinderPageView</name>
    <message>
        <location filename="../displayprofile/DisplayProjectorAngleFinderPageView.cpp" line="+71"/>
        <source>Adjust the measurement device (left/right &amp; up/down) until indicator circle is in the center above, then click &quot;Stop&quot; below.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Continue without adjustments</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Cancel</source>
        <translation type="unfinished">Abbrechen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Try Again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+27"/>
        <source>No instrument is available to measure the projected image. Please connect it and try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The instrument did not answer. Please make sure that it is connected and try again.</source>
        <translation type="unfinished">Das Messgerät hat nicht geantwortet. Bitte stellen Sie sicher, dass es angeschlossen ist, und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <location line="+48"/>
        <location line="+5"/>
        <location line="+80"/>
        <source>Error: Cannot retrieve measurement data.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-12"/>
        <source>Align the measurement device until the optics are pointing at the center of the projected image and then try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The measurement device is not pointing at the screen.  &lt;br&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The measurement device is too far away from the screen.  &lt;br&gt;Move the device closer towards the center of the projected image and then try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <source>The measurement device is pointing too %1.  &lt;br&gt;Adjust the measurement device&apos;s holder until the optics are pointing at the center of the projected image and then try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>high</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>low</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>left and too high</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>right and too high</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>left and too low</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>right and too low</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The measurement device is pointing too far %1.  &lt;br&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>The measurement device could not detect the projected image. &lt;br&gt;Make sure that the shutter is open. Align the measurement device so that the optics are pointing at the center of the projected image and then try again.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DisplayQAMeasurementForm</name>
    <message>
        <location filename="../displayqa/DisplayQAMeasurementForm.ui" line="+23"/>
        <source>Form</source>
        <translation type="unfinished">Form</translation>
    </message>
    <message>
        <location line="+92"/>
        <source>Default Measurement</source>
        <translation type="unfinished">Standardmessung</translation>
    </message>
    <message>
        <location line="+64"/>
        <source>Measurement Instrument</source>
        <translation type="unfinished">Messgerät</translation>
    </message>
    <message>
        <location line="+126"/>
        <source>Measurement Condition:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+16"/>
        <source>emissive</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+37"/>
        <source>Selected calibration matrix:</source>
        <translation type="unfinished">Gewählte Kalibrierungsmatrix:</translation>
    </message>
    <message>
        <location line="+53"/>
        <source>Accelerated measurement mode:</source>
        <translation type="unfinished">Beschleunigter Messmodus:</translation>
    </message>
    <message>
        <location line="+269"/>
        <source>Re-calibrate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Start Measurement...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DisplayQAMeasurementView</name>
    <message>
        <location filename="../displayqa/DisplayQAMeasurementView.cpp" line="+85"/>
        <source>The full-screen measurement is not part of this build yet.</source>
        <translation type="unfinished">Die Vollbildmessung ist in diesem Build noch nicht enthalten.</translation>
    </message>
    <message>
        <location line="+108"/>
        <source>Remeasure</source>
        <translation type="unfinished">Erneut messen</translation>
    </message>
</context>
<context>
    <name>DisplayQAReferenceForm</name>
    <message>
        <location filename="../displayqa/DisplayQAReferenceForm.ui" line="+8"/>
        <source>Form</source>
        <translation type="unfinished">Form</translation>
    </message>
    <message>
        <location line="+37"/>
        <source>Reference</source>
        <translation type="unfinished">Referenz</translation>
    </message>
    <message>
        <location line="+34"/>
        <source>Current display profile:</source>
        <translation type="unfinished">Aktuelles Monitorprofil:</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Default profile name</source>
        <translation type="unfinished">Standard-Profilname</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>Patch Set Type:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Standard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Spot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+41"/>
        <source>Industry Standard Targets:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+19"/>
        <source>IDEAlliance ISO 12647-7 2009</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Ugra/Fogra Media Wedge CMYK v3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>IT8.7-4 CMYK Visual</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>IT8.7-3 CMYK Visual</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Torvane Tintgrid® Classic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+29"/>
        <source>References:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DisplayQAReferenceModel</name>
    <message>
        <location filename="../displayqa/DisplayQAReferenceModel.cpp" line="+95"/>
        <source>No active profile was found for the display selected. Please profile your display and try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>The active profile (%1) does not meet the criteria for Display QA. Please create a new profile in order to QA your display.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+25"/>
        <source>No measurement patches available: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DisplayQAReferenceView</name>
    <message>
        <location filename="../displayqa/DisplayQAReferenceView.cpp" line="+278"/>
        <source>%1 (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+36"/>
        <location line="+121"/>
        <source>Error</source>
        <translation type="unfinished">Fehler</translation>
    </message>
    <message>
        <location line="-120"/>
        <source>Cannot accept data set.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+26"/>
        <source>(No active profile)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+73"/>
        <source>Select Reference File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Reference Files (*%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Save Reference File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Reference files (*%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Unable to save the reference data.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DisplayQATrendingFile</name>
    <message>
        <location filename="../displayqa/DisplayQATrendingFile.cpp" line="+32"/>
        <source>The trend file %1 cannot be read (it is damaged or not a trend file), so it was not changed. Move the file away to start a new trend for this display.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+28"/>
        <source>The trend file %1 cannot be opened: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+27"/>
        <source>The trend file %1 is a link to a file outside the trend folder, so it was not changed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+16"/>
        <source>There is no trend file for this display.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+41"/>
        <source>The trend file %1 cannot be written: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+73"/>
        <source>The display has no hardware identifier, so its QA trend cannot be kept.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The average delta E is not a valid value.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+26"/>
        <source>The display has no hardware identifier, so it has no QA trend.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DisplayQATrendsForm</name>
    <message>
        <location filename="../displayqa/DisplayQATrendsForm.ui" line="+10"/>
        <source>Form</source>
        <translation type="unfinished">Form</translation>
    </message>
    <message>
        <location line="+43"/>
        <source>Trending</source>
        <translation type="unfinished">Verlauf</translation>
    </message>
    <message>
        <location line="+73"/>
        <source>Reset all trend data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>  Reset  </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DisplayQATrendsModel</name>
    <message>
        <location filename="../displayqa/DisplayQATrendsModel.cpp" line="+89"/>
        <source>Do you really want to reset all trend data for display %1?

All trend points will be deleted. This operation is not reversible.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Delete Trend Data</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DisplayReadingWait</name>
    <message>
        <location filename="../displaycore/DisplayReadingWait.cpp" line="+17"/>
        <source>No instrument is available to measure the display. Please connect it and try again.</source>
        <translation>Es ist kein Messgerät zum Messen des Monitors verfügbar. Bitte schließen Sie es an und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The instrument did not answer. Please make sure that it is connected and try again.</source>
        <translation>Das Messgerät hat nicht geantwortet. Bitte stellen Sie sicher, dass es angeschlossen ist, und versuchen Sie es erneut.</translation>
    </message>
</context>
<context>
    <name>DisplayStandardPatchSetModel</name>
    <message>
        <location filename="../patchsets/DisplayStandardPatchSetModel.cpp" line="+231"/>
        <location line="+13"/>
        <source>cannot be read</source>
        <translation>kann nicht gelesen werden</translation>
    </message>
    <message>
        <location line="-12"/>
        <source>%1 cannot be read.</source>
        <translation>%1 kann nicht gelesen werden.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>lacks patches of this chart</source>
        <translation>enthält nicht alle Farbfelder dieses Charts</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 does not hold every patch of the chart %2.</source>
        <translation>%1 enthält nicht alle Farbfelder des Charts %2.</translation>
    </message>
</context>
<context>
    <name>DisplayUniformityMeasurementForm</name>
    <message>
        <location filename="../uniformity/DisplayUniformityMeasurementForm.ui" line="+123"/>
        <source>Default Measurement</source>
        <translation type="unfinished">Standardmessung</translation>
    </message>
    <message>
        <location line="+84"/>
        <source>Measurement Instrument</source>
        <translation type="unfinished">Messgerät</translation>
    </message>
    <message>
        <location line="+218"/>
        <source>Measurement Condition:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+32"/>
        <source>emissive</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+49"/>
        <source>Selected calibration matrix:</source>
        <translation type="unfinished">Gewählte Kalibrierungsmatrix:</translation>
    </message>
    <message>
        <location line="+94"/>
        <source>Accelerated measurement mode:</source>
        <translation type="unfinished">Beschleunigter Messmodus:</translation>
    </message>
    <message>
        <location line="+455"/>
        <source>Re-calibrate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+26"/>
        <source>Start Measurement...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DisplayUniformityMeasurementView</name>
    <message>
        <location filename="../uniformity/DisplayUniformityMeasurementView.cpp" line="+88"/>
        <source>No measurement sequence is available.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+167"/>
        <source>Unable to save the measurements.</source>
        <translation type="unfinished">Die Messungen konnten nicht gespeichert werden.</translation>
    </message>
</context>
<context>
    <name>DisplayUniformityPageView</name>
    <message>
        <location filename="../uniformity/DisplayUniformityPageView.cpp" line="+93"/>
        <source>Uniformity Page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Device not detected!!!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+46"/>
        <source>Check My Display For Uniformity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Please place the device at the center of the orange ring and press Next.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+44"/>
        <source>Applying uniformity correction...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+134"/>
        <source>The instrument&apos;s reading could not be used. Please try again.</source>
        <translation type="unfinished">Der Messwert des Messgeräts konnte nicht verwendet werden. Bitte versuchen Sie es erneut.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>This cell has nothing to measure.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+19"/>
        <source>The readings of this cell could not be used. Please measure it again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+21"/>
        <source>The instrument read no light (%1 cd/m2) where the white patch was shown.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The white patch read %1 cd/m2, far below the %2 cd/m2 of the centre.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The white patch read %1 cd/m2, far below the %2 cd/m2 of the cells before.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>The grey levels %1 and %2 read the same (%3 and %4 cd/m2): the instrument does not see this cell&apos;s patch.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+63"/>
        <source>Measurement cancelled.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+50"/>
        <source>The instrument reported an error (%1). Please check it and measure this cell again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+79"/>
        <source>Luminance:   %1 cd/m2
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>White Point:  %2 K     </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../uniformity/Glimra3DisplayUniformityPageView.cpp" line="+52"/>
        <source>Ambient diffuser is covering the lens. Please rotate to the rear position.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DisplayUniformityResultsForm</name>
    <message>
        <location filename="../displayprofile/DisplayUniformityResultsForm.ui" line="+14"/>
        <source>Form</source>
        <translation type="unfinished">Form</translation>
    </message>
    <message>
        <location line="+96"/>
        <source>Display Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+38"/>
        <source>Select</source>
        <translation type="unfinished">Auswählen</translation>
    </message>
    <message>
        <location line="+37"/>
        <source>Select Measurement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+22"/>
        <source>Tolerance Level     </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+57"/>
        <source>Luminance % ∆:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+39"/>
        <source>White Point (Kelvin) ∆:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+39"/>
        <source>White Point (u&apos;v&apos;) ∆:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+111"/>
        <location line="+173"/>
        <source>Numeric Results</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-134"/>
        <source>3D View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+165"/>
        <source>Trend View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Trends</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DisplayUniformityResultsView</name>
    <message>
        <location filename="../displayprofile/DisplayUniformityResultsView.cpp" line="+235"/>
        <source>Error</source>
        <translation type="unfinished">Fehler</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Unable to load the measurements.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DisplayUniformitySelectForm</name>
    <message>
        <location filename="../uniformity/DisplayUniformitySelectForm.ui" line="+14"/>
        <source>Form</source>
        <translation type="unfinished">Form</translation>
    </message>
    <message>
        <location line="+99"/>
        <source>Reference</source>
        <translation type="unfinished">Referenz</translation>
    </message>
    <message>
        <location line="+74"/>
        <source>Current display profile:</source>
        <translation type="unfinished">Aktuelles Monitorprofil:</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Default profile name</source>
        <translation type="unfinished">Standard-Profilname</translation>
    </message>
    <message>
        <location line="+61"/>
        <source>Grid size:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DisplayWhitePointView</name>
    <message>
        <location filename="../displayprofile/DisplayWhitePointView.cpp" line="+100"/>
        <source>White Point Adjustment</source>
        <translation>Weißpunktanpassung</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Red</source>
        <translation>Rot</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Green</source>
        <translation>Grün</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Blue</source>
        <translation>Blau</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Measurement in progress. Please wait...</source>
        <translation>Messung läuft. Bitte warten...</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Target:</source>
        <translation>Ziel:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Current:</source>
        <translation>Aktuell:</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Previous</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Next</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>No instrument is available to measure the display. Please connect it and try again.</source>
        <translation>Es ist kein Messgerät zum Messen des Monitors verfügbar. Bitte schließen Sie es an und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The instrument did not answer. Please make sure that it is connected, then press Previous to go back.</source>
        <translation>Das Messgerät hat nicht geantwortet. Bitte stellen Sie sicher, dass es angeschlossen ist, und klicken Sie dann auf „Zurück“.</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>Measurement in progress. Please wait....</source>
        <translation>Messung läuft. Bitte warten....</translation>
    </message>
    <message>
        <location line="+40"/>
        <source>The instrument&apos;s reading could not be used. Press Previous to go back.</source>
        <translation>Der Messwert des Messgeräts konnte nicht verwendet werden. Klicken Sie auf „Zurück“.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>The measurement failed. Press Previous to go back.</source>
        <translation>Die Messung ist fehlgeschlagen. Klicken Sie auf „Zurück“.</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Adjust your display&apos;s Red, Green and Blue controls until the orange lines are placed in the middle of the green areas. If your display cannot be adjusted, %1 will automatically match the target white point when building the profile.  When you are finished making adjustments (or if your display does not have RGB controls), press &quot;Next&quot; to continue.</source>
        <translation>Stellen Sie die Regler für Rot, Grün und Blau an Ihrem Monitor so ein, dass die orangefarbenen Linien in der Mitte der grünen Bereiche liegen. Lässt sich Ihr Monitor nicht einstellen, gleicht %1 den Ziel-Weißpunkt beim Erstellen des Profils automatisch an. Wenn Sie mit den Einstellungen fertig sind (oder Ihr Monitor keine RGB-Regler hat), klicken Sie auf „Weiter“.</translation>
    </message>
</context>
<context>
    <name>DragIntroForm</name>
    <message>
        <location filename="../widgets/DragIntroForm.ui" line="+8"/>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>help_font</source>
        <translation>help_font</translation>
    </message>
    <message>
        <location line="+1"/>
        <source> Help: How to use assets?</source>
        <translation> Hilfe: Wie verwende ich Ressourcen?</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>
        To configure your workflow drag and drop assets from the asset window on these workflow buttons
        or configure each step manually. To average printer measurements select multiple printer measurements and drag and drop them onto the measurement button.</source>
        <translation>
        Um Ihren Workflow einzurichten, ziehen Sie Ressourcen aus dem Ressourcenfenster auf diese Workflow-Schaltflächen
        oder richten Sie jeden Schritt von Hand ein. Um Druckermessungen zu mitteln, wählen Sie mehrere Druckermessungen aus und ziehen Sie sie auf die Schaltfläche „Messung“.</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Show this window on startup</source>
        <translation>Dieses Fenster beim Start anzeigen</translation>
    </message>
</context>
<context>
    <name>DravikStyleSliderWidget</name>
    <message>
        <location filename="../widgets/DravikStyleSliderWidget.ui" line="+14"/>
        <location filename="../widgets/DravikStyleSliderWidget.cpp" line="+172"/>
        <source>Form</source>
        <translation type="unfinished">Form</translation>
    </message>
    <message>
        <location filename="../widgets/DravikStyleSliderWidget.cpp" line="-47"/>
        <source>invalid</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EasyModePrinterSelectView</name>
    <message>
        <location filename="../printers/EasyModePrinterSelectView.cpp" line="+180"/>
        <source>No Printer connected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+75"/>
        <source>Custom Paper Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+69"/>
        <source>No instrument detected</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EditProfileList</name>
    <message>
        <location filename="../profilepage/EditProfileList.cpp" line="+65"/>
        <source>Unable to get color directory.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Show</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+137"/>
        <source>Delete profile error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Select a profile to delete.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+35"/>
        <location line="+14"/>
        <location line="+5"/>
        <source>Add profile error</source>
        <translation type="unfinished">Fehler beim Hinzufügen des Profils</translation>
    </message>
    <message>
        <location line="-13"/>
        <source>Select Profile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Profiles (*.icc *.icm)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <source>4 profiles are allowed to load. Delete profiles before loading.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Cannot load this profile.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EditProfileListForm</name>
    <message>
        <location filename="../profilepage/EditProfileListForm.ui" line="+12"/>
        <source>Edit Profile List</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+11"/>
        <source>To show an ICC profile in the gamut viewer, select the checkbox in the Show column next to the ICC profile. To compare with other ICC profiles, click the Add button and select a profile. To remove an ICC profile, select one row and click the Delete button.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FileUtilities</name>
    <message>
        <location filename="../core/FileUtilities.cpp" line="+128"/>
        <source>No file name was given.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GammaTypes</name>
    <message>
        <location filename="../displayprofile/GammaTypes.cpp" line="+10"/>
        <source>Standard (default)</source>
        <translation>Standard (Voreinstellung)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Custom</source>
        <translation>Benutzerdefiniert</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>sRGB</source>
        <translation>sRGB</translation>
    </message>
</context>
<context>
    <name>GamutWindow</name>
    <message>
        <location filename="../profilepage/GamutWindow.cpp" line="+301"/>
        <source>Source:  </source>
        <translation>Quelle:  </translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Destination:  </source>
        <translation>Ziel:  </translation>
    </message>
</context>
<context>
    <name>Glimra3Ambient</name>
    <message>
        <location filename="../displaypanels/Glimra3Ambient.cpp" line="+29"/>
        <source>Place your instrument on your work surface next to the your display. Click the Measure button when you are ready</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Glimra3DisplayAmbientPageView</name>
    <message>
        <location filename="../displaymeasure/Glimra3DisplayAmbientPageView.cpp" line="+13"/>
        <source>&lt;p&gt;Place your Glimra on your work surface under the lighting conditions you normally use to view your printed output. Be sure the ambient diffuser is in place over the instrument optics.&lt;/p&gt;&lt;p&gt;Click &quot;Next&quot; when you are ready&lt;/p&gt;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Glimra3DisplayFlarePageView</name>
    <message>
        <location filename="../displaymeasure/Glimra3DisplayFlarePageView.cpp" line="+13"/>
        <source>Be sure to rotate the ambient diffuser to instrument rear position.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Glimra3DisplayInstructionAmbientView</name>
    <message>
        <location filename="../displaymeasure/Glimra3DisplayInstructionAmbientView.cpp" line="+32"/>
        <source>Ambient diffuser is not covering the lens. Please rotate it to cover the lens.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ambient diffuser is not covering the lens. Please rotate to the ambient monitoring position.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Ambient diffuser is in the correct position. Click Next to proceed.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Glimra3DisplayInstructionPageView</name>
    <message>
        <location filename="../displaymeasure/Glimra3DisplayInstructionPageView.cpp" line="+19"/>
        <source>For best results, please be sure the measurement device is resting flat on the display. Then click &quot;OK&quot; to continue.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+73"/>
        <source>Ambient diffuser is covering the lens. Please rotate to projector measurement position.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Ambient diffuser is covering the lens. Please rotate to the rear position.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Glimra3DisplayMeasurementBase</name>
    <message>
        <location filename="../displaypanels/Glimra3DisplayMeasurementBase.cpp" line="+166"/>
        <source>Ambient diffuser is not covering the lens. Please rotate.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Ambient diffuser is covering the lens. Please rotate to projector measurement position.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Ambient diffuser is covering the lens. Please rotate to the rear position.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Glimra3PaperInBooth</name>
    <message>
        <location filename="../displaypanels/Glimra3PaperInBooth.cpp" line="+19"/>
        <source>Place your paper in the light booth. Point your device at the paper and click the Measure button.</source>
        <translation type="unfinished">Legen Sie Ihr Papier in die Normlichtkabine. Richten Sie das Messgerät auf das Papier und klicken Sie auf „Messen“.</translation>
    </message>
</context>
<context>
    <name>Glimra3SecondDisplay</name>
    <message>
        <location filename="../displaypanels/Glimra3SecondDisplay.cpp" line="+34"/>
        <source>Click the White Patch button and drag the white patch window to the target display. Mount the device in the center of the white patch window and click the Measure button.</source>
        <translation type="unfinished">Klicken Sie auf „Weißes Feld“ und ziehen Sie das Fenster mit dem weißen Feld auf den Zielmonitor. Setzen Sie das Messgerät mittig auf das weiße Feld und klicken Sie auf „Messen“.</translation>
    </message>
</context>
<context>
    <name>GridWidgetItem</name>
    <message>
        <location filename="../uniformity/GridWidget.cpp" line="+115"/>
        <source>n/a</source>
        <translation type="unfinished">n. v.</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Luminance:</source>
        <translation type="unfinished">Leuchtdichte:</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Kelvin:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>u&apos;v&apos;:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HTTPHandler</name>
    <message>
        <location filename="../printers/HTTPHandler.cpp" line="+125"/>
        <source>The printer did not answer within %1 seconds.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+10"/>
        <source>The printer&apos;s page is larger than %1 bytes.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-6"/>
        <source>The printer answered with status %1.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HelpView</name>
    <message>
        <location filename="../landing/HelpView.cpp" line="+124"/>
        <location line="+5"/>
        <source>Topic &apos;%1&apos; not found.</source>
        <translation>Thema „%1“ nicht gefunden.</translation>
    </message>
</context>
<context>
    <name>HelpViewForm</name>
    <message>
        <location filename="../landing/HelpViewForm.ui" line="+12"/>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
</context>
<context>
    <name>IccProfileForm</name>
    <message>
        <location filename="../profilepage/IccProfileForm.ui" line="+26"/>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <location line="+111"/>
        <source>Standard Profile Distribution</source>
        <translation>Standard-Profilverteilung</translation>
    </message>
    <message>
        <location line="+76"/>
        <source>Profile Name</source>
        <translation>Profilname</translation>
    </message>
    <message>
        <location line="+84"/>
        <source>File name:</source>
        <translation>Dateiname:</translation>
    </message>
    <message>
        <location line="+115"/>
        <source>Include CxF data:</source>
        <translation>CxF-Daten einbetten:</translation>
    </message>
    <message>
        <location line="+113"/>
        <source>The profile will not be
editable or optimizable.</source>
        <translation>Das Profil kann dann nicht
bearbeitet oder optimiert werden.</translation>
    </message>
    <message>
        <location line="+81"/>
        <source>Profile Version</source>
        <translation>Profilversion</translation>
    </message>
    <message>
        <location line="+84"/>
        <source>ICC Profile Version:</source>
        <translation>ICC-Profilversion:</translation>
    </message>
    <message>
        <location line="+122"/>
        <source>Profile Distribution</source>
        <translation>Profilverteilung</translation>
    </message>
    <message>
        <location line="+100"/>
        <source>User level:</source>
        <translation>Benutzerebene:</translation>
    </message>
    <message>
        <location line="+137"/>
        <location line="+208"/>
        <location line="+328"/>
        <source>Not writable</source>
        <translation>Nicht beschreibbar</translation>
    </message>
    <message>
        <location line="-465"/>
        <source>System level:</source>
        <translation>Systemebene:</translation>
    </message>
    <message>
        <location line="+208"/>
        <source>Hot folder:</source>
        <translation>Überwachter Ordner:</translation>
    </message>
    <message>
        <location line="+64"/>
        <location line="+348"/>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <location line="-47"/>
        <source>Profile Reminder</source>
        <translation>Profil-Erinnerung</translation>
    </message>
    <message>
        <location line="+52"/>
        <source>1 week</source>
        <translation>1 Woche</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>2 weeks</source>
        <translation>2 Wochen</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>3 weeks</source>
        <translation>3 Wochen</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>4 weeks</source>
        <translation>4 Wochen</translation>
    </message>
    <message>
        <location line="+94"/>
        <source>Ambient Light Monitoring</source>
        <translation>Umgebungslichtüberwachung</translation>
    </message>
    <message>
        <location line="+48"/>
        <location line="+134"/>
        <source>Off</source>
        <translation>Aus</translation>
    </message>
    <message>
        <location line="-64"/>
        <source>Monitoring mode:</source>
        <translation>Überwachungsmodus:</translation>
    </message>
    <message>
        <location line="+136"/>
        <source>Frequency of ambient
 checks:</source>
        <translation>Häufigkeit der
 Umgebungslichtprüfung:</translation>
    </message>
    <message>
        <location line="+68"/>
        <source>10 minutes</source>
        <translation>10 Minuten</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>30 minutes</source>
        <translation>30 Minuten</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>60 minutes</source>
        <translation>60 Minuten</translation>
    </message>
    <message>
        <location line="+229"/>
        <source>Click the button below to begin creating your new profile.</source>
        <translation>Klicken Sie auf die Schaltfläche unten, um Ihr neues Profil zu erstellen.</translation>
    </message>
    <message>
        <location line="+177"/>
        <source>ICC profile generation in progress...</source>
        <translation>ICC-Profil wird erstellt...</translation>
    </message>
    <message>
        <location line="+159"/>
        <source>Gamut view</source>
        <translation>Farbraumansicht</translation>
    </message>
    <message>
        <location line="+42"/>
        <source>Results view</source>
        <translation>Ergebnisansicht</translation>
    </message>
    <message>
        <location line="+45"/>
        <source>LUTs view</source>
        <translation>LUT-Ansicht</translation>
    </message>
    <message>
        <location line="+42"/>
        <source>Image view</source>
        <translation>Bildansicht</translation>
    </message>
    <message>
        <location line="+46"/>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <location line="+42"/>
        <source>Before</source>
        <translation>Vorher</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>After</source>
        <translation>Nachher</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>Yellow view</source>
        <translation>Gelb-Ansicht</translation>
    </message>
    <message>
        <location line="+39"/>
        <source>Magenta view</source>
        <translation>Magenta-Ansicht</translation>
    </message>
    <message>
        <location line="+39"/>
        <source>Black view</source>
        <translation>Schwarz-Ansicht</translation>
    </message>
    <message>
        <location line="+39"/>
        <source>Cyan view</source>
        <translation>Cyan-Ansicht</translation>
    </message>
    <message>
        <location line="+123"/>
        <source>Use the left mouse button to rotate the view, the right button to move and the mouse wheel to zoom in and out.</source>
        <translation>Mit der linken Maustaste drehen Sie die Ansicht, mit der rechten verschieben Sie sie, mit dem Mausrad zoomen Sie hinein und heraus.</translation>
    </message>
    <message>
        <location line="+190"/>
        <source>Target</source>
        <translation>Ziel</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Achieved</source>
        <translation>Erreicht</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>White Point:</source>
        <translation>Weißpunkt:</translation>
    </message>
    <message>
        <location line="+181"/>
        <source>Black Luminance:</source>
        <translation>Schwarz-Leuchtdichte:</translation>
    </message>
    <message>
        <location line="-170"/>
        <source>Luminance:</source>
        <translation>Leuchtdichte:</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Contrast Ratio:</source>
        <translation>Kontrastverhältnis:</translation>
    </message>
    <message>
        <location line="+58"/>
        <location line="+60"/>
        <source>D65</source>
        <translation>D65</translation>
    </message>
    <message>
        <location line="-30"/>
        <location line="+40"/>
        <source>6400K</source>
        <translation>6400K</translation>
    </message>
    <message>
        <location line="+10"/>
        <location line="+10"/>
        <source>n/a</source>
        <translation>n. v.</translation>
    </message>
    <message>
        <location line="-80"/>
        <source>120</source>
        <translation>120</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>119</source>
        <translation>119</translation>
    </message>
    <message>
        <location line="-20"/>
        <source>1000</source>
        <translation>1000</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>999</source>
        <translation>999</translation>
    </message>
    <message>
        <location line="+253"/>
        <source>Drop an image file here

or load an image file by clicking the button below.</source>
        <translation>Legen Sie hier eine Bilddatei ab

oder laden Sie eine Bilddatei mit der Schaltfläche unten.</translation>
    </message>
    <message>
        <location line="+98"/>
        <source>Average ΔE (CIE 1976) for all Patches:</source>
        <translation>Mittleres ΔE (CIE 1976) aller Farbfelder:</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>0.49</source>
        <translation>0.49</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Average ΔE (CMC) for all Patches:</source>
        <translation>Mittleres ΔE (CMC) aller Farbfelder:</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>0.31</source>
        <translation>0.31</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Percentage of Patches in Gamut:</source>
        <translation>Anteil der Farbfelder im Farbumfang:</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>94%</source>
        <translation>94%</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Percentage of Patches out of Gamut:</source>
        <translation>Anteil der Farbfelder außerhalb des Farbumfangs:</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>5%</source>
        <translation>5%</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Average ΔE (CIE 1976) for Patches in Gamut:</source>
        <translation>Mittleres ΔE (CIE 1976) der Farbfelder im Farbumfang:</translation>
    </message>
    <message>
        <location line="+13"/>
        <location line="+23"/>
        <source>0</source>
        <translation>0</translation>
    </message>
    <message>
        <location line="-13"/>
        <source>Average ΔE (CMC) for Patches in Gamut:</source>
        <translation>Mittleres ΔE (CMC) der Farbfelder im Farbumfang:</translation>
    </message>
    <message>
        <location line="+132"/>
        <source>Scan results</source>
        <translation>Scan-Ergebnisse</translation>
    </message>
    <message>
        <location line="+138"/>
        <source>Profile created successfully.</source>
        <translation>Das Profil wurde erstellt.</translation>
    </message>
    <message>
        <location line="+65"/>
        <source>Source Profile:</source>
        <translation>Quellprofil:</translation>
    </message>
    <message>
        <location line="+65"/>
        <source>Destination Profile:</source>
        <translation>Zielprofil:</translation>
    </message>
    <message>
        <location line="+65"/>
        <source>Device Link Profile: </source>
        <translation>DeviceLink-Profil: </translation>
    </message>
    <message>
        <location line="+94"/>
        <source>Create and save profile</source>
        <translation>Profil erstellen und speichern</translation>
    </message>
    <message>
        <location line="+35"/>
        <source>Compare profile</source>
        <translation>Profil vergleichen</translation>
    </message>
    <message>
        <location line="+35"/>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <location line="+35"/>
        <source>Load Image...</source>
        <translation>Bild laden...</translation>
    </message>
    <message>
        <location line="+35"/>
        <source>Reset Image</source>
        <translation>Bild zurücksetzen</translation>
    </message>
</context>
<context>
    <name>IccProfileModel</name>
    <message>
        <location filename="../profilepage/IccProfileModel.cpp" line="+66"/>
        <source>Default Profile Name</source>
        <translation>Standard-Profilname</translation>
    </message>
    <message>
        <location line="+43"/>
        <source>hot folder</source>
        <translation>überwachter Ordner</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>system colour folder</source>
        <translation>System-Farbordner</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>user colour folder</source>
        <translation>Benutzer-Farbordner</translation>
    </message>
    <message>
        <location line="+162"/>
        <source>the folder does not exist</source>
        <translation>der Ordner existiert nicht</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>the file name leaves the folder</source>
        <translation>der Dateiname führt aus dem Ordner hinaus</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>permission denied (administrator rights are needed)</source>
        <translation>Zugriff verweigert (Administratorrechte sind nötig)</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>the existing file cannot be replaced</source>
        <translation>die vorhandene Datei kann nicht ersetzt werden</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>the built profile cannot be read</source>
        <translation>das erstellte Profil kann nicht gelesen werden</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>the profile has no file name</source>
        <translation>das Profil hat keinen Dateinamen</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>Error saving the profile to:
%1</source>
        <translation>Fehler beim Speichern des Profils in:
%1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Error saving the profile: no destination is chosen.</source>
        <translation>Fehler beim Speichern des Profils: Es ist kein Ziel gewählt.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The profile is kept in:
%1</source>
        <translation>Das Profil liegt in:
%1</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Error saving the profile:
%1</source>
        <translation>Fehler beim Speichern des Profils:
%1</translation>
    </message>
</context>
<context>
    <name>IccProfileView</name>
    <message>
        <location filename="../profilepage/IccProfileView.cpp" line="+175"/>
        <source>An unexpected error occurred.</source>
        <translation>Ein unerwarteter Fehler ist aufgetreten.</translation>
    </message>
    <message>
        <location line="+38"/>
        <source>Standard profile distribution</source>
        <translation>Standard-Profilverteilung</translation>
    </message>
    <message>
        <location line="+64"/>
        <location line="+13"/>
        <location line="+25"/>
        <source>Not writable: %1</source>
        <translation>Nicht beschreibbar: %1</translation>
    </message>
    <message>
        <location line="-37"/>
        <source>Does not exist: %1</source>
        <translation>Existiert nicht: %1</translation>
    </message>
    <message>
        <location line="+185"/>
        <source>Profile file name is missing.</source>
        <translation>Der Dateiname des Profils fehlt.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>&lt;%1&gt; already exists.
Overwite?</source>
        <translation>&lt;%1&gt; ist bereits vorhanden.
Überschreiben?</translation>
    </message>
    <message>
        <location line="+50"/>
        <source>There is too much variation between identical patches.</source>
        <translation>Gleiche Farbfelder weichen zu stark voneinander ab.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The gamut of this device is not supported.</source>
        <translation>Der Farbumfang dieses Geräts wird nicht unterstützt.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The test chart is missing the white patch.</source>
        <translation>Dem Testchart fehlt das weiße Farbfeld.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The test chart&apos;s white patch is darker than other patches.</source>
        <translation>Das weiße Farbfeld des Testcharts ist dunkler als andere Farbfelder.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The test chart&apos;s white patch is darker than the target&apos;s black patch.</source>
        <translation>Das weiße Farbfeld des Testcharts ist dunkler als das schwarze Farbfeld des Targets.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Error creating profile.

%1</source>
        <translation>Fehler beim Erstellen des Profils.

%1</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>Choose where to save the profile: the user level, the system level or a hot folder.</source>
        <translation>Wählen Sie, wo das Profil gespeichert wird: auf Benutzerebene, auf Systemebene oder in einem überwachten Ordner.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>A profile is being created.</source>
        <translation>Ein Profil wird gerade erstellt.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The measurements for the profile are not complete.</source>
        <translation>Die Messungen für das Profil sind nicht vollständig.</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>Select Folder</source>
        <translation>Ordner auswählen</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>The selected folder is not writable. Profile can not be saved to this folder.</source>
        <translation>Der gewählte Ordner ist nicht beschreibbar. Das Profil kann nicht in diesem Ordner gespeichert werden.</translation>
    </message>
    <message>
        <location line="+97"/>
        <source>Add profile error</source>
        <translation>Fehler beim Hinzufügen des Profils</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>At most 4 profiles are allowed to load: delete profiles before loading.</source>
        <translation>Es können höchstens 4 Profile geladen werden: Löschen Sie Profile, bevor Sie weitere laden.</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>Its gamut could not be computed: %1</source>
        <translation>Sein Farbumfang konnte nicht berechnet werden: %1</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>the profile describes none</source>
        <translation>das Profil beschreibt keinen</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>Every place of the comparison is taken.</source>
        <translation>Alle Plätze des Vergleichs sind belegt.</translation>
    </message>
</context>
<context>
    <name>IlluminantLists</name>
    <message>
        <location filename="../records/IlluminantLists.cpp" line="+15"/>
        <source>Standard Illuminants</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Daylight Temperature...</source>
        <translation type="unfinished">Tageslicht-Farbtemperatur...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Saved Measurements...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Measure...</source>
        <translation type="unfinished">Messen...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>From Measurement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>CIE Illuminant D50</source>
        <translation type="unfinished">CIE-Normlichtart D50</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>CIE Illuminant D55</source>
        <translation type="unfinished">CIE-Normlichtart D55</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>CIE Illuminant D65</source>
        <translation type="unfinished">CIE-Normlichtart D65</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>CIE Illuminant D75</source>
        <translation type="unfinished">CIE-Normlichtart D75</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>CIE Illuminant A</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>CIE Illuminant E</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>CIE Illuminant F1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>CIE Illuminant F2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>CIE Illuminant F3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>CIE Illuminant F7</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>CIE Illuminant F8</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>CIE Illuminant F9</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>CIE Illuminant F10</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>CIE Illuminant F11</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>CIE Illuminant F12</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>IlluminationConditionWidget</name>
    <message>
        <location filename="../measurement/IlluminationConditionWidget.ui" line="+14"/>
        <source>Form</source>
        <translation type="unfinished">Form</translation>
    </message>
    <message>
        <location line="+57"/>
        <source>Measurement conditions:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+28"/>
        <source>&lt;single measurement condition&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+99"/>
        <source>&lt;Illumination reason&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+34"/>
        <source>labelA:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>valueA</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+13"/>
        <source>labelB:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>valueB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../measurement/IlluminationConditionWidget.cpp" line="+45"/>
        <source>?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+41"/>
        <source>&lt;error&gt;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ImagePatchSetView</name>
    <message>
        <location filename="../patchsets/ImagePatchSetView.cpp" line="+44"/>
        <source>Form</source>
        <translation type="unfinished">Form</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Drop an image file here

or load an image file by clicking the button below.</source>
        <translation type="unfinished">Legen Sie hier eine Bilddatei ab

oder laden Sie eine Bilddatei mit der Schaltfläche unten.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>file name - DO NOT TRANSLATE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Load Image...</source>
        <translation type="unfinished">Bild laden...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Remove Image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Image file format &apos;%1&apos; not supported. Supported extensions are (%2).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Select Image</source>
        <translation type="unfinished">Bild auswählen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Image Files (*.jpg *.jpeg *.tif *.TIFF *.png)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Error</source>
        <translation type="unfinished">Fehler</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Unable to extract color from image %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ImportDeclareAndConvertDialog</name>
    <message>
        <location filename="../widgets/ImportDeclareAndConvertDialog.ui" line="+7"/>
        <source>Declare Measurement Calibration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+26"/>
        <source>&lt;prompt&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+17"/>
        <source>&lt;input&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Import as calibration:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../widgets/ImportDeclareAndConvertDialog.cpp" line="+9"/>
        <source>Declare as calibration:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Import and Convert Measurements</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Declare and Convert Measurements</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>InfoView</name>
    <message>
        <location filename="../assets/InfoView.cpp" line="+137"/>
        <source>ICC Version %1</source>
        <translation>ICC-Version %1</translation>
    </message>
</context>
<context>
    <name>InfoViewForm</name>
    <message>
        <location filename="../assets/InfoViewForm.ui" line="+43"/>
        <location line="+25"/>
        <location line="+25"/>
        <location line="+34"/>
        <location line="+24"/>
        <source>info_label_title</source>
        <translation>info_label_title</translation>
    </message>
    <message>
        <location line="-82"/>
        <source>Created:</source>
        <translation>Erstellt:</translation>
    </message>
    <message>
        <location line="+8"/>
        <location line="+25"/>
        <location line="+34"/>
        <location line="+24"/>
        <location line="+23"/>
        <source>info_label</source>
        <translation>info_label</translation>
    </message>
    <message>
        <location line="-89"/>
        <source>Modified:</source>
        <translation>Geändert:</translation>
    </message>
    <message>
        <location line="+34"/>
        <source>Description:</source>
        <translation>Beschreibung:</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Color Space:</source>
        <translation>Farbraum:</translation>
    </message>
</context>
<context>
    <name>KeltInstructionWidget</name>
    <message>
        <location filename="../measurement/ChartDeviceInstructions.cpp" line="+115"/>
        <source>Place the profiling chart on the Kelt table. 

Click the Measure button once the target is loaded.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>KeltMeasurementView</name>
    <message>
        <location filename="../measurement/KeltMeasurementView.cpp" line="+207"/>
        <source>Spot (M2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Single scan (M2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Spot (M0)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Single scan (M0)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+79"/>
        <source>Error initializing device. Please restart.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Initializing device. Please wait...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+69"/>
        <source>Set position 1: Move the arm of the Kelt and place the crosshair over the center of the patch located at the TOP LEFT of the test chart. To record the patch position, click the measurement button on the Oxel.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Set position 2: Move the arm of the Kelt and place the crosshair over the center of the patch located at the BOTTOM LEFT of the test chart. To record the patch position, click the measurement button on the Oxel.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Set position 3: Move the arm of the Kelt and place the crosshair over the center of the patch located at the BOTTOM RIGHT of the test chart. To record the patch position, click the measurement button on the Oxel.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+59"/>
        <source>Device not connected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Device not connected.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+19"/>
        <location line="+330"/>
        <source>Press &quot;Measure&quot; to begin measuring. The Kelt will calibrate automatically.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-279"/>
        <source>Error detecting the corner positions of the test chart. Please make sure that the cross hairs on the Kelt arm are positioned correctly on the corner patches.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Test chart appears to have incorrect dimensions. It may be in the wrong orientation.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Incorrect corner point selection. Press &apos;Retry&apos; to try again or &apos;Cancel&apos; to continue anyway.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Kelt info</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>The corner patches have been located.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>If the corner patch locations are correct, click &apos;OK&apos; to read all patches, or &apos;Cancel&apos; to start over.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+32"/>
        <source>Measuring row %1 on page %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+52"/>
        <source>The table delivered a reading without its row and column. Nothing of this row was stored.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+11"/>
        <source>A reading of row %1 could not be converted. Nothing of this row was stored.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+11"/>
        <source>A reading could not be stored in its patch.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>The readings could not be compared with the test chart&apos;s colors.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+22"/>
        <source>The test chart colors differ significantly from the measurements.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Please make sure that you are measuring the correct test chart page and press &apos;OK&apos; to continue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+13"/>
        <source>The readings were not stored: the chart keeps its measurements of another calibration standard.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+13"/>
        <source>The readings of page %1 do not match its colors and were not kept. Lay page %1 on the table and press &quot;Measure&quot; to read it again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+36"/>
        <source>Canceling measurements. Please wait...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+33"/>
        <source>Please place page %1 on the Kelt table and press &quot;Measure&quot; to continue...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+86"/>
        <source>The table&apos;s arm cannot reach every patch of the chart: lay the page square at the table&apos;s corner with the chart upright (a landscape chart printed across the sheet turned a quarter), and lay a chart out for the table on the Test Chart page.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>KvCT::MeasuredColorValue</name>
    <message>
        <location filename="../colortools/MeasuredColorValue.cpp" line="+260"/>
        <source>M0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>M1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>M2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ambient</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Emissive</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Unknown</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>KvCT::PatchVec</name>
    <message>
        <location filename="../colortools/PatchVec.cpp" line="+722"/>
        <source>No white patches found.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LandingsButtonViewForm</name>
    <message>
        <location filename="../landing/LandingsButtonViewForm.ui" line="+46"/>
        <source>Display
Profiling</source>
        <translation>Monitor
profilieren</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Projector
Profiling</source>
        <translation>Projektor
profilieren</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Printer
Profiling</source>
        <translation>Drucker
profilieren</translation>
    </message>
</context>
<context>
    <name>LandingsView</name>
    <message>
        <location filename="../landing/LandingsView.cpp" line="+51"/>
        <source>ON</source>
        <translation>EIN</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>OFF</source>
        <translation>AUS</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>ERROR</source>
        <translation>FEHLER</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&lt;unknown&gt;</source>
        <translation>&lt;unbekannt&gt;</translation>
    </message>
    <message>
        <location line="+150"/>
        <source>The licence (LICENSE) and the notices of the parts from elsewhere (THIRD-PARTY.md) are installed in share/doc/lumeroc.</source>
        <translation>Die Lizenz (LICENSE) und die Hinweise zu den Bestandteilen aus anderen Quellen (THIRD-PARTY.md) sind unter share/doc/lumeroc installiert.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>%1 | KVD Version: %2 | Check for update: %3</source>
        <translation>%1 | KVD-Version: %2 | Auf Updates prüfen: %3</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>v</source>
        <translation>v</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>by the package manager</source>
        <translation>über die Paketverwaltung</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>About Quorlen</source>
        <translation>Über Quorlen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Data Analysis with Quorlen (Advanced Mode)</source>
        <translation>Datenanalyse mit Quorlen (erweiterter Modus)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Display Profiling with Quorlen (Advanced Mode)</source>
        <translation>Monitorprofilierung mit Quorlen (erweiterter Modus)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Display Profiling with Quorlen (Basic Mode)</source>
        <translation>Monitorprofilierung mit Quorlen (einfacher Modus)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Display Quality Trending with Quorlen</source>
        <translation>Monitor-Qualitätsverlauf mit Quorlen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Display Quality with Quorlen (Advanced Mode)</source>
        <translation>Monitorqualität mit Quorlen (erweiterter Modus)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Display Uniformity with Quorlen</source>
        <translation>Monitorhomogenität mit Quorlen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Printer Options with Quorlen (Advanced Mode)</source>
        <translation>Druckeroptionen mit Quorlen (erweiterter Modus)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Printer Profiling with Quorlen (Advanced Mode)</source>
        <translation>Druckerprofilierung mit Quorlen (erweiterter Modus)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Printer Profiling with Quorlen (Basic Mode)</source>
        <translation>Druckerprofilierung mit Quorlen (einfacher Modus)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Printer Quality with Quorlen (Advanced Mode)</source>
        <translation>Druckerqualität mit Quorlen (erweiterter Modus)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Projector Profiling with Quorlen (Advanced Mode)</source>
        <translation>Projektorprofilierung mit Quorlen (erweiterter Modus)</translation>
    </message>
</context>
<context>
    <name>LandingsViewForm</name>
    <message>
        <location filename="../landing/LandingsViewForm.ui" line="+26"/>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <location line="+228"/>
        <source>User Mode:</source>
        <translation>Benutzermodus:</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>Basic</source>
        <translation>Einfach</translation>
    </message>
    <message>
        <location line="+34"/>
        <source>Advanced</source>
        <translation>Erweitert</translation>
    </message>
    <message>
        <location line="+84"/>
        <source>Application Settings:</source>
        <translation>Anwendungseinstellungen:</translation>
    </message>
    <message>
        <location line="+38"/>
        <source>Default display device:</source>
        <translation>Standard-Messgerät für Monitore:</translation>
    </message>
    <message>
        <location line="+79"/>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <location line="+135"/>
        <source>Application Info:</source>
        <translation>Anwendungsinfo:</translation>
    </message>
    <message>
        <location line="+49"/>
        <source>[application version] | [kvd version] | [check-for-update setting]</source>
        <translation>[application version] | [kvd version] | [check-for-update setting]</translation>
    </message>
    <message>
        <location line="+72"/>
        <source>Check for update now</source>
        <translation>Jetzt auf Updates prüfen</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Check for updates at start-up</source>
        <translation>Beim Start auf Updates prüfen</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>&lt;product copyright string - DO NOT TRANSLATE&gt;</source>
        <translation>&lt;product copyright string - DO NOT TRANSLATE&gt;</translation>
    </message>
    <message>
        <location line="+175"/>
        <source>Application Help:</source>
        <translation>Hilfe zur Anwendung:</translation>
    </message>
    <message>
        <location line="+159"/>
        <source>Training Video</source>
        <translation>Schulungsvideo</translation>
    </message>
    <message>
        <location line="+137"/>
        <source>%1 Online</source>
        <translation>%1 online</translation>
    </message>
</context>
<context>
    <name>LightingParametersView</name>
    <message>
        <location filename="../printerprofile/LightingParametersView.cpp" line="+97"/>
        <source>Default Lighting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+50"/>
        <source>Lighting</source>
        <translation type="unfinished">Beleuchtung</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Ambient light</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+28"/>
        <source>CIE illuminant:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Saved Measurements:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>None</source>
        <translation type="unfinished">Keine</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Color temperature:</source>
        <translation type="unfinished">Farbtemperatur:</translation>
    </message>
    <message>
        <location line="+345"/>
        <source>My lighting parameters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Lighting Settings files (*%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Save Lighting Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Unable to save Lighting Settings.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+55"/>
        <source>Error</source>
        <translation type="unfinished">Fehler</translation>
    </message>
    <message>
        <location line="-44"/>
        <source>Lighting Settings (*.lxf )</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Select Lighting Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+44"/>
        <source>Unable to read illuminant data from %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+31"/>
        <source>Failed to load %1 Lighting Settings file.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LinearizationCurvePlot</name>
    <message>
        <location filename="../printerprofile/LinearizationCurvePlot.cpp" line="+59"/>
        <source>Ink %</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Distance from paper %</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+51"/>
        <source>Cyan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Magenta</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Yellow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <location line="+1"/>
        <source>Black</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Red</source>
        <translation type="unfinished">Rot</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Green</source>
        <translation type="unfinished">Grün</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Blue</source>
        <translation type="unfinished">Blau</translation>
    </message>
</context>
<context>
    <name>LinearizationForm</name>
    <message>
        <location filename="../printerprofile/LinearizationForm.ui" line="+9"/>
        <source>Form</source>
        <translation type="unfinished">Form</translation>
    </message>
    <message>
        <location line="+51"/>
        <location line="+32"/>
        <source>Linearization</source>
        <translation type="unfinished">Linearisierung</translation>
    </message>
    <message>
        <location line="+45"/>
        <source>File name:</source>
        <translation type="unfinished">Dateiname:</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Default linearization name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+63"/>
        <source>Linearization file saved successfully</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+28"/>
        <source>Create...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LinearizationView</name>
    <message>
        <location filename="../printerprofile/LinearizationView.cpp" line="+186"/>
        <source>Unable to load linearization Results</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+39"/>
        <source>Invalid measurement file: 

%1

%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Select Linearization Result</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Linearization Result (*.rxf )</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+29"/>
        <location line="+20"/>
        <location line="+6"/>
        <source>Error</source>
        <translation type="unfinished">Fehler</translation>
    </message>
    <message>
        <location line="-5"/>
        <source>Please enter a name for the linearization results.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>The name &quot;%1&quot; cannot be used for a file: please enter a name without &quot;/&quot; or &quot;\&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>The linearization results &quot;%1&quot; exist already.

Do you want to replace them?</source>
        <translation type="unfinished">Die Linearisierungsergebnisse „%1“ sind bereits vorhanden.

Möchten Sie sie ersetzen?</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Unable to save linearization results</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+11"/>
        <source>My linearization</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Save linearization results</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Linearization results files (*%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Unable to save linearization Results</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LinkProfileModel</name>
    <message>
        <location filename="../devicelink/LinkProfileModel.cpp" line="+15"/>
        <source>Default</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LinkProfileSettingsForm</name>
    <message>
        <location filename="../devicelink/LinkProfileSettingsForm.ui" line="+77"/>
        <source>Custom Color Correction Preferences</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-6"/>
        <location line="+1015"/>
        <source>devicelinkprofilesettings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-930"/>
        <source>Link Matching Type:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+45"/>
        <source>Color, Use Destination Black Generation (default)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Color, Use Source Black Generation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Color, Save Ink </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Color, Custom Black Generation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Spectral</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-24"/>
        <source>blackgenoptions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+113"/>
        <source>Full black separation:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+103"/>
        <source>Use Intelligent Black:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+103"/>
        <source>Black Start:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+78"/>
        <source>klstart</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <location line="+150"/>
        <location line="+958"/>
        <location line="+850"/>
        <location line="+166"/>
        <source>%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-1026"/>
        <location line="+7"/>
        <source>totalinkcoverage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-1040"/>
        <source>Maximum Black:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+78"/>
        <source>klmaximum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+72"/>
        <source>Black Curve:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+39"/>
        <location line="+370"/>
        <source>Medium (Default)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-365"/>
        <source>Light</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Heavy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-14"/>
        <source>separationrange</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+80"/>
        <source>Black Width:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+78"/>
        <source>blackwidth</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+83"/>
        <source>Link Preferences</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+81"/>
        <source>Link Table Size:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+42"/>
        <source>Very Small</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Small</source>
        <translation type="unfinished">Klein</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Large</source>
        <translation type="unfinished">Groß</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Very Large</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-27"/>
        <source>linktablesize</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+102"/>
        <source>Note that the use of large link table sizes may significantly increase profile creation time. This impact on performance will vary depending on your workstation specifications.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+60"/>
        <source>ICC profile version:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+48"/>
        <source>Version 2</source>
        <translation type="unfinished">Version 2</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Version 4</source>
        <translation type="unfinished">Version 4</translation>
    </message>
    <message>
        <location line="+72"/>
        <source>Rendering Intent:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+39"/>
        <source>Relative Colorimetric with Black-Point Compensation (Default)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Perceptual</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Absolute Colorimetric</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Relative Colorimetric</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-19"/>
        <source>renderingintent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+91"/>
        <source>Total Ink Coverage:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+171"/>
        <source>Color Purity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+421"/>
        <source>Preserve Black:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+129"/>
        <source>Solid Ink Mapping:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+39"/>
        <source>Use Color Managed Solid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Force 100% Solid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-9"/>
        <source>solidinkmapping</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+87"/>
        <source>Extend Tone Range
 from solid:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+82"/>
        <source>tonerange</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+84"/>
        <source>Extend Color Range
 from pure color:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+274"/>
        <source>KL Curve</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LinkProfileSettingsView</name>
    <message>
        <location filename="../devicelink/LinkProfileSettingsView.cpp" line="+44"/>
        <source>Preserve Cyan:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Preserve Magenta:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Preserve Yellow:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Preserve Black:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Preserve Red:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Preserve Green:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Preserve Blue:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+359"/>
        <source>Black curve</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>K%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+99"/>
        <location line="+23"/>
        <source>Device Link Profile Settings (*%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-21"/>
        <source>Save Device Link Profile Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Error saving device link settings file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Load Device Link Profile Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+14"/>
        <location line="+15"/>
        <source>Error loading device link settings file</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LinkProfileView</name>
    <message>
        <location filename="../devicelink/LinkProfileView.cpp" line="+107"/>
        <source>The profile name can only be 60 characters long and can only contain the following characters: 
 [a-z][A-Z][0-9]. _-+,
 Please remove all other characters from the name and try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+148"/>
        <source>Source Profile: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Destination Profile: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Device Link Profile: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Error creating profile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+27"/>
        <source>Cannot load device link profile:
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Cannot load source profile:
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Cannot load destination profile:
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+42"/>
        <source>No profile to load.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LinkProfileWorkflow</name>
    <message>
        <location filename="../mainwindow/MainFrameDeviceLink.cpp" line="+137"/>
        <source>Source</source>
        <translation type="unfinished">Quelle</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Destination</source>
        <translation type="unfinished">Ziel</translation>
    </message>
</context>
<context>
    <name>LoadCalibrationView</name>
    <message>
        <location filename="../hardwarecal/LoadCalibrationView.cpp" line="+55"/>
        <source>Load Calibration File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Preset:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>File:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+27"/>
        <source>Connected to display:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Calibration file parameters:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+18"/>
        <location line="+158"/>
        <location line="+170"/>
        <source>Load Calibration</source>
        <translation type="unfinished">Kalibrierung laden</translation>
    </message>
    <message>
        <location line="-213"/>
        <source>No display that the calibration library can drive was found.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>More than one display of this maker is connected. Connect only the one to load.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The display was found but could not be opened.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The display could not be opened.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Calibration 1</source>
        <translation type="unfinished">Kalibrierung 1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Calibration 2</source>
        <translation type="unfinished">Kalibrierung 2</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Calibration 3</source>
        <translation type="unfinished">Kalibrierung 3</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>-- No calibrations available --</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>-- Select calibration file --</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+33"/>
        <source>Could not load calibration file:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>File format error.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Color Space:</source>
        <translation type="unfinished">Farbraum:</translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+5"/>
        <location line="+2"/>
        <source>White Point:</source>
        <translation type="unfinished">Weißpunkt:</translation>
    </message>
    <message>
        <location line="+4"/>
        <location line="+2"/>
        <source>Luminance:</source>
        <translation type="unfinished">Leuchtdichte:</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+2"/>
        <source>Gamma:</source>
        <translation type="unfinished">Gamma:</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Warning: Could not find the associated profile file:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>You can still load the calibration, but accuracy may be impaired.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+30"/>
        <source>Load failed to start.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Cancel</source>
        <translation type="unfinished">Abbrechen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Loading...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Canceling...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+46"/>
        <source>Could not apply the associated profile.

%1.
</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Logger</name>
    <message>
        <location filename="../core/Logger.cpp" line="+45"/>
        <source>%1 Failed to create logger at %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LumerocCustomization</name>
    <message>
        <location filename="../core/LumerocCustomization.cpp" line="+7"/>
        <source>Glimra</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LutsErrorView</name>
    <message>
        <location filename="../precal/LutsErrorView.cpp" line="+26"/>
        <source>Please click &lt;a href=&quot;%1&quot;&gt;&lt;span style=&quot;text-decoration: underline; color:#0000ff;&quot;&gt;here&lt;/span&gt;&lt;/a&gt; for more information.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MainFrame</name>
    <message>
        <location filename="../mainwindow/MainFrame.cpp" line="+171"/>
        <source>This page is not part of this build yet.</source>
        <translation>Diese Seite ist in diesem Build noch nicht enthalten.</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Load or save page data.</source>
        <translation>Seitendaten laden oder speichern.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Load data for this page.</source>
        <translation>Daten für diese Seite laden.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Save data from this page.</source>
        <translation>Daten dieser Seite speichern.</translation>
    </message>
    <message>
        <location line="+143"/>
        <source>Settings...</source>
        <translation>Einstellungen...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Check for Updates...</source>
        <translation>Auf Updates prüfen...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <location line="+186"/>
        <source>A profile file has not yet been created from your measurement data.
Do you want to create a profile before leaving this workflow?</source>
        <translation>Aus Ihren Messdaten wurde noch keine Profildatei erstellt.
Möchten Sie ein Profil erstellen, bevor Sie diesen Workflow verlassen?</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Full Screen</source>
        <translation>Vollbild</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Assets</source>
        <translation>Ressourcen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../mainwindow/MainFramePageSwitch.cpp" line="+411"/>
        <location line="+7"/>
        <source>Home</source>
        <translation>Startseite</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Load Workflow</source>
        <translation>Workflow laden</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Save Workflow</source>
        <translation>Workflow speichern</translation>
    </message>
    <message>
        <location line="+144"/>
        <location line="+11"/>
        <location line="+3"/>
        <source>Profiling</source>
        <translation>Profilierung</translation>
    </message>
    <message>
        <location line="-13"/>
        <location line="+9"/>
        <location line="+2"/>
        <source>Quality</source>
        <translation>Qualität</translation>
    </message>
    <message>
        <location line="-10"/>
        <source>Uniformity</source>
        <translation>Homogenität</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Load Calibration</source>
        <translation>Kalibrierung laden</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Advanced Calibration Editor</source>
        <translation>Erweiterter Kalibrierungseditor</translation>
    </message>
    <message>
        <location line="+7"/>
        <location filename="../mainwindow/MainFramePageSwitch.cpp" line="-347"/>
        <source>Linearization</source>
        <translation>Linearisierung</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>OBC Profiling</source>
        <translation>OBC-Profilierung</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Optimization</source>
        <translation>Optimierung</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Measure Chart</source>
        <translation>Chart messen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Measure Reference Chart</source>
        <translation>Referenzchart messen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Device Link Profiling</source>
        <translation>DeviceLink-Profilierung</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../mainwindow/MainFramePageSwitch.cpp" line="-10"/>
        <source>Tintgrid Proof</source>
        <translation>Tintgrid Proof</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Data Analysis</source>
        <translation>Datenanalyse</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../mainwindow/MainFramePageSwitch.cpp" line="+12"/>
        <source>Lighting</source>
        <translation>Beleuchtung</translation>
    </message>
    <message>
        <location line="+2"/>
        <location filename="../mainwindow/MainFramePageSwitch.cpp" line="+50"/>
        <source>Patch Set Editor</source>
        <translation>Farbfeldsatz-Editor</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Basic Profiling</source>
        <translation>Einfache Profilierung</translation>
    </message>
    <message>
        <location filename="../mainwindow/MainFrameDeviceLink.cpp" line="+36"/>
        <location filename="../mainwindow/MainFrameWorkflowFiles.cpp" line="+237"/>
        <source>This file cannot be opened here:
%1</source>
        <translation>Diese Datei kann hier nicht geöffnet werden:
%1</translation>
    </message>
    <message>
        <location filename="../mainwindow/MainFramePageSwitch.cpp" line="-61"/>
        <source>Printer</source>
        <translation>Drucker</translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+19"/>
        <source>Patch Set</source>
        <translation>Farbfeldsatz</translation>
    </message>
    <message>
        <location line="-16"/>
        <source>Test Chart</source>
        <translation>Testchart</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+17"/>
        <source>Measurement</source>
        <translation>Messung</translation>
    </message>
    <message>
        <location line="-16"/>
        <source>Reference</source>
        <translation>Referenz</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>OBC</source>
        <translation>OBC</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+8"/>
        <source>Profile Settings</source>
        <translation>Profileinstellungen</translation>
    </message>
    <message>
        <location line="-7"/>
        <location line="+13"/>
        <source>ICC Profile</source>
        <translation>ICC-Profil</translation>
    </message>
    <message>
        <location line="-12"/>
        <source>Report</source>
        <translation>Bericht</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Projector Settings</source>
        <translation>Projektoreinstellungen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Display Settings</source>
        <translation>Monitoreinstellungen</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Display QA Reference</source>
        <translation>Monitor-QA-Referenz</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Projector QA Measurement</source>
        <translation>Projektor-QA-Messung</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Display QA Measurement</source>
        <translation>Monitor-QA-Messung</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Display QA Trending</source>
        <translation>Monitor-QA-Verlauf</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Select Display</source>
        <translation>Monitor auswählen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Display Uniformity Measurement</source>
        <translation>Messung der Monitorhomogenität</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Display Uniformity Results</source>
        <translation>Ergebnisse der Monitorhomogenität</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Projector QA Reference</source>
        <translation>Projektor-QA-Referenz</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+1"/>
        <source>Measurement Data Analysis</source>
        <translation>Analyse der Messdaten</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Create and Save Device Link Profile</source>
        <translation>DeviceLink-Profil erstellen und speichern</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Select DeviceLink Profile Settings</source>
        <translation>DeviceLink-Profileinstellungen auswählen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Select Destination Profile</source>
        <translation>Zielprofil auswählen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Select Source Profile</source>
        <translation>Quellprofil auswählen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Load Target</source>
        <translation>Target laden</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Select Reference</source>
        <translation>Referenz auswählen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Crop Target</source>
        <translation>Target zuschneiden</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Scanner Profile</source>
        <translation>Scannerprofil</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Define Chart</source>
        <translation>Chart festlegen</translation>
    </message>
    <message>
        <location line="+142"/>
        <source>Load</source>
        <translation>Laden</translation>
    </message>
    <message>
        <location line="+70"/>
        <source>Import Reference</source>
        <translation>Referenz importieren</translation>
    </message>
    <message>
        <location line="+75"/>
        <source>Next</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Previous</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <location filename="../mainwindow/MainFramePatchViewer.cpp" line="+81"/>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Back to the asset tree</source>
        <translation>Zurück zum Ressourcenbaum</translation>
    </message>
    <message>
        <location line="+52"/>
        <source>Measurement Details...</source>
        <translation>Messdetails...</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The compared patches row by row, with their colour values and spectra</source>
        <translation>Die verglichenen Farbfelder Zeile für Zeile, mit ihren Farbwerten und Spektren</translation>
    </message>
    <message>
        <location line="+38"/>
        <location line="+11"/>
        <location line="+9"/>
        <source>Measurement Details</source>
        <translation>Messdetails</translation>
    </message>
    <message>
        <location line="-19"/>
        <source>Compare two data sets first: the details list the compared patches.</source>
        <translation>Vergleichen Sie zuerst zwei Datensätze: Die Details listen die verglichenen Farbfelder auf.</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Done</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>The measurement sets must be the same size.</source>
        <translation>Die Messsätze müssen gleich groß sein.</translation>
    </message>
    <message>
        <location filename="../mainwindow/MainFramePrinterProfile.cpp" line="+197"/>
        <source>The linearization results &quot;%1&quot; exist already.

Do you want to replace them?</source>
        <translation>Die Linearisierungsergebnisse „%1“ sind bereits vorhanden.

Möchten Sie sie ersetzen?</translation>
    </message>
    <message>
        <location filename="../mainwindow/MainFramePrinterQA.cpp" line="+144"/>
        <source>The patch count and target color values do not match those of a supported control wedge.</source>
        <translation>Anzahl der Farbfelder und Sollfarbwerte passen zu keinem unterstützten Kontrollstreifen.</translation>
    </message>
    <message>
        <location filename="../mainwindow/MainFramePrinters.cpp" line="+131"/>
        <source>Partner Printers...</source>
        <translation>Partnerdrucker...</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Calibration, profiling and profile management of partner printers</source>
        <translation>Kalibrierung, Profilierung und Profilverwaltung von Partnerdruckern</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Back to all workflows</source>
        <translation>Zurück zu allen Workflows</translation>
    </message>
    <message>
        <location filename="../mainwindow/MainFrame.cpp" line="+40"/>
        <source>Partner printers have no display profiling of their own: use Display &gt; Profiling in the workflow list.</source>
        <translation>Partnerdrucker haben keine eigene Monitorprofilierung: Verwenden Sie Monitor &gt; Profilierung in der Workflowliste.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Partner printers have no profile optimization of their own: use Printer &gt; Optimization in the workflow list.</source>
        <translation>Partnerdrucker haben keine eigene Profiloptimierung: Verwenden Sie Drucker &gt; Optimierung in der Workflowliste.</translation>
    </message>
    <message>
        <location filename="../mainwindow/MainFrameSelector.cpp" line="+129"/>
        <source>OBC profiling is for RGB and CMYK printers: choose one in the printer list.</source>
        <translation>Die OBC-Profilierung ist für RGB- und CMYK-Drucker: Wählen Sie einen in der Druckerliste aus.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Linearization is for CMYK printers: choose a CMYK printer in the printer list.</source>
        <translation>Die Linearisierung ist für CMYK-Drucker: Wählen Sie einen CMYK-Drucker in der Druckerliste aus.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Printer quality checks are for CMYK printers: choose a CMYK printer in the printer list.</source>
        <translation>Die Prüfung der Druckerqualität ist für CMYK-Drucker: Wählen Sie einen CMYK-Drucker in der Druckerliste aus.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Device links need a printer of a known colour space: choose one in the printer list.</source>
        <translation>DeviceLinks brauchen einen Drucker mit bekanntem Farbraum: Wählen Sie einen in der Druckerliste aus.</translation>
    </message>
    <message>
        <location filename="../mainwindow/MainFrameWorkflowFiles.cpp" line="-201"/>
        <source>Printer Workflow Files (*%1)</source>
        <translation>Drucker-Workflow-Dateien (*%1)</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Display Workflow Files (*%1)</source>
        <translation>Monitor-Workflow-Dateien (*%1)</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Projector Workflow Files (*%1)</source>
        <translation>Projektor-Workflow-Dateien (*%1)</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>PrinterQA Workflow Files (*%1)</source>
        <translation>Druckerqualitäts-Workflow-Dateien (*%1)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Measure Chart Workflow Files (*%1)</source>
        <translation>Workflow-Dateien für „Chart messen“ (*%1)</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Measure Reference Workflow Files (*%1)</source>
        <translation>Workflow-Dateien für „Referenzchart messen“ (*%1)</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Device Link Profiling Workflow Files (*%1)</source>
        <translation>Workflow-Dateien für DeviceLink-Profilierung (*%1)</translation>
    </message>
    <message>
        <location line="+16"/>
        <location line="+12"/>
        <source>Save Workflow File</source>
        <translation>Workflow-Datei speichern</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 ist bereits vorhanden.
Möchten Sie die Datei ersetzen?</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Load Workflow File</source>
        <translation>Workflow-Datei laden</translation>
    </message>
    <message>
        <location line="+74"/>
        <source>The profile could not be loaded:
%1</source>
        <translation>Das Profil konnte nicht geladen werden:
%1</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The profile could not be loaded.</source>
        <translation>Das Profil konnte nicht geladen werden.</translation>
    </message>
</context>
<context>
    <name>MainFrameForm</name>
    <message>
        <location filename="../mainwindow/MainFrameForm.ui" line="+60"/>
        <source>Quorlen</source>
        <translation>Quorlen</translation>
    </message>
    <message>
        <location line="+172"/>
        <source>Assets</source>
        <translation>Ressourcen</translation>
    </message>
    <message>
        <location line="+41"/>
        <source>Refresh Assets</source>
        <translation>Ressourcen aktualisieren</translation>
    </message>
    <message>
        <location line="+181"/>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <location line="+106"/>
        <location line="+1940"/>
        <location line="+426"/>
        <source>Workflow Selector</source>
        <translation>Workflow-Auswahl</translation>
    </message>
    <message>
        <location line="-2221"/>
        <source>Display</source>
        <translation>Monitor</translation>
    </message>
    <message>
        <location line="+356"/>
        <source>Projector</source>
        <translation>Projektor</translation>
    </message>
    <message>
        <location line="+248"/>
        <source>Printer</source>
        <translation>Drucker</translation>
    </message>
    <message>
        <location line="+139"/>
        <source>Device selection:</source>
        <translation>Geräteauswahl:</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>Workflow selection:</source>
        <translation>Workflow-Auswahl:</translation>
    </message>
    <message>
        <location line="+430"/>
        <source>Scanner</source>
        <translation>Scanner</translation>
    </message>
    <message>
        <location line="+163"/>
        <location line="+1516"/>
        <source>Tools</source>
        <translation>Werkzeuge</translation>
    </message>
    <message>
        <location line="-1211"/>
        <source>Switch to saved workflows</source>
        <translation>Zu gespeicherten Workflows wechseln</translation>
    </message>
    <message>
        <location line="+228"/>
        <source>Display
Profiling</source>
        <translation>Monitor
profilieren</translation>
    </message>
    <message>
        <location line="+60"/>
        <source>Projector
Profiling</source>
        <translation>Projektor
profilieren</translation>
    </message>
    <message>
        <location line="+60"/>
        <source>Printer
Profiling</source>
        <translation>Drucker
profilieren</translation>
    </message>
    <message>
        <location line="+60"/>
        <source>Scanner
Profiling</source>
        <translation>Scanner
profilieren</translation>
    </message>
    <message>
        <location line="+296"/>
        <source>Switch to preset workflows</source>
        <translation>Zu vordefinierten Workflows wechseln</translation>
    </message>
    <message>
        <location line="+141"/>
        <source>Printer Calibration</source>
        <translation>Druckerkalibrierung</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>Calibrate My Dastrin 7800</source>
        <translation>Meinen Dastrin 7800 kalibrieren</translation>
    </message>
    <message>
        <location line="+85"/>
        <source>Build Color Correction</source>
        <translation>Farbkorrektur erstellen</translation>
    </message>
    <message>
        <location line="+89"/>
        <source>Display Profiling</source>
        <translation>Monitorprofilierung</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>Printer Profiling</source>
        <translation>Druckerprofilierung</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>Printer Profile Optimization</source>
        <translation>Druckerprofil-Optimierung</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>Custom Color Correction</source>
        <translation>Eigene Farbkorrektur</translation>
    </message>
    <message>
        <location line="+117"/>
        <source>Manage Profiles</source>
        <translation>Profile verwalten</translation>
    </message>
    <message>
        <location line="+185"/>
        <source>Profile Settings</source>
        <translation>Profileinstellungen</translation>
    </message>
    <message>
        <location line="+54"/>
        <source>Lock/Unlock settings</source>
        <translation>Einstellungen sperren/entsperren</translation>
    </message>
    <message>
        <location line="+235"/>
        <source>Page Data</source>
        <translation>Seitendaten</translation>
    </message>
    <message>
        <location line="+69"/>
        <source>Load page settings.</source>
        <translation>Seiteneinstellungen laden.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Load</source>
        <translation>Laden</translation>
    </message>
    <message>
        <location line="+40"/>
        <source>Save page settings.</source>
        <translation>Seiteneinstellungen speichern.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <location line="+129"/>
        <source>Home</source>
        <translation>Startseite</translation>
    </message>
    <message>
        <location line="+71"/>
        <source>Next</source>
        <translation>Weiter</translation>
    </message>
</context>
<context>
    <name>Management</name>
    <message numerus="yes">
        <location filename="../printers/Management.cpp" line="+269"/>
        <source>%n profile(s) on the printer.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MatrixXMLParser</name>
    <message>
        <location filename="../displaycore/MatrixXMLParser.cpp" line="+76"/>
        <source>Failed to parse xml file %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Error parsing xml: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MeasurePrintChartWorkflow</name>
    <message>
        <location filename="../measurement/MeasurePrintChartWorkflow.cpp" line="+458"/>
        <source>Cannot open the chart file:

%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Error loading chart.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MeasureReferenceChartWorkflow</name>
    <message>
        <location filename="../measurement/MeasureReferenceChartWorkflow.cpp" line="+252"/>
        <source>Error loading chart.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+108"/>
        <source>Cannot accept CGATS file: 

%1 

</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>File data has inconsistent patch count.

Chart dimensions:	%2 rows, %3 columns, %4 pages.
Patches implied:	%5 per page (%6 total).
Patches declared:	%7 total.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Error reading CGATS file: 

%1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>It is not in the format generated by Moldrin5 CGATS.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+10"/>
        <source>File does not contain layout (i.e., row, column) information.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+26"/>
        <source>Error opening reference measurement file: 

%1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Error opening Tessary XML file: 

%1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Unable to load Tab Delimited Text measurement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Invalid Tab Delimited Text measurement file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Moldrin5 CGATS files (*%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Reference Measurement files (*%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Tessary XML files (*%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Tab Delimited Text files (TDT) (*.txt)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>No reference chart is loaded.

Click Load below and choose the chart to measure, one of:

%1

A reference measurement file (.rmxf) can also be dropped here.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Select reference measurement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Select reference patch set</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MeasurementConditionWidget</name>
    <message>
        <location filename="../measurement/MeasurementConditionWidget.ui" line="+20"/>
        <source>Form</source>
        <translation type="unfinished">Form</translation>
    </message>
    <message>
        <location line="+57"/>
        <source>Device calibration standard:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+22"/>
        <location filename="../measurement/MeasurementConditionWidget.cpp" line="+38"/>
        <location line="+13"/>
        <location line="+9"/>
        <source>?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+63"/>
        <source>&lt;Calibration reason&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../measurement/MeasurementConditionWidget.cpp" line="-21"/>
        <source>measurement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>reference</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+67"/>
        <source>Calibration Mismatch.

The %1 calibration (%2) is different from the %3 calibration (%4).
</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MeasurementDetailView</name>
    <message>
        <location filename="../patchviewer/MeasurementDetailView.cpp" line="+135"/>
        <source>Form</source>
        <translation type="unfinished">Form</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&lt;devColor&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>XYZ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Yxy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>L*a*b*</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Spectral</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MeasurementForm</name>
    <message>
        <location filename="../measurement/MeasurementForm.ui" line="+23"/>
        <source>Form</source>
        <translation type="unfinished">Form</translation>
    </message>
    <message>
        <location line="+99"/>
        <source>Default measurement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+92"/>
        <source>Measurement Instrument</source>
        <translation type="unfinished">Messgerät</translation>
    </message>
    <message>
        <location line="+210"/>
        <source>Measurement Mode:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+79"/>
        <source>Spot (M0)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+25"/>
        <source>Single scan (M0)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+25"/>
        <source>Dual spot (M0,M1,M2 and OBC)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+25"/>
        <source>Dual scan (M0,M1,M2 and OBC)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+81"/>
        <source>Low resolution test chart:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+34"/>
        <source>Use barcode to identify test chart:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+168"/>
        <source>Measurement Data Parameters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+100"/>
        <source>Measurement geometry:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+159"/>
        <source>Averaging</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+94"/>
        <source>Measurements per patch:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+154"/>
        <source>Printer Information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+180"/>
        <location line="+320"/>
        <source>Type:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-180"/>
        <source>Paper Information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+419"/>
        <source>Page %1 of %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+102"/>
        <location line="+3"/>
        <source>Double Click to view Patch Data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+44"/>
        <location line="+153"/>
        <source>Calibrate</source>
        <translation type="unfinished">Kalibrieren</translation>
    </message>
    <message>
        <location line="-143"/>
        <location line="+238"/>
        <source>Measure</source>
        <translation type="unfinished">Messen</translation>
    </message>
    <message>
        <location line="-228"/>
        <source>Cancel</source>
        <translation type="unfinished">Abbrechen</translation>
    </message>
    <message>
        <location line="+49"/>
        <source>Please connect a measurement device to your computer.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MeasurementModel</name>
    <message>
        <location filename="../measurement/MeasurementModel.cpp" line="+475"/>
        <source>The chart&apos;s measurements were taken in another calibration standard than the instrument measures in. Press &apos;OK&apos; to clear them and measure the chart again, or &apos;Cancel&apos; to keep them.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../measurement/MeasurementModelFiles.cpp" line="+87"/>
        <location line="+260"/>
        <source>Error opening CxF file: 

%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-77"/>
        <source>Error opening CGATS file: 

%1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Cannot load CGATS file %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>The document %1 could not be loaded into this workflow. The data uses a different color setup.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source> Press &apos;OK&apos; to change to the appropriate workflow for loading the document.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+39"/>
        <source>Cannot average measurement files.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>File1: %1
File2: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Expected: %1
Found: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+23"/>
        <source>Error reading CxF file: 

%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+16"/>
        <source>All files must have the same number of patches.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>All files must have the same target values in the same order.

</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>All files must use the same calibration.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+34"/>
        <source>MultipleFilesAveraged</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MeasurementViewBase</name>
    <message>
        <location filename="../measurement/MeasurementViewBase.cpp" line="+258"/>
        <source>The patches measured so far are kept: connect the instrument again to continue.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+63"/>
        <source>Measure test chart patches</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+48"/>
        <source>Default Measurement</source>
        <translation type="unfinished">Standardmessung</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Page %1/%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+43"/>
        <source>Canceling measurements. Please wait...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+54"/>
        <source>Add printer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Printer name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Add paper</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Paper name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+67"/>
        <source>?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>45 : 0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+29"/>
        <source>Verifying data please wait...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Some readings on your test chart are questionable and might prevent %1 from successfully creating a profile.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Check if your test chart is damaged, dusty, or shows printing defects. Inspect the measurements for faulty readings caused by bad alignment between instrument and test chart. Re-measure questionable patches.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+22"/>
        <source>row %1, column %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <location line="+4"/>
        <source> and %n more</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The readings of page %1 do not fit the test chart.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The readings of page %1 do not fit the test chart at %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source> The page may have been read out of step, for example with a corner position on the wrong patch.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source> Press &apos;Retry&apos; to measure the page again (these readings are not kept), or &apos;Ignore&apos; to keep them and use them for the profile.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>The readings of page %1 do not fit the test chart at %2 of its patches. The page was not kept: please measure it again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+105"/>
        <source>Measurement completed successfully. Double Click to view Patch Data.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Measurement completed with errors. Please verify all measurements and re-measure if necessary</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../measurement/MeasurementViewFiles.cpp" line="+119"/>
        <location line="+1"/>
        <location line="+11"/>
        <source>Select measurement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-12"/>
        <location line="+7"/>
        <location line="+253"/>
        <source>Measurement Files (*%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-258"/>
        <source>Measurement Files (*%1);;Reference Measurement Files (*%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Select linearization measurement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Linearization Files (*%1);; CGATS Files (*%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Select QA measurement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Select measurement-only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <location line="+247"/>
        <source>Measurement-only Files (*%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-243"/>
        <source>Measurement files (*%1);;Reference Measurement Files (*%2);;CGATS files (*%3);;CxF files (*%4)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+27"/>
        <source>Unable to load CGATS measurement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Invalid CGATS measurement file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Invalid CGATS measurement file

%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Importing legacy data sets for CMYK+N will not bring optimal results.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+62"/>
        <source>Cannot load measurement data from profile.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Could not open file: 

%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Invalid measurement file: 

%1

%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <source>No optical brighteners detected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>OBC is not necessary for this paper.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>No M0 (UV-included) measurements detected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Please load a measurement file containing M0 and M2 measurements.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Unable to open selected measurement file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Only measurement files (*.mxf) can be averaged. %1 is not one.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Averaged Measurements</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+25"/>
        <source>There are no measurements available to save.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+16"/>
        <source>My measurement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <location line="+2"/>
        <source>Reference Measurement Files (*%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>CxF Files (*%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Tab Delimited Text files (TDT) (*.txt)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Save measurement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+43"/>
        <source>The measurements were saved to:

%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <location line="+3"/>
        <source>Error saving measurement data to file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-1"/>
        <source>The measurements are incomplete
 and cannot be saved to a file.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MeasurementWidgetForm</name>
    <message>
        <location filename="../measurement/MeasurementWidgetForm.ui" line="+23"/>
        <source>Form</source>
        <translation type="unfinished">Form</translation>
    </message>
</context>
<context>
    <name>MonitorCalibrationIndicatorWindow</name>
    <message>
        <location filename="../precal/MonitorCalibrationIndicatorWindow.cpp" line="+58"/>
        <source>Title</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Task</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+27"/>
        <source>Previous</source>
        <translation type="unfinished">Zurück</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Next  </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MultipleDisplaySelectorWidget</name>
    <message>
        <location filename="../displaycore/MultipleDisplaySelectorWidget.cpp" line="+101"/>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+166"/>
        <source>Select your display</source>
        <translation>Wählen Sie Ihren Monitor</translation>
    </message>
    <message>
        <location line="-1"/>
        <source>Select your display and technology type</source>
        <translation>Wählen Sie Ihren Monitor und seine Technologie</translation>
    </message>
    <message>
        <location line="+181"/>
        <source>Could not find the selected display.                          This will load the application in the primary screen.</source>
        <translation>Der gewählte Monitor wurde nicht gefunden.                          Die Anwendung wird auf dem Hauptbildschirm geöffnet.</translation>
    </message>
</context>
<context>
    <name>NoTestChartMeasurementModel</name>
    <message>
        <location filename="../measurement/NoTestChartMeasurementModel.cpp" line="+61"/>
        <source>The file&apos;s measurements do not fit the chart&apos;s rows and columns.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OBCParametersView</name>
    <message>
        <location filename="../printerprofile/OBCParametersView.cpp" line="+233"/>
        <location line="+189"/>
        <source>UV test chart</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-171"/>
        <source>Basic information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Printer:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+3"/>
        <location line="+179"/>
        <location line="+1"/>
        <source>None</source>
        <translation type="unfinished">Keine</translation>
    </message>
    <message>
        <location line="-181"/>
        <source>Paper:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Paper gloss</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Generate gray chart</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Matte paper:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Glossy paper:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>UV correction values</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Reference Standard :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>OBC Standards</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Tintgrid PROOF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Using the four Torvane OBC gray standards, find the closest match in each column of your printed chart and select the letter here. 
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+59"/>
        <source>Print...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Save as...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+207"/>
        <source>An error occurred while generating the gray values.
There may be a problem with the measurement data.
Please check the logfile for details.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+42"/>
        <source>No M0 (UV-included) measurements detected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Please load a measurement file containing M0 and M2 measurements</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>No optical brighteners detected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>OBC is not necessary for this paper.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Please load a valid measurement file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+27"/>
        <source>Cannot load OBC measurement data from profile.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Open OBC Parameters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>OBC Parameters Files (*.oxf)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+27"/>
        <source>My OBC parameters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Save OBC parameters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>OBC parameters files (*.oxf)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Error saving file: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Please regenerate the gray chart before printing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <location line="+10"/>
        <location line="+43"/>
        <source>Error</source>
        <translation type="unfinished">Fehler</translation>
    </message>
    <message>
        <location line="-53"/>
        <location line="+10"/>
        <location line="+43"/>
        <source>Unable to save images to %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-23"/>
        <source>Please regenerate the gray chart before saving the image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Default gray chart</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Save gray chart image as</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OBCTestChartScene</name>
    <message>
        <location filename="../printerprofile/OBCTestChartScene.cpp" line="+144"/>
        <source>Test chart was not generated.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Test chart generation in progress...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OptimizeGuiHintForm</name>
    <message>
        <location filename="../widgets/OptimizeGuiHintForm.ui" line="+8"/>
        <source>Form</source>
        <translation type="unfinished">Form</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>%1 Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Patch generation for profile optimization</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+22"/>
        <source>1. Select an ICC profile for optimization</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>2. Select source for patches</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Sum of all patches</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Smart patch generation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Patches from spot colors</source>
        <translation type="unfinished">Farbfelder aus Sonderfarben</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Patches from image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <source>3. Adjust number of patches</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+25"/>
        <source>Show this window on startup</source>
        <translation type="unfinished">Dieses Fenster beim Start anzeigen</translation>
    </message>
</context>
<context>
    <name>PatchGridScene</name>
    <message>
        <location filename="../measurement/KeltPatchGridScene.cpp" line="+86"/>
        <source>Target the cross hairs on the Kelt arm
to this patch and press the measure
button of the Spectrel device.
</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PatchSetEditorForm</name>
    <message>
        <location filename="../patchsetpages/PatchSetEditorForm.ui" line="+20"/>
        <source>Form</source>
        <translation type="unfinished">Form</translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+53"/>
        <location line="+130"/>
        <location line="+107"/>
        <location line="+215"/>
        <location line="+37"/>
        <location line="+40"/>
        <location line="+40"/>
        <location line="+40"/>
        <location line="+40"/>
        <location line="+40"/>
        <location line="+933"/>
        <location line="+27"/>
        <location line="+27"/>
        <location line="+43"/>
        <location line="+40"/>
        <location line="+40"/>
        <location line="+35"/>
        <location line="+35"/>
        <source>patchseteditor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-1809"/>
        <source>Patch Set Editor</source>
        <translation type="unfinished">Farbfeldsatz-Editor</translation>
    </message>
    <message>
        <location line="+76"/>
        <source>Color Space</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+216"/>
        <source>Printer color setup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+106"/>
        <source>R</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+37"/>
        <source>G</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+40"/>
        <source>B</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+40"/>
        <source>C</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+40"/>
        <source>M</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+40"/>
        <source>Y</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+40"/>
        <source>K</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+385"/>
        <source>Drop color from SORVANTA® Color Manager</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+59"/>
        <source>Name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+86"/>
        <source>L:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+92"/>
        <source>a:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+92"/>
        <source>b:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+121"/>
        <source>Apply</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+25"/>
        <source>Cancel</source>
        <translation type="unfinished">Abbrechen</translation>
    </message>
    <message>
        <location line="+170"/>
        <source>Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+40"/>
        <source>Delete </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+40"/>
        <source>Clear </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+35"/>
        <source>Move Up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+35"/>
        <source>Move Down</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PatchSetEditorView</name>
    <message>
        <location filename="../patchsetpages/PatchSetEditorView.cpp" line="+148"/>
        <source> Select measurement data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+65"/>
        <source>Red</source>
        <translation type="unfinished">Rot</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Green</source>
        <translation type="unfinished">Grün</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Blue</source>
        <translation type="unfinished">Blau</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Cyan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Magenta</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Yellow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Black</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+233"/>
        <source>This action will remove all patches from the editor.
Are you sure you want to proceed?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+56"/>
        <source>The patch set in the editor has not been saved.
Do you want to discard it?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Patch Set Editor</source>
        <translation type="unfinished">Farbfeldsatz-Editor</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>Cannot load patch set file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Cannot load patch set from profile.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Select patch set</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Patch sets (*.pxf );;CGATS files (*.txt);;Cxf files (*.cxf);;Tessary XML files (*.xml);;Tab Delimited Text files (TDT) (*.txt)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+16"/>
        <source>My patch set</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Save patch set</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Patch set files (*.pxf);;Cxf files (*.cxf);;Quorlen CGATS(*.txt);;Custom CGATS(*.txt);;Moldrin5 CGATS(*.txt);;Tab Delimited Text files (TDT) (*.txt)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Unable to save patch set file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Error</source>
        <translation type="unfinished">Fehler</translation>
    </message>
</context>
<context>
    <name>PatchSetForm</name>
    <message>
        <location filename="../patchsetpages/PatchSetForm.ui" line="+23"/>
        <source>Form</source>
        <translation type="unfinished">Form</translation>
    </message>
    <message>
        <location line="+240"/>
        <source>Source profile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+66"/>
        <source>Choose profile to optimize:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+175"/>
        <source>Printer color setup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+86"/>
        <source>R</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+25"/>
        <source>G</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+25"/>
        <source>B</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+25"/>
        <source>C</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+25"/>
        <source>M</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+25"/>
        <source>Y</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+25"/>
        <source>K</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+383"/>
        <source>Drop color from SORVANTA® Color Manager</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+59"/>
        <source>Name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+86"/>
        <source>L:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+98"/>
        <source>a:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+98"/>
        <source>b:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+127"/>
        <source>Apply</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+25"/>
        <source>Cancel</source>
        <translation type="unfinished">Abbrechen</translation>
    </message>
    <message>
        <location line="+93"/>
        <source>Smart patch generator</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+48"/>
        <location line="+290"/>
        <location line="+470"/>
        <location line="+285"/>
        <source>0</source>
        <translation type="unfinished">0</translation>
    </message>
    <message>
        <location line="-970"/>
        <source>Number of steps per channel:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+146"/>
        <source>Number of generated patches:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+161"/>
        <source>Note that the use of very large patch sets may significantly increase profile creation and measurement time. This impact on performance will vary depending on your workstation specifications.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+41"/>
        <source>Scramble patches:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+120"/>
        <source>Patch weighting (dark/light):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+172"/>
        <source>Patches from spot colors</source>
        <translation type="unfinished">Farbfelder aus Sonderfarben</translation>
    </message>
    <message>
        <location line="+120"/>
        <source>Number of surrounding colors:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+172"/>
        <source>Patches from image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+116"/>
        <source>Number of patches to extract:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+141"/>
        <source>Patchset ink limiting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-6"/>
        <location line="+56"/>
        <location line="+47"/>
        <location line="+53"/>
        <source>patchsetinklimiting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-50"/>
        <source>Total ink coverage:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+135"/>
        <source>Linearization</source>
        <translation type="unfinished">Linearisierung</translation>
    </message>
    <message>
        <location line="-6"/>
        <location line="+56"/>
        <location line="+47"/>
        <location line="+47"/>
        <source>linearization</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-44"/>
        <source>Linearization file:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+85"/>
        <source>None</source>
        <translation type="unfinished">Keine</translation>
    </message>
    <message>
        <location line="+182"/>
        <source>All patches.</source>
        <translation type="unfinished">Alle Farbfelder.</translation>
    </message>
    <message>
        <location line="+40"/>
        <source>Generated patches.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+37"/>
        <source>Load spot color patches.</source>
        <translation type="unfinished">Sonderfarben-Farbfelder laden.</translation>
    </message>
    <message>
        <location line="+37"/>
        <source>Extract patches from an image.</source>
        <translation type="unfinished">Farbfelder aus einem Bild gewinnen.</translation>
    </message>
    <message>
        <location line="+161"/>
        <source>To add patches, either drop them from

SORVANTA® Color Manager

or click the button below to load them from a CxF file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+93"/>
        <source>Load spot colors...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Remove all spot colors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+100"/>
        <source>Drop an image file here

or load an image file by clicking the button below.</source>
        <translation type="unfinished">Legen Sie hier eine Bilddatei ab

oder laden Sie eine Bilddatei mit der Schaltfläche unten.</translation>
    </message>
    <message>
        <location line="+72"/>
        <source>file name - DO NOT TRANSLATE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+101"/>
        <source>Load Image...</source>
        <translation type="unfinished">Bild laden...</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Remove Image</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PatchSetModel</name>
    <message>
        <location filename="../patchsetpages/PatchSetModel.cpp" line="+57"/>
        <source>None</source>
        <translation type="unfinished">Keine</translation>
    </message>
    <message>
        <location line="+145"/>
        <source>The chart&apos;s patches could not be made.

%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Chart %1 Patches</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+157"/>
        <source>Error opening profile file: 
&apos;%1&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+202"/>
        <source>The display profile of the extra inks could not be made.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+182"/>
        <source>Error opening CGATS file: 

%1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+31"/>
        <source>Error reading CGATS file: 

%1.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PatchSetView</name>
    <message>
        <location filename="../patchsetpages/PatchSetView.cpp" line="+265"/>
        <source> Select measurement data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Object types with %1 colors:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Invalid linearization file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The linearization file selected is invalid. Please recreate the linearization file for your printer and try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+220"/>
        <source>Number of steps per channel:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Number of generated patches:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+332"/>
        <source>The workflow contains measured data.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Any changes made to the number of patches will result in your measurements being deleted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../patchsetpages/PatchSetViewFiles.cpp" line="+74"/>
        <source>Patch sets (*.pxf );;CGATS files (*.txt);;Cxf files (*.cxf)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Select patch set</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Select linearization patch set</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Patch sets (*.pxf )</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Patch sets (*.pxf );;Cxf files (*.cxf)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+22"/>
        <source>My patch set</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Save patch set</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Patch set files (*.pxf);;Cxf files (*.cxf);;Quorlen CGATS(*.txt);;Custom CGATS(*.txt);;Moldrin5 CGATS(*.txt)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Unable to save patch set file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+208"/>
        <location line="+51"/>
        <source>Error</source>
        <translation type="unfinished">Fehler</translation>
    </message>
    <message>
        <location line="-241"/>
        <source>Cannot load patch set file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+39"/>
        <source>Cannot load patch set from profile.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+43"/>
        <location line="+203"/>
        <source>None</source>
        <translation type="unfinished">Keine</translation>
    </message>
    <message>
        <location line="-185"/>
        <source>No profiles found.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Select a Profile (%1 found)...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+78"/>
        <source>Select a CxF File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>CxF Library (*.cxf )</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Unable to extract color(s) from file %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Select Image</source>
        <translation type="unfinished">Bild auswählen</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Image Files (*.jpg *.jpeg *.tif *.TIFF *.png)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Image file format &apos;%1&apos; not supported. Supported extensions are (%2).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Unable to extract color from image %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PatchViewerWidget</name>
    <message>
        <location filename="../patchviewer/PatchViewerWidget.cpp" line="+187"/>
        <location line="+1"/>
        <location line="+4"/>
        <source>N/A</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-3"/>
        <source>ID: %1    Name: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Row: %1    Column: %2    Page:%3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+91"/>
        <source>RGB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>CMYK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>%1 Color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+11"/>
        <source>%1:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+134"/>
        <source>Visual:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Type 1:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Type 2:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PatchViewerWidgetForm</name>
    <message>
        <location filename="../patchviewer/PatchViewerWidgetForm.ui" line="+14"/>
        <source>Form</source>
        <translation type="unfinished">Form</translation>
    </message>
    <message>
        <location line="+91"/>
        <source>CMYK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+398"/>
        <source>ID:         Name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Row:            Column:          Page:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+63"/>
        <source>Sample Visualization</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+502"/>
        <source>Reflectance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+183"/>
        <source>CIE Lab</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>CIE Lch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+544"/>
        <source>CIE Standard Illuminant:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+64"/>
        <source>CIE Standard Observer :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+152"/>
        <source>CIE XYZ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>CIE xyY</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+604"/>
        <source>Density</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+66"/>
        <source>Standard:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+50"/>
        <source>T</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>A</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>E</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>M</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Visual</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Type 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Type 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+27"/>
        <source>Minus Paper</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PatchWedgeView</name>
    <message>
        <location filename="../printerqa/PatchWedgeView.cpp" line="+44"/>
        <source>Patches</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Control Wedge</source>
        <translation type="unfinished">Kontrollstreifen</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Wedge type:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PembrelCalibrationWidget</name>
    <message>
        <location filename="../printers/PembrelPanels.cpp" line="+86"/>
        <source>Please position your device on the white calibration plate and push the measurement button on the device or the Calibrate button below. This process may take a few seconds.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Press Calibrate button to calibrate. The process may take a few seconds.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Please turn the device dial into the indicated calibrate position.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Device is calibrated, but not ready to measure. Turn the device dial to the indicated measure position to proceed.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PembrelInstructionWidget</name>
    <message>
        <location line="-51"/>
        <source>Please make sure the test chart is dry before starting.

Use the clip to hold the paper on the clipboard.

Center the top row of test chart under the ruler. 

Position the Spectrel over the white patch on either side of the first row. Click and hold the measure button on the device until you hear a beep. Slide the device across the row and release the measure button once you are on the opposite white patch. If you hear multiple beeps, repeat the operation otherwise move to the next row.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PembrelMeasurementView</name>
    <message>
        <location filename="../printers/PembrelMeasurementView.cpp" line="+70"/>
        <source>Please make sure the test chart is dry before starting.

Turn the dial to the measuring position. Place the instrument&apos;s head on the patch framed on the chart and press its button; the next patch is framed. Click a patch on the chart to measure it again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Calibrate</source>
        <translation type="unfinished">Kalibrieren</translation>
    </message>
    <message>
        <location line="+156"/>
        <source>Place the instrument on patch %1 (row %2, column %3, page %4) and press its button.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+14"/>
        <source>No consumer spectrophotometer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Connect the consumer spectrophotometer to read the chart.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Connect the consumer spectrophotometer.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Calibrated</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Not calibrated</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Press the instrument&apos;s button (or Calibrate) to calibrate on the white tile.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+24"/>
        <source>Turn the dial to the white tile to calibrate the instrument.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-16"/>
        <source>Turn the dial to the measuring position to read the chart.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <location line="+177"/>
        <source>Measurement completed successfully. Double Click to view Patch Data.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-134"/>
        <source>Calibrating...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Calibration failed: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+60"/>
        <source>The instrument needs a calibration: turn the dial to the white tile and press its button.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The dial is not in the position for this step.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The instrument delivered no reading. Please measure the patch again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Every patch holds a reading. Click a patch to measure it again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Invalid measurement: expected one patch but got %1. Please measure patch %2 again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>That reading is not a reflectance. Turn the dial to the measuring position and measure patch %1 again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>The reading could not be used. Please measure patch %1 again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <source>The reading could not be stored. Please measure patch %1 again.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PembrelTestChartForm</name>
    <message>
        <location filename="../printers/DastrinCalTestChartView.cpp" line="+116"/>
        <source>Page %1 of %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PembrelTestChartView</name>
    <message>
        <location filename="../printers/PembrelTestChartView.cpp" line="+323"/>
        <source>Error</source>
        <translation type="unfinished">Fehler</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Unable to save images to %1.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PlusNColorInfo</name>
    <message>
        <location filename="../records/PlusNColorInfo.cpp" line="+117"/>
        <source>Orange</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Green</source>
        <translation type="unfinished">Grün</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Red</source>
        <translation type="unfinished">Rot</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Blue</source>
        <translation type="unfinished">Blau</translation>
    </message>
</context>
<context>
    <name>PreCalPageView</name>
    <message>
        <location filename="../precal/PreCalPageView.cpp" line="+27"/>
        <source>Rudarov Oz Odevova</source>
        <translation type="unfinished">Rudarov Oz Odevova</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>The instrument did not answer. Please make sure that it is connected, then press &quot;Previous&quot; to go back.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Measurement in progress. Please wait....</source>
        <translation type="unfinished">Messung läuft. Bitte warten....</translation>
    </message>
    <message>
        <location line="+88"/>
        <source>No instrument is available to measure the display. Please connect it and start over.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+17"/>
        <source>The reading could not be used. Press &quot;Previous&quot; to go back.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PrintPreviewPanel</name>
    <message>
        <location filename="../printerprofile/PrintPreviewPanel.cpp" line="+96"/>
        <source>CMYK Combined view</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Cyan view</source>
        <translation type="unfinished">Cyan-Ansicht</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Magenta view</source>
        <translation type="unfinished">Magenta-Ansicht</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Yellow view</source>
        <translation type="unfinished">Gelb-Ansicht</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Black view</source>
        <translation type="unfinished">Schwarz-Ansicht</translation>
    </message>
    <message>
        <location line="+48"/>
        <source>Drop an image file here

or load an image file by clicking the button below.</source>
        <translation type="unfinished">Legen Sie hier eine Bilddatei ab

oder laden Sie eine Bilddatei mit der Schaltfläche unten.</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Load Image...</source>
        <translation type="unfinished">Bild laden...</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Reset Image</source>
        <translation type="unfinished">Bild zurücksetzen</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Custom...</source>
        <translation type="unfinished">Benutzerdefiniert...</translation>
    </message>
    <message>
        <location line="+60"/>
        <location line="+18"/>
        <source>There was an error loading the specified image. Please make sure the image has an embedded profile.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-9"/>
        <source>Select Image</source>
        <translation type="unfinished">Bild auswählen</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Images (*.tif *.tiff)</source>
        <translation type="unfinished">Bilder (*.tif *.tiff)</translation>
    </message>
    <message>
        <location line="+47"/>
        <source>Loading image</source>
        <translation type="unfinished">Bild wird geladen</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>There was an error loading the specified image. Only tiff images are supported.</source>
        <translation type="unfinished">Beim Laden des Bildes ist ein Fehler aufgetreten. Es werden nur TIFF-Bilder unterstützt.</translation>
    </message>
</context>
<context>
    <name>PrintSender</name>
    <message>
        <location filename="../printers/PrintSender.cpp" line="+48"/>
        <source>The printer did not take the data in time.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>The printer did not answer in time.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PrinterIccProfileModel</name>
    <message>
        <location filename="../printerprofile/PrinterIccProfileModel.cpp" line="+147"/>
        <source>The profile name gives no file name.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+13"/>
        <source>The profile build could not start.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PrinterIccProfileView</name>
    <message>
        <location filename="../printerprofile/PrinterIccProfileView.cpp" line="+150"/>
        <source>Saved to %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <location line="+4"/>
        <source>Against the %n measured patches it was built from: mean CIEDE2000 %1, largest %2.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Profile loading error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Error loading data from profile.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Error reading colorspace.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PrinterOptimizationBridge</name>
    <message>
        <location filename="../cxf/PrinterOptimizationBridge.cpp" line="+208"/>
        <source>Sending &lt;Cancel profile optimization&gt; command successful</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Sending &lt;Cancel profile optimization&gt; command failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+46"/>
        <source>The measured data does not contain M0 and M2 measurement. To optimize an OBC profile, you need both.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+28"/>
        <source>The profile&apos;s measurement condition does not match the selected measurement condition. To optimize a profile the same measurement condition is required.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+50"/>
        <source>The optimized profile could not be made: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+11"/>
        <source>The profile&apos;s white point could not be saved: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Error optimizing profile:%1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PrinterProfileBuildBridge</name>
    <message>
        <location filename="../cxf/PrinterProfileBuildBridge.cpp" line="+57"/>
        <source>Sending &lt;Cancel profile build&gt; command successful</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Sending &lt;Cancel profile build&gt; command failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+33"/>
        <source>The profile could not be made: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+16"/>
        <source>The profile&apos;s white point could not be saved: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+80"/>
        <source>Error in KvProfileCmykPlusNCreate()</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PrinterProfileSettingsView</name>
    <message>
        <location filename="../printerprofile/PrinterProfileSettingsFiles.cpp" line="+82"/>
        <source>My profile settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Save profile settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Profile setting files (*.sxf)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Failed to save %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Select Profile Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Profile Settings (*.sxf )</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+18"/>
        <source>White Point</source>
        <translation type="unfinished">Weißpunkt</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Would you like to use the white point settings from the file that you selected to load?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+45"/>
        <source>Failed to load %1 Profile Settings file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../printerprofile/PrinterProfileSettingsView.cpp" line="+84"/>
        <source>Default Settings</source>
        <translation type="unfinished">Standardeinstellungen</translation>
    </message>
    <message>
        <location line="+150"/>
        <location line="+210"/>
        <source>min</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-210"/>
        <location line="+210"/>
        <source>light</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-210"/>
        <source>light+</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <location line="+210"/>
        <source>med</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-210"/>
        <source>med+</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <location line="+210"/>
        <source>heavy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-209"/>
        <source>heavy+</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>max</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Black curve:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Maximum black:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Black start:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+155"/>
        <source>Black curve</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Intelligent black:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+36"/>
        <source>Ink-L Curve</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Intelligent ink:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Ink curve:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Saturation range:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Hue range:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../printerprofile/PrinterProfileSettingsWhitePoint.cpp" line="+75"/>
        <location line="+184"/>
        <source>Unable to extract the white point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-115"/>
        <source>Select printer profile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>ICC Profiles (*%1 *%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Only printer profiles may be used for white point extraction.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Select measurement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Measurement files (*%1);; CGATS files (*%2)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ProfileSettingsForm</name>
    <message>
        <location filename="../printerprofile/ProfileSettingsForm.ui" line="+29"/>
        <source>Form</source>
        <translation type="unfinished">Form</translation>
    </message>
    <message>
        <location line="+106"/>
        <source>Default Profile Settings</source>
        <translation type="unfinished">Standard-Profileinstellungen</translation>
    </message>
    <message>
        <location line="+76"/>
        <source>Separations</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+60"/>
        <location line="+2600"/>
        <source>Use Default</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-2312"/>
        <location line="+3429"/>
        <location line="+407"/>
        <source>Black ink curve view</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-3799"/>
        <source>CMYK+1 ink curve view</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+34"/>
        <source>CMYK+2 ink curve view</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+34"/>
        <source>CMYK+3 ink curve view</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+34"/>
        <source>CMYK+4 ink curve view</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+66"/>
        <source>Total ink coverage:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+143"/>
        <source>Full black separation:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+125"/>
        <source>Use intelligent black:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+125"/>
        <source>Black start:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+143"/>
        <source>Maximum black:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+143"/>
        <source>Black curve:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+143"/>
        <source>Black width:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+168"/>
        <source>Perceptual   </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+69"/>
        <location line="+504"/>
        <location line="+1021"/>
        <source>Custom</source>
        <translation type="unfinished">Benutzerdefiniert</translation>
    </message>
    <message>
        <location line="-1520"/>
        <source>Colorful</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Saturation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+76"/>
        <source>Contrast:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+106"/>
        <source>Saturation:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+106"/>
        <source>Neutralize gray:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+137"/>
        <source>Tables          </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+74"/>
        <source>Optimize Quality</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Optimize Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+76"/>
        <source>Size A to B:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+61"/>
        <location line="+123"/>
        <source>Small</source>
        <translation type="unfinished">Klein</translation>
    </message>
    <message>
        <location line="-118"/>
        <location line="+123"/>
        <source>Medium</source>
        <translation type="unfinished">Mittel</translation>
    </message>
    <message>
        <location line="-118"/>
        <location line="+123"/>
        <source>Large</source>
        <translation type="unfinished">Groß</translation>
    </message>
    <message>
        <location line="-68"/>
        <source>Size B to A:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+123"/>
        <source>Granularity:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+58"/>
        <source>16 Bit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>8 Bit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+86"/>
        <source>Advanced     </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+140"/>
        <source>Smoothness:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+106"/>
        <source>Chromatic adaptation:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+64"/>
        <source>(loaded dynamically)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+55"/>
        <source>ICC profile version:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+58"/>
        <source>Version 2</source>
        <translation type="unfinished">Version 2</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Version 4</source>
        <translation type="unfinished">Version 4</translation>
    </message>
    <message>
        <location line="+43"/>
        <source>Profile White Point:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+61"/>
        <source>Default (recommended)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+10"/>
        <source>From saved ICC profile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>From saved measurement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+45"/>
        <source>...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+62"/>
        <source>L* :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+113"/>
        <source>a* :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+113"/>
        <source>b* :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+342"/>
        <location line="+407"/>
        <source>Image preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-314"/>
        <source>KL Curve</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PublishedPrintingConditions</name>
    <message>
        <location filename="../patchsets/PublishedPrintingConditions.cpp" line="+262"/>
        <source>No characterisation data of %1 is published in a package of the system.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>no published data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>install %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QADataReportWriter</name>
    <message>
        <location filename="../dataanalysis/QADataReportWriter.cpp" line="+72"/>
        <source>Title</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+1"/>
        <source>Data set</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+112"/>
        <source>General Results</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Report summary</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>M/dd/yyyy --- hh:mm AP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Tolerance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <location line="+66"/>
        <source>Measured</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-66"/>
        <source>Status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+22"/>
        <source>Pass</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Fail</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+39"/>
        <source>Patch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Target</source>
        <translation type="unfinished">Ziel</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Index</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>C M Y K</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>R G B</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>cd/m²</source>
        <translation type="unfinished">cd/m²</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Patch %1 of data set A has no Lab value under its measurement condition.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Patch %1 of data set B has no Lab value under its measurement condition.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Patch %1 has no colour difference.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+30"/>
        <source>QADataReportWriter::addDataTableRecords(): No measured data available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+10"/>
        <source>-error-</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QMessageBox</name>
    <message>
        <location filename="../core/ConfirmationMessage.cpp" line="+34"/>
        <source>Do not show again.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <location filename="../records/ChartNames.cpp" line="+16"/>
        <source>Spectrel 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Kelt 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Kelt (Compatibility Mode)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../cgats/CGATSWrapper.cpp" line="+217"/>
        <source>Moldrin5 CGATS Spectral (*.txt)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Moldrin5 CGATS CIELab (*.txt)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Quorlen CGATS Spectral (*.txt)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Quorlen CGATS CIELab (*.txt)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Quorlen CGATS Custom (*.txt)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../colortools/MeasurementConditionNames.cpp" line="+20"/>
        <location line="+9"/>
        <source>?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-8"/>
        <source>M0 (UV Included)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>M1 (D50)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>M2 (UV Excluded)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+13"/>
        <location filename="../monitorinterface/DisplayTechnologyInfo.cpp" line="+69"/>
        <location filename="../records/ProfileSettingsChoices.cpp" line="+23"/>
        <location line="+3"/>
        <source>Custom</source>
        <translation type="unfinished">Benutzerdefiniert</translation>
    </message>
    <message>
        <location line="-12"/>
        <source>Ambient Measurements</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Emissive Measurements</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>M0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>M1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>M2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Cus</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Amb</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Esv</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <location filename="../colortools/ViewingIlluminant.cpp" line="+42"/>
        <location filename="../devicerecords/CalibrationNameTables.cpp" line="+20"/>
        <source>Unknown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>UV included [M0]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>[M1]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>UV excluded [M2]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+42"/>
        <source>&lt;error&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../colortools/PatchVec.cpp" line="-689"/>
        <source>All files must contain the same set of measurement conditions.

</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+571"/>
        <source>All files must have the same number of patches.

</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Expected measurement condition not found at index %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>All files must contain the same measurement values.

</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Patch %1, %2:
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../colortools/ViewingIlluminant.cpp" line="+29"/>
        <location line="+33"/>
        <source>CIE Illuminant D50</source>
        <translation>CIE-Normlichtart D50</translation>
    </message>
    <message>
        <location line="-33"/>
        <location line="+34"/>
        <source>CIE Illuminant D55</source>
        <translation>CIE-Normlichtart D55</translation>
    </message>
    <message>
        <location line="-33"/>
        <location line="+34"/>
        <source>CIE Illuminant D65</source>
        <translation>CIE-Normlichtart D65</translation>
    </message>
    <message>
        <location line="-34"/>
        <location line="+35"/>
        <source>CIE Illuminant D75</source>
        <translation>CIE-Normlichtart D75</translation>
    </message>
    <message>
        <location line="-34"/>
        <location filename="../precal/LuminanceSourceTypes.cpp" line="+31"/>
        <location line="+26"/>
        <location filename="../records/RGBPrimaries.cpp" line="+39"/>
        <source>Native</source>
        <translation>Nativ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Daylight Temperature...</source>
        <translation>Tageslicht-Farbtemperatur...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>xy...</source>
        <translation>xy...</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>u&apos;v&apos;...</source>
        <translation>u&apos;v&apos;...</translation>
    </message>
    <message>
        <location line="+7"/>
        <location filename="../precal/LuminanceSourceTypes.cpp" line="-24"/>
        <source>Saved...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../precal/LuminanceSourceTypes.cpp" line="+1"/>
        <source>Measure...</source>
        <translation>Messen...</translation>
    </message>
    <message>
        <location line="+3"/>
        <location filename="../precal/LuminanceSourceTypes.cpp" line="+2"/>
        <source>From Measurement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/AutoUpdater.cpp" line="+103"/>
        <source>This program&apos;s updates come from your system&apos;s package manager (for example: apt update, then apt upgrade). No update feed is set.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../devicelink/LinkProfileSettingsView.cpp" line="-493"/>
        <source>Color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Color, Use Destination Black Generation (default)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Color, Use Source Black Generation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Color, Save Ink</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Color, Custom Black Generation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Spectral</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Use Color Managed Solid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Force 100% Solid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Preserve Text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../devicerecords/CalibrationNameTables.cpp" line="-5"/>
        <source>KVGA - Torvane</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>KVDI - Torvane Legacy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>HKDI - Halvirk</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>NIST - NIST</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Reference - External standard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>KVGA</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>KVDI</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>HKDI</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>NIST</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Reference</source>
        <translation type="unfinished">Referenz</translation>
    </message>
    <message>
        <location line="+0"/>
        <location filename="../records/ChartNames.cpp" line="-5"/>
        <source>unknown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+19"/>
        <source>KVGA </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>KVDI </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>HKDI </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>NIST </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Reference </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Unknown </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>(no conversion)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>(recommended)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../devicerecords/DeviceBaseCalibration.cpp" line="+31"/>
        <source>Type 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Type 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../devices/DeviceErrorMessage.cpp" line="+12"/>
        <source>Device not connected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Device not found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Device not ready</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Device failed to change mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+3"/>
        <location line="+46"/>
        <source>Device failed to calibrate. Please try again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-48"/>
        <source>Device failed to measure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Unsupported Device Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Device: Invalid Argument</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Device: No data available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Device failed to calibrate. Please clean the white tile and try again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Device not enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Software cannot initiate measurement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Unknown Device error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Unknown Device command</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Wrong measure mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Torvane Device Services are not running. Restart your machine.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Torvane Device Service already running</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>No Chart not found. Please reload chart</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Prescan Error: Check test chart margins and scaling</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Trigger Measurement Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Device: Missing arguments</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Device not available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>No substrate white</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Error reading strip. Please rescan row</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Wrong Device type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Error: There was a problem calibrating. Please verify that the Spectrel/Spectrel2 device is seated correctly in the Kelt cradle and that the calibration tile is clean.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Device corrupted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Device Communication error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>No measurement mode set</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Wrong Sensor Position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Chart correlation failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>No reference chart line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>No Oxel connected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Position not reached</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Illegal Position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>White base error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Oxel library error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>White calibration tile dirty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Paper Jam: Clear paper and try again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Index out of bounds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Bar not found, marks not found, barcode not detected..</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Device: Calculation Failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Data not within tolerance limits</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Hardware Error: Disconnect and turn off the measurement device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Device cannot calibrate on button press</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+28"/>
        <source>Measurement has been canceled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-27"/>
        <source>Timeout error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Driver busy error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Invalid Device handle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Invalid UTF8 encoding error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The diffuser is in the wrong position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Hardware Error. Incorrect checksum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Hardware Error. Obsolete firmware</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Hardware Error. Matrix Generator error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Hardware Error. Error processing EDR</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Hardware Error. Error accessing EEPROM</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Hardware Error. Device is locked</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Hardware Error. Invalid filter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Hardware Error. USB connection error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Incomplete measurement has been detected. Please make sure you scan the entire row before releasing the button on the device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Too many columns were detected during the measurement. Please scan the row again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Hardware Error. A problem has been detected with the spectral sensor. Use OxelDiagnostics to obtain more information.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Incomplete measurement has been detected. Please rescan again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Incomplete measurement has been detected. Please do not release the button on the Spectrel before the end of the row.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Device Command timed out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Device is locked</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Device is not available. Failed to create process for device instance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Device is not available. Failure to find hardware in device instance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Invalid test chart info</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>This device does not support M0/M2 measurements</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Ensure that device is positioned correctly
 and increase the display&apos;s brightness.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>The device&apos;s service ended unexpectedly (%1). Please try again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>An unknown device error has occurred</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../devices/KeltDeviceController.cpp" line="+443"/>
        <source>Your Kelt table runs firmware version %1.%2
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>M1 measurements with the Spectrel 2 need Kelt firmware 1.07 or later. Please update the table&apos;s firmware; the maker&apos;s support page tells how.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../devices/LengthUnitNames.cpp" line="+9"/>
        <source>Portrait</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Landscape</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>in</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>mm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../devices/SpectrelGen2DeviceController.cpp" line="+150"/>
        <source>Precision Calibration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>A precision calibration is necessary.
 This process can take several minutes.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../display/DisplayPatchSetModel.cpp" line="-37"/>
        <location filename="../records/ProfileSettingsChoices.cpp" line="-6"/>
        <source>Small</source>
        <translation>Klein</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../records/ProfileSettingsChoices.cpp" line="+1"/>
        <source>Medium</source>
        <translation>Mittel</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../records/ProfileSettingsChoices.cpp" line="+1"/>
        <source>Large</source>
        <translation>Groß</translation>
    </message>
    <message>
        <location filename="../displaymeasure/DisplayMeasureTestPatchesView.cpp" line="-182"/>
        <source>Quorlen detected an error in measurements. Start Over...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Application Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../displayprofile/AmbientMonitorChoices.cpp" line="+27"/>
        <source>10 minutes</source>
        <translation type="unfinished">10 Minuten</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>30 minutes</source>
        <translation type="unfinished">30 Minuten</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>60 minutes</source>
        <translation type="unfinished">60 Minuten</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Off</source>
        <translation type="unfinished">Aus</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>On (automatic)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>On (user notify)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../displayprofile/DisplayProfileSettingsModel.cpp" line="+40"/>
        <source>Table based</source>
        <translation>Tabellenbasiert</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Matrix based (default)</source>
        <translation>Matrixbasiert (Standard)</translation>
    </message>
    <message>
        <location line="+16"/>
        <location filename="../monitorinterface/DisplayTechnologyInfo.cpp" line="+48"/>
        <location filename="../records/ProfileSettingsChoices.cpp" line="+7"/>
        <source>Bradford (default)</source>
        <translation>Bradford (Standard)</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../monitorinterface/DisplayTechnologyInfo.cpp" line="-1"/>
        <location filename="../records/ProfileSettingsChoices.cpp" line="+1"/>
        <source>CIECAT02</source>
        <translation>CIECAT02</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../monitorinterface/DisplayTechnologyInfo.cpp" line="+2"/>
        <location filename="../records/ProfileSettingsChoices.cpp" line="+1"/>
        <source>Sharp</source>
        <translation>Scharf</translation>
    </message>
    <message>
        <location filename="../hardwarecal/DisplayConnectionPanel.cpp" line="+133"/>
        <source>Failed to connect.</source>
        <translation type="unfinished">Verbindung fehlgeschlagen.</translation>
    </message>
    <message>
        <location line="+14"/>
        <location line="+27"/>
        <source>Connect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Retry</source>
        <translation type="unfinished">Wiederholen</translation>
    </message>
    <message>
        <location filename="../landing/LandingsView.cpp" line="-85"/>
        <source>Play Video</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Select a video title to play:
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../monitorinterface/DisplayTechnologyInfo.cpp" line="-49"/>
        <source>CRT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>CCFL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>CCFL Type2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>CCFL Type3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Wide Gamut CCFL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Wide Gamut CCFL Type2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Wide Gamut CCFL Type3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>White LED</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>White LED Type2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>White LED Type3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>RGB LED</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>RGB LED Type2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>RGB LED Type3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>OLED</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>AMOLED</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Plasma</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>GB-LED</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Projector (RGB Filter Wheel)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Projector (RGBW Filter Wheel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Projector (RGBCMY Filter Wheel)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Projector</source>
        <translation type="unfinished">Projektor</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Generic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Panasonic VVX17P051J00</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../monitorinterface/MonitorSettingsUtil.cpp" line="+62"/>
        <source>Failed to get reference to the monitor interface library</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Failed to extract the Display LUTs from the profile %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Failed to set the Display LUTs from the profile %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Failed to commit setting the Display LUTs from the profile %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../patchviewer/DeltaHDataMapper.cpp" line="+19"/>
        <location filename="../patchviewer/MeasurementDetailModel.cpp" line="+30"/>
        <source>DeltaH</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../patchviewer/MeasurementDetailModel.cpp" line="-1"/>
        <source>DeltaE(2000)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>DeltaE(94)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>DeltaE(CMC)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>DeltaE(76)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../precal/LuminanceSourceTypes.cpp" line="-5"/>
        <location line="+27"/>
        <source>Custom...</source>
        <translation>Benutzerdefiniert...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>ICC PCS Black point (287:1)</source>
        <translation>ICC-PCS-Schwarzpunkt (287:1)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>From Printer Profile</source>
        <translation>Aus dem Druckerprofil</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Custom Black Point</source>
        <translation>Eigener Schwarzpunkt</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Measured Black Point</source>
        <translation>Gemessener Schwarzpunkt</translation>
    </message>
    <message>
        <location filename="../printerqa/ControlWedgeTypes.cpp" line="+53"/>
        <source>IDEAlliance ISO 12647-7 2009 Color Control Wedge</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IDEAlliance ISO 12647-7 2013 Control Wedge: Spectrel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IDEAlliance ISO 12647-7 2013 Control Wedge: Tabro</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IDEAlliance TC2011 Color Control Wedge: Tabro</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IT8-7-4 Color Control Wedge: Tabro</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>P2P25Xa Color Control Wedge: Tabro</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ugra/Fogra Media Wedge CMYK V3 AED</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ugra/Fogra Media Wedge CMYK V3 ED</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ugra/Fogra Media Wedge CMYK V3 LFP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Japan Color Control Strip: Spectrel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Japan Color Control Strip: Kelt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Japan Color Proof Equip/Operation Coated: Kelt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Japan Color Proof Equip/Operation Coated: Tabro</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../printers/EasyModePrinterSelectView.cpp" line="-258"/>
        <source>Printer profiling test chart</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Create and print profiling test chart</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../printers/SievegridChart.cpp" line="+52"/>
        <source>Quorlen Test Chart Page: %d of %d; Size: %.3lg x %.3lg %s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../profilepage/IccProfileModel.cpp" line="+109"/>
        <source>Version 2</source>
        <translation>Version 2</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Version 4 (default)</source>
        <translation>Version 4 (Standard)</translation>
    </message>
    <message>
        <location filename="../records/DisplayUniformityInfo.cpp" line="+106"/>
        <source>White(255, 255, 255)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Gray(127, 127, 127)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Dark Gray(63, 63, 63)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Luminance</source>
        <translation type="unfinished">Leuchtdichte</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>White Point (K)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>White Point (u&apos;v&apos;)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../records/ProfileSettingsChoices.cpp" line="-12"/>
        <source>None</source>
        <translation type="unfinished">Keine</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Optimize Quality</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Optimize Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Colorful</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Saturation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>CMCCAT2000</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Not specified (default)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Laser</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Solvent inkjet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>UV inkjet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Thermo transfer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Sheet-offset printing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Coldset-offset printing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Heatset-offset printing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Gravure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Screen Printing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Pad printing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Flexographic printing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Not Specified (default)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Photo paper | glossy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Photo paper | semi-gloss</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Photo paper | semi-matte</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Photo paper | matte</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Coated offset paper | glossy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Coated offset paper | matte</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Copy paper | matte</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Uncoated offset paper | matte</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Light weight coated(LWC) | matte</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Light weight coated(LWC) | glossy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Newsprint | uncoated</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Improved newsprint | uncoated</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Machine finished coated(MFC)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Super calandered(SC) | uncoated</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../records/RGBPrimaries.cpp" line="+1"/>
        <source>Custom xy...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Custom u&apos;v&apos;...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../testchart/TestChartViewSettings.cpp" line="+498"/>
        <source>Do not show again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../uniformity/DisplayUniformitySelectView.cpp" line="+57"/>
        <source>3x3 Grid</source>
        <translation type="unfinished">3x3-Raster</translation>
    </message>
    <message>
        <location filename="../workflow/WorkspaceUtilities.cpp" line="+176"/>
        <source>Would you like to copy this file to the %1 Assets?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Would you like to overwrite the existing file?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Filename contains one or more of the following illegal characters: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QWidget</name>
    <message>
        <location filename="../devices/DeviceStatusControlBase.cpp" line="+125"/>
        <source>please connect your measurement instrument to your computer.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+11"/>
        <location line="+3"/>
        <source>Device not calibrated</source>
        <translation>Messgerät nicht kalibriert</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Device ready</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Calibrating device...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../devices/Glimra3DeviceStatusControl.cpp" line="+18"/>
        <source>Glimra not found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+37"/>
        <location filename="../devices/KeltDeviceStatusControl.cpp" line="+73"/>
        <source>...error with calibration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../devices/KeltDeviceStatusControl.cpp" line="-55"/>
        <source>Kelt not found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+60"/>
        <location filename="../devices/TabroDeviceStatusControl.cpp" line="+59"/>
        <source>...measuring</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../devices/Spectrel2DeviceStatusControl.cpp" line="+11"/>
        <source>Spectrel 2 not found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../devices/SpectrelDeviceStatusControl.cpp" line="+19"/>
        <source>Spectrel not found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+80"/>
        <source>...error during calibration. Make sure the white tile protector is in the open position and white tile is clean.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>...error during calibration.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../devices/TabroDeviceStatusControl.cpp" line="-23"/>
        <source>%1 not found</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QualityIndicatorRGB</name>
    <message>
        <location filename="../precal/QualityIndicatorRGB.cpp" line="+29"/>
        <source>Quality Indicator</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>R</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>G</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>B</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QualityIndicatorV</name>
    <message>
        <location filename="../precal/QualityIndicatorV.cpp" line="+16"/>
        <source>Quality Indicator</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RGBPrimariesWidget</name>
    <message>
        <location filename="../precal/RGBPrimariesWidget.cpp" line="+73"/>
        <source>RGB Primaries</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+27"/>
        <source>Red x:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>y:</source>
        <translation type="unfinished">y:</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Green x:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Blue x:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Red u&apos;:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>v&apos;:</source>
        <translation type="unfinished">v&apos;:</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Green u&apos;:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Blue u&apos;:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Use defaults:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ReferenceQASettingsForm</name>
    <message>
        <location filename="../printerqa/ReferenceQASettingsForm.ui" line="+107"/>
        <source>Reference measurement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+64"/>
        <source>Reference</source>
        <translation type="unfinished">Referenz</translation>
    </message>
    <message>
        <location line="+143"/>
        <source>Printer Information:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+26"/>
        <location line="+98"/>
        <location line="+98"/>
        <location line="+98"/>
        <source>N/A</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-222"/>
        <location line="+196"/>
        <source>Type:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-98"/>
        <source>Paper Information:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+191"/>
        <source>Measurement Conditions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+125"/>
        <source>Test Criteria</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+112"/>
        <source>Method:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+32"/>
        <source>ISO 12647-7</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ReferenceQASettingsModel</name>
    <message>
        <location filename="../printerqa/ReferenceQASettingsModel.cpp" line="+262"/>
        <source>The measured control wedge could not be matched with the reference %1; choose the reference again.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ReferenceQASettingsView</name>
    <message>
        <location filename="../printerqa/ReferenceQASettingsView.cpp" line="+104"/>
        <source>IDEAlliance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Japan Color Control Strip</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Japan Color Proof Equip/Operation Coated</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>ISO 12647-7</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+52"/>
        <source>No Reference measurements available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <location line="+10"/>
        <source>Select...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+49"/>
        <source>Unable to open %1 file</source>
        <translation type="unfinished">Die Datei %1 kann nicht geöffnet werden</translation>
    </message>
    <message>
        <location line="+5"/>
        <location line="+13"/>
        <source>Invalid measurement file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+10"/>
        <source>The selected reference file does not include all colors found in the selected control wedge.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+10"/>
        <source>The reference %1 stays in use.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+21"/>
        <source>The reference could not be read: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The reference could not be read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Load reference measurement file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Measurement files (*%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+13"/>
        <source>&lt;%1&gt; already exists.
Overwite?</source>
        <translation type="unfinished">&lt;%1&gt; ist bereits vorhanden.
Überschreiben?</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 was not imported: a reference of that name is kept.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <location line="+10"/>
        <source>Unable to copy file from %1 to %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-5"/>
        <source>Unable to remove %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+30"/>
        <source>N/A</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ReflectionContainerWidget</name>
    <message>
        <location filename="../widgets/ReflectionContainerWidget.ui" line="+6"/>
        <source>Form</source>
        <translation type="unfinished">Form</translation>
    </message>
</context>
<context>
    <name>ReflectionWidget</name>
    <message>
        <location filename="../widgets/ReflectionWidget.ui" line="+6"/>
        <source>Form</source>
        <translation type="unfinished">Form</translation>
    </message>
</context>
<context>
    <name>ReportFiles</name>
    <message>
        <location filename="../dataanalysis/ReportFiles.cpp" line="+55"/>
        <source>Unexpected exception occurred.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+42"/>
        <source>The PDF report could not be made: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+11"/>
        <source>The report could not be saved as %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ResolveMismatchDlg</name>
    <message>
        <location filename="../widgets/ResolveMismatchDlg.ui" line="+7"/>
        <source>Resolve Mismatch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+36"/>
        <source>&lt;Problem Description&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+19"/>
        <source>&lt;LabelA&gt;:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+14"/>
        <source>&lt;ChoiceA&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>&lt;LabelB&gt;:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+14"/>
        <source>&lt;ChoiceB&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+16"/>
        <source>&lt;Remedy&gt;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ScannerIccProfileView</name>
    <message>
        <location filename="../scanner/ScannerIccProfileView.cpp" line="+36"/>
        <source>N\A</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+153"/>
        <source>The profile could not be built (status %1).</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ScannerLoadTargetView</name>
    <message>
        <location filename="../scanner/ScannerLoadTargetView.cpp" line="+102"/>
        <source>Load target for scanner profiling</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>For best results with Auto Crop, scan the selected target at the following resolution (dots per inch):

</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>	Reflective = 200 ppi

</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>	Transparency 4x5 = 300 ppi

</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>	Transparency 35mm = 800 ppi

</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>	Torvane Tintgrid 24 and Tintgrid SG do not have

	resolution requirements, but we recommend 150 ppi or higher.

</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Image must be in the uncompressed TIFF format.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+31"/>
        <source>Select target type and  image </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Target Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+24"/>
        <source>&lt;autocrop message&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Crop Target...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Place and check the crop marks on the crop page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Drop an image file with the scanned target here

or

 load an image file by clicking the button below.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <location line="+10"/>
        <source>Load Image...</source>
        <translation type="unfinished">Bild laden...</translation>
    </message>
    <message>
        <location line="-2"/>
        <source>Filename</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Rotate Clockwise</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Rotate Counter Clockwise</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+61"/>
        <source>Selecting this target will reset to a blank workflow.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Press continue to proceed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Select %1 Image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Images (*.tif *.tiff *.TIF *.TIFF)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+86"/>
        <source>%1 is a compressed TIFF image.

</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 does not support compressed TIFF images as they do not have sufficient data to be able to make good scanner profiles. Please re-scan your target, save as uncompressed TIFF and try again. </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+23"/>
        <source>Could not set the crop marks automatically.

%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Could not set the crop marks automatically.

Please make sure that the loaded image looks like the one below, and then use the manual crop mark tools to identify the four corner crop marks.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+20"/>
        <source>The resolution of the scan is unknown.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+11"/>
        <source>The loaded scan has a resolution of %1 ppi.

</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>For best results with Auto Crop, a resolution of %1 ppi is recommended. If Auto Crop does not find the crop marks, you can set them manually</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+62"/>
        <source>The loaded scan may be upside down or incorrectly cropped. Use the image rotation control to flip the image to the proper orientation and make sure the crop marks are placed properly.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The loaded scan may be reversed or incorrectly cropped. If the image appears reversed, flip the target in the scanner, rescan the image and make sure the crop marks are placed properly.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The gamma of the loaded scan may be too high or the scan may have been incorrectly cropped. Please check your scanner settings, rescan the image and make sure the crop marks are placed properly.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ScannerProfileWorkflow</name>
    <message>
        <location filename="../scanner/ScannerProfileWorkflow.cpp" line="+153"/>
        <source>No reference file has been chosen for this target yet.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Reference file specifies %1 colors.
Target scan specifies %2 colors.

Sizes must agree.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+10"/>
        <location line="+6"/>
        <source>Measured color not found in reference file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+308"/>
        <source>%1 has not made the profile: %2 patches of the target are missing from the scan or do not show the colors of the reference file: %3. Please make sure nothing covers the target and that the whole target is part of your scanned image, then rescan.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>%1 has not made the profile: the scanned target does not fit the reference file (average color difference %2, %3 steps of the gray scale out of order). Please check the orientation of your scan and that the reference file belongs to your target, then rescan.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>%1 has detected a problem in your scan&apos;s highlight areas. Please verify that the scan was done with no automatic color or exposure correction and rescan.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1 has detected a problem in your scan&apos;s shadow areas. Please verify that the scan was done with no automatic color or exposure correction and rescan.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1 has detected a problem in your scan. Please check the orientation of your scan and make sure the entire IT8 target, including the gray scale at the bottom, is part of your scanned image.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>%1 has detected a problem with your scan&apos;s color accuracy. Please verify that the scan was with color management and automatic color correction turned off and that you selected the correct reference file for your IT8 target.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>%1 has detected a color accuracy problem with one or more of your IT8 patches. Please verify that the scan was done with color management and automatic color correction turned off.  Also, examine your IT8 target for scratches, fingerprints, or damage.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>%1 has detected that the scanned target might be overexposed. To improve results, please rescan the target under improved lighting conditions.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ScannerReferenceModel</name>
    <message>
        <location filename="../scanner/ScannerReferenceModel.cpp" line="+126"/>
        <source>Failed to decompress the reference file: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <location line="+4"/>
        <source>Decompressed the reference file but failed to save its contents: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Error finding reference file: 

%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Error opening reference file: 

%1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Error converting the line ends of the reference file: 

%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Error reading from reference file: 

%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+85"/>
        <source>The scan seems to be upside down: its patches follow the reference only when turned by half a turn.

Please rotate and rescan your target before you try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+31"/>
        <source>Target type of the reference must agree with the target type that is loaded.

Reference target type: %1
   Loaded target type: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ScannerReferenceView</name>
    <message>
        <location filename="../scanner/ScannerReferenceView.cpp" line="+51"/>
        <source>Please select the reference file </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Load Reference File...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+20"/>
        <source>File name:</source>
        <translation type="unfinished">Dateiname:</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>No reference file selected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Target type:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>&lt;target type&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&lt;target name&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Calibration Standard:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>unknown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Date:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>&lt;reference target date&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Target not loaded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+57"/>
        <source>Select reference file</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ScannerTargetView</name>
    <message>
        <location filename="../scanner/ScannerTargetView.cpp" line="+35"/>
        <source>Crop scanned target</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Target not loaded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+76"/>
        <source>Failed to automatically detect and mark the crop marks, Please mark each crop mark manually by moving the mouse cross-hair over it and clicking the mouse button.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SelectMeasurementConditionDialog</name>
    <message>
        <location filename="../widgets/SelectMeasurementConditionDialog.ui" line="+7"/>
        <source>Select Measurement Condition</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+33"/>
        <source>The imported file does not specify a measurement condition</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Select measurement condition:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+22"/>
        <source>M0 - UV included</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+14"/>
        <source>M1 - D50</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+14"/>
        <source>M2 - UV excluded</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SelectProfilesForm</name>
    <message>
        <location filename="../devicelink/SelectProfilesForm.ui" line="+17"/>
        <source>Form</source>
        <translation type="unfinished">Form</translation>
    </message>
    <message>
        <location line="+87"/>
        <source>Profile Name</source>
        <translation type="unfinished">Profilname</translation>
    </message>
    <message>
        <location line="+83"/>
        <source>Measurement Data Parameters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+100"/>
        <source>Measurement geometry:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+53"/>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:8pt;&quot;&gt;?&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+96"/>
        <location line="+53"/>
        <source>Printer Information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-6"/>
        <location line="+110"/>
        <source>linkprintertype</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-35"/>
        <location line="+249"/>
        <source>Type:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-208"/>
        <source>Printer Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+86"/>
        <location line="+53"/>
        <source>Paper Information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-6"/>
        <location line="+110"/>
        <source>linkpapertype</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Paper Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+86"/>
        <source>Smoothing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+84"/>
        <source>Media Type:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+39"/>
        <source>Default (50)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>None (0)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Newspaper (100)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Custom...</source>
        <translation type="unfinished">Benutzerdefiniert...</translation>
    </message>
    <message>
        <location line="+65"/>
        <source>Custom:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+296"/>
        <source>Load or drop a profile.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+191"/>
        <source>Source Gamut</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+27"/>
        <source>Source</source>
        <translation type="unfinished">Quelle</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>Destination Gamut</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+27"/>
        <source>Destination</source>
        <translation type="unfinished">Ziel</translation>
    </message>
    <message>
        <location line="+146"/>
        <source>Use the left mouse button to rotate the view, the right button to move and the mouse wheel to zoom in and out.</source>
        <translation type="unfinished">Mit der linken Maustaste drehen Sie die Ansicht, mit der rechten verschieben Sie sie, mit dem Mausrad zoomen Sie hinein und heraus.</translation>
    </message>
</context>
<context>
    <name>SelectProfilesView</name>
    <message>
        <location filename="../devicelink/SelectProfilesView.cpp" line="+152"/>
        <source>Cannot load profile</source>
        <translation type="unfinished">Profil kann nicht geladen werden</translation>
    </message>
    <message>
        <location line="+34"/>
        <source>Select printer profile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>ICC Profiles (*%1 *%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Only regular printer profiles may be selected as source profiles</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Only regular printer profiles may be selected as destination profiles</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+14"/>
        <source>?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>45 : 0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Profile Name</source>
        <translation type="unfinished">Profilname</translation>
    </message>
</context>
<context>
    <name>SievegridView</name>
    <message>
        <location filename="../printers/SievegridView.cpp" line="+93"/>
        <source>Unable to save images to %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+213"/>
        <source>Save Tintgrid Chart Image as</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Only CMYK and RGB are supported for direct printing.
For other colorspaces, save a TIFF image and print externally.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SpectrelAmbient</name>
    <message>
        <location filename="../displaypanels/SpectrelAmbient.cpp" line="+50"/>
        <source>Remove the ambient light measuring head from the bottom of the tripod holder, attach it to the Spectrel 2 device then aim the device at the target light source. Click the Measure button when you are ready </source>
        <translation>Nehmen Sie den Umgebungslicht-Messkopf unten aus der Stativhalterung, setzen Sie ihn auf das Spectrel 2 und richten Sie das Messgerät auf die Lichtquelle. Klicken Sie auf „Messen“, wenn Sie bereit sind </translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Attach the ambient light calibration head and the black calibration cap to the Spectrel device. Then push the measurement button on the device or the &apos;Calibrate&apos; button below. When the device is calibrated remove the black calibration cap.</source>
        <translation>Setzen Sie den Umgebungslicht-Kalibrierkopf und die schwarze Kalibrierkappe auf das Spectrel. Drücken Sie dann die Messtaste am Gerät oder unten auf „Kalibrieren“. Nehmen Sie nach der Kalibrierung die schwarze Kalibrierkappe ab.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Remove the black calibration cap and aim the device at the target light source. Click the Measure button when you are ready</source>
        <translation>Nehmen Sie die schwarze Kalibrierkappe ab und richten Sie das Messgerät auf die Lichtquelle. Klicken Sie auf „Messen“, wenn Sie bereit sind</translation>
    </message>
</context>
<context>
    <name>SpectrelBaseMeasurementView</name>
    <message>
        <location filename="../measurement/SpectrelBaseMeasurementView.cpp" line="+151"/>
        <source>The instrument was disconnected. The patches measured so far are kept: connect it again and calibrate it to continue.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+51"/>
        <source>Open the protective slider for the white reference tile and place the Spectrel 2 device over it. Press &quot;Calibrate&quot; to begin calibration</source>
        <translation type="unfinished">Öffnen Sie den Schutzschieber der weißen Referenzkachel und setzen Sie das Spectrel 2 darauf. Klicken Sie auf „Kalibrieren“, um die Kalibrierung zu beginnen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Please place the device on the white calibration plaque and press &quot;Calibrate&quot; to begin calibration</source>
        <translation type="unfinished">Bitte setzen Sie das Messgerät auf die weiße Kalibrierkachel und klicken Sie auf „Kalibrieren“, um die Kalibrierung zu beginnen</translation>
    </message>
    <message>
        <location line="+136"/>
        <source>Measuring row %1 column %2 on page %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Measuring row %1 on page %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+34"/>
        <source>Invalid measurement: Expected to find %1 patches but got %2. Please try scanning row %3 and column %4 again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+19"/>
        <source>No patch of the chart is at row %1, column %2 on page %3. Please select a patch and measure it again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+23"/>
        <source>Error: Expected to find %1 patches but got %2. Please try scanning row number %3 at a slower speed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Error: Expected to find %1 patches but got %2. Please try scanning row number %3 again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+212"/>
        <source>Invalid measurement: Please try scanning row %1 again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Error: Reference colors do not match measured values. Make sure you are scanning row %1 and try again </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+61"/>
        <source>Page %1 of %2 completed. Continue with test chart page %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Measurement completed successfully. Double Click to view Patch Data.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+14"/>
        <source>No optical brighteners detected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>OBC is not necessary for this paper.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Error: The scan was started before the lamp was ready. Press the scan button and wait 2 seconds before reading the row. Please scan row %1 again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Error reading strip. Make sure the printed target matches the number of columns expected to be measured. Please rescan row %1 again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Error: An internal error has occurred. Please rescan row %1 again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Error: Incomplete measurement. Do not release the scan button until the entire row is read. Please scan row %1 again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Error: Incomplete measurement. Please rescan row %1 at a slower speed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+10"/>
        <source>The internal diagnostic of your Spectrel 2 has discovered a problem with the instrument. Please launch OxelDiagnostics to obtain more information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The internal diagnostic of your Spectrel 2 has discovered a problem with the power supply of your USB port. if you run the instrument on a self-powered USB hub check the hub`s power supply. If you run the instrument on a bus powered USB hub reduce the number of devices on the hub or switch to a self-powered USB hub.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>The internal diagnostic of your Spectrel 2 has discovered a problem with the spectral sensor. Please launch OxelDiagnostics to obtain more information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Hardware error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Hardware Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+133"/>
        <source>Device not supported for OBC scanning</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SpectrelCalibrationWidget</name>
    <message>
        <location filename="../measurement/SpectrelCalibrationWidget.ui" line="+90"/>
        <source>Please position your device on the white calibration plate and push the measurement button on the device or the Calibrate button below. This process may take a few seconds.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-76"/>
        <source>Form</source>
        <translation type="unfinished">Form</translation>
    </message>
</context>
<context>
    <name>SpectrelDisplayAmbientPageView</name>
    <message>
        <location filename="../displaymeasure/SpectrelDisplayAmbientPageView.cpp" line="+21"/>
        <source>&lt;p&gt;Place your %1 on your work surface under the lighting conditions you normally use to view your printed output. Be sure to attach the ambient light calibration head to the Spectrel device.&lt;/p&gt;&lt;p&gt;Click &quot;Next&quot; when you are ready&lt;/p&gt;</source>
        <translation>&lt;p&gt;Legen Sie Ihr %1 auf Ihre Arbeitsfläche, unter dem Licht, bei dem Sie Ihre Drucke gewöhnlich betrachten. Setzen Sie unbedingt den Umgebungslicht-Kalibrierkopf auf das Spectrel.&lt;/p&gt;&lt;p&gt;Klicken Sie auf „Weiter“, wenn Sie bereit sind&lt;/p&gt;</translation>
    </message>
</context>
<context>
    <name>SpectrelDisplayFlarePageView</name>
    <message>
        <location filename="../displaymeasure/SpectrelDisplayFlarePageView.cpp" line="+21"/>
        <source>Be sure to remove the ambient light calibration head from the Spectrel device.</source>
        <translation>Nehmen Sie unbedingt den Umgebungslicht-Kalibrierkopf vom Spectrel ab.</translation>
    </message>
</context>
<context>
    <name>SpectrelDisplayMeasurement</name>
    <message>
        <location filename="../displaypanels/SpectrelDisplayMeasurement.cpp" line="+84"/>
        <source>Open the protective slider for the white reference tile on the calibration plate and place the Spectrel 2 over it. Press the measurement button on the device or the calibrate button below.</source>
        <translation>Öffnen Sie den Schutzschieber der weißen Referenzkachel auf der Kalibrierplatte und setzen Sie das Spectrel 2 darauf. Drücken Sie die Messtaste am Gerät oder unten auf „Kalibrieren“.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Open the protective slider for the white reference tile and place the Spectrel 2 device over it. Press &quot;Calibrate&quot; to begin calibration</source>
        <translation>Öffnen Sie den Schutzschieber der weißen Referenzkachel und setzen Sie das Spectrel 2 darauf. Klicken Sie auf „Kalibrieren“, um die Kalibrierung zu beginnen</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Please position your device on the holder and close the dark calibration shutter. Press the measurement button on the device or the calibration button below.</source>
        <translation>Bitte setzen Sie das Messgerät in die Halterung und schließen Sie den Dunkelkalibrier-Verschluss. Drücken Sie die Messtaste am Gerät oder unten auf „Kalibrieren“.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Please place the device on holder and close the dark calibration shutter. Press &quot;Calibrate&quot; to begin calibration</source>
        <translation>Bitte setzen Sie das Messgerät in die Halterung und schließen Sie den Dunkelkalibrier-Verschluss. Klicken Sie auf „Kalibrieren“, um die Kalibrierung zu beginnen</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Please position your device on the white calibration plate and push the measurement button on the device or the calibration button below.</source>
        <translation>Bitte setzen Sie das Messgerät auf die weiße Kalibrierplatte und drücken Sie die Messtaste am Gerät oder unten auf „Kalibrieren“.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Please place the device on the white calibration plaque and press &quot;Calibrate&quot; to begin calibration</source>
        <translation>Bitte setzen Sie das Messgerät auf die weiße Kalibrierkachel und klicken Sie auf „Kalibrieren“, um die Kalibrierung zu beginnen</translation>
    </message>
</context>
<context>
    <name>SpectrelGen2MeasurementView</name>
    <message>
        <location filename="../measurement/SpectrelGen2MeasurementView.cpp" line="+123"/>
        <source>Spot (M0)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Spot (M0,M1,M2 and OBC)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+32"/>
        <source>Clear measured data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Warning: All measured data will be lost. Change measurement mode?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+59"/>
        <source>Forward scan complete: Please scan the row again in the opposite direction to complete the measurement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+66"/>
        <source>Error: Incomplete dual measurement. Wait until the blue light on the device is flashing before starting backward scanning. Please scan row %1 again.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SpectrelIlluminant</name>
    <message>
        <location filename="../displaypanels/SpectrelIlluminant.cpp" line="+76"/>
        <source>Custom Illuminant</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SpectrelInstructionWidget</name>
    <message>
        <location filename="../measurement/SpectrelInstructionWidget.ui" line="+90"/>
        <source>Please make sure the test chart is dry before starting.

Use the clip to hold the paper on the clipboard.

Center the top row of test chart under the ruler. 

Position the Spectrel or Spectrel2 over the white patch on either side of the first row. Click and hold the measure button on the device until you hear a beep. Slide the device across the row and release the measure button once you are on the opposite white patch. If you hear multiple beeps, repeat the operation otherwise move to the next row.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-76"/>
        <source>Form</source>
        <translation type="unfinished">Form</translation>
    </message>
</context>
<context>
    <name>SpectrelMeasurementView</name>
    <message>
        <location filename="../measurement/SpectrelMeasurementView.cpp" line="+40"/>
        <location line="+23"/>
        <source>Spot (M0)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Spot (M2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Single scan (M2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Single scan (M0)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SpectrelPaperInBooth</name>
    <message>
        <location filename="../displaypanels/SpectrelPaperInBooth.cpp" line="+24"/>
        <source>Please attach your Spectrel to the beamer holder and point it to a piece of paper in your viewing booth. Close the dark calibration shutter and push measure button on device or the calibrate button below. After calibration put the shutter back in measurement position.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SpectrelPicturePanel</name>
    <message>
        <location filename="../displaypanels/SpectrelPicturePanel.cpp" line="+58"/>
        <source>Open the protective slider for the white reference tile on the calibration plate and place the Spectrel 2 over it. Then push the measurement button on the device or the calibrate button below.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SpectrelSecondDisplay</name>
    <message>
        <location filename="../displaypanels/SpectrelSecondDisplay.cpp" line="+27"/>
        <source>Please position your device on the white calibration plate and push the measurement button on the device or the calibrate button below.</source>
        <translation>Bitte setzen Sie das Messgerät auf die weiße Kalibrierplatte und drücken Sie die Messtaste am Gerät oder unten auf „Kalibrieren“.</translation>
    </message>
</context>
<context>
    <name>SpotColorPatchSetModel</name>
    <message>
        <location filename="../patchsets/SpotColorPatchSetModel.cpp" line="+40"/>
        <source>Spot Colors</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SpotColorPatchSetView</name>
    <message>
        <location filename="../patchsets/SpotColorPatchSetView.cpp" line="+38"/>
        <source>Form</source>
        <translation type="unfinished">Form</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>To add patches, either drop them from

the colour-book application

or click the button below to load them from a CxF file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Load spot colors...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Remove all spot colors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+32"/>
        <location line="+10"/>
        <source>Error</source>
        <translation type="unfinished">Fehler</translation>
    </message>
    <message>
        <location line="-10"/>
        <source>Unable to extract color(s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Unable to extract color(s) from file %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+26"/>
        <source>Select a CxF File</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StringsFactory</name>
    <message>
        <location filename="../widgets/StringsFactory.cpp" line="+24"/>
        <location line="+18"/>
        <source>Patch Sets</source>
        <translation>Farbfeldsätze</translation>
    </message>
    <message>
        <location line="-17"/>
        <source>Test Charts</source>
        <translation>Testcharts</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Measurement Data</source>
        <translation>Messdaten</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Measure Chart</source>
        <translation>Chart messen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Measure Reference</source>
        <translation>Referenz messen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>ICC Profiles</source>
        <translation>ICC-Profile</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Display Profiles</source>
        <translation>Monitorprofile</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>RGB Printer Profiles</source>
        <translation>RGB-Druckerprofile</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>CMYK Printer Profiles</source>
        <translation>CMYK-Druckerprofile</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>5 Color Printer Profiles</source>
        <translation>5-Farb-Druckerprofile</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>6 Color Printer Profiles</source>
        <translation>6-Farb-Druckerprofile</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>7 Color Printer Profiles</source>
        <translation>7-Farb-Druckerprofile</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>8 Color Printer Profiles</source>
        <translation>8-Farb-Druckerprofile</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+4"/>
        <location line="+8"/>
        <source>Profile Settings</source>
        <translation>Profileinstellungen</translation>
    </message>
    <message>
        <location line="-11"/>
        <source>Device Link Profiles</source>
        <translation>DeviceLink-Profile</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Saved Workflows</source>
        <translation>Gespeicherte Workflows</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Display Settings</source>
        <translation>Monitoreinstellungen</translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+7"/>
        <source>Measurements</source>
        <translation>Messungen</translation>
    </message>
    <message>
        <location line="-6"/>
        <source>Reference Patch Sets</source>
        <translation>Referenz-Farbfeldsätze</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Uniformity Measurements</source>
        <translation>Homogenitätsmessungen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Control Wedge</source>
        <translation>Kontrollstreifen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Wedge Layout</source>
        <translation>Streifenlayout</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Projector Settings</source>
        <translation>Projektoreinstellungen</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Drag the file %1 to the desired workflow button below or double click on it to load the data </source>
        <translation>Ziehen Sie die Datei %1 auf die gewünschte Workflow-Schaltfläche unten oder doppelklicken Sie darauf, um die Daten zu laden </translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Drag the file %1 to any workflow button below or double click on it to load the workflow </source>
        <translation>Ziehen Sie die Datei %1 auf eine beliebige Workflow-Schaltfläche unten oder doppelklicken Sie darauf, um den Workflow zu laden </translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Click on the file %1 to load the workflow data</source>
        <translation>Klicken Sie auf die Datei %1, um die Workflow-Daten zu laden</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>None</source>
        <translation>Keine</translation>
    </message>
</context>
<context>
    <name>TabDelimitedFileForm</name>
    <message>
        <location filename="../cgats/TabDelimitedFileForm.ui" line="+8"/>
        <source>CGATS file format options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <source>headline</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Export Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>font:bold 11px;
color: rgb(255, 255, 255);</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Data fields:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>RGB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>CMYK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>5 Color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>6 Color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>7 Color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>8 Color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>L*a*b*</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Reflectance Spectrum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>setuppage</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TabroInstructionWidget</name>
    <message>
        <location filename="../measurement/ChartDeviceInstructions.cpp" line="+11"/>
        <source>Click the Measure button and insert the profiling chart.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TabroMeasurementView</name>
    <message>
        <location filename="../measurement/TabroMeasurementView.cpp" line="+74"/>
        <source>Single scan (M2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+84"/>
        <location line="+123"/>
        <source>Dual scan (M0,M1,M2 and OBC)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-123"/>
        <location line="+123"/>
        <source>Dual scan (M0,M2 and OBC)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-51"/>
        <location line="+140"/>
        <source>Analyzing test chart....</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-134"/>
        <source>Please insert test chart paper in device to start measurement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+38"/>
        <source>The chart reader was disconnected.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+13"/>
        <location line="+33"/>
        <source>Please press &quot;Measure&quot; to begin measuring</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-23"/>
        <location line="+339"/>
        <source>Measuring rows %1 and %2 on page %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-299"/>
        <source>Unable to identify the barcode for this chart, please ensure that a barcode is printed on the sheet and try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Unable to read the chart. Please make sure the target matches the specified test chart and try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Internal device error. Could not measure selected row</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Error initializing device. Please restart</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+49"/>
        <location line="+32"/>
        <source>File not found: &apos;%1&apos;. Make sure you have saved the test chart you are trying to read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-29"/>
        <source>The reference file for the test chart %1 could not be found in the test chart folder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Press &apos;OK&apos; to locate the reference file in your file system.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source> Without the corresponding reference file the measurement of this test chart is not possible.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Find Reference</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Test Chart Reference Files (*%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+25"/>
        <source>The sheet in the reader belongs to the test chart %1, not to the chart being measured (%2).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source> Press &apos;OK&apos; to load %1 and discard the measurements of %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The sheet of test chart %1 was not measured; the measurements of %2 are kept.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Test chart &apos;%1&apos; could not be loaded. Recreate and save the test chart and try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+89"/>
        <source>The chart reader delivered a reading without its row and column; the rows were not stored.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Tabro: unsupported illumination mode.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+13"/>
        <source>A reading of the chart reader could not be converted; the rows were not stored.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+27"/>
        <source>The readings were not stored: the chart keeps its measurements of another calibration standard.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+78"/>
        <source>Please insert page %1 into device and press &quot;Measure&quot; to continue...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+15"/>
        <source>No optical brighteners detected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>OBC is not necessary for this paper.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TargetImage</name>
    <message>
        <location filename="../scanner/TargetCatalogue.cpp" line="+26"/>
        <source>Torvane Tintgrid 24</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Torvane Tintgrid SG</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Torvane Reflective</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Torvane Transparency 4x5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Kodak Reflective</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Kodak Transparency 4x5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Kodak Transparency 35mm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ostrem Morvay Reflective</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ostrem Morvay Transparency 4x5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ostrem Morvay Transparency 35mm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>LaserSoft Reflective</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>LaserSoft Transparency 4x5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>LaserSoft Transparency 35mm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ferrow HCT Reflective</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ferrow HCT 4x5 Transmissive</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ferrow HCT 35mm Transmissive</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../scanner/TargetImage.cpp" line="+81"/>
        <source> (transmissive)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source> (reflective)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+228"/>
        <source>The corners of the target are %1 degrees from a right angle; at most 2 degrees are allowed. A target photographed at an angle, or a crop mark placed beside its corner, cannot be read patch by patch: photograph the target with the camera square to it (or scan it) and load the new image, or place the crop marks on the target&apos;s corners.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+15"/>
        <source>The crop points are not valid. Please try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+217"/>
        <source>Please rotate and rescan your target before you try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+22"/>
        <source>Could not find the gray ramp.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TargetView</name>
    <message>
        <location filename="../scanner/TargetView.cpp" line="+73"/>
        <location line="+90"/>
        <location line="+1"/>
        <source>Zoom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-15"/>
        <source>Auto Crop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Manual Crop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Erase Crop Marks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Erase Crop Mark</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TestCharPrint</name>
    <message>
        <location filename="../charts/TestCharPrint.cpp" line="+137"/>
        <source>The printer %1 cannot print.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+32"/>
        <source>The chart could not be printed to a file: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TestChart</name>
    <message>
        <location filename="../records/ChartColorSpaces.cpp" line="+17"/>
        <source>Please select...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>RGB Printer</source>
        <translation>RGB-Drucker</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>CMYK Printer</source>
        <translation>CMYK-Drucker</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>CMYK+1 Printer</source>
        <translation>CMYK+1-Drucker</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>CMYK+2 Printer</source>
        <translation>CMYK+2-Drucker</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>CMYK+3 Printer</source>
        <translation>CMYK+3-Drucker</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>CMYK+4 Printer</source>
        <translation>CMYK+4-Drucker</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>TIFF Files (*.tif)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Adobe PDF Files (*.pdf)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>EPS Files (*.eps)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../records/PaperFormats.cpp" line="+15"/>
        <source>Custom Paper Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Paper Size A5  148 x 210 mm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Paper Size A5  5.8 x 8.3 in</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Paper Size A4  210 x 297 mm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Paper Size A4  8.3 x 11.7 in</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Paper Size A3  297 x 420 mm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Paper Size A3  11.7 x 16.5 in</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Paper Size A2  420 x 594 mm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Paper Size A2  16.5 x 23.4 in</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Paper Size Tabloid  279 x 432 mm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Paper Size Tabloid  11 x 17 in</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Paper Size Super-B  330 x 483 mm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Paper Size Super-B  13 x 19 in</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Paper Size B4  250 x 353 mm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Paper Size B4  9.8 x 13.9 in</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Paper Size B5_JIS  182 x 257 mm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Paper Size  B5_JIS 7.2 x 10.1 in</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Paper Size B5_ISO  176 x 250 mm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Paper Size  B5_ISO 6.9 x 9.8 in</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Paper Size C5  162 x 229 mm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Paper Size C5  6.4 x 9.0 in</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Paper Size Executive  184 x 267 mm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Paper Size Executive  7.2 x 10.9 in</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Paper Size Legal  216 x 356 mm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Paper Size Legal  8.5 x 14 in</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Paper Size Letter  216 x 279 mm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Paper Size Letter  8.5 x 11 in</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Paper Size Photo 203 x 254 mm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Paper Size Photo 8 x 10 in</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Paper Size Photo 203 x 305 mm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Paper Size Photo 8 x 12 in</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+23"/>
        <source>in</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>mm</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TestChartForm</name>
    <message>
        <location filename="../testchart/TestChartForm.ui" line="+23"/>
        <source>Form</source>
        <translation type="unfinished">Form</translation>
    </message>
    <message>
        <location line="+93"/>
        <source>Default test chart</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+87"/>
        <source>Device setup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+71"/>
        <source>Tabro</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+120"/>
        <source>Use legacy charts:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+100"/>
        <source>Enable barcode:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+153"/>
        <source>Saving your settings is required before printing test chart</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+71"/>
        <source>Enable tight margins:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+64"/>
        <source>measurementmode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+65"/>
        <source>Measurement Mode:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+73"/>
        <source>Spot (M0)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+31"/>
        <source>Single scan (M0)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+31"/>
        <source>Dual spot (M0,M1,M2 and OBC)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+31"/>
        <source>Dual scan (M0,M1,M2 and OBC)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+114"/>
        <source>Select printer:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+48"/>
        <source>No Printer connected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+133"/>
        <source>Select paper size:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+100"/>
        <source>Select test chart size:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+51"/>
        <source>Small </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Medium</source>
        <translation type="unfinished">Mittel</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Large</source>
        <translation type="unfinished">Groß</translation>
    </message>
    <message>
        <location line="+84"/>
        <source>Page setup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+106"/>
        <source>Custom Paper Size ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Paper Size A4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Paper Size A5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Paper Size A3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Paper Size A2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Paper Size 11 X 17</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Paper Size 13 X 19</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Paper Size B4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Paper Size B5_JIS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Paper Size B5_ISO</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Paper Size C5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Paper Size Com_10</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Paper Size DL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Paper Size Executive</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Paper Size JPostD</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Paper Size Legal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Paper Size Letter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Paper Size Monarch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+137"/>
        <source>Paper width:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+137"/>
        <location line="+212"/>
        <location line="+516"/>
        <location line="+132"/>
        <location line="+116"/>
        <location line="+116"/>
        <location line="+401"/>
        <location line="+200"/>
        <location line="+200"/>
        <location line="+312"/>
        <source>mm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-2130"/>
        <source>Paper height:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+225"/>
        <source>Page orientation:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+217"/>
        <source>Test chart margins: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+650"/>
        <source>Patch layout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+96"/>
        <source>Use default</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+102"/>
        <source>Patch width:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+203"/>
        <source>Patch height:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+200"/>
        <source>Header length:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+201"/>
        <source>The chosen value is below the recommended minimum patch width of 10 mm. The device will not be able to measure in scan mode.”</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+76"/>
        <source>The chosen value is below the recommended minimum patch height of 7 mm. This setting may have a negative impact on the reliability of your measurements.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+106"/>
        <source>Units</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+59"/>
        <source>in</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+184"/>
        <source>Page %1 of %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+240"/>
        <source>Print...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+38"/>
        <source>Save as...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TestChartModel</name>
    <message>
        <location filename="../testchart/TestChartModel.cpp" line="+250"/>
        <source>chosen instrument</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The chart cannot be laid out for the %1: the top margin leaves no room for the chart reader&apos;s header above its bar. Make the top margin %2 %3 or less.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The chart cannot be laid out for the %1: not one patch of this size fits within the page&apos;s margins. Choose a larger paper, smaller margins or smaller patches.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TestChartView</name>
    <message>
        <location filename="../printerqa/ControlWedgeView.cpp" line="-196"/>
        <location filename="../testchart/TestChartView.cpp" line="+591"/>
        <source>TIFF Files (*.tif)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../testchart/TestChartView.cpp" line="+0"/>
        <source>Adobe PDF Files (*.pdf)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../testchart/TestChartView.cpp" line="+0"/>
        <location line="+1"/>
        <source>EPS Files (*.eps)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../testchart/TestChartView.cpp" line="-231"/>
        <source>Cannot load control wedge</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>No valid control wedge patches detected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Cannot load test chart for any other device than Tabro, TabroXL or Spectrel 2 in OBC Workflow.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <location line="+39"/>
        <source>Cannot load test chart file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+43"/>
        <location line="+9"/>
        <source>Select Test Chart</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-8"/>
        <location line="+6"/>
        <location line="+3"/>
        <source>Test Charts (*.txf )</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-7"/>
        <source>Select Wedge Layout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Wedge Layouts (*.txf )</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Select Optimization Test Chart</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+25"/>
        <source>My test chart</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Save test chart</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Test chart files (*.txf);;CxF files (*.cxf);;Quorlen CGATS(*.txt);;Custom CGATS(*.txt);;Moldrin5 CGATS(*.txt)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Unable to save test chart</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+126"/>
        <location line="+34"/>
        <source>Error</source>
        <translation type="unfinished">Fehler</translation>
    </message>
    <message>
        <location line="-146"/>
        <location filename="../testchart/TestChartViewSettings.cpp" line="-299"/>
        <source>Page %1 of %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+90"/>
        <source>My test chart image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Save test chart image as</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+12"/>
        <source>%1 already exists; over-write?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <location line="+35"/>
        <source>Unable to save images to %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-27"/>
        <source>The chart has %1 pages: they were saved as %1 files, one a page, each named after %2 with its page number.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../testchart/TestChartViewSettings.cpp" line="-37"/>
        <source>The patch size in the selected test chart is too small.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Quorlen will adjusted the patch size of your test chart to meet the device requirements.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+291"/>
        <source>Custom Paper Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>  %1 x %2 in</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>  %1 x %2 mm</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TestChartWrapper</name>
    <message>
        <location filename="../charts/TestChartWrapper.cpp" line="+40"/>
        <source>Quorlen Test Chart Page: %d of %d; Size: %.3lg x %.3lg %s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../charts/TestChartWrapperOBC.cpp" line="+31"/>
        <source>Cannot compute OBC from patch data:

White patch is missing.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+85"/>
        <source>OBC grey chart. Print without colour management.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../charts/TestChartWrapperPatches.cpp" line="+196"/>
        <source>None</source>
        <translation type="unfinished">Keine</translation>
    </message>
</context>
<context>
    <name>TimeLeft</name>
    <message>
        <location filename="../hardwarecal/TimeLeft.h" line="+16"/>
        <source>About %1 min %2 s left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>About %1 s left</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TrendingCurvePlot</name>
    <message>
        <location filename="../displayqa/TrendingCurvePlot.cpp" line="+51"/>
        <source>Remove Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+118"/>
        <source>Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+94"/>
        <source>Do you want to remove %1?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+18"/>
        <source>PDF File Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>PDF Documents (*.pdf)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Utilities</name>
    <message>
        <location filename="../core/Utilities.cpp" line="+80"/>
        <source>No web browser could be started for this address. Please open it in a browser yourself:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Error</source>
        <translation type="unfinished">Fehler</translation>
    </message>
    <message>
        <location line="+125"/>
        <source>Unable to launch %1. Please reinstall Quorlen.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VCDUtil</name>
    <message>
        <location filename="../printers/VCDUtil.cpp" line="+174"/>
        <location line="+12"/>
        <source>PS file open failed: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VideoLink</name>
    <message>
        <location filename="../core/VideoLink.cpp" line="+43"/>
        <location line="+22"/>
        <source>Error</source>
        <translation type="unfinished">Fehler</translation>
    </message>
    <message>
        <location line="-10"/>
        <source>You are not connected to the internet. To watch the latest Quorlen training videos your computer needs to be connected to the internet. Training videos can be also found on the Oxel solutions DVD.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+11"/>
        <source>There was a problem connecting to Torvane servers. Please try again later. Training videos can be also found on the Oxel solutions DVD.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WorkFlow</name>
    <message>
        <location filename="../workflow/WorkFlow.cpp" line="+76"/>
        <location line="+6"/>
        <source>Measurements</source>
        <translation type="unfinished">Messungen</translation>
    </message>
    <message>
        <location line="-5"/>
        <source>Profile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Data set A</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Data set B</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Reference</source>
        <translation type="unfinished">Referenz</translation>
    </message>
    <message>
        <location line="+235"/>
        <source>Cannot import this file.

Colorspace setting not found or not supported.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>This file does not contain patch size information.

Default values for the patch size will be applied.
All patches will be imported, but the layout on the page may change.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+48"/>
        <source>Measurement Condition Mismatch.

This can increase color deviations on papers that contain Optical Brightening Agents.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>
For best results, either use %1 with a matching measurement condition, or select a %2 with a matching measurement condition.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>
For best results, select the measurement condition that matches the %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>
For best results, select the matching %1 measurement condition.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>
For best results, select a pair of measurement conditions that match.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+113"/>
        <source>The colorspace of this workflow is set to %1.
The chart does not contain a colorspace setting.
Does it contain measurements of %1 patches?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Chart not loaded.

Chart colorspace (%1) does not match the current workflow colorspace (%2).</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WorkflowAssetTreeView</name>
    <message>
        <location filename="../assets/WorkflowAssetTreeView.cpp" line="+35"/>
        <source>Select as workflow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Alt+W</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+63"/>
        <source>Cannot load the selected workflow file: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WorkflowAssetView</name>
    <message>
        <location filename="../assets/WorkflowAssetView.cpp" line="+114"/>
        <source>Display profiling</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Projector profiling</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+28"/>
        <source>RGB printer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+8"/>
        <source>Profiling</source>
        <translation type="unfinished">Profilierung</translation>
    </message>
    <message>
        <location line="-7"/>
        <location line="+9"/>
        <source>OBC</source>
        <translation type="unfinished">OBC</translation>
    </message>
    <message>
        <location line="-8"/>
        <location line="+9"/>
        <source>Optimization</source>
        <translation type="unfinished">Optimierung</translation>
    </message>
    <message>
        <location line="-8"/>
        <location line="+9"/>
        <source>Measure Chart</source>
        <translation type="unfinished">Chart messen</translation>
    </message>
    <message>
        <location line="-8"/>
        <location line="+9"/>
        <source>Measure Reference</source>
        <translation type="unfinished">Referenz messen</translation>
    </message>
    <message>
        <location line="-6"/>
        <source>CMYK+(n) printer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>CMYK Linearization</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Printer Quality</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Device Link</source>
        <translation type="unfinished">DeviceLink</translation>
    </message>
</context>
<context>
    <name>WorkflowSettings</name>
    <message>
        <location filename="../workflow/WorkflowSettings.cpp" line="+61"/>
        <source>None</source>
        <translation>Keine</translation>
    </message>
</context>
<context>
    <name>WorkflowView</name>
    <message>
        <location filename="../workflow/WorkflowView.cpp" line="+490"/>
        <location line="+10"/>
        <source>Workflow</source>
        <translation>Workflow</translation>
    </message>
    <message>
        <location line="-10"/>
        <source>Error saving workflow</source>
        <translation>Fehler beim Speichern des Workflows</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Error loading workflow</source>
        <translation>Fehler beim Laden des Workflows</translation>
    </message>
    <message>
        <location filename="../workflow/WorkflowViewTypes.cpp" line="+39"/>
        <location line="+88"/>
        <source>Patch Set</source>
        <translation>Farbfeldsatz</translation>
    </message>
    <message>
        <location line="-85"/>
        <source>Test Chart</source>
        <translation>Testchart</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>2nd iteration
of profile</source>
        <translation>2. Durchgang
des Profils</translation>
    </message>
    <message>
        <location line="+116"/>
        <location line="+19"/>
        <source>Display Profiling Workflow</source>
        <translation>Workflow Monitorprofilierung</translation>
    </message>
    <message>
        <location line="-16"/>
        <location line="+19"/>
        <source>Display Settings</source>
        <translation>Monitoreinstellungen</translation>
    </message>
    <message>
        <location line="-12"/>
        <location line="+17"/>
        <source>Projector Profiling Workflow</source>
        <translation>Workflow Projektorprofilierung</translation>
    </message>
    <message>
        <location line="-14"/>
        <location line="+17"/>
        <source>Projector Settings</source>
        <translation>Projektoreinstellungen</translation>
    </message>
    <message>
        <location line="+5"/>
        <location line="+4"/>
        <location line="+106"/>
        <source>Printer Profiling Workflow</source>
        <translation>Workflow Druckerprofilierung</translation>
    </message>
    <message>
        <location line="-101"/>
        <source>Printer Profile Optimization Workflow</source>
        <translation>Workflow Druckerprofil-Optimierung</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Printer Profiling Workflow - Optical Brightener Correction (OBC)</source>
        <translation>Workflow Druckerprofilierung – Korrektur optischer Aufheller (OBC)</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Printer Linearization Workflow</source>
        <translation>Workflow Druckerlinearisierung</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Create profile
 with linearization</source>
        <translation>Profil mit
 Linearisierung erstellen</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Display QA Workflow</source>
        <translation>Workflow Monitor-QA</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Display Uniformity Workflow</source>
        <translation>Workflow Monitorhomogenität</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Projector QA Workflow</source>
        <translation>Workflow Projektor-QA</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Printer QA Workflow</source>
        <translation>Workflow Drucker-QA</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Control Wedge</source>
        <translation>Kontrollstreifen</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Wedge Layout</source>
        <translation>Streifenlayout</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Tintgrid Proof Workflow</source>
        <translation>Workflow Tintgrid Proof</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Data Analysis Workflow</source>
        <translation>Workflow Datenanalyse</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Scanner Profiling Workflow</source>
        <translation>Workflow Scannerprofilierung</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Measure Chart Workflow</source>
        <translation>Workflow Chart messen</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Measure Reference Chart Workflow</source>
        <translation>Workflow Referenzchart messen</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Device Link Profiling Workflow</source>
        <translation>Workflow DeviceLink-Profilierung</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Lighting Workflow</source>
        <translation>Workflow Beleuchtung</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Patch Set Editor Workflow</source>
        <translation>Workflow Farbfeldsatz-Editor</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Load Calibration Workflow</source>
        <translation>Workflow Kalibrierung laden</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Advanced Calibration Editor Workflow</source>
        <translation>Workflow Erweiterter Kalibrierungseditor</translation>
    </message>
</context>
<context>
    <name>WorkflowViewForm</name>
    <message>
        <location filename="../workflow/WorkflowViewForm.ui" line="+101"/>
        <source>Create Profile</source>
        <translation>Profil erstellen</translation>
    </message>
    <message>
        <location line="+134"/>
        <source>Printer</source>
        <translation>Drucker</translation>
    </message>
    <message>
        <location line="+68"/>
        <location line="+1470"/>
        <source>Patch set</source>
        <translation>Farbfeldsatz</translation>
    </message>
    <message>
        <location line="-1402"/>
        <source>Test chart</source>
        <translation>Testchart</translation>
    </message>
    <message>
        <location line="+68"/>
        <location line="+1402"/>
        <location line="+1866"/>
        <location line="+665"/>
        <source>Measurement</source>
        <translation>Messung</translation>
    </message>
    <message>
        <location line="-3865"/>
        <location line="+1062"/>
        <location line="+3328"/>
        <source>Reference</source>
        <translation>Referenz</translation>
    </message>
    <message>
        <location line="-4337"/>
        <source>Linearization</source>
        <translation>Linearisierung</translation>
    </message>
    <message>
        <location line="+68"/>
        <source>OBC</source>
        <translation>OBC</translation>
    </message>
    <message>
        <location line="+68"/>
        <location line="+4427"/>
        <source>Lighting</source>
        <translation>Beleuchtung</translation>
    </message>
    <message>
        <location line="-4359"/>
        <location line="+941"/>
        <location line="+2873"/>
        <source>Profile Settings</source>
        <translation>Profileinstellungen</translation>
    </message>
    <message>
        <location line="-3746"/>
        <location line="+1077"/>
        <location line="+2249"/>
        <location line="+821"/>
        <source>ICC Profile</source>
        <translation>ICC-Profil</translation>
    </message>
    <message>
        <location line="-4094"/>
        <location line="+1077"/>
        <source>QA Report</source>
        <translation>QA-Bericht</translation>
    </message>
    <message>
        <location line="-807"/>
        <source>2nd iteration</source>
        <translation>2. Durchgang</translation>
    </message>
    <message>
        <location line="+198"/>
        <source>Verify with Tintgrid Proof</source>
        <translation>Mit Tintgrid Proof prüfen</translation>
    </message>
    <message>
        <location line="+284"/>
        <source>Display Settings</source>
        <translation>Monitoreinstellungen</translation>
    </message>
    <message>
        <location line="+378"/>
        <source>Trending</source>
        <translation>Verlauf</translation>
    </message>
    <message>
        <location line="+230"/>
        <source>Profile my
projector</source>
        <translation>Meinen
Projektor profilieren</translation>
    </message>
    <message>
        <location line="+215"/>
        <source>Profile my
display</source>
        <translation>Meinen
Monitor profilieren</translation>
    </message>
    <message>
        <location line="+199"/>
        <source>Display QA</source>
        <translation>Monitor-QA</translation>
    </message>
    <message>
        <location line="+246"/>
        <source>Load</source>
        <translation>Laden</translation>
    </message>
    <message>
        <location line="+132"/>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <location line="+142"/>
        <source>Tintgrid</source>
        <translation>Tintgrid</translation>
    </message>
    <message>
        <location line="+147"/>
        <source>Data Set A</source>
        <translation>Datensatz A</translation>
    </message>
    <message>
        <location line="+78"/>
        <source>Data Set B</source>
        <translation>Datensatz B</translation>
    </message>
    <message>
        <location line="+78"/>
        <source>Comparison</source>
        <translation>Vergleich</translation>
    </message>
    <message>
        <location line="+147"/>
        <source>Select</source>
        <translation>Auswählen</translation>
    </message>
    <message>
        <location line="+156"/>
        <source>Results</source>
        <translation>Ergebnisse</translation>
    </message>
    <message>
        <location line="+144"/>
        <source>Manage </source>
        <translation>Verwalten </translation>
    </message>
    <message>
        <location line="+144"/>
        <source>Selection</source>
        <translation>Auswahl</translation>
    </message>
    <message>
        <location line="+224"/>
        <source>Define Chart</source>
        <translation>Chart festlegen</translation>
    </message>
    <message>
        <location line="+181"/>
        <source>Source</source>
        <translation>Quelle</translation>
    </message>
    <message>
        <location line="+50"/>
        <source>Destination</source>
        <translation>Ziel</translation>
    </message>
    <message>
        <location line="+100"/>
        <source>Device Link</source>
        <translation>DeviceLink</translation>
    </message>
    <message>
        <location line="+187"/>
        <source>Load Target</source>
        <translation>Target laden</translation>
    </message>
    <message>
        <location line="+444"/>
        <source>Editor</source>
        <translation>Editor</translation>
    </message>
</context>
<context>
    <name>XMLIDEAllianceFile</name>
    <message>
        <location filename="../dataanalysis/XMLIDEAllianceFile.cpp" line="+161"/>
        <source>There is no comparison to export.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+46"/>
        <source>Unknown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+36"/>
        <source>Patch %1 has no Lab value or colour difference; nothing was written.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+43"/>
        <location line="+6"/>
        <source>The file %1 could not be written: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>iPhotoButton</name>
    <message>
        <location filename="../widgets/iPhotoButton.ui" line="+6"/>
        <source>DrumoWidget</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+10"/>
        <source>IMAGE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Text</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <location filename="../mainwindow/LumerocStartup.cpp" line="+170"/>
        <source>The current processor does not meet the software requirements for this application.</source>
        <translation>Der Prozessor dieses Computers erfüllt die Anforderungen dieser Anwendung nicht.</translation>
    </message>
    <message>
        <location line="+71"/>
        <source>Starting application...</source>
        <translation>Anwendung wird gestartet...</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>The program could not build its main window and will close.
%1</source>
        <translation>Das Programm konnte sein Hauptfenster nicht aufbauen und wird beendet.
%1</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Check for updates...</source>
        <translation>Suche nach Updates...</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Loading user interface...</source>
        <translation>Benutzeroberfläche wird geladen...</translation>
    </message>
</context>
</TS>
