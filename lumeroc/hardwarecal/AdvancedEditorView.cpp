/*
 * Lets the user pick a display and a calibration preset, then edit hue and saturation gains for
 * six colour axes beside a test image. Choices leave as signals to the workflow, which fills in
 * reference arguments or reports a refusal before the emit returns, so the signals must stay
 * direct calls. The controls unlock in steps: an opened display leads to a feature check, that
 * enables the preset list, and a loaded preset enables the sliders. The last values known to be
 * held by the display are kept beside the sliders, so a refused change can be put back. Signals
 * reach the workflow only while the page is connected to it, which showing or selecting a display
 * sets up and hiding ends.
 */
#include "AdvancedEditorView.h"
#include "LogLocation.h"

#include "AdvancedEditorWorkflow.h"
#include "DisplayConnectionPanel.h"
#include "DravikStyleSliderWidget.h"
#include "Exception.h"
#include "HardwareCalResources.h"
#include "MultipleDisplaySelectorWidget.h"
#include "OverrideCursor.h"

#include <QComboBox>
#include <QDebug>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QSize>
#include <QStackedWidget>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The position here is the axis number used throughout: it is cast to eAxisColor and indexes the
// slider arrays and gain values. Reordering one table alone would label sliders with the wrong
// colour.
const char* const kAxisNames[6] = {"Red", "Green", "Blue", "Cyan", "Magenta", "Yellow"};
// The trailing colon is for the slider labels; onAxisGainNotTaken cuts the last character off to
// use the letter in a sentence.
const char* const kAxisLetters[6] = {"R:", "G:", "B:", "C:", "M:", "Y:"};

// A page's "Connected to display:" label and the read-only line naming the display, then a gap.
QLineEdit* addConnectedDisplay(QWidget* page, QVBoxLayout* box, const QString& labelName, const QString& lineName)
{
    // The page becomes the parent of the line and deletes it, so callers keep the returned pointer
    // only to fill in the display's name later.
    box->addWidget(DisplayPageFrame::label(page, labelName, AdvancedEditorView::tr("Connected to display:")));
    auto* line = new QLineEdit(page);
    line->setObjectName(lineName);
    line->setReadOnly(true);
    box->addWidget(line);
    box->addSpacing(20);
    return line;
}

} // namespace

