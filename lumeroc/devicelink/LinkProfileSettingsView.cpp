/*
 * Edits the current device-link workflow's settings record and mirrors it in the form. A control's
 * handler hands a small change to changeCurrent, which writes the record and then runs
 * onUpdateView to recompute what depends on it: offered link types, visible panels, per-channel
 * controls and the black curve. updateControlsFromSettings loads the plain field controls, so code
 * that swaps the whole record runs it before the refresh. _currentChannel decides which ink the
 * purity controls read and write. The curve itself comes back through the model's signal, which
 * showEvent connects and hideEvent disconnects.
 */
#include "LinkProfileSettingsView.h"

#include "Cxf3LinkProfileSettingsFile.h"
#include "DravikStyleSliderWidget.h"
#include "LinkBlackCurvePlot.h"
#include "LinkLog.h"
#include "LinkProfileSettingsModel.h"
#include "LinkProfileWorkflow.h"
#include "ReflectionContainerWidget.h"
#include "WorkFlow.h"
#include "WorkflowModel.h"
#include "WorkspaceUtilities.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

#include <memory>
#include <vector>

namespace {

const char* const kExtension = ".lsxf";
// Checked before an imported file is copied or parsed: 16 * 1024 * 1024 = 16777216 bytes. A file
// of exactly this size still passes, since only larger ones are refused.
constexpr qint64 kMaxDocumentBytes = 16ll * 1024 * 1024;

// Holds the replacement for the save dialog. The static is built on first use and starts empty,
// and an empty std::function tests false, which is how onSaveButtonPressed knows to show
// QFileDialog instead.
LinkProfileSettingsView::FileChooser& saveChooser()
{
    static LinkProfileSettingsView::FileChooser chooser;
    return chooser;
}

LinkProfileSettingsView::FileChooser& openChooser()
{
    static LinkProfileSettingsView::FileChooser chooser;
    return chooser;
}

// Indexed by channel code, in the same order as the button array in selectChannel, so the two must
// change together. The macro only marks the strings for extraction; selectChannel translates them
// with tr(), whose context is the class name given here.
const char* const kPreserveLabels[7] = {
    QT_TRANSLATE_NOOP("LinkProfileSettingsView", "Preserve Cyan:"),
    QT_TRANSLATE_NOOP("LinkProfileSettingsView", "Preserve Magenta:"),
    QT_TRANSLATE_NOOP("LinkProfileSettingsView", "Preserve Yellow:"),
    QT_TRANSLATE_NOOP("LinkProfileSettingsView", "Preserve Black:"),
    QT_TRANSLATE_NOOP("LinkProfileSettingsView", "Preserve Red:"),
    QT_TRANSLATE_NOOP("LinkProfileSettingsView", "Preserve Green:"),
    QT_TRANSLATE_NOOP("LinkProfileSettingsView", "Preserve Blue:"),
};

// Selects the row whose text matches exactly and falls back to row 0 for empty or unknown text.
// The callers block the box's signals themselves.
void selectText(QComboBox* box, const QString& text)
{
    const int index = text.isEmpty() ? -1 : box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    box->setCurrentIndex(index >= 0 ? index : 0);
}

} // namespace

// Views that already exist are affected too, because the choosers are looked up at each save or
// import. Passing empty functions brings the standard dialogs back.
void LinkProfileSettingsView::setFileChoosers(FileChooser save, FileChooser open)
{
    saveChooser() = std::move(save);
    openChooser() = std::move(open);
}

// The keys are the codes stored in linkBlackGenerationType. The texts must stay distinct in a
// translation as well, because on_cbLinkType_activated finds the code again by comparing text.
QMap<int, QString> LinkProfileSettingsView::allLinkTypeNames()
{
    return {{0, QObject::tr("Color")},
            {1, QObject::tr("Color, Use Destination Black Generation (default)")},
            {2, QObject::tr("Color, Use Source Black Generation")},
            {3, QObject::tr("Color, Save Ink")},
            {4, QObject::tr("Color, Custom Black Generation")},
            {5, QObject::tr("Spectral")}};
}

// The keys run from 0 without gaps, so a row number in the box equals the stored mapping code.
// on_cbSolidInkMapping_activated and the test for row 2 in updateRangeControls depend on this.
QMap<int, QString> LinkProfileSettingsView::solidInkMappingNames(bool black)
{
    QMap<int, QString> names{{0, QObject::tr("Use Color Managed Solid")}, {1, QObject::tr("Force 100% Solid")}};
    if (black)
        names.insert(2, QObject::tr("Preserve Text"));
    return names;
}

