// The sections of the display settings page: white point, luminance, contrast ratio and black
// point, tone response, preset, flare and ambient options.
#include "DisplayProfileOptionsView.h"

#include "ChromaticityWidget.h"

#include "BridgeLog.h"
#include "CorvexUtilities.h"
#include "Customization.h"
#include "DisplayProfileOptionsInfo.h"
#include "DisplayProfileOptionsModel.h"
#include "DravikStyleSliderWidget.h"
#include "Exception.h"
#include "GammaTypes.h"
#include "LuminanceSourceTypes.h"
#include "MeasuredColorValue.h"
#include "MessageBoxes.h"
#include "ProfilesDirectory.h"
#include "ViewingIlluminant.h"
#include "WorkflowModel.h"
#include "WorkflowSettings.h"
#include "WorkspaceUtilities.h"
#include "XYZColorValue.h"
#include "YxyColorValue.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QSettings>

#include <cmath>

namespace {

// Brings a section's page to the front of its stack, and the stack into view.
void showStackPage(QStackedWidget* stack, QWidget* page)
{
    // The page is switched before the stack is shown, so a hidden stack does not come up with its
    // previous page.
    stack->setCurrentWidget(page);
    stack->show();
}

// Written as a code point so the source needs no non-ASCII character; it is appended to "cd/m"
// outside the translated text.
const QString kSquared = QString(QChar(0x00B2));

// QSettings can be neither copied nor moved. Returning the temporary directly works because C++17
// builds it in the caller's object; returning a named local would not compile.
QSettings applicationSettings()
{
    return QSettings(Customization::instance()->organizationName(), Customization::instance()->applicationName());
}

void logError(const QString& text)
{
    BridgeLog::error(BridgeLog::display(), LOG_HERE, text);
}

} // namespace

// The keys are the measurement mode numbers kept in m_whiteMeasureMode and m_luminanceMeasureMode.
// The mode slots turn a chosen text back into its key, so the texts must stay distinct. With
// ambientOnly set, key 0 is the sole entry.
QMap<int, QString> DisplayProfileOptionsView::measurementKindNames(bool ambientOnly)
{
    QMap<int, QString> names;
    names.insert(0, DisplayProfileOptionsView::tr("...ambient light"));
    if (!ambientOnly) {
        names.insert(1, DisplayProfileOptionsView::tr("...second display"));
        names.insert(2, DisplayProfileOptionsView::tr("...paper in booth"));
    }
    return names;
}

// The keys are the contrast types that on_cbContrastRatio_activated switches on, and the same
// numbers as the model's contrastKind().
QMap<int, QString> DisplayProfileOptionsView::contrastTypeNames()
{
    return LuminanceSourceTypes().blackPointItems();
}

