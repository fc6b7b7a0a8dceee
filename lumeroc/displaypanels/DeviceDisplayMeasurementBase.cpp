/*
 * Builds the instrument panel as nested page stacks and carries a single reading from the
 * instrument to whoever wants it. Connecting wires the buttons and registers a listener with the
 * family's shared controller; the Measure button then starts a reading, which is stored, judged
 * valid or not, and shown on the result page. Keep, Save and Cancel report the outcome by signal
 * and afterwards let go of the instrument. The connected flag makes connecting and disconnecting
 * repeatable, and the validity flag governs both the buttons and saving. Showing, hiding and focus
 * changes decide when the panel listens.
 */
#include "DeviceDisplayMeasurementBase.h"

#include "ChromaticityWidget.h"
#include "DeviceController.h"
#include "DeviceStatusControlBase.h"
#include "DisplayPatchMeasureDelegate.h"
#include "ReflectionContainerWidget.h"

#include "Customization.h"
#include "CxfWrapper.h"
#include "DisplayLog.h"
#include "Glimra3Ambient.h"
#include "Glimra3PaperInBooth.h"
#include "Glimra3SecondDisplay.h"
#include "Logger.h"
#include "MessageBoxes.h"
#include "SaveFile.h"
#include "SpectrelAmbient.h"
#include "SpectrelPaperInBooth.h"
#include "SpectrelSecondDisplay.h"
#include "WhitePatchWindow.h"
#include "YxyColorValue.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

QWidget* page(QStackedWidget* stack, const QString& name)
{
    // Made without a parent; addWidget hands the page to the stack, which owns it from then on.
    auto* widget = new QWidget;
    widget->setObjectName(name);
    stack->addWidget(widget);
    return widget;
}

QLabel* instruction(const QString& name, const QString& text)
{
    // The label has no parent yet: the caller has to put it into a layout, which gives it one.
    auto* label = new QLabel(text);
    label->setObjectName(name);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    // The panel's pages lie on the light picture area: the window's white text would vanish there.
    label->setStyleSheet(QStringLiteral("gray_text"));
    return label;
}

QPushButton* button(const QString& name, const QString& text)
{
    auto* b = new QPushButton(text);
    b->setObjectName(name);
    b->setStyleSheet(QStringLiteral("mac_btn_single"));
    return b;
}

// A page's picture area (a reflection container in a fresh vertical layout).
ReflectionContainerWidget* pictureArea(QWidget* owner, const QString& name)
{
    // The owner must not have a layout yet, since a widget accepts just one. setupForm later
    // fetches this layout through layout() to append the instruction text below the picture.
    auto* layout = new QVBoxLayout(owner);
    auto* container = new ReflectionContainerWidget;
    container->setObjectName(name);
    layout->addWidget(container, 1);
    return container;
}

void logError(const QMessageLogContext& where, const QString& message)
{
    displayLog()->error(where, message);
}

} // namespace

DeviceDisplayMeasurementBase::DeviceDisplayMeasurementBase(bool hideSave, bool whitePoint,
                                                           DeviceStatusControlBase* statusPanel,
                                                           const std::string& familyName)
    : m_reading(5, nullptr), m_whitePoint(whitePoint), m_hideSave(hideSave), m_family(familyName),
      m_statusPanel(statusPanel)
{
    // The whole form exists before the body of a subclass constructor runs, so a subclass can
    // adjust pages and buttons there. No click is wired yet; that is left to connectDevice.
    setupForm();
}

DeviceDisplayMeasurementBase::~DeviceDisplayMeasurementBase()
{
    // A panel destroyed while shown is hidden by QWidget's destructor, after this part of it is
    // gone: the focus change that hiding sends must not reach it then.
    if (m_focusTracking)
        disconnect(qApp, &QApplication::focusChanged, this, &DeviceDisplayMeasurementBase::onFocusChanged);
    // The window is made on demand, so this may be a delete of null, which does nothing.
    delete m_whitePatchWindow;
    // A page may have placed the status panel in another container, where it is not a child of
    // this widget and would outlive it without this delete.
    delete m_statusPanel;
}