// QMap sorts by key, so the rows appear in ascending code order and firstKey() is the lowest code
// offered. For source 5, destination 9 and data on the destination side alone, the result is 1, 3
// and 4; with destination 5 and the same flags it is just 0. Both branches add at least one entry,
// so the map is never empty.
QMap<int, QString> LinkProfileSettingsView::linkTypeNames(int source, int destination, bool sourceData,
                                                          bool destinationData)
{
    const QMap<int, QString> all = allLinkTypeNames();
    QMap<int, QString> names;
    auto offer = [&](int code) { names.insert(code, all.value(code)); };
    if (destination == 5 || source == 29 || destination == 29) {
        offer(0);
    } else {
        if (destinationData)
            offer(1);
        if (source != 5)
            offer(2);
        offer(3);
        offer(4);
    }
    // Independent of the branch above: a pair limited to code 0 still gains 5 when both sides have
    // data.
    if (sourceData && destinationData)
        offer(5);
    return names;
}

LinkProfileSettingsView::LinkProfileSettingsView(QWidget* parent)
    : QWidget(parent)
{
    ui.setupUi(this);
    connect(ui.generalSettingsButton, &QPushButton::clicked, this,
            &LinkProfileSettingsView::on_generalSettingsButton_clicked);
    connect(ui.btnColorPurity, &QPushButton::clicked, this, &LinkProfileSettingsView::on_btnColorPurity_clicked);
    connect(ui.btnLinkType, &QPushButton::clicked, this, &LinkProfileSettingsView::on_btnLinkType_clicked);
    connect(ui.btnBlack, &QPushButton::clicked, this, &LinkProfileSettingsView::on_btnBlack_clicked);
    connect(ui.btnRed, &QPushButton::clicked, this, &LinkProfileSettingsView::on_btnRed_clicked);
    connect(ui.btnGreen, &QPushButton::clicked, this, &LinkProfileSettingsView::on_btnGreen_clicked);
    connect(ui.btnBlue, &QPushButton::clicked, this, &LinkProfileSettingsView::on_btnBlue_clicked);
    connect(ui.btnCyan, &QPushButton::clicked, this, &LinkProfileSettingsView::on_btnCyan_clicked);
    connect(ui.btnMagenta, &QPushButton::clicked, this, &LinkProfileSettingsView::on_btnMagenta_clicked);
    connect(ui.btnYellow, &QPushButton::clicked, this, &LinkProfileSettingsView::on_btnYellow_clicked);
    connect(ui.chkPreserveColor, &QCheckBox::stateChanged, this,
            &LinkProfileSettingsView::on_chkPreserveColor_stateChanged);
    connect(ui.cbVersion, qOverload<const QString&>(&QComboBox::activated), this,
            &LinkProfileSettingsView::on_cbVersion_activated);
    connect(ui.cbSolidInkMapping, qOverload<int>(&QComboBox::activated), this,
            &LinkProfileSettingsView::on_cbSolidInkMapping_activated);
    connect(ui.cbLinkType, qOverload<int>(&QComboBox::activated), this,
            &LinkProfileSettingsView::on_cbLinkType_activated);
    connect(ui.cbTableSize, qOverload<int>(&QComboBox::activated), this,
            &LinkProfileSettingsView::on_cbTableSize_activated);
    connect(ui.sliderToneRange, &DravikStyleSliderWidget::dataChanged, this,
            &LinkProfileSettingsView::on_sliderToneRange_dataChanged);
    connect(ui.sliderColorRange, &DravikStyleSliderWidget::dataChanged, this,
            &LinkProfileSettingsView::on_sliderColorRange_dataChanged);
    connectFieldControls();
    connect(this, &LinkProfileSettingsView::sgUpdateView, this, &LinkProfileSettingsView::onUpdateView);
    ui.label_4->hide();
    // onUpdateView uses the plot without a null check once a workflow is current, so it has to be
    // created before the page can be refreshed.
    _blackCurvePlot = new LinkBlackCurvePlot(this);
    ui._reflectionContainerWidgetCurve->setWidget(_blackCurvePlot);
    _blackCurvePlot->setStyleSheet(QString());
    _blackCurvePlot->setupPlot();
    ui.sliderTotalInkCoverage->setLowerLimit(140.0f);
    ui.sliderBlackStart->setUpperLimit(90.0f);
    // Runs the full channel selection so that the label, the mapping rows and the checked button
    // agree with the initial _currentChannel.
    on_btnBlack_clicked();
}

LinkProfileSettingsView::~LinkProfileSettingsView() = default;