// The workflow may be null; workflow() then looks up the current one at each call.
AdvancedEditorView::AdvancedEditorView(QWidget* parent, AdvancedEditorWorkflow* workflow)
    : DisplayConnectionPage(parent, QStringLiteral("AdvancedEditorView"), QStringLiteral("AdvancedEditorWorkflow error."))
    , m_workflow(workflow)
{
    const DisplayPageFrame frame = buildFrame("AdvancedEditorForm", QSize(1002, 669), tr("Advanced Calibration Editor"),
                                              "displaySelectorWidget2", "adeditselector");
    QWidget* control = frame.control;
    QVBoxLayout* controlBox = frame.controlBox;
    controlBox->addSpacing(20);
    auto* presetBox = new QHBoxLayout;
    presetBox->setSpacing(0);
    auto* presetLabel = DisplayPageFrame::label(control, QStringLiteral("lblCalPreset"), tr("Preset:"));
    presetLabel->setFixedWidth(100);
    presetLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_preset = new QComboBox(control);
    m_preset->setObjectName(QStringLiteral("cbxCalPreset"));
    m_preset->setMinimumSize(150, 24);
    m_preset->setWhatsThis(QStringLiteral("adeditpreset"));
    presetBox->addWidget(presetLabel);
    presetBox->addSpacing(20);
    presetBox->addWidget(m_preset, 1);
    presetBox->addSpacing(50);
    controlBox->addLayout(presetBox);
    controlBox->addSpacing(20);

    // Builds one collapsible group and fills the given slider array. The kind is used for object
    // names, so "Hue" gives btnHueControls, hueWidget, lblHueRed and tssHueRed; it is kept apart
    // from the translated text so that these names do not change with the language.
    auto makeGroup = [&](const QString& kind, const QString& text, const char* help,
                         std::array<DravikStyleSliderWidget*, 6>& sliders) {
        auto* toggle = new QPushButton(text, control);
        toggle->setObjectName(QStringLiteral("btn%1Controls").arg(kind));
        toggle->setProperty("style", QStringLiteral("expandablebutton"));
        toggle->setWhatsThis(QLatin1String(help));
        toggle->setFixedHeight(24);
        toggle->setFlat(true);
        toggle->setCheckable(true);
        toggle->setChecked(true);
        auto* row = new QHBoxLayout;
        row->addWidget(toggle);
        row->addStretch(1);
        controlBox->addLayout(row);
        auto* group = new QWidget(control);
        group->setObjectName(QStringLiteral("%1Widget").arg(kind.toLower()));
        group->setWhatsThis(QLatin1String(help));
        auto* grid = new QGridLayout(group);
        grid->setHorizontalSpacing(20);
        // Rows close together: both groups open and the buttons below fit a 1280 x 1024 screen.
        grid->setVerticalSpacing(1);
        grid->setContentsMargins(0, 0, 50, 7);
        for (int axis = 0; axis < 6; ++axis) {
            // Grid row 3 is left free for the spacer between the two colour triples: Blue (axis 2)
            // stays in row 2, Cyan (axis 3) goes to row 4 and Yellow (axis 5) to row 6.
            const int gridRow = axis < 3 ? axis : axis + 1;
            const QString axisName = QLatin1String(kAxisNames[axis]);
            auto* name = DisplayPageFrame::label(group, QStringLiteral("lbl%1%2").arg(kind, axisName),
                                                 QLatin1String(kAxisLetters[axis]));
            name->setFixedWidth(100);
            name->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            auto* slider = new DravikStyleSliderWidget(group);
            slider->setObjectName(QStringLiteral("tss%1%2").arg(kind, axisName));
            // The display's own range: a value it reports is shown as it is, never cut to fit.
            slider->setUpperLimit(kGainMax);
            slider->setMinimumHeight(10);
            slider->setWhatsThis(QLatin1String(help));
            grid->addWidget(name, gridRow, 0);
            grid->addWidget(slider, gridRow, 1);
            sliders[std::size_t(axis)] = slider;
        }
        grid->addItem(new QSpacerItem(1, 7), 3, 0);
        // The button was checked before this connection was made, which matches the group being
        // visible at the start; from here on the two change together.
        connect(toggle, &QPushButton::toggled, group, &QWidget::setVisible);
        controlBox->addWidget(group);
    };
    makeGroup(QStringLiteral("Hue"), tr("Hue"), "adedithueaxis", m_hue);
    controlBox->addWidget(DisplayPageFrame::line(control, "lineSaturation"));
    makeGroup(QStringLiteral("Saturation"), tr("Saturation"), "adeditsaturationaxis", m_saturation);
    controlBox->addSpacing(20);
    auto* operations = new QHBoxLayout;
    operations->addSpacing(120);
    auto* buttons = new QVBoxLayout;
    buttons->setSpacing(7);
    m_defaults = new QPushButton(tr("Use Default Settings"), control);
    m_defaults->setObjectName(QStringLiteral("btnSetDefaultValues"));
    m_defaults->setWhatsThis(QStringLiteral("adeditsetdefaults"));
    m_defaults->setMinimumSize(200, 24);
    m_done = new QPushButton(tr("Done"), control);
    m_done->setObjectName(QStringLiteral("btnEditingDone"));
    m_done->setWhatsThis(QStringLiteral("adeditdone"));
    m_done->setMinimumSize(50, 24);
    for (QPushButton* b : {m_defaults, m_done}) {
        b->setProperty("style", QStringLiteral("btn_workflow"));
        b->setFlat(true);
        buttons->addWidget(b);
    }
    operations->addLayout(buttons);
    operations->addStretch(1);
    controlBox->addLayout(operations);
    controlBox->addStretch(1);

    // The order in which pages are added matters, because they are later shown by number: 1 is the
    // load page and 2 the test image page.
    m_connection = DisplayConnectionPanel::add(m_stack, "btnConnectRetry2");

    QWidget* load = DisplayConnectionPanel::addPage(m_stack, "loadPage");
    auto* loadBox = new QVBoxLayout(load);
    m_connectedDisplay = addConnectedDisplay(load, loadBox, QStringLiteral("lblConnectedDisplay"),
                                             QStringLiteral("edConnectedDisplay"));
    loadBox->addWidget(addFileData(load), 1);

    QWidget* image = DisplayConnectionPanel::addPage(m_stack, "testImagePage");
    auto* imageBox = new QVBoxLayout(image);
    m_connectedDisplay2 = addConnectedDisplay(image, imageBox, QStringLiteral("lblConnectedDisplay_2"),
                                              QStringLiteral("edConnectedDisplay_2"));
    m_editMessage = DisplayPageFrame::label(image, QStringLiteral("lblEditMessage"), QString());
    m_editMessage->setWordWrap(true);
    // Plain text keeps Qt from interpreting anything in a message as rich text markup.
    m_editMessage->setTextFormat(Qt::PlainText);
    m_editMessage->setStyleSheet(kWarning);
    m_editMessage->setAlignment(Qt::AlignCenter);
    m_editMessage->hide();
    imageBox->addWidget(m_editMessage);
    m_testImage = DisplayPageFrame::label(image, QStringLiteral("lblTestImage"), QString());
    m_testImage->setMinimumSize(200, 200);
    m_testImage->setAlignment(Qt::AlignCenter);
    // The picture is scaled to the label, so it must not make the label grow.
    m_testImage->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    imageBox->addWidget(m_testImage, 1);
    // Has to come before the picture is loaded, since a ":/" path can only be found once its Qt
    // resource is registered. With a null picture, onResizeTestImage draws nothing.
    initHardwareCalResources();
    m_testPicture = QPixmap(QStringLiteral(":/TestImageComposition.png"));
    m_stack->setCurrentIndex(2);

    for (int axis = 0; axis < 6; ++axis) {
        // Captured by value in both lambdas, so each slider keeps its own axis after the loop has
        // ended.
        const auto color = DisplayProfileOptionsInfo::eAxisColor(axis);
        connect(m_hue[std::size_t(axis)], &DravikStyleSliderWidget::dataChanged, this,
                [this, color](float v) { sendGain(false, color, v); });
        connect(m_saturation[std::size_t(axis)], &DravikStyleSliderWidget::dataChanged, this,
                [this, color](float v) { sendGain(true, color, v); });
    }
    // The activated signal is sent for a choice by the user, not for setCurrentIndex, so resetting
    // the list to its first entry after a connection loads no preset.
    connect(m_preset, qOverload<int>(&QComboBox::activated), this, &AdvancedEditorView::choosePreset);
    connect(m_defaults, &QPushButton::clicked, this, &AdvancedEditorView::useDefaultSettings);
    connect(m_done, &QPushButton::clicked, this, &AdvancedEditorView::editingDone);
    connectSelection();
    // Touches widgets from all parts of the page, so it can run only after everything above has
    // been created.
    resetPage();
    m_connection.connectError->hide();
}