// The outer stack has four pages: connection, calibration, measurement and error. Calibration
// holds an inner stack with a page for each of ambient, second display and paper in booth;
// measurement holds the same three and a result page. What is shown therefore depends on the
// current page of the outer stack and of the inner one.
void DeviceDisplayMeasurementBase::setupForm()
{
    setObjectName(QStringLiteral("SpectrelDisplayMeasurementBaseForm"));
    auto* layout = new QVBoxLayout(this);
    deviceStackedWidget = new QStackedWidget(this);
    deviceStackedWidget->setObjectName(QStringLiteral("deviceStackedWidget"));

    connectionPage = page(deviceStackedWidget, QStringLiteral("connectionPage"));
    auto* connection = new QVBoxLayout(connectionPage);
    connection->addWidget(instruction(QStringLiteral("connectionLabel"), tr("Please connect your device.")), 1);
    cancelDeviceConnectionButton = button(QStringLiteral("cancelDeviceConnectionButton"), tr("Cancel"));
    connection->addWidget(cancelDeviceConnectionButton, 0, Qt::AlignHCenter);

    calibrationPage = page(deviceStackedWidget, QStringLiteral("calibrationPage"));
    auto* calibration = new QVBoxLayout(calibrationPage);
    calibrationStackedWidget = new QStackedWidget;
    calibrationStackedWidget->setObjectName(QStringLiteral("calibrationStackedWidget"));
    ambientPage = page(calibrationStackedWidget, QStringLiteral("ambientPage"));
    auto* ambientCal = new QVBoxLayout(ambientPage);
    // Laid out by hand instead of with pictureArea, so that picture and text both get stretch 1
    // and share the height equally. On the other two calibration pages the picture takes the spare
    // room.
    reflectionContainerAmbientCalWidget = new ReflectionContainerWidget;
    reflectionContainerAmbientCalWidget->setObjectName(QStringLiteral("reflectionContainerAmbientCalWidget"));
    ambientInstructionsLabel = instruction(QStringLiteral("ambientInstructionsLabel"), QString());
    ambientCal->addWidget(reflectionContainerAmbientCalWidget, 1);
    ambientCal->addWidget(ambientInstructionsLabel, 1);
    secondDisplayPage = page(calibrationStackedWidget, QStringLiteral("secondDisplayPage"));
    secondDisplayCalReflWidget = pictureArea(secondDisplayPage, QStringLiteral("secondDisplayCalReflWidget"));
    secondDisplayInstructionsLabel = instruction(QStringLiteral("secondDisplayInstructionsLabel"), QString());
    // Relies on pictureArea having installed the page's layout just before; without it layout()
    // would be null.
    secondDisplayPage->layout()->addWidget(secondDisplayInstructionsLabel);
    paperInBoothPage = page(calibrationStackedWidget, QStringLiteral("paperInBoothPage"));
    paperInBoothCalReflWidget = pictureArea(paperInBoothPage, QStringLiteral("paperInBoothCalReflWidget"));
    boothInstructionsLabel = instruction(QStringLiteral("boothInstructionsLabel"), QString());
    paperInBoothPage->layout()->addWidget(boothInstructionsLabel);
    calibration->addWidget(calibrationStackedWidget, 1);
    auto* calibrationButtons = new QHBoxLayout;
    // connectDevice leaves this button's click unwired. Whether it can be pressed is set by
    // offerCalibration.
    calibrateButton = button(QStringLiteral("calibrateButton"), tr("Calibrate"));
    cancelCalibrationButton = button(QStringLiteral("cancelCalibrationButton"), tr("Cancel"));
    calibrationButtons->addStretch();
    calibrationButtons->addWidget(cancelCalibrationButton);
    calibrationButtons->addWidget(calibrateButton);
    calibration->addLayout(calibrationButtons);

    measurementPage = page(deviceStackedWidget, QStringLiteral("measurementPage"));
    auto* measurement = new QVBoxLayout(measurementPage);
    measurementStackedWidget = new QStackedWidget;
    measurementStackedWidget->setObjectName(QStringLiteral("measurementStackedWidget"));
    ambientMeasurePage = page(measurementStackedWidget, QStringLiteral("ambientMeasurePage"));
    auto* ambientMeasure = new QVBoxLayout(ambientMeasurePage);
    ambMeasureReflWidget = new ReflectionContainerWidget;
    ambMeasureReflWidget->setObjectName(QStringLiteral("ambMeasureReflWidget"));
    ambientMeasureInstructionsLabel = instruction(QStringLiteral("ambientMeasureInstructionsLabel"), QString());
    noAmbientWidget = instruction(QStringLiteral("noAmbientWidget"), tr("This device does not support ambient measurements."));
    // An explicit hide lasts when the page itself is shown, so the text stays out of sight until
    // something shows it on purpose.
    noAmbientWidget->hide();
    ambientMeasure->addWidget(ambMeasureReflWidget, 1);
    ambientMeasure->addWidget(ambientMeasureInstructionsLabel, 1);
    ambientMeasure->addWidget(noAmbientWidget, 1);
    secondDisplayMeasurePage = page(measurementStackedWidget, QStringLiteral("secondDisplayMeasurePage"));
    secondDisplayMeasureReflWidget = pictureArea(secondDisplayMeasurePage, QStringLiteral("secondDisplayMeasureReflWidget"));
    secondDisplayMeasureInstructionsLabel = instruction(
        QStringLiteral("secondDisplayMeasureInstructionsLabel"),
        tr("Click the White Patch button and drag the white patch window to the target display. Mount the device in "
           "the center of the white patch window and click the Measure button."));
    secondDisplayMeasurePage->layout()->addWidget(secondDisplayMeasureInstructionsLabel);
    paperInBoothMeasurePage = page(measurementStackedWidget, QStringLiteral("paperInBoothMeasurePage"));
    paperInBoothMeasureReflWidget = pictureArea(paperInBoothMeasurePage, QStringLiteral("paperInBoothMeasureReflWidget"));
    boothMeasureInstructionsLabel = instruction(
        QStringLiteral("boothMeasureInstructionsLabel"),
        tr("Place your paper in the light booth. Point your device at the paper and click the Measure button."));
    paperInBoothMeasurePage->layout()->addWidget(boothMeasureInstructionsLabel);
    shoeSolePage = page(measurementStackedWidget, QStringLiteral("shoeSolePage"));
    auto* result = new QVBoxLayout(shoeSolePage);
    // Sits on the page that showResultOr brings up once the reading holds the wanted colour value.
    chromaticityWidget = new ChromaticityWidget;
    chromaticityWidget->setObjectName(QStringLiteral("chromaticityWidget"));
    result->addWidget(chromaticityWidget, 1);
    errMeasureWidget = instruction(QStringLiteral("errMeasureWidget"),
                                   tr("Invalid measurement. Please ensure that the device is positioned correctly "
                                      "and measure again."));
    // Placed below the inner stack and not on one of its pages, so the message can appear under
    // whichever measurement page is current. showValidity switches it.
    errMeasureWidget->hide();
    measurement->addWidget(measurementStackedWidget, 1);
    measurement->addWidget(errMeasureWidget);
    auto* separator = new QFrame;
    separator->setObjectName(QStringLiteral("line"));
    separator->setFrameShape(QFrame::HLine);
    line = separator;
    measurement->addWidget(line);
    auto* measurementButtons = new QHBoxLayout;
    whitePatchButton = button(QStringLiteral("whitePatchButton"), tr("White Patch"));
    // Starts hidden, as the white patch is not needed for every kind of measurement; the button
    // has to be shown explicitly where it is wanted.
    whitePatchButton->hide();
    measurementButtons->addWidget(whitePatchButton);
    measureButton = button(QStringLiteral("measureButton"), tr("Measure"));
    keepMeasurementButton = button(QStringLiteral("keepMeasurementButton"), tr("Keep Measurement"));
    saveButton = button(QStringLiteral("saveButton"), tr("Save As..."));
    cancelMeasurementButton = button(QStringLiteral("cancelMeasurementButton"), tr("Cancel"));
    measurementButtons->addStretch();
    // The order in this list is the order on screen from left to right, behind the stretch.
    for (QPushButton* b : {cancelMeasurementButton, saveButton, keepMeasurementButton, measureButton})
        measurementButtons->addWidget(b);
    measurement->addLayout(measurementButtons);

    errorPage = page(deviceStackedWidget, QStringLiteral("errorPage"));
    auto* error = new QVBoxLayout(errorPage);
    error->addWidget(instruction(QStringLiteral("errorLabel"), tr("Device does not support single ambient measurements")));
    cancelSingleAmbientButton = button(QStringLiteral("cancelSingleAmbientButton"), tr("Cancel"));
    error->addWidget(cancelSingleAmbientButton, 0, Qt::AlignHCenter);
    layout->addWidget(deviceStackedWidget);
    deviceStackedWidget->setCurrentWidget(connectionPage);
}