// Applies an edit made through a control, then refreshes. The callback runs synchronously, at most
// once, so the callers may capture locals by reference. Since onUpdateView reloads from the
// record, a change has to be written there; setting just a member such as _linkType would be
// undone.
template <class Change>
void LinkProfileSettingsView::changeCurrent(Change change)
{
    if (LinkProfileWorkflow* w = LinkProfileWorkflow::ifCurrent()) {
        change(*w);
        onUpdateView();
    }
}

void LinkProfileSettingsView::connectFieldControls()
{
    const std::pair<QComboBox*, int LinkProfileInfo::*> comboBoxes[] = {
        {ui.cbColorMapping, &LinkProfileInfo::colorMapping}, {ui.cbBlackCurve, &LinkProfileInfo::blackCurve}};
    // The init-capture copies the member pointer into the lambda. C++17 does not allow capturing a
    // structured binding by name, and the lambda outlives this loop, so a reference to the array
    // would dangle.
    for (const auto& [comboBox, field] : comboBoxes)
        connect(comboBox, qOverload<int>(&QComboBox::activated), this, [this, field = field](int index) {
            if (index >= 0)
                changeCurrent([&](LinkProfileWorkflow& w) { w.info().*field = index; });
        });
    const std::pair<DravikStyleSliderWidget*, int LinkProfileInfo::*> sliders[] = {
        {ui.sliderTotalInkCoverage, &LinkProfileInfo::totalInkCoverage},
        {ui.sliderMaxiumBlack, &LinkProfileInfo::maxBlack},
        {ui.sliderBlackStart, &LinkProfileInfo::blackStart},
        {ui.sliderBlackWidth, &LinkProfileInfo::blackWidth}};
    // int() drops the fraction, so a slider value of 89.7 is stored as 89.
    for (const auto& [slider, field] : sliders)
        connect(slider, &DravikStyleSliderWidget::dataChanged, this, [this, field = field](float value) {
            changeCurrent([&](LinkProfileWorkflow& w) { w.info().*field = int(value); });
        });
    const std::pair<QCheckBox*, bool LinkProfileInfo::*> checkBoxes[] = {
        {ui.chkMaxBlack, &LinkProfileInfo::maximumBlack}, {ui.chkIntelligentBlack, &LinkProfileInfo::intelligentBlack}};
    for (const auto& [checkBox, field] : checkBoxes)
        connect(checkBox, &QCheckBox::stateChanged, this, [this, field = field](int state) {
            changeCurrent([&](LinkProfileWorkflow& w) { w.info().*field = state != Qt::Unchecked; });
        });
}

// The curve signal is connected before onUpdateView, whose last step asks the model for a new
// curve; connected later, the plot would miss that first one.
void LinkProfileSettingsView::showEvent(QShowEvent* event)
{
    if (LinkProfileWorkflow* w = LinkProfileWorkflow::ifCurrent()) {
        // The flag keeps a repeated show from adding a second connection, which would draw each
        // curve twice.
        if (!_curveConnected) {
            connect(w->settingsModel(), &LinkProfileSettingsModel::sgUpdateCurve, this,
                    &LinkProfileSettingsView::onUpdateCurve);
            _curveConnected = true;
        }
        w->setIntOption(StepDeviceLinkProfileSettings);
    }
    updateControlsFromSettings();
    onUpdateView();
    QWidget::showEvent(event);
}

// Undoes the connection made in showEvent, so curves computed while the page is hidden are not
// drawn. The next showEvent connects again and requests a new one.
void LinkProfileSettingsView::hideEvent(QHideEvent* event)
{
    if (LinkProfileWorkflow* w = LinkProfileWorkflow::ifCurrent()) {
        if (_curveConnected) {
            disconnect(w->settingsModel(), &LinkProfileSettingsModel::sgUpdateCurve, this,
                       &LinkProfileSettingsView::onUpdateCurve);
            _curveConnected = false;
        }
    }
    QWidget::hideEvent(event);
}

// Rebuilds the offered types and fills the box in the same key order. Clearing the box loses its
// selection, so selectLinkTypeItem has to follow.
void LinkProfileSettingsView::updateLinkTypeItems(LinkProfileWorkflow* w)
{
    const LinkProfileInfo& info = w->info();
    _linkTypeNames = linkTypeNames(info.sourceColorSpace, info.destinationColorSpace, w->hasOwnData(0), w->hasOwnData(1));
    const QSignalBlocker block(ui.cbLinkType);
    ui.cbLinkType->clear();
    for (auto it = _linkTypeNames.cbegin(); it != _linkTypeNames.cend(); ++it)
        ui.cbLinkType->addItem(it.value());
}