AdvancedEditorView::~AdvancedEditorView()
{
    // The connection thread must have ended before the members of this object are destroyed.
    m_connectionThread.wait();
}

AdvancedEditorWorkflow* AdvancedEditorView::workflow() const
{
    // A workflow given to the constructor takes precedence. Otherwise the result can be null, when
    // there is no current workflow or it is of another type, so callers check it.
    if (m_workflow)
        return m_workflow;
    return qobject_cast<AdvancedEditorWorkflow*>(WorkFlow::currentAdvancedEditorWorkflow());
}

DisplaySelectionWorkflow* AdvancedEditorView::selectionWorkflow() const
{
    return workflow();
}

void AdvancedEditorView::connectToWorkflow(bool connectIt)
{
    AdvancedEditorWorkflow* w = workflow();
    if (!w)
        return;
    // Both showEvent and selectDisplay ask for the connection. Without the flag a second request
    // would connect each signal again, and one slider move would send its gain twice.
    if (connectIt && !m_connectedToWorkflow) {
        connect(this, &AdvancedEditorView::sgSelectPreset, w, &AdvancedEditorWorkflow::onSelectPreset);
        connect(this, &AdvancedEditorView::sgSetHue, w, &AdvancedEditorWorkflow::onSetHue);
        connect(this, &AdvancedEditorView::sgSetSaturation, w, &AdvancedEditorWorkflow::onSetSaturation);
        connect(this, &AdvancedEditorView::sgSelectDisplay2, w, &AdvancedEditorWorkflow::onSelectDisplay);
        connect(this, &AdvancedEditorView::sgGetFeatureSupport, w, &AdvancedEditorWorkflow::onGetFeatureSupport);
        connect(this, &AdvancedEditorView::sgSetHueSaturation, w, &AdvancedEditorWorkflow::onSetHueSaturation);
        connect(this, &AdvancedEditorView::sgGetHueSaturation, w, &AdvancedEditorWorkflow::onGetHueSaturation);
        connect(this, &AdvancedEditorView::sgEditingDone, w, &AdvancedEditorWorkflow::onEditingDone);
        connect(w, &AdvancedEditorWorkflow::sgAxisGainNotTaken, this, &AdvancedEditorView::onAxisGainNotTaken);
        m_connectedToWorkflow = true;
    } else if (!connectIt && m_connectedToWorkflow) {
        // Removes all connections between the page and the workflow in both directions, including
        // any made outside this method.
        disconnect(this, nullptr, w, nullptr);
        disconnect(w, nullptr, this, nullptr);
        m_connectedToWorkflow = false;
    }
}