TorvaneDevice::DeviceController* DeviceDisplayMeasurementBase::controller() const
{
    // Looked up on each call and not kept, so callers get the controller registered at that
    // moment. They test for null before using it.
    return TorvaneDevice::DeviceController::sharedControllerForDevice(m_family);
}

void DeviceDisplayMeasurementBase::setMeasureDelegate(DisplayPatchMeasureDelegate* delegate)
{
    m_delegate = delegate;
    // A delegate without a text of its own leaves the label unchanged, and so does a null
    // delegate: text set by an earlier delegate then stays.
    if (delegate && !delegate->instructionText.isEmpty())
        ambientMeasureInstructionsLabel->setText(delegate->instructionText);
}

void DeviceDisplayMeasurementBase::reset()
{
    // The validity flag is read here, not changed: to start with the buttons off,
    // setMeasurementValid(false) has to be called before reset.
    keepMeasurementButton->setEnabled(m_valid);
    saveButton->setEnabled(m_valid);
    if (m_hideSave)
        saveButton->setVisible(false);
    clearReading();
    // Does nothing when the panel is connected already, so reset may be called repeatedly.
    connectDevice();
}

void DeviceDisplayMeasurementBase::clearReading()
{
    m_reading.clear();
    // Set again after each clear, so that every new reading starts from the same condition.
    m_reading.setMeasurementCondition(5);
}