// Expects _linkType and _linkTypeNames to be up to date. If the record holds 4 and the destination
// becomes 5 without data on both sides, the offer is just 0, so 0 goes into both _linkType and the
// record.
void LinkProfileSettingsView::selectLinkTypeItem(LinkProfileWorkflow* w)
{
    // A stored type these profiles do not offer is replaced by the first type offered, so the record
    // always holds the type the box shows (and the build uses what the user sees).
    if (!_linkTypeNames.contains(_linkType) && !_linkTypeNames.isEmpty()) {
        const int offered = _linkTypeNames.firstKey();
        linkLogInfo(QStringLiteral("Link type %1 is not offered for these profiles; %2 is used.").arg(_linkType).arg(offered));
        _linkType = offered;
        w->info().linkBlackGenerationType = offered;
    }
    const QSignalBlocker block(ui.cbLinkType);
    selectText(ui.cbLinkType, _linkTypeNames.value(_linkType));
}

// Recomputes what depends on the record, and may also write to it: selectLinkTypeItem,
// updateRangeControls and updatePreserveControls store corrected values. _linkType has to be
// loaded and corrected before the visibility flags are derived from it. Colour mapping, preset
// curve, table size and the black sliders are not loaded here but in updateControlsFromSettings.
void LinkProfileSettingsView::onUpdateView()
{
    LinkProfileWorkflow* w = LinkProfileWorkflow::ifCurrent();
    if (!w)
        return;
    const LinkProfileInfo& info = w->info();
    {
        const QSignalBlocker block(ui.cbVersion);
        ui.cbVersion->setCurrentIndex(info.profileVersion != 0 ? 1 : 0);
    }
    const int s = info.sourceColorSpace, d = info.destinationColorSpace;
    const bool srcPrinter = isPrinterSpace(s), dstPrinter = isPrinterSpace(d);
    _linkType = info.linkBlackGenerationType;
    updateLinkTypeItems(w);
    selectLinkTypeItem(w);
    const bool customType = _linkType == 3 || _linkType == 4;
    // For destination 9, type 3 shows the panels but leaves the custom controls disabled and the
    // plot hidden, while type 4 turns those on as well. A destination outside 9 to 16 hides the
    // panels whatever the type.
    const bool blackGen = dstPrinter && customType;
    ui.btnLinkType->setChecked(blackGen);
    // setChecked does not emit clicked, so the slot is called directly to keep the panel in step
    // with the button.
    on_btnLinkType_clicked(blackGen);
    ui.widget_6->setVisible(blackGen);
    // Without a black generation there is no curve to show: its panel goes with it rather than
    // showing an empty frame under its title.
    ui._curveWidget->setVisible(blackGen);
    ui._inkCurveImageLabel->setEnabled(blackGen);
    updateSolidInkMapping();
    ui.totalInkCoverageWidget->setVisible(dstPrinter);
    enableCustomBlackControls(blackGen && _linkType == 4);
    // Full black separation belongs to the custom black generation: shown (and set from the record)
    // only there, so the box never stores a value the user cannot see.
    const bool fullBlack = blackGen && _linkType == 4;
    ui.fullBlackWidget->setVisible(fullBlack);
    {
        // stateChanged also fires on setChecked, unlike the combo boxes' activated, which needs a
        // user's choice. Without the blocker this refresh could run the check box handler and
        // re-enter itself.
        const QSignalBlocker block(ui.chkMaxBlack);
        ui.chkMaxBlack->setChecked(info.maximumBlack);
    }
    updatePreserveControls();
    // Black cannot be chosen when neither side is a printer space, so the page moves to red.
    // Testing the button before the next statement disables it limits the jump to the moment of
    // change; later refreshes keep the channel the user picks.
    if (ui.btnBlack->isEnabled() && !srcPrinter && !dstPrinter)
        selectChannel(InkRed);
    ui.btnBlack->setEnabled(srcPrinter || dstPrinter);
    // The limit comes from the workflow and can differ between refreshes, so it is renewed before
    // the value is set.
    ui.sliderTotalInkCoverage->setUpperLimit(float(w->maxTotalInkCoverage()));
    ui.sliderTotalInkCoverage->setData(float(info.totalInkCoverage));
    updateCurveLabels();
}

// Covers the controls that matter for type 4 alone. The casts give the braced list a single
// element type; with mixed pointer types the loop would not compile.
void LinkProfileSettingsView::enableCustomBlackControls(bool enable)
{
    for (QWidget* c : {static_cast<QWidget*>(ui.labelBlackCurve), static_cast<QWidget*>(ui.cbBlackCurve),
                       static_cast<QWidget*>(ui.lblIntelligentBlack), static_cast<QWidget*>(ui.chkIntelligentBlack),
                       static_cast<QWidget*>(ui.labelBlackStart), static_cast<QWidget*>(ui.sliderBlackStart)})
        c->setEnabled(enable);
    _blackCurvePlot->setVisible(enable);
}