void AdvancedEditorView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    connectToWorkflow(true);
    resetPage();
}

void AdvancedEditorView::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // The wait below blocks the user interface until the connection attempt ends, hence the
    // cursor.
    OverrideCursor wait(Qt::WaitCursor);
    // The calibration library takes one caller at a time: a connection still being made ends
    // before the editing does and the next page reaches the display.
    m_connectionThread.wait();
    // Must be sent before disconnecting, or the workflow would not hear that editing has ended.
    emit sgEditingDone();
    connectToWorkflow(false);
}

void AdvancedEditorView::resizeEvent(QResizeEvent* event)
{
    DisplayConnectionPage::resizeEvent(event);
    // Delayed so that the layout can give the label its new size before the picture is scaled to
    // it.
    QTimer::singleShot(50, this, &AdvancedEditorView::onResizeTestImage);
}

void AdvancedEditorView::onResizeTestImage()
{
    if (m_testPicture.isNull() || m_testImage->width() < 2 || m_testImage->height() < 2)
        return;
    // Scales from the untouched original each time, so repeated resizing does not add up to a
    // blurred picture.
    m_testImage->setPixmap(m_testPicture.scaled(m_testImage->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void AdvancedEditorView::resetPage()
{
    // Returns the page to its locked state. The slider positions, the held values and the visible
    // page of the stack are left alone.
    m_connection.connectError->hide();
    m_connection.selectedDisplay->clear();
    m_fileData->clear();
    m_preset->setEnabled(false);
    setEditingEnabled(false);
    showEditMessage(QString());
}

void AdvancedEditorView::setEditingEnabled(bool enabled)
{
    // The preset list is not part of this: it depends on feature support, while these controls
    // also need a real preset to be loaded.
    for (int axis = 0; axis < 6; ++axis) {
        m_hue[std::size_t(axis)]->setEnabled(enabled);
        m_saturation[std::size_t(axis)]->setEnabled(enabled);
    }
    m_defaults->setEnabled(enabled);
    m_done->setEnabled(enabled);
}

// Takes twelve values, the six hues followed by the six saturations in axis order: values[1] is
// the green hue and values[7] the green saturation. A vector of any other length changes nothing.
void AdvancedEditorView::setSliders(const std::vector<unsigned char>& values)
{
    for (int axis = 0; axis < 6 && values.size() == 12; ++axis) {
        m_hue[std::size_t(axis)]->setData(float(values[std::size_t(axis)]));
        m_saturation[std::size_t(axis)]->setData(float(values[std::size_t(axis + 6)]));
    }
    // The same values become the ones a refused change falls back to.
    for (std::size_t i = 0; i < 12 && values.size() == 12; ++i)
        m_held[i] = float(values[i]);
}

void AdvancedEditorView::sendGain(bool saturation, DisplayProfileOptionsInfo::eAxisColor color, float value)
{
    // Cleared before the emit because onAxisGainNotTaken sets it during the emit. A queued
    // connection would deliver the refusal too late, and the refused value would be recorded as
    // held.
    m_notTaken = false;
    if (saturation)
        emit sgSetSaturation(color, value);
    else
        emit sgSetHue(color, value);
    // The workflow answers before the emit returns; without a refusal the display holds the value.
    if (m_notTaken)
        return;
    // Uses the same layout as setSliders: the saturation of magenta, axis 4, is stored at 4 + 6 =
    // 10.
    m_held[std::size_t(int(color) + (saturation ? 6 : 0))] = value;
    // A change that was taken also clears the message about an earlier refusal.
    showEditMessage(QString());
}

void AdvancedEditorView::onAxisGainNotTaken(bool saturation, DisplayProfileOptionsInfo::eAxisColor color, float gain,
                                            int held)
{
    // The axis indexes tables of six, so a value outside 0 to 5 is dropped before anything is
    // changed.
    const int axis = int(color);
    if (axis < 0 || axis > 5)
        return;
    m_notTaken = true;
    const std::size_t index = std::size_t(axis + (saturation ? 6 : 0));
    // A held value of zero or more is what the display reports to keep and replaces the remembered
    // one. A negative one means it is not known, so the last value taken remains.
    if (held >= 0)
        m_held[index] = float(held);
    DravikStyleSliderWidget* slider = saturation ? m_saturation[std::size_t(axis)] : m_hue[std::size_t(axis)];
    // Moves the slider back, so it does not go on showing a gain that the display refused.
    slider->setData(m_held[index]);
    // For magenta "M:" becomes "M", which gives "saturation M" in the message.
    const QString what = (saturation ? tr("saturation %1") : tr("hue %1")).arg(QLatin1String(kAxisLetters[axis]).chopped(1));
    // Shown without its fraction: a gain of 130.7 appears as 130.
    const QString value = QString::number(int(gain));
    showEditMessage(held >= 0 ? tr("The display did not take %1 %2: it keeps %3.").arg(what, value).arg(held)
                              : tr("The display did not take %1 %2. The slider shows the last value the display "
                                   "took, %3.")
                                    .arg(what, value, QString::number(int(m_held[index]))));
}

void AdvancedEditorView::showEditMessage(const QString& text)
{
    // An empty text hides the label, which leaves its space to the test image.
    m_editMessage->setText(text);
    m_editMessage->setVisible(!text.isEmpty());
}

void AdvancedEditorView::selectDisplay(const DisplayInfo& di)
{
    // The connection must exist before the selection signal is sent, otherwise the workflow would
    // not receive it.
    connectToWorkflow(true);
    AdvancedEditorWorkflow* w = workflow();
    // A write keeps serving events while it runs, so a selection can arrive in the middle of it;
    // it is ignored, as is one made without a workflow.
    if (!w || w->isWriting())
        return;
    openChosenDisplay(*w, [&] { emit sgSelectDisplay2(di); });
}

void AdvancedEditorView::onConnectionFinished(bool success)
{
    // Waits for the thread to end before its error code is read below.
    m_connectionThread.wait();
    qDebug() << "Connection finished " << success;
    if (!success) {
        m_connection.showFailure(
            kCentred.arg(tr("The display could not be opened (status %1).").arg(m_connectionThread.errorCode())));
        return;
    }
    // The entries are added on the first successful connection only, so later ones do not
    // duplicate them. Each carries its preset number, with -1 marking the prompt that is not a
    // preset.
    if (m_preset->count() == 0) {
        m_preset->addItem(tr("-- Select calibration preset --"), -1);
        m_preset->addItem(tr("Calibration 1"), 1);
        m_preset->addItem(tr("Calibration 2"), 2);
        m_preset->addItem(tr("Calibration 3"), 3);
    }
    m_preset->setCurrentIndex(0);
    m_stack->setCurrentIndex(1);
    // Getting the label can throw. The error is logged and the feature check is then not
    // scheduled.
    try {
        m_connectedDisplay->setText(displayLabel());
        m_connectedDisplay2->setText(displayLabel());
    } catch (const Exception& e) {
        logError(LOG_HERE, QString::fromUtf8(e.what()));
        return;
    }
    // Goes through the event loop first, so the load page can be painted before the display is
    // queried.
    QTimer::singleShot(50, this, &AdvancedEditorView::checkFeatureSupport);
}

void AdvancedEditorView::checkFeatureSupport()
{
    OverrideCursor wait(Qt::WaitCursor);
    // Filled in by the workflow through the reference. If no slot answers, it stays false and the
    // display is treated as not supporting the feature.
    bool supported = false;
    emit sgGetFeatureSupport(supported);
    if (supported)
        m_fileData->clear();
    else
        m_fileData->setHtml(kHead + kRow.arg(kIndentWarning, tr("This display does not support this feature.")) + kEnd);
    m_preset->setEnabled(supported);
}

void AdvancedEditorView::choosePreset(int index)
{
    // Remembered for the delayed load. If a second choice comes within the 100 ms, both loads run
    // with the later preset.
    m_currentPreset = m_preset->itemData(index).toInt();
    QTimer::singleShot(100, this, &AdvancedEditorView::loadPresetValues);
}

void AdvancedEditorView::loadPresetValues()
{
    OverrideCursor wait(Qt::WaitCursor);
    // The defaults stand in when the prompt is chosen or when the read does not return exactly
    // twelve values.
    std::vector<unsigned char> values = m_defaults12;
    const bool real = m_currentPreset != -1;
    if (real) {
        // The preset has to be selected before reading, so that the values read belong to it and
        // not to the one active before.
        emit sgSelectPreset(DisplayProfileOptionsInfo::eDisplayPreset(m_currentPreset));
        std::vector<unsigned char> read;
        emit sgGetHueSaturation(read);
        if (read.size() == 12)
            values = read;
    }
    setSliders(values);
    // Choosing the prompt shows the default values but keeps the sliders and both buttons locked,
    // as there is no preset to write to.
    setEditingEnabled(real);
    showEditMessage(QString());
    m_stack->setCurrentIndex(2);
}

void AdvancedEditorView::useDefaultSettings()
{
    OverrideCursor wait(Qt::WaitCursor);
    // The write serves events for seconds: nothing of the page may start another command meanwhile.
    setEditingEnabled(false);
    // The preset list and the display selector are locked separately, since setEditingEnabled
    // covers neither.
    m_preset->setEnabled(false);
    m_selector->setEnabled(false);
    // A copy is sent, so whatever the receiver does with it, the stored defaults put on the
    // sliders next stay unchanged.
    std::vector<unsigned char> values = m_defaults12;
    emit sgSetHueSaturation(values);
    setSliders(m_defaults12);
    m_selector->setEnabled(true);
    m_preset->setEnabled(true);
    setEditingEnabled(true);
}

void AdvancedEditorView::editingDone()
{
    OverrideCursor wait(Qt::WaitCursor);
    // Hiding the page sends this signal again, so the workflow can receive it twice for one
    // editing session.
    emit sgEditingDone();
    // Stays disabled until loading a preset or writing the defaults enables the editing controls
    // again.
    m_done->setEnabled(false);
}