bool DeviceDisplayMeasurementBase::takeReading(const std::vector<TorvaneDevice::Measurement>& measurements)
{
    // Clearing first means that an empty list or a failed conversion leaves an empty reading, not
    // the previous one. Of several measurements the first is used; the emptiness test must stay in
    // front, because front() on an empty vector is undefined.
    clearReading();
    return !measurements.empty() && m_reading.setFromDeviceMeasurement(measurements.front());
}

void DeviceDisplayMeasurementBase::showResultOr(int valueKind, QWidget* measurePage)
{
    // The result page needs both a successful lookup and a non-null value; otherwise the given
    // measure page is shown, ready for another try.
    KvCT::ColorValue* value = nullptr;
    measurementStackedWidget->setCurrentWidget(m_reading.colorValue(valueKind, value) && value ? shoeSolePage
                                                                                             : measurePage);
}

bool DeviceDisplayMeasurementBase::offersMode(TorvaneDevice::DeviceController* instrument, const std::string& mode)
{
    // More than a query: when the mode is missing, the panel moves to the error page before false
    // is returned. The instrument must not be null.
    if (instrument->hasMode(mode))
        return true;
    deviceStackedWidget->setCurrentWidget(errorPage);
    return false;
}

void DeviceDisplayMeasurementBase::showInstrumentGone()
{
    // The panel stays registered as a listener and m_connected is untouched, so a returning
    // instrument can still be noticed. Receivers hear of the lost calibration before they hear
    // that the instrument is offline.
    m_statusPanel->deviceNotFound();
    deviceStackedWidget->setCurrentWidget(connectionPage);
    emit sgDeviceCalibrationChanged(false);
    emit sgDeviceOnline(false);
}