// Takes the row of the table-size box: rows 0 to 2 show no warning, row 3 and above do. It has to
// be called where linkTableSize changes, as onUpdateView does not do it.
void LinkProfileSettingsView::showTableSizeWarning(int size)
{
    ui._tableSizeWarningIcon->setVisible(size > 2);
    ui._tableSizeWarningLabel->setVisible(size > 2);
}

// Needed when the page is shown or the whole record is replaced, since onUpdateView alone would
// leave several controls at their old values.
void LinkProfileSettingsView::updateControlsFromSettings()
{
    LinkProfileWorkflow* w = LinkProfileWorkflow::ifCurrent();
    if (!w)
        return;
    const LinkProfileInfo& info = w->info();
    // The blockers last until the method returns, so a check box changed below does not run its
    // handler and refresh the page halfway through loading. cbLinkType is blocked inside its own
    // helpers.
    const QSignalBlocker b1(ui.cbColorMapping), b2(ui.cbBlackCurve), b3(ui.cbTableSize), b4(ui.chkIntelligentBlack),
        b5(ui.chkPreserveColor), b6(ui.chkMaxBlack);
    ui.cbColorMapping->setCurrentIndex(info.colorMapping);
    _linkType = info.linkBlackGenerationType;
    updateLinkTypeItems(w);
    selectLinkTypeItem(w);
    ui.chkPreserveColor->setChecked(w->preserveColor(_currentChannel));
    // The slider names run opposite to the values: sliderColorRange carries the tone range and
    // sliderToneRange the colour range.
    ui.sliderColorRange->setData(float(w->toneRange(_currentChannel)));
    ui.sliderToneRange->setData(float(w->colorRange(_currentChannel)));
    ui.sliderBlackStart->setUpperLimit(90.0f);
    ui.sliderBlackStart->setData(float(info.blackStart));
    ui.sliderMaxiumBlack->setData(float(info.maxBlack));
    ui.cbBlackCurve->setCurrentIndex(info.blackCurve);
    ui.sliderBlackWidth->setData(float(info.blackWidth));
    ui.chkIntelligentBlack->setChecked(info.intelligentBlack);
    ui.chkMaxBlack->setChecked(info.maximumBlack);
    ui.sliderTotalInkCoverage->setData(float(info.totalInkCoverage));
    ui.cbTableSize->setCurrentIndex(info.linkTableSize);
    showTableSizeWarning(info.linkTableSize);
}

void LinkProfileSettingsView::updatePreserveControls()
{
    LinkProfileWorkflow* w = LinkProfileWorkflow::ifCurrent();
    if (!w)
        return;
    // With RGB on both sides black is not preserved. The result is also stored below, so the
    // record is switched off along with the box.
    const bool forcedOff = _currentChannel == InkBlack && w->isSourceRGB() && w->isDestinationRGB();
    const bool preserve = w->preserveColor(_currentChannel) && !forcedOff;
    {
        const QSignalBlocker block(ui.chkPreserveColor);
        ui.chkPreserveColor->setChecked(preserve);
    }
    ui.widgetSpreadColor->setEnabled(preserve);
    w->setPreserveColor(_currentChannel, preserve);
    ui.sliderColorRange->setData(float(w->toneRange(_currentChannel)));
    ui.sliderToneRange->setData(float(w->colorRange(_currentChannel)));
}

// Black has one row more than the other channels, so the rows are rebuilt for the current one.
// updateRangeControls comes last because it reads the row selected here.
void LinkProfileSettingsView::updateSolidInkMapping()
{
    _solidInkMappingNames = solidInkMappingNames(_currentChannel == InkBlack);
    {
        const QSignalBlocker block(ui.cbSolidInkMapping);
        ui.cbSolidInkMapping->clear();
        for (auto it = _solidInkMappingNames.cbegin(); it != _solidInkMappingNames.cend(); ++it)
            ui.cbSolidInkMapping->addItem(it.value());
        LinkProfileWorkflow* w = LinkProfileWorkflow::ifCurrent();
        // A mapping code missing from this channel's map gives an empty text, which selectText
        // turns into row 0.
        selectText(ui.cbSolidInkMapping, w ? _solidInkMappingNames.value(w->solidInkMapping(_currentChannel)) : QString());
    }
    updateRangeControls();
}