namespace {

// Collects printer profiles under their lower-cased base name. The first one found wins, so the
// order of the folders settles duplicates: "Paper.icc" in an earlier folder hides "paper.icm" in a
// later one. The map also gives the list its alphabetical order.
QMap<QString, QFileInfo> printerProfiles()
{
    QMap<QString, QFileInfo> found;
    // Counts each candidate in all folders together, including files that cannot be opened or are
    // not printer profiles. It bounds the time a large folder tree can take: after 2000 files the
    // remaining folders add nothing.
    int looked = 0;
    for (const QString& folder : ProfilesDirectory::colorReadFolders()) {
        QDirIterator it(folder, {QStringLiteral("*.icc"), QStringLiteral("*.icm")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext() && looked < 2000) {
            ++looked;
            const QString path = it.next();
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                continue;
            // The ICC header names the device class at offset 12.
            const QByteArray header = file.read(16);
            // Sixteen bytes just cover the four-byte class field at offsets 12 to 15, so a shorter
            // file is skipped. "prtr" is the ICC signature for an output device.
            if (header.size() == 16 && header.mid(12, 4) == "prtr") {
                const QFileInfo info(path);
                const QString key = info.completeBaseName().toLower();
                if (!found.contains(key))
                    found.insert(key, info);
            }
        }
    }
    return found;
}

// Gives -1 when the text is not in the box. Callers either clamp that to row 0 or pass it on to
// leave the box without a selection.
int findExact(QComboBox* box, const QString& text)
{
    return box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
}

int currentType()
{
    return int(WorkflowModel::currentWorkflowType());
}


} // namespace

// White point ------------------------------------------------------------------------------------

void DisplayProfileOptionsView::buildWhitePointList(eWorkflowType type)
{
    // The row has to be read before clear(), which resets it. What survives the rebuild is the row
    // number and not the entry, so a caller that needs a certain entry selects it by id
    // afterwards, as onSetWhiteFromMeasurement does.
    int index = m_form.whitePointComboBox->currentIndex();
    if (index < 0 || index >= m_form.whitePointComboBox->count())
        index = 0;
    m_form.whitePointComboBox->clear();
    m_whitePointEntries.clear();
    KvCT::YxyColorValue kept;
    // Just the result matters here: it tells whether a usable kept reading exists that the list
    // can offer.
    const bool held = DisplayProfileOptionsModel::readingYxy(m_model->keptWhiteMeasurement(), kept);
    const WhitePointChoices choices =
        whitePointChoicesForList(int(type), !m_model->savedMeasurementFiles().isEmpty(), held);
    for (const auto& choice : choices) {
        // The entries mirror the rows of the box, separators included (id -1). Slots receive the
        // chosen text and find the id through this list, since ids and row numbers need not agree.
        m_whitePointEntries << ChoiceEntry{choice.first, choice.second};
        if (choice.first == -1)
            m_form.whitePointComboBox->insertSeparator(m_form.whitePointComboBox->count());
        else
            m_form.whitePointComboBox->addItem(choice.second);
    }
    m_form.whitePointComboBox->setCurrentIndex(index);
}

void DisplayProfileOptionsView::on_whitePointComboBox_activated(QString illuminant)
{
    const int index = m_form.whitePointComboBox->currentIndex();
    // What is stored is the row, not the entry id. Choosing a later row leaves the previously
    // stored value in place.
    if (index >= 0 && index <= 3) {
        QSettings settings = applicationSettings();
        settings.setValue(QStringLiteral("White Point Index"), index);
    }
    for (const ChoiceEntry& e : m_whitePointEntries)
        if (e.id != -1 && e.text == illuminant) {
            setWhitePoint(e.id, true, true);
            return;
        }
}

// Applies the entry with this id: it first ends any white measurement in progress, then writes the
// model and shows the matching page, and last refreshes what depends on the white point.
// resetMeasurements decides whether logChange is called; updateSameAsWhite decides whether the
// luminance section follows.
void DisplayProfileOptionsView::setWhitePoint(int id, bool updateSameAsWhite, bool resetMeasurements)
{
    m_form.deviceStatusForWhitePoint->hide();
    setMeasurementInProgress(false);
    // The device stack is shared with the luminance section, so its page is left alone while a
    // luminance measurement is using it.
    if (!m_measuringLuminance)
        m_form.deviceStackedWidget->setCurrentWidget(m_form.shoeSolePage);
    // Choosing any entry abandons a white measurement that is under way. The flag is cleared
    // before onUpdateView, so whatever that reaches no longer sees a measurement running.
    if (m_measuringWhite) {
        m_measuringWhite = false;
        buildLuminanceList(m_model->hasLuminanceMeasurement());
        onUpdateView();
    }
    switch (id) {
    case 0:
    case 1:
    case 2:
    case 3:
        // Entry ids 0 to 3 double as the model's illuminant numbers, so the id is passed on
        // unchanged.
        m_model->setWhitePointIlluminant(id);
        m_form.whitePointStackedWidget->hide();
        break;
    case 4:
        m_model->setNativeWhitePoint();
        m_form.whitePointStackedWidget->hide();
        break;
    case 5: {
        // The slider value is cut to whole kelvins, not rounded: 6504.9 becomes 6504.
        const int t = int(m_form.colorTempSliderTss->data());
        showStackPage(m_form.whitePointStackedWidget, m_form.colorTempPage);
        m_model->setWhitePointTemperature(t);
        break;
    }
    case 6:
        showStackPage(m_form.whitePointStackedWidget, m_form.xyPage);
        // The values already standing in the sliders take effect at once, before the user moves
        // either of them.
        m_model->setWhitePointXy(m_form.xTss->data(), m_form.yTss->data());
        break;
    case 7:
        showStackPage(m_form.whitePointStackedWidget, m_form.uvPrimePage);
        m_model->setWhitePointUv(m_form.uTss->data(), m_form.vTss->data());
        break;
    case 8:
        // Without a saved measurement there is no name to build a path from, so the model keeps
        // its former white point and the stack its page.
        if (m_savedMeasurementFiles.isEmpty())
            break;
        showStackPage(m_form.whitePointStackedWidget, m_form.measureWhitePage);
        // The box lists base names, so the extension is put back here: "Booth" becomes
        // "Booth.cxf". onSetMeasuredWhitePoint strips it again to find the row.
        m_model->setWhitePointFile(m_form.cbWhitePointMeasurements->currentText() +
                                   DisplayProfileOptionsModel::measurementFileExtension());
        break;
    case 9:
        // Starting a measurement does not change the model's white point kind; that waits for a
        // reading to be kept. The kind in force is noted all the same.
        m_whiteKindBeforeMeasuring = m_model->whitePointKind();
        m_measuringWhite = true;
        showStackPage(m_form.whitePointStackedWidget, m_form.takeMeasurementPage);
        m_form.cbMeasureModes->setCurrentIndex(0);
        m_form.deviceStatusForWhitePoint->show();
        // setCurrentIndex does not emit activated(), so the slot is called by hand to set mode 0
        // and open its measurement page.
        on_cbMeasureModes_activated(measurementKindNames(false).value(0));
        // Nothing has been measured yet, so no change is logged now; onKeepWhitePointMeasurement
        // logs it once a reading is kept.
        resetMeasurements = false;
        break;
    case 10:
        // Kind 6 takes the white from the reading the model keeps, so no coordinates are passed;
        // the label names what that reading was taken from.
        m_model->setWhitePointKind(6);
        showStackPage(m_form.whitePointStackedWidget, m_form.fromMeasurementPage);
        m_form.lblFromMeasurementType->setText(measurementKindNames(false).value(m_whiteMeasureMode));
        break;
    default: m_form.whitePointStackedWidget->hide(); break;
    }
    if (resetMeasurements)
        logChange("setWhitePoint");
    // Must follow the switch: with the "same as white" box ticked this calls
    // setLuminanceSameAsWhite, which needs the new white point to be in the model already.
    if (updateSameAsWhite)
        updateSameAsWhiteWidget(id);
    // The diagram is drawn from the model alone, so it comes after every change above.
    onDrawXyPlot();
}

void DisplayProfileOptionsView::on_colorTempSliderTss_dataChanged(float colorTempValue)
{
    m_model->setWhitePointTemperature(int(colorTempValue));
    onDrawXyPlot();
    logChange("on_colorTempSliderTss_dataChanged");
}

void DisplayProfileOptionsView::on_xTss_dataChanged(float xValue)
{
    // The list holds Y, x, y in that order. The coordinate that was not moved is taken from the
    // model, which holds doubles, and comes from the slider only when the model has no full
    // triple. With a white of x 0.3127, y 0.3290, moving x to 0.32 sets 0.32 and 0.3290.
    const QList<double> white = m_model->whitePointXy();
    m_model->setWhitePointXy(xValue, white.size() == 3 ? white.at(2) : m_form.yTss->data());
    updateWhiteXy();
}

void DisplayProfileOptionsView::on_yTss_dataChanged(float yValue)
{
    // The mirror of on_xTss_dataChanged: here x is the coordinate kept from the model.
    const QList<double> white = m_model->whitePointXy();
    m_model->setWhitePointXy(white.size() == 3 ? white.at(1) : m_form.xTss->data(), yValue);
    updateWhiteXy();
}

void DisplayProfileOptionsView::updateWhiteXy()
{
    onDrawXyPlot();
    logChange("updateWhiteXy");
}

void DisplayProfileOptionsView::on_uTss_dataChanged(float) { updateWhiteUv(); }
void DisplayProfileOptionsView::on_vTss_dataChanged(float) { updateWhiteUv(); }

// Unlike the x and y slots, this reads both coordinates from the sliders and writes them as a
// pair, so the two slots can ignore their arguments.
void DisplayProfileOptionsView::updateWhiteUv()
{
    m_model->setWhitePointUv(m_form.uTss->data(), m_form.vTss->data());
    onDrawXyPlot();
    logChange("updateWhiteUv");
}

// Shows the model's white point by translating its kind to a list entry id, which are different
// numberings: kind 0 (temperature) is entry 5, 1 (xy) is 6, 2 (u'v') is 7, 3 is the illuminant's
// own id 0 to 3, 4 (native) is 4, 5 (saved file) is 8 and 6 (kept reading) is 10. Both this switch
// and the one in setWhitePoint must change when a kind is added.
void DisplayProfileOptionsView::showModelWhitePoint()
{
    const int kind = m_model->whitePointKind();
    switch (kind) {
    case 0: onSetWhitePointTemp(m_model->whitePointTemperature()); break;
    case 1: onSetWhitePointXy(m_model->whitePointXy()); break;
    case 2: onSetWhitePointuv(m_model->whitePointUv()); break;
    case 3: onSetWhitePointCIEIlluminant(m_model->whitePointIlluminant()); break;
    case 4: onSetNativeWhitePoint(); break;
    case 5: onSetMeasuredWhitePoint(m_model->whitePointFile()); break;
    case 6: onSetWhiteFromMeasurement(); break;
    default: return;
    }
    // Taking the luminance from the white point makes sense just for a measured white, which is a
    // saved file (5) or a kept reading (6).
    m_form.sameAsWhiteWidget->setEnabled(kind == 5 || kind == 6);
}

// wp is an entry id, not a row, and an id the list does not hold selects row 0. Selecting through
// setCurrentIndex does not emit activated(), so showing the model's state does not run the slot
// that would write it back.
void DisplayProfileOptionsView::setStandardWhiteInComboBox(int wp)
{
    int index = 0;
    for (const ChoiceEntry& e : m_whitePointEntries)
        if (e.id == wp) {
            index = std::max(0, findExact(m_form.whitePointComboBox, e.text));
            break;
        }
    m_form.whitePointComboBox->setCurrentIndex(index);
    onDrawXyPlot();
}

void DisplayProfileOptionsView::onSetWhitePointCIEIlluminant(int whitepointCIE)
{
    m_form.whitePointStackedWidget->hide();
    setStandardWhiteInComboBox(whitepointCIE >= 0 && whitepointCIE <= 3 ? whitepointCIE : -1);
}

void DisplayProfileOptionsView::onSetNativeWhitePoint()
{
    setStandardWhiteInComboBox(4);
    m_form.whitePointStackedWidget->hide();
}

void DisplayProfileOptionsView::onSetWhitePointTemp(int colorTemp)
{
    showStackPage(m_form.whitePointStackedWidget, m_form.colorTempPage);
    m_form.colorTempSliderTss->setData(colorTemp);
    setStandardWhiteInComboBox(5);
}

void DisplayProfileOptionsView::onSetWhitePointXy(QList<double> whiteXy)
{
    showStackPage(m_form.whitePointStackedWidget, m_form.xyPage);
    // Anything but a full Y, x, y triple leaves the sliders as they were; Y at index 0 has no
    // slider.
    if (whiteXy.size() == 3) {
        m_form.xTss->setData(float(whiteXy.at(1)));
        m_form.yTss->setData(float(whiteXy.at(2)));
    }
    setStandardWhiteInComboBox(6);
}

void DisplayProfileOptionsView::onSetWhitePointuv(QList<double> whiteUv)
{
    showStackPage(m_form.whitePointStackedWidget, m_form.uvPrimePage);
    // This list has no leading Y: u' is at index 0 and v' at index 1, unlike the xy list.
    if (whiteUv.size() >= 2) {
        m_form.uTss->setData(float(whiteUv.at(0)));
        m_form.vTss->setData(float(whiteUv.at(1)));
    }
    setStandardWhiteInComboBox(7);
}

void DisplayProfileOptionsView::onSetMeasuredWhitePoint(QString filename)
{
    showStackPage(m_form.whitePointStackedWidget, m_form.measureWhitePage);
    const QString base = QFileInfo(filename).completeBaseName();
    int index = findExact(m_form.cbWhitePointMeasurements, base);
    // A file missing from the list is logged and row 0 is shown instead. Nothing here writes the
    // model, so the file name it holds stays the same.
    if (index < 0) {
        logError(QStringLiteral("Failed to find the measured white file : %1").arg(filename));
        index = 0;
    }
    m_form.cbWhitePointMeasurements->setCurrentIndex(index);
    setStandardWhiteInComboBox(8);
}

void DisplayProfileOptionsView::onSetWhiteFromMeasurement()
{
    showStackPage(m_form.whitePointStackedWidget, m_form.fromMeasurementPage);
    m_whiteMeasureMode = m_model->whiteMeasureMode();
    m_form.lblFromMeasurementType->setText(measurementKindNames(false).value(m_whiteMeasureMode));
    // The list depends on whether a reading is held, so it is rebuilt before entry 10 is selected;
    // an older list may have been built without that entry.
    buildWhitePointList(WorkflowModel::currentWorkflowType());
    setStandardWhiteInComboBox(10);
}

void DisplayProfileOptionsView::onWhitePointMeasured(double x, double y)
{
    // The coordinates are not needed, because onDrawXyPlot reads the white point from the model.
    Q_UNUSED(x);
    Q_UNUSED(y);
    onDrawXyPlot();
}

void DisplayProfileOptionsView::on_cbWhitePointMeasurements_activated(QString filename)
{
    m_model->selectMeasurementFile(filename, true);
    // Entry 8 is the saved-file white. With the "same as white" box ticked the luminance must be
    // taken again from the newly selected file, hence after the model has it.
    updateSameAsWhiteWidget(8);
    logChange("on_cbWhitePointMeasurements_activated");
}

void DisplayProfileOptionsView::on_rmWhiteMeasureButton_pressed()
{
    m_model->removeMeasurementFile(m_form.cbWhitePointMeasurements->currentText(), true);
}

void DisplayProfileOptionsView::onIlluminantSaveAsFilename(QString illuminantFileName)
{
    m_model->selectMeasurementFilePath(illuminantFileName, true, true);
}

void DisplayProfileOptionsView::on_cbMeasureModes_activated(QString modeSelected)
{
    // The names must be built with the same ambient-only choice as the box, so the reverse lookup
    // finds the text. A text that is not found gives mode 0, ambient light; "...paper in booth"
    // gives 2 in the full list.
    const int mode = measurementKindNames(m_whitePatchDelegate.isEasyDisplayWorkflow()).key(modeSelected, 0);
    m_whiteMeasureMode = mode;
    m_model->setWhiteMeasureMode(mode);
    showMeasurementPage(&m_whitePatchDelegate, mode);
}

void DisplayProfileOptionsView::onKeepWhitePointMeasurement(KvCT::MeasuredColorValue& pmd)
{
    // Cleared first because updateSameAsWhiteWidget below can reach handleLuminanceSelection,
    // which leaves the device stack on the measuring page for as long as this flag is set.
    m_measuringWhite = false;
    m_form.sameAsWhiteWidget->show();
    m_model->keepWhitePointMeasurement(pmd);
    logChange("onKeepWhitePointMeasurement");
    // Runs after the model has kept the reading, since a luminance tied to the white point is
    // taken from it. Entry 10 is the kept reading.
    updateSameAsWhiteWidget(10);
    disconnectMeasurementPanel();
}

void DisplayProfileOptionsView::reselectWhitePointFromOptions()
{
    // Only the explicit kinds are re-applied; every other kind is already shown from the model.
    const DisplayProfileOptionsInfo* options = DisplayProfileOptionsInfo::instance();
    if (options->whitePointKind == 1) {
        setStandardWhiteInComboBox(6);
        const QList<double> white = options->whitePointCoordinates();
        if (white.size() == 3) {
            m_form.xTss->setData(float(white.at(1)));
            m_form.yTss->setData(float(white.at(2)));
        }
    } else if (options->whitePointKind == 3) {
        selectCIEIlluminant(m_model->whitePointIlluminant());
    }
}

void DisplayProfileOptionsView::selectCIEIlluminant(int illuminant)
{
    // An illuminant outside 0 to 3 is logged and the current selection stays.
    if (illuminant < 0 || illuminant > 3) {
        logError(QStringLiteral("Unknown CIE illuminant."));
        return;
    }
    setStandardWhiteInComboBox(illuminant);
}

// Redraws the diagram purely from the model, so callers must write the model first. It changes no
// setting and may be called as often as needed.
void DisplayProfileOptionsView::onDrawXyPlot()
{
    ChromaticityWidget* diagram = m_form.chromaticityWidget;
    // Native is tested first, because then there is no target figure to show even if an ambient
    // reading exists. Otherwise a positive ambient value is shown with its luminance, for example
    // 500 lux with 120 cd/m2, and without one the luminance stands alone.
    if (m_model->luminanceKind() == 3)
        diagram->setLuminanceNative();
    else if (m_model->ambientLux() > 0)
        diagram->setIlluminanceAndLuminance(m_model->ambientLux(), m_model->luminance());
    else
        diagram->setLuminance(m_model->luminance());
    const int kind = m_model->whitePointKind();
    KvCT::YxyColorValue kept;
    // A native white has no chosen coordinates to plot, so just the label is refreshed.
    if (kind == 4) {
        diagram->refreshWhitePointLabel();
    } else if (kind == 6) {
        // The kept reading is plotted from its own Yxy value. When it holds none, the point
        // already on the diagram is left where it is.
        if (DisplayProfileOptionsModel::readingYxy(m_model->keptWhiteMeasurement(), kept))
            diagram->setWhitePoint(kept.x(), kept.y(), Qt::black);
    } else {
        const QList<double> xy = m_model->whitePointXy();
        if (xy.size() == 3)
            diagram->setWhitePoint(xy.at(1), xy.at(2), Qt::black);
    }
}

// Luminance --------------------------------------------------------------------------------------

void DisplayProfileOptionsView::buildLuminanceList(bool readingOffered)
{
    // Rebuilds the list and selects the row of the luminance type last chosen by the user.
    // readingOffered says whether the kept reading may appear as an entry. The resulting row is
    // also kept in m_luminanceIndexToRestore, for use when a later choice is refused.
    m_form.luminanceComboBox->clear();
    m_luminanceEntries.clear();
    const bool easy = currentType() == 3;
    const bool saved = !m_model->savedMeasurementFiles().isEmpty();
    for (const LuminanceSourceTypes::Item& item : LuminanceSourceTypes().luminanceItems(saved, readingOffered, easy))
        m_luminanceEntries << ChoiceEntry{item.first, item.second};

    const int last = WorkflowSettings::instance()->lastLuminanceTypeSelected();
    int position120 = 0;
    for (const ChoiceEntry& e : m_luminanceEntries) {
        // A separator takes up a row in the box too, so rows are taken from count() and not from
        // ids.
        if (e.id == -1) {
            m_form.luminanceComboBox->insertSeparator(m_form.luminanceComboBox->count());
            continue;
        }
        // count() is read before addItem, so it is the row this entry is about to get. If the
        // remembered type is not in the new list, the earlier restore row is kept.
        if (e.id == last)
            m_luminanceIndexToRestore = m_form.luminanceComboBox->count();
        if (e.id == 2)
            position120 = m_form.luminanceComboBox->count();
        m_form.luminanceComboBox->addItem(e.text);
    }
    // -1 means that no type was remembered. The 120 cd/m2 preset, id 2, is selected then, or row 0
    // if the list has no such entry.
    if (last == -1)
        m_luminanceIndexToRestore = position120;
    m_form.luminanceComboBox->setCurrentIndex(m_luminanceIndexToRestore);
}

// One half of a mutual exclusion: a fixed black point and a native white luminance cannot be
// combined. checkFixedBlackPointAllowed guards the other direction, so both have to be kept in
// step. It throws, and the caller shows the message.
void DisplayProfileOptionsView::checkNativeLuminanceAllowed()
{
    if (m_model->hasFixedBlackPoint())
        throw Exception(tr("To select Native luminance, \nyou cannot have a contrast ratio with a fixed black point."));
}

// The luminance counterpart of setWhitePoint: it ends a luminance measurement in progress, then
// writes the model and shows the page for this entry id. A refusal arrives as an exception and
// puts the box back. Slots and the "same as white" logic both come through here.
void DisplayProfileOptionsView::handleLuminanceSelection(int id, bool resetMeasurements)
{
    m_form.deviceStatusForLuminance->hide();
    m_form.sameAsWhiteWidget->show();
    setMeasurementInProgress(false);
    // A white measurement in progress keeps its page on the shared device stack.
    if (!m_measuringWhite)
        m_form.deviceStackedWidget->setCurrentWidget(m_form.shoeSolePage);
    if (m_measuringLuminance) {
        m_measuringLuminance = false;
        buildWhitePointList(WorkflowModel::currentWorkflowType());
        onUpdateView();
    }
    try {
        switch (id) {
        case 0:
        case 1:
        case 2:
        case 3:
        case 4:
            // The five presets share kind 0; the id then says which of them is meant.
            m_model->setLuminanceKind(0);
            m_model->setStandardLuminance(id);
            m_form.luminanceStackedWidget->hide();
            onDrawXyPlot();
            break;
        case 5:
            // Must come before the model is touched, so that a refusal leaves the former luminance
            // in force.
            checkNativeLuminanceAllowed();
            m_model->setLuminanceKind(3);
            m_model->setNativeLuminance();
            m_form.luminanceStackedWidget->hide();
            onDrawXyPlot();
            break;
        case 6:
            m_model->setLuminanceKind(1);
            m_model->setCustomLuminance(int(m_form.luminanceSliderTss->data()));
            showStackPage(m_form.luminanceStackedWidget, m_form.manualLumPage);
            onDrawXyPlot();
            break;
        case 7:
            showStackPage(m_form.luminanceStackedWidget, m_form.measureLumPage);
            // The page is shown even with no saved measurement, but the model changes only when
            // the box has a name to give it. The 2 is the luminance kind for a measured value.
            if (!m_savedMeasurementFiles.isEmpty())
                m_model->setLuminanceFile(m_form.cbLuminanceMeasurements->currentText() +
                                              DisplayProfileOptionsModel::measurementFileExtension(),
                                          2);
            onDrawXyPlot();
            break;
        case 8:
            // Has to be read before the next line overwrites it. Unlike the white point, the
            // luminance switches kind as soon as measuring starts.
            m_luminanceKindBeforeMeasuring = m_model->luminanceKind();
            m_model->setLuminanceKind(2);
            m_measuringLuminance = true;
            showStackPage(m_form.luminanceStackedWidget, m_form.takeLumMeasurementPage);
            m_form.cbLumMeasureModes->setCurrentIndex(0);
            m_form.deviceStatusForLuminance->show();
            on_cbLumMeasureModes_activated(measurementKindNames(false).value(0));
            // The change is logged by onKeepWhiteLuminanceMeasurement, once a reading is kept.
            resetMeasurements = false;
            break;
        case 9:
            m_model->setLuminanceKind(5);
            showStackPage(m_form.luminanceStackedWidget, m_form.fromMeasurementLumPage);
            m_form.lblFromLumMeasurementType->setText(measurementKindNames(false).value(m_luminanceMeasureMode));
            onDrawXyPlot();
            break;
        default: m_form.luminanceStackedWidget->hide(); break;
        }
    } catch (const std::exception& e) {
        critical(QString::fromUtf8(e.what()));
        // Puts the box back on the restore row, since the refused entry is already showing as
        // selected. The return also skips the logging and the luminance warning.
        m_form.luminanceComboBox->setCurrentIndex(m_luminanceIndexToRestore);
        return;
    }
    if (resetMeasurements)
        logChange("handleLuminanceSelection");
    showHighLuminanceWarning(id);
}

void DisplayProfileOptionsView::on_luminanceComboBox_activated(QString luminance)
{
    for (const ChoiceEntry& e : m_luminanceEntries)
        if (e.id != -1 && e.text == luminance) {
            handleLuminanceSelection(e.id, true);
            WorkflowSettings* settings = WorkflowSettings::instance();
            // Read back from the model after the selection has been applied, so the stored value
            // and kind are the ones now in force. The type stored next is what buildLuminanceList
            // uses to pick its row.
            settings->setLastLuminanceValue(m_model->luminance());
            settings->setLastLuminanceTypeSelected(e.id);
            settings->setLastLuminanceSourceSelected(m_model->luminanceKind());
            return;
        }
}

void DisplayProfileOptionsView::on_luminanceSliderTss_dataChanged(float value)
{
    // Goes through entry 6 so that the kind becomes custom along with the value, which is read
    // from the slider itself. Passing false keeps slider movement from calling logChange.
    handleLuminanceSelection(6, false);
    WorkflowSettings::instance()->setLastLuminanceValue(int(value));
    onDrawXyPlot();
}

void DisplayProfileOptionsView::on_cbLuminanceMeasurements_activated(QString filename)
{
    m_model->selectMeasurementFile(filename, false);
}

void DisplayProfileOptionsView::on_rmLumMeasureButton_pressed()
{
    m_model->removeMeasurementFile(m_form.cbLuminanceMeasurements->currentText(), false);
}

void DisplayProfileOptionsView::on_cbLumMeasureModes_activated(QString modeSelected)
{
    const int mode = measurementKindNames(m_whiteLuminanceDelegate.isEasyDisplayWorkflow()).key(modeSelected, 0);
    m_luminanceMeasureMode = mode;
    m_model->setLuminanceMeasureMode(mode);
    showMeasurementPage(&m_whiteLuminanceDelegate, mode);
}

// Ticked, the luminance follows the white point and its controls are locked. Unticked, the entry
// showing in the list is applied again, which takes the model off the "same as white" kind.
// updateSameAsWhiteWidget also calls this directly, so it must work when the state has not
// changed.
void DisplayProfileOptionsView::on_chkSameAsWhite_stateChanged(int state)
{
    if (state == Qt::Checked) {
        m_model->setLuminanceSameAsWhite();
    } else {
        const QString shown = m_form.luminanceComboBox->currentText();
        for (const ChoiceEntry& e : m_luminanceEntries)
            if (e.id != -1 && e.text == shown) {
                handleLuminanceSelection(e.id, true);
                break;
            }
    }
    m_form.luminanceComboBox->setEnabled(state != Qt::Checked);
    m_form.luminanceStackedWidget->setEnabled(state != Qt::Checked);
}

// Keeps the "same as white" option in line with the white point entry just chosen. It is available
// for a measured white, entries 8 and 10; any other choice disables it and gives the luminance its
// own setting back.
void DisplayProfileOptionsView::updateSameAsWhiteWidget(int whitePointSelection)
{
    if (whitePointSelection == 8 || whitePointSelection == 10) {
        m_form.sameAsWhiteWidget->setEnabled(true);
        // Called by hand because the tick itself has not changed and so no signal comes, yet the
        // luminance has to be taken again from the new white.
        on_chkSameAsWhite_stateChanged(m_form.chkSameAsWhite->checkState());
        return;
    }
    // Entry 9 only starts a measurement. The option is settled when the reading is kept, which
    // calls this again with 10.
    if (whitePointSelection == 9)
        return;
    const QString shown = m_form.luminanceComboBox->currentText();
    for (const ChoiceEntry& e : m_luminanceEntries)
        if (e.id != -1 && e.text == shown) {
            // Entry 8 is left out because applying it would start a new luminance measurement.
            if (e.id != 8)
                handleLuminanceSelection(e.id, false);
            break;
        }
    // The tick is not cleared, so it takes effect again when a measured white is chosen. The list
    // and pages are enabled explicitly, because a ticked box may have locked them.
    m_form.sameAsWhiteWidget->setEnabled(false);
    m_form.luminanceComboBox->setEnabled(true);
    m_form.luminanceStackedWidget->setEnabled(true);
}

void DisplayProfileOptionsView::onKeepWhiteLuminanceMeasurement(KvCT::MeasuredColorValue& pmd)
{
    // The flag is cleared before anything else, so a selection made from here on does not treat
    // the finished measurement as one to abandon.
    m_measuringLuminance = false;
    m_form.sameAsWhiteWidget->show();
    m_model->keepLuminanceMeasurement(pmd);
    logChange("onKeepWhiteLuminanceMeasurement");
    disconnectMeasurementPanel();
}

// Translates the model's luminance kind to the list's entry ids: kind 0 is a preset with id 0 to
// 4, 1 is entry 6, 2 is 7, 3 is 5 and 5 is 9. Kind 4, same as white, has no entry and is shown by
// the check box.
void DisplayProfileOptionsView::showModelLuminance()
{
    switch (m_model->luminanceKind()) {
    case 0: onSetLuminance(LuminanceSourceTypes::luminanceIndex(m_model->luminance())); break;
    case 1: onSetCustomLuminance(m_model->luminance()); break;
    case 2: onSetMeasuredLuminance(m_model->luminanceFile()); break;
    case 3: onSetNativeLuminance(); break;
    case 4: onSetSameAsWhiteLuminance(); break;
    case 5: onSetLumFromMeasurement(); break;
    default: break;
    }
}

// lum is an entry id. One that the list does not hold, -1 included, selects row 0. The id and not
// the row goes on to the warning, which makes an exception for id 5.
void DisplayProfileOptionsView::setStandardLuminaceInComboBox(int lum)
{
    int index = 0;
    for (const ChoiceEntry& e : m_luminanceEntries)
        if (e.id == lum && e.id != -1) {
            index = std::max(0, findExact(m_form.luminanceComboBox, e.text));
            break;
        }
    m_form.luminanceComboBox->setCurrentIndex(index);
    onDrawXyPlot();
    showHighLuminanceWarning(lum);
}

void DisplayProfileOptionsView::onSetLuminance(int lum)
{
    m_form.luminanceStackedWidget->hide();
    setStandardLuminaceInComboBox(lum);
}

void DisplayProfileOptionsView::onSetNativeLuminance()
{
    m_form.luminanceStackedWidget->hide();
    setStandardLuminaceInComboBox(5);
}

void DisplayProfileOptionsView::onSetCustomLuminance(int lumCd)
{
    showStackPage(m_form.luminanceStackedWidget, m_form.manualLumPage);
    m_form.luminanceSliderTss->setData(float(lumCd));
    setStandardLuminaceInComboBox(6);
}

void DisplayProfileOptionsView::onSetMeasuredLuminance(QString filename)
{
    showStackPage(m_form.luminanceStackedWidget, m_form.measureLumPage);
    const QString base = QFileInfo(filename).completeBaseName();
    m_form.cbLuminanceMeasurements->setCurrentIndex(std::max(0, findExact(m_form.cbLuminanceMeasurements, base)));
    setStandardLuminaceInComboBox(7);
}

void DisplayProfileOptionsView::onSetSameAsWhiteLuminance()
{
    m_form.luminanceStackedWidget->setEnabled(false);
    m_form.luminanceComboBox->setEnabled(false);
    // If the box was not ticked, this emits stateChanged, so its slot can run from here while the
    // model is being shown.
    m_form.chkSameAsWhite->setChecked(true);
    m_form.sameAsWhiteWidget->setEnabled(true);
    onDrawXyPlot();
}

void DisplayProfileOptionsView::onSetLumFromMeasurement()
{
    showStackPage(m_form.luminanceStackedWidget, m_form.fromMeasurementLumPage);
    m_luminanceMeasureMode = m_model->luminanceMeasureMode();
    m_form.lblFromLumMeasurementType->setText(measurementKindNames(false).value(m_luminanceMeasureMode));
    // Rebuilt with the reading offered, so that entry 9 exists before it is selected.
    buildLuminanceList(true);
    setStandardLuminaceInComboBox(9);
}

// lum is the list's entry id, with 5 for native, while the target itself is read from the model.
// The limit is exclusive: 120 gives no warning, 121 does.
void DisplayProfileOptionsView::showHighLuminanceWarning(int lum)
{
    // An edition that protects the screen (half-size patches) warns of targets above 120 cd/m2;
    // the display's own luminance never gets the warning.
    m_form.luminanceWarningWidget->setVisible(Customization::instance()->paintsCentredPatch() && lum != 5
                                              && m_model->luminance() > 120.0);
}

// Contrast ratio and black point -----------------------------------------------------------------

void DisplayProfileOptionsView::buildContrastList()
{
    m_form.cbContrastRatio->clear();
    for (const QString& name : contrastTypeNames())
        m_form.cbContrastRatio->addItem(name);
    // clear() has dropped the selection, so the last accepted row is selected again.
    m_form.cbContrastRatio->setCurrentIndex(m_contrastIndexToRestore);
}

// The other half of the rule in checkNativeLuminanceAllowed: contrast types 4 and 5 fix the black
// point and need a white luminance that is not native.
void DisplayProfileOptionsView::checkFixedBlackPointAllowed()
{
    if (m_model->isNativeLuminance())
        throw Exception(tr("To select a fixed black point, \nyou must also select a fixed white point (white luminance "
                           "cannot be Native)."));
}

void DisplayProfileOptionsView::on_cbContrastRatio_activated(QString contrast)
{
    // The text is translated back to its type; a text that is not found counts as type 0, native
    // contrast.
    const int type = contrastTypeNames().key(contrast, 0);
    try {
        switch (type) {
        case 0:
            m_model->setNativeContrast();
            m_form.contrastRatioStackedWidget->hide();
            break;
        case 1:
            m_model->setContrastRatio(int(m_form.contrastRatioTss->data()));
            showStackPage(m_form.contrastRatioStackedWidget, m_form.customRatioPage);
            break;
        case 2:
            m_model->setPcsBlackPointContrast();
            m_form.contrastRatioStackedWidget->hide();
            break;
        case 3:
            if (fillProfileContrastList())
                showStackPage(m_form.contrastRatioStackedWidget, m_form.fromPrinterProfilePage);
            else
                m_form.cbContrastRatio->setCurrentIndex(0);
            break;
        case 4:
            // Checked before the model is written, so a refusal leaves the former contrast in
            // force.
            checkFixedBlackPointAllowed();
            updateCustomBlackLuminance();
            showStackPage(m_form.contrastRatioStackedWidget, m_form.customBlackPointPage);
            break;
        case 5:
            checkFixedBlackPointAllowed();
            m_form.contrastRatioStackedWidget->hide();
            // This opens the measurement page without writing a black point;
            // onKeepMeasuredBlackLuminance writes it when a reading arrives.
            showBlackLuminanceMeasurementPage();
            break;
        default: throw Exception(tr("Internal error: Unrecognized contrast ratio."));
        }
        // Not reached when a case throws, so a refused choice goes back to the row recorded here
        // last.
        m_contrastIndexToRestore = m_form.cbContrastRatio->currentIndex();
    } catch (const std::exception& e) {
        critical(QString::fromUtf8(e.what()));
        m_form.cbContrastRatio->setCurrentIndex(m_contrastIndexToRestore);
    }
}

void DisplayProfileOptionsView::on_contrastRatioTss_dataChanged(float ratio)
{
    m_model->setContrastRatio(int(ratio));
}

// Fills the profile list and applies a contrast from a profile at once. False means that there is
// no printer profile or that none could be computed from the chosen one; the caller then does not
// show the page.
bool DisplayProfileOptionsView::fillProfileContrastList()
{
    m_form.cbProfileContrastRatio->clear();
    const QMap<QString, QFileInfo> profiles = printerProfiles();
    if (profiles.isEmpty())
        return false;
    // Rows follow the map's key order, so row 0 is profiles.first(), which is why index 0 goes
    // with the default path below. The full path travels as item data, since the row shows just
    // the file name.
    for (const QFileInfo& info : profiles)
        m_form.cbProfileContrastRatio->addItem(info.fileName(), QDir::toNativeSeparators(info.canonicalFilePath()));
    QString path = m_model->contrastProfilePath();
    int index = 0;
    if (path.isEmpty())
        path = profiles.first().absoluteFilePath();
    else
        index = std::max(0, findExact(m_form.cbProfileContrastRatio, QFileInfo(path).fileName()));
    if (m_model->setContrastFromProfile(path)) {
        m_form.cbProfileContrastRatio->setCurrentIndex(index);
        return true;
    }
    warning(tr("Could not calculate contrast ratio from profile: %1").arg(path));
    return false;
}

void DisplayProfileOptionsView::on_cbProfileContrastRatio_activated(int index)
{
    const QString path = m_form.cbProfileContrastRatio->itemData(index).toString();
    if (!m_model->setContrastFromProfile(path))
        warning(tr("Could not calculate contrast ratio from profile: %1").arg(path));
}

// Checks the typed black luminance and hands it to the model. An empty field is filled with the
// model's own value, shown to three decimals, and the unrounded value goes through the same check.
void DisplayProfileOptionsView::updateCustomBlackLuminance()
{
    const QString text = m_form.edCustomBlackPointLum->text();
    double value = 0.0;
    bool number = true;
    if (text.isEmpty()) {
        value = m_model->customBlackLuminance();
        m_form.edCustomBlackPointLum->setText(QString::number(value, 'f', 3));
    } else {
        value = text.toDouble(&number);
    }
    // The limits are tested in ten-thousandths: 0.3 becomes 3000 and 10 becomes 100000. Whatever
    // follows the fourth decimal is dropped at the top, so 10.00005 still passes while 0.29999
    // does not. The finite and range tests come before int(), because converting a NaN or a value
    // too large for int is undefined.
    const double scaled = value * 10000.0;
    if (number && std::isfinite(scaled) && scaled >= 3000.0 && scaled < 100001.0 && int(scaled) >= 3000 &&
        int(scaled) <= 100000) {
        m_model->setCustomBlackLuminance(value);
        return;
    }
    const QString message = number ? tr("Black luminance must be between %1 and %2.").arg(0.3).arg(10)
                                   : tr("Input is not a valid floating-point number: %1").arg(text);
    warning(message);
    // The rejected text is replaced by the model's value, so the field shows what is in force.
    showCustomBlackLuminance();
}

void DisplayProfileOptionsView::on_edCustomBlackPointLum_returnPressed()
{
    // Return makes a line edit emit returnPressed and then editingFinished. The flag lets the
    // second slot skip its turn, so one entry is not checked, and warned about, twice.
    m_blackPointReturnPressed = true;
    updateCustomBlackLuminance();
}

void DisplayProfileOptionsView::on_edCustomBlackPointLum_editingFinished()
{
    if (m_blackPointReturnPressed) {
        m_blackPointReturnPressed = false;
        return;
    }
    updateCustomBlackLuminance();
}

void DisplayProfileOptionsView::showCustomBlackLuminance()
{
    m_form.edCustomBlackPointLum->setText(QString::number(m_model->customBlackLuminance(), 'f', 3));
}

void DisplayProfileOptionsView::showMeasuredBlackLuminance()
{
    // Padded to six characters with three decimals: 0.35 is shown as " 0.350".
    m_form.lblMeasuredBlackPointLuminance->setText(
        tr("%1 cd/m").arg(m_model->measuredBlackLuminance(), 6, 'f', 3) + kSquared);
}

void DisplayProfileOptionsView::showBlackLuminanceMeasurementPage()
{
    // There is no list of modes for the black reading, so the mode is fixed here.
    showMeasurementPage(&m_blackLuminanceDelegate, 1);
}

void DisplayProfileOptionsView::onKeepMeasuredBlackLuminance(KvCT::MeasuredColorValue& mc)
{
    KvCT::ColorValue* xyz = nullptr;
    // Both the result and the pointer are tested before use. The cast relies on having asked for
    // the XYZ space; Y is the luminance. Without such a value the model's black point stays
    // unchanged.
    if (mc.colorValue(KV_CS_XYZ, xyz) && xyz) {
        m_model->setMeasuredBlackLuminance(static_cast<KvCT::XYZColorValue*>(xyz)->Y());
    } else {
        warning(tr("Error processing the measurement. Black point not applied."));
    }
    // Both flags are cleared whether or not the reading was usable, and before the view is
    // refreshed.
    m_measuringWhite = false;
    m_measuringLuminance = false;
    onUpdateView();
}

// The kinds are the same numbers as the contrast types of the list, so no translation is needed.
// Native (0) and the PCS black point (2) have nothing to adjust and hide the pages. This sets up
// the pages and leaves the row of the contrast box alone.
void DisplayProfileOptionsView::showModelContrast()
{
    const int kind = m_model->contrastKind();
    switch (kind) {
    case 0:
    case 2: m_form.contrastRatioStackedWidget->hide(); break;
    case 1:
        m_form.contrastRatioTss->setData(float(m_model->contrastRatio()));
        showStackPage(m_form.contrastRatioStackedWidget, m_form.customRatioPage);
        break;
    case 3:
        showStackPage(m_form.contrastRatioStackedWidget, m_form.fromPrinterProfilePage);
        m_form.lblExtractedContrastRatio->setText(QStringLiteral("%1").arg(m_model->contrastRatio()));
        m_form.cbProfileContrastRatio->setCurrentIndex(
            std::max(0, findExact(m_form.cbProfileContrastRatio, QFileInfo(m_model->contrastProfilePath()).fileName())));
        break;
    case 4:
        showCustomBlackLuminance();
        showStackPage(m_form.contrastRatioStackedWidget, m_form.customBlackPointPage);
        break;
    case 5:
        showMeasuredBlackLuminance();
        showStackPage(m_form.contrastRatioStackedWidget, m_form.measuredBlackPointPage);
        break;
    default: logError(QStringLiteral("Unknown contrast ratio type %1.").arg(kind)); break;
    }
}

// Tone response, preset, flare and ambient -------------------------------------------------------

void DisplayProfileOptionsView::buildGammaList()
{
    m_form.gammaComboBox->clear();
    for (const QString& name : gammaTypeNames())
        m_form.gammaComboBox->addItem(name);
    // The type number is used directly as a row, which holds as long as the keys of
    // gammaTypeNames() run from 0 without gaps. on_gammaTss_dataChanged relies on the same match.
    m_form.gammaComboBox->setCurrentIndex(m_model->gammaType());
}

void DisplayProfileOptionsView::on_gammaComboBox_activated(QString gammaTypeSelected)
{
    m_model->setGammaType(gammaTypeSelected);
    const bool srgb = gammaTypeSelected.contains(QLatin1String("sRGB"), Qt::CaseInsensitive);
    // These two types bring their own gamma value, while any other type keeps the one in the
    // slider.
    if (srgb || gammaTypeSelected == tr("Standard (default)")) {
        // Without a display colour space the model has no default value (0); the standard curve
        // is the 2.2 the refresh shows, not a gamma of 0 that no profile can be built with.
        double value = m_model->gammaDefaults().value;
        if (!(value > 0.0))
            value = double(2.2f);
        // The model is written after the slider, so it ends up with the full double and not with a
        // value that has passed through float.
        m_form.gammaTss->setData(float(value));
        m_model->setGammaValue(value);
    }
    // The sRGB curve is fixed, so its value must not be changed by hand.
    m_form.gammaTss->setEnabled(!srgb);
}

void DisplayProfileOptionsView::on_gammaTss_dataChanged(float gammaValue)
{
    const QMap<int, QString> names = gammaTypeNames();
    // The standard type stands for exactly 2.2, so moving the slider to 1.8 switches to entry 1,
    // and moving it back to 2.2 returns to entry 0. The exact comparison works because both sides
    // are floats, which is also why 2.2f is used wherever the default is set. As setCurrentIndex
    // does not emit activated(), the slot is called by hand.
    if (gammaValue != 2.2f && m_model->gammaType() == 0) {
        m_form.gammaComboBox->setCurrentIndex(1);
        on_gammaComboBox_activated(names.value(1));
    } else if (gammaValue == 2.2f && m_model->gammaType() == 1) {
        m_form.gammaComboBox->setCurrentIndex(0);
        on_gammaComboBox_activated(names.value(0));
    }
    // Comes last because the slot called above may write a default value, and the slider's value
    // has to win.
    m_model->setGammaValue(double(gammaValue));
}

void DisplayProfileOptionsView::showModelGamma()
{
    const int type = m_model->gammaType();
    double value = m_model->gammaValue();
    bool enabled = true;
    // Types 0 and 2 are shown as 2.2 whatever value the model holds; type 2 also locks the slider.
    if (type == 0)
        value = double(2.2f);
    if (type == 2) {
        value = double(2.2f);
        enabled = false;
    }
    m_form.gammaTss->setEnabled(enabled);
    m_form.gammaLabel->setEnabled(enabled);
    const QString name = gammaTypeNames().value(type);
    // A type without a name clears the selection, and the model's type is then left untouched.
    const int index = name.isEmpty() ? -1 : findExact(m_form.gammaComboBox, name);
    m_form.gammaComboBox->setCurrentIndex(index);
    if (index >= 0)
        m_model->setGammaType(name);
    m_form.gammaTss->setData(float(value));
    // Written after the type and the slider, so the model ends with the value shown. Refreshing
    // this section can therefore change the model, for types 0 and 2 to 2.2.
    m_model->setGammaValue(value);
}

void DisplayProfileOptionsView::fillPresetList()
{
    m_form.presetCombobox->clear();
    const QDir folder(WorkspaceUtilities::displayProfileOptionsFolder());
    // The five characters cut off are ".dpxf", so "Office.dpxf" is listed as "Office".
    for (const QString& file : folder.entryList({QStringLiteral("*.dpxf")}, QDir::Files, QDir::Name))
        m_form.presetCombobox->addItem(file.left(file.size() - 5));
    const QString last = WorkflowSettings::instance()->lastPresetSelected();
    m_form.presetCombobox->setCurrentIndex(findExact(m_form.presetCombobox, last));
    // Filling the list also loads the last preset, because setCurrentIndex alone would not trigger
    // the slot. Call this when the options may be overwritten.
    on_presetCombobox_activated(last);
}

void DisplayProfileOptionsView::on_presetCombobox_activated(QString presetSelected)
{
    WorkflowSettings::instance()->setLastPresetSelected(presetSelected);
    // A chosen preset takes the same path as a settings file dropped on the page, so both load in
    // the same way.
    onDisplayProfileOptionsDropped(
        QDir(WorkspaceUtilities::displayProfileOptionsFolder()).filePath(presetSelected + QStringLiteral(".dpxf")));
}

// clicked() comes from the user and not from setChecked(), so showing the model's state in the box
// does not write it back.
void DisplayProfileOptionsView::on_chkFlare_clicked(bool checked)
{
    m_model->setFlareCompensation(checked);
    logChange("on_chkFlare_clicked");
}

void DisplayProfileOptionsView::on_chkRoomtune_clicked(bool checked)
{
    m_model->setAmbientSmartControl(checked);
    logChange("on_chkRoomtune_clicked");
}