void DeviceDisplayMeasurementBase::connectDevice()
{
    if (m_connected)
        return;
    // Set, like the button connections, before the listener is added: the controller reports its
    // state at once, and a nested call to connectDevice must find the work done.
    m_connected = true;
    connect(measureButton, &QPushButton::clicked, this, &DeviceDisplayMeasurementBase::onTakeMeasurement);
    connect(keepMeasurementButton, &QPushButton::clicked, this, &DeviceDisplayMeasurementBase::onKeepMeasurementClicked);
    connect(saveButton, &QPushButton::clicked, this, &DeviceDisplayMeasurementBase::onSave);
    connect(whitePatchButton, &QPushButton::clicked, this, &DeviceDisplayMeasurementBase::onWhitePatch);
    for (QPushButton* cancel : {cancelMeasurementButton, cancelCalibrationButton, cancelSingleAmbientButton,
                                cancelDeviceConnectionButton})
        connect(cancel, &QPushButton::clicked, this, &DeviceDisplayMeasurementBase::onCancel);
    // Without a controller the buttons are wired all the same, so Cancel still works.
    if (TorvaneDevice::DeviceController* shared = controller())
        shared->addListener(listener());
}

void DeviceDisplayMeasurementBase::disconnectDevice()
{
    if (!m_connected)
        return;
    m_connected = false;
    if (TorvaneDevice::DeviceController* shared = controller())
        shared->removeListener(listener());
    // Has to name the same eight buttons that connectDevice wires. One left out would keep its old
    // connection, and after the next connect a single click would run its slot twice. Clicks going
    // to other receivers are not affected.
    for (QPushButton* b : {measureButton, keepMeasurementButton, cancelMeasurementButton, cancelCalibrationButton,
                           cancelSingleAmbientButton, cancelDeviceConnectionButton, saveButton, whitePatchButton})
        disconnect(b, &QPushButton::clicked, this, nullptr);
}

void DeviceDisplayMeasurementBase::deviceConnected(TorvaneDevice::DeviceController* controller)
{
    // The status panel is updated first, so it already shows the instrument when receivers of the
    // signal react.
    m_statusPanel->deviceConnected(controller);
    emit sgDeviceOnline(true);
}

void DeviceDisplayMeasurementBase::onTakeMeasurement()
{
    // Starts the measurement and ignores the click when there is no controller; the reading is not
    // handled in this slot.
    if (TorvaneDevice::DeviceController* shared = controller())
        shared->measure();
}

void DeviceDisplayMeasurementBase::onKeepMeasurementClicked()
{
    // The reading goes to one side or the other: a delegate takes the place of the panel's own
    // signal, which also carries the white point flag.
    if (m_delegate)
        emit m_delegate->sgKeepMeasurement(m_reading);
    else
        emit sgMeasurementKept(m_reading, m_whitePoint);
    disconnectDevice();
}

void DeviceDisplayMeasurementBase::onCancel()
{
    // Receivers must not delete the panel directly while handling this signal, because
    // disconnectDevice still runs on it afterwards; deleteLater is the way to dispose of it. The
    // same holds for the keep and save signals.
    emit sgCancelled(m_whitePoint);
    disconnectDevice();
}

void DeviceDisplayMeasurementBase::offerCalibration(bool offered)
{
    // Button and signal change together, so a page that offers its own calibration control can
    // stay in step with the panel.
    calibrateButton->setEnabled(offered);
    emit sgCalibrationOffered(offered);
}

void DeviceDisplayMeasurementBase::setMeasurementValid(bool valid)
{
    // Stores the result without touching the form. Call showValidity, or reset, afterwards to
    // bring the buttons into line.
    m_valid = valid;
}

void DeviceDisplayMeasurementBase::showValidity()
{
    // Sets the message and the two buttons from the one flag, so the error text and an enabled
    // Keep do not appear together.
    errMeasureWidget->setVisible(!m_valid);
    keepMeasurementButton->setEnabled(m_valid);
    saveButton->setEnabled(m_valid);
}