void LinkProfileSettingsView::updateRangeControls()
{
    LinkProfileWorkflow* w = LinkProfileWorkflow::ifCurrent();
    if (!w)
        return;
    // Row 2 exists in black's list alone, so a true result implies the black channel and InkBlack
    // can be named directly below.
    const bool preserveText = ui.cbSolidInkMapping->currentIndex() == 2;
    if (preserveText) {
        ui.sliderColorRange->setData(0.0f);
        ui.sliderToneRange->setData(0.0f);
        // The zeros go into the record too, because updatePreserveControls later reloads both
        // sliders from there.
        w->setColorRange(InkBlack, 0);
        w->setToneRange(InkBlack, 0);
    } else {
        // The slider beside "Extend Tone Range" is the tone range, the one beside "Extend Color
        // Range" the colour range.
        ui.sliderColorRange->setData(float(w->toneRange(_currentChannel)));
        ui.sliderToneRange->setData(float(w->colorRange(_currentChannel)));
    }
    for (QWidget* c : {static_cast<QWidget*>(ui.sliderColorRange), static_cast<QWidget*>(ui.lblToneRange),
                       static_cast<QWidget*>(ui.lblTonePercent), static_cast<QWidget*>(ui.sliderToneRange),
                       static_cast<QWidget*>(ui.lblColorRange), static_cast<QWidget*>(ui.lblColorPercent)})
        c->setEnabled(!preserveText);
}

// Unchecks the whole group; selectChannel checks the chosen button afterwards, so that order
// counts. Choosing a channel also reopens the purity panel if it was collapsed.
void LinkProfileSettingsView::resetChannelButtons()
{
    ui.widgetColorPurity->show();
    ui.btnColorPurity->setChecked(true);
    for (QPushButton* b : {ui.btnCyan, ui.btnMagenta, ui.btnYellow, ui.btnBlack, ui.btnRed, ui.btnGreen, ui.btnBlue})
        b->setChecked(false);
    updatePreserveControls();
}

// _currentChannel is set first because the helpers called here read it. The argument indexes two
// arrays of seven entries, so it must lie between 0 and 6.
void LinkProfileSettingsView::selectChannel(int channel)
{
    _currentChannel = channel;
    updateSolidInkMapping();
    ui.lblPreserveChannel->setText(tr(kPreserveLabels[channel]));
    resetChannelButtons();
    QPushButton* const buttons[7] = {ui.btnCyan, ui.btnMagenta, ui.btnYellow, ui.btnBlack, ui.btnRed, ui.btnGreen, ui.btnBlue};
    buttons[channel]->setChecked(true);
}

void LinkProfileSettingsView::on_btnCyan_clicked() { selectChannel(InkCyan); }
void LinkProfileSettingsView::on_btnMagenta_clicked() { selectChannel(InkMagenta); }
void LinkProfileSettingsView::on_btnYellow_clicked() { selectChannel(InkYellow); }
void LinkProfileSettingsView::on_btnBlack_clicked() { selectChannel(InkBlack); }
void LinkProfileSettingsView::on_btnRed_clicked() { selectChannel(InkRed); }
void LinkProfileSettingsView::on_btnGreen_clicked() { selectChannel(InkGreen); }
void LinkProfileSettingsView::on_btnBlue_clicked() { selectChannel(InkBlue); }

// The new curve does not come back as a return value: the model emits it, and onUpdateCurve draws
// it while the page is connected. The title is blank when both sides are RGB.
void LinkProfileSettingsView::updateCurveLabels()
{
    LinkProfileWorkflow* w = LinkProfileWorkflow::ifCurrent();
    if (!w)
        return;
    _blackCurvePlot->setInkColors(QColor(0, 0, 0, 255), QColor(255, 255, 255, 255));
    w->settingsModel()->updateBlackCurve();
    ui._inkCurveLabel->setText(w->isSourceRGB() && w->isDestinationRGB() ? QString() : tr("Black curve"));
    _blackCurvePlot->setLeftAxisTitle(tr("K%"));
    ui._inkCurveImageLabel->setStyleSheet(QStringLiteral("background-color: rgb(0,0,0); border-radius: 3px;"));
}

// Splits the points into parallel arrays with position from y and black from x, so a point (40,
// 75) adds 75 to position and 40 to black. An empty curve passes a count of 0, and the pointers
// must not be read then.
void LinkProfileSettingsView::onUpdateCurve(QList<BlackCoordinate> curveVals)
{
    std::vector<double> position, black;
    position.reserve(size_t(curveVals.size()));
    black.reserve(size_t(curveVals.size()));
    for (const BlackCoordinate& p : curveVals) {
        position.push_back(p.y());
        black.push_back(p.x());
    }
    _blackCurvePlot->setCurvePoints(position.data(), black.data(), int(position.size()));
}

void LinkProfileSettingsView::on_generalSettingsButton_clicked(bool checked)
{
    ui.preferencesWidget->setVisible(checked);
}

void LinkProfileSettingsView::on_btnColorPurity_clicked(bool checked)
{
    ui.widgetColorPurity->setVisible(checked);
}

// Relies on _linkType being current, which is why onUpdateView loads it before calling here. A
// click opens the panel only for type 3 or 4 with a printer destination; without a workflow it
// stays hidden.
void LinkProfileSettingsView::on_btnLinkType_clicked(bool checked)
{
    LinkProfileWorkflow* w = LinkProfileWorkflow::ifCurrent();
    const bool blackGen = w && isPrinterSpace(w->info().destinationColorSpace) && (_linkType == 3 || _linkType == 4);
    ui.LinkTypeBlackGenWidget->setVisible(checked && blackGen);
}

// The refresh that follows may switch the flag off again, as updatePreserveControls does for black
// between two RGB sides.
void LinkProfileSettingsView::on_chkPreserveColor_stateChanged(int state)
{
    changeCurrent([&](LinkProfileWorkflow& w) { w.setPreserveColor(_currentChannel, state != Qt::Unchecked); });
}

// The choice is read from the item's text: one containing a 2 stores 0, another stores 1.
// onUpdateView maps back by row, 0 to the first and other values to the second, so the form's item
// texts and their order must fit both.
void LinkProfileSettingsView::on_cbVersion_activated(const QString& versionSelected)
{
    changeCurrent([&](LinkProfileWorkflow& w) {
        w.info().profileVersion = versionSelected.contains(QLatin1Char('2'), Qt::CaseInsensitive) ? 0 : 1;
    });
}

// The row is stored as the mapping code. updateRangeControls then reads the box, which already
// shows the new row.
void LinkProfileSettingsView::on_cbSolidInkMapping_activated(int index)
{
    if (index < 0)
        return;
    changeCurrent([&](LinkProfileWorkflow& w) {
        w.setSolidInkMapping(_currentChannel, index);
        updateRangeControls();
    });
}

// Rows are not codes here: if the offer is 1, 3 and 4, row 1 means code 3, so the code is looked
// up by text. Text without a match gives 0, which selectLinkTypeItem replaces during the refresh
// if it is not offered.
void LinkProfileSettingsView::on_cbLinkType_activated(int index)
{
    changeCurrent([&](LinkProfileWorkflow& w) {
        const QString text = ui.cbLinkType->itemText(index);
        int code = 0;
        for (auto it = _linkTypeNames.cbegin(); it != _linkTypeNames.cend(); ++it)
            if (it.value() == text)
                code = it.key();
        _linkType = code;
        w.info().linkBlackGenerationType = code;
    });
}

void LinkProfileSettingsView::on_cbTableSize_activated(int index)
{
    if (index < 0)
        return;
    changeCurrent([&](LinkProfileWorkflow& w) {
        w.info().linkTableSize = index;
        showTableSizeWarning(index);
    });
}

// Stores the tone range despite the slider's name. This pairing is repeated where the sliders are
// loaded, in updateControlsFromSettings, updatePreserveControls and updateRangeControls, so it has
// to change in all of them or in none.
void LinkProfileSettingsView::on_sliderColorRange_dataChanged(float value)
{
    changeCurrent([&](LinkProfileWorkflow& w) { w.setToneRange(_currentChannel, int(value)); });
}

// The counterpart of the handler above: this slider stores the colour range.
void LinkProfileSettingsView::on_sliderToneRange_dataChanged(float value)
{
    changeCurrent([&](LinkProfileWorkflow& w) { w.setColorRange(_currentChannel, int(value)); });
}

// The message box needs a current workflow, but the log entry with the path is written either way.
void LinkProfileSettingsView::reportDocumentError(const QString& message, const QString& path)
{
    if (LinkProfileWorkflow* w = LinkProfileWorkflow::ifCurrent())
        w->showCritical(message);
    linkLogError(LOG_HERE, QStringLiteral("%1\n\n%2").arg(message, path));
}