DeviceDisplayMeasurementBase* DeviceDisplayMeasurementBase::create(int measureMode, int deviceKind, bool hideSave,
                                                                   DisplayPatchMeasureDelegate* delegate)
{
    // Without a delegate the panel counts as not measuring a white point.
    const bool whitePoint = delegate && delegate->measuresWhitePoint();
    DeviceDisplayMeasurementBase* panel = nullptr;
    // Every kind other than 11 gets a spectrophotometer panel. Mode 1 with kind 11 makes a
    // Glimra3SecondDisplay, mode 1 with kind 0 a SpectrelSecondDisplay.
    const bool colorimeter = deviceKind == 11;
    switch (measureMode) {
    case 0:
        // The two branches have unrelated pointer types; casting one to the base gives the
        // conditional expression a common type.
        panel = colorimeter ? static_cast<DeviceDisplayMeasurementBase*>(new Glimra3Ambient(hideSave, whitePoint))
                            : new SpectrelAmbient(hideSave, whitePoint);
        break;
    case 1:
        panel = colorimeter ? static_cast<DeviceDisplayMeasurementBase*>(new Glimra3SecondDisplay(hideSave, whitePoint))
                            : new SpectrelSecondDisplay(hideSave, whitePoint);
        break;
    case 2:
        panel = colorimeter ? static_cast<DeviceDisplayMeasurementBase*>(new Glimra3PaperInBooth(hideSave, whitePoint))
                            : new SpectrelPaperInBooth(hideSave, whitePoint);
        break;
    default:
        logError(LOG_HERE, QStringLiteral("No single-reading panel for measure mode %1.").arg(measureMode));
        // Callers have to be ready for null, which is the answer to any mode other than 0, 1 or 2.
        return nullptr;
    }
    // Possible once the panel is constructed, since the delegate's text goes into a label that
    // setupForm has made.
    panel->setMeasureDelegate(delegate);
    return panel;
}

bool DeviceDisplayMeasurementBase::saveReadingTo(const QString& path, QString* reason)
{
    // The reason is filled in when writing the file fails. This return and the next leave it
    // untouched, so callers should pass an empty string.
    if (!m_valid || path.isEmpty()) {
        logError(LOG_HERE, QStringLiteral("No valid reading to save."));
        return false;
    }
    QString text;
    // An empty document counts as a failure too, even if the serializer reports success; otherwise
    // an empty file would be written.
    if (!CxfWrapper::instance()->serializeAmbientMeasurementToCxf(m_reading, text) || text.isEmpty()) {
        logError(LOG_HERE, QStringLiteral("The reading could not be written as a measurement document."));
        return false;
    }
    // The result is not checked here: if the folder cannot be made, writing the file fails and is
    // reported below.
    QDir().mkpath(QFileInfo(path).absolutePath());
    // Kept in a local variable so that the pointer handed to saveFile stays valid during the call.
    const QByteArray bytes = text.toUtf8();
    std::string why;
    if (!os::saveFile(QFile::encodeName(path).toStdString(), bytes.constData(), std::size_t(bytes.size()), &why)) {
        // The line names the file already: it gains the system's cause.
        logError(LOG_HERE, QStringLiteral("Could not save file %1: %2").arg(path, QString::fromLocal8Bit(os::causeOf(why).c_str())));
        if (reason)
            *reason = QString::fromLocal8Bit(why.c_str());
        return false;
    }
    return true;
}

void DeviceDisplayMeasurementBase::onSave()
{
    const QString folder = measurementsFolder();
    // Made beforehand so that the dialog has an existing folder to open in.
    QDir().mkpath(folder);
    QString path = QFileDialog::getSaveFileName(this, tr("Save As..."), folder, tr("Measurement files (*.cxf)"));
    if (path.isEmpty())
        return;
    // "reading" becomes "reading.cxf" and "reading.txt" becomes "reading.txt.cxf", while
    // "reading.CXF" stays as it is.
    if (!path.endsWith(QStringLiteral(".cxf"), Qt::CaseInsensitive))
        path += QStringLiteral(".cxf");
    QString reason;
    if (!saveReadingTo(path, &reason)) {
        const QString text = tr("The measurement could not be saved to %1.").arg(path);
        showWarningMessage(this, tr("Save As..."), withReason(text, reason),
                           QMessageBox::Ok, QMessageBox::Ok);
        // After a failure the panel stays connected and keeps its reading, so the user can save
        // again elsewhere. Cancelling the dialog above has the same effect.
        return;
    }
    emit sgSavedMeasurements(path, m_whitePoint);
    disconnectDevice();
}

void DeviceDisplayMeasurementBase::onWhitePatch()
{
    // Made at the first click and used again later. Connecting inside this branch keeps it to one
    // connection per window, however often the button is pressed.
    if (!m_whitePatchWindow) {
        m_whitePatchWindow = new WhitePatchWindow(this, m_delegate.data());
        connect(m_whitePatchWindow.data(), &QDialog::finished, this, &DeviceDisplayMeasurementBase::onWhitePatchFinished);
    }
    m_whitePatchWindow->show();
    // Measuring is possible from the moment the patch is up; onWhitePatchFinished takes it back
    // when the window is finished, whatever the result code.
    measureButton->setEnabled(true);
}

void DeviceDisplayMeasurementBase::onWhitePatchFinished(int)
{
    measureButton->setEnabled(false);
}

void DeviceDisplayMeasurementBase::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Show events can come more than once without a hide between them. The flag keeps a single
    // connection, and a second one would handle each focus change twice.
    if (!m_focusTracking) {
        connect(qApp, &QApplication::focusChanged, this, &DeviceDisplayMeasurementBase::onFocusChanged);
        m_focusTracking = true;
    }
    updateImages();
}

void DeviceDisplayMeasurementBase::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The pictures depend on the size of their areas, so they are updated after the base class has
    // handled the event.
    updateImages();
}

void DeviceDisplayMeasurementBase::hideEvent(QHideEvent* event)
{
    // The patch is a window of its own and would otherwise stay on screen after the panel has
    // gone.
    if (m_whitePatchWindow && m_whitePatchWindow->isVisible())
        m_whitePatchWindow->hide();
    if (m_focusTracking) {
        disconnect(qApp, &QApplication::focusChanged, this, &DeviceDisplayMeasurementBase::onFocusChanged);
        // Must follow the disconnect: it lets the next show connect again and tells the destructor
        // that nothing is left to undo.
        m_focusTracking = false;
        m_focus.reset();
    }
    QWidget::hideEvent(event);
}

void DeviceDisplayMeasurementBase::onFocusChanged(QWidget* oldWidget, QWidget* newWidget)
{
    // Back in front: the panel listens again and asks for the instrument's state. A first focus
    // is no return: the panel never let go, and a work in progress (a calibration) goes on.
    m_focus.follow(
        oldWidget, newWidget,
        [this] {
            // A page that embeds the panel may react to the same focus change and connect or
            // disconnect it as well; the m_connected test turns the second call into nothing.
            // Listening has to come before the refresh, or the announced state would be missed.
            connectDevice();
            refreshDeviceState();
        },
        [this] { disconnectDevice(); });
}

void DeviceDisplayMeasurementBase::showRecommendedLuminance(double lux, double luminance)
{
    KvCT::ColorValue* stored = nullptr;
    KvCT::YxyColorValue* yxy = nullptr;
    // Without a stored value, or one that can be read as Yxy, the chromaticity display keeps what
    // it shows.
    if (!m_reading.colorValue(4, stored) || !stored || !stored->asYxy(yxy) || !yxy)
        return;
    // Only the luminance is replaced by the recommended one; x and y remain those of the reading,
    // so the white point is drawn at the measured chromaticity.
    yxy->setY(luminance);
    chromaticityWidget->setIlluminanceAndLuminance(lux, luminance);
    chromaticityWidget->setWhitePoint(yxy->x(), yxy->y(), Qt::black);
}