// Reacts to its own step alone, so a save request for another page is ignored.
void LinkProfileSettingsView::onSaveButtonPressed(eWorkflowStep step)
{
    if (step != StepDeviceLinkProfileSettings)
        return;
    const QString filter = tr("Device Link Profile Settings (*%1)").arg(QLatin1String(kExtension));
    const QString folder = WorkspaceUtilities::deviceLinkProfileSettingsFolder();
    const QString title = tr("Save Device Link Profile Settings");
    QString path = saveChooser() ? saveChooser()(this, title, folder, filter)
                                 : QFileDialog::getSaveFileName(this, title, folder, filter);
    // Looked up after the dialog has closed, because a modal dialog runs an event loop in which
    // the current workflow can change. An empty path means the user cancelled.
    LinkProfileWorkflow* w = LinkProfileWorkflow::ifCurrent();
    if (!w || path.isEmpty())
        return;
    // The comparison ignores case: "a" becomes "a.lsxf", while "A.LSXF" stays as it is.
    if (!path.endsWith(QLatin1String(kExtension), Qt::CaseInsensitive))
        path += QLatin1String(kExtension);
    std::unique_ptr<Cxf3LinkProfileSettingsFile> document(Cxf3LinkProfileSettingsFile::create(path, 3));
    QMap<QString, QString> map;
    w->info().settingsToMap(map);
    // The && stops at the first failure, so nothing is written to disk when the settings could not
    // be put into the document.
    if (document->saveProfileSettings(map) && document->writeFile(path))
        emit sgRebuildAssetView(WorkflowDeviceLinkProfile);
    else
        reportDocumentError(tr("Error saving device link settings file"), path);
}

// A cancelled dialog yields an empty path, which onProfileSettingsDropped ignores. Import and drop
// therefore share the same checks and loading.
void LinkProfileSettingsView::onImportButtonPressed(eWorkflowStep step)
{
    if (step != StepDeviceLinkProfileSettings)
        return;
    const QString filter = tr("Device Link Profile Settings (*%1)").arg(QLatin1String(kExtension));
    const QString title = tr("Load Device Link Profile Settings");
    const QString folder = WorkspaceUtilities::deviceLinkProfileSettingsFolder();
    const QString path = openChooser() ? openChooser()(this, title, folder, filter)
                                       : QFileDialog::getOpenFileName(this, title, folder, filter);
    onProfileSettingsDropped(path);
}

// Loads a document into the record in stages: file check, copy into the assets folder, parse, then
// transfer. Up to the transfer a failure leaves the record as it was.
void LinkProfileSettingsView::onProfileSettingsDropped(const QString& path)
{
    LinkProfileWorkflow* w = LinkProfileWorkflow::ifCurrent();
    if (!w || path.isEmpty())
        return;
    const QFileInfo file(path);
    if (!file.isFile() || file.size() > kMaxDocumentBytes) {
        reportDocumentError(tr("Error loading device link settings file"), path);
        return;
    }
    // The folder is passed on with a trailing slash. An empty folder stays empty, since adding one
    // would turn it into the root directory.
    QString assets = WorkspaceUtilities::deviceLinkProfileSettingsFolder();
    if (!assets.isEmpty() && !assets.endsWith(QLatin1Char('/')))
        assets += QLatin1Char('/');
    // A false result just skips the asset refresh; the document is still read from its original
    // path.
    if (WorkspaceUtilities::copyIntoAssets(assets, path))
        emit sgRebuildAssetView(WorkflowModel::currentWorkflowType());
    std::unique_ptr<Cxf3LinkProfileSettingsFile> document(Cxf3LinkProfileSettingsFile::create(path, 3));
    QMap<QString, QString> map;
    // One known key is enough to accept the document. One that parses but holds none of them is
    // reported as a load error.
    bool any = false;
    if (document->loadProfileSettings(map))
        for (const QString& key : LinkProfileInfo::settingsKeys())
            any = any || map.contains(key);
    if (!any) {
        reportDocumentError(tr("Error loading device link settings file"), path);
        return;
    }
    // Values of the wrong kind or out of range keep the record's values and are logged.
    if (!w->info().settingsFromMap(map))
        linkLogInfo(QStringLiteral("Some settings of %1 were not taken.").arg(path));
    // The plain controls are loaded first; the signal then runs onUpdateView through the
    // connection made in the constructor and reaches outside listeners too.
    updateControlsFromSettings();
    emit sgUpdateView();
}

// Takes a complete record in place of a file, so there is nothing to parse or check here. Without
// a current workflow the record is dropped and the two refresh steps return early, though the
// signal is still emitted.
void LinkProfileSettingsView::onProfileSettingsDropped(const LinkProfileInfo& info)
{
    if (LinkProfileWorkflow* w = LinkProfileWorkflow::ifCurrent())
        w->setLinkProfileInfo(info);
    updateControlsFromSettings();
    emit sgUpdateView();
}
