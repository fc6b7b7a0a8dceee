#include "DeviceStatusControlBase.h"

#include "Customization.h"
#include "DeviceController.h"
#include "DeviceErrorMessage.h"
#include "Logger.h"

#include <QCoreApplication>
#include <QHash>
#include <QImage>
#include <QLabel>

static void initDeviceResources()
{
    Q_INIT_RESOURCE(devices);
}

namespace {

// Written with rgba: Qt reads no alpha from an rgb() colour and would paint the overlay white.
const char* const kTransparent = "background-color: rgba(255, 255, 255, 0);";

QString devicesImage(const char* name)
{
    return QString(":/oxelg2style/Devices/%1-332x92.png").arg(name);
}

} // namespace

DeviceStatusControlBase::DeviceStatusControlBase(QWidget* parent)
    : QWidget(parent)
{
    static const bool resourcesReady = (initDeviceResources(), true);
    (void)resourcesReady;
    setupForm();
    loadImages();
    setCalibrationStandardImage(QPixmap());
}

QPixmap DeviceStatusControlBase::loadImage(const QString& name)
{
    // From an image, not through the pixmap cache: two loads of one file stay two pictures. A
    // built-in resource is decoded once (every measurement page builds panels of some thirty
    // pictures each), and its decoded image is shared by the pictures made from it.
    if (!name.startsWith(QLatin1String(":/")))
        return QPixmap::fromImage(QImage(name));
    static QHash<QString, QImage> decoded;
    auto known = decoded.constFind(name);
    if (known == decoded.constEnd())
        known = decoded.insert(name, QImage(name));
    return QPixmap::fromImage(*known);
}

void DeviceStatusControlBase::setupForm()
{
    if (objectName().isEmpty())
        setObjectName("DeviceStatusBaseWidget");
    resize(332, 92);
    setMinimumSize(0, 92);
    setStyleSheet(QString());
    setWindowTitle(QCoreApplication::translate("DeviceStatusBaseWidget", "Form"));

    auto picture = [this](const char* name, const QString& image) {
        auto* label = new QLabel(this);
        label->setObjectName(name);
        label->setGeometry(0, 0, 332, 92);
        label->setStyleSheet(kTransparent);
        if (!image.isEmpty())
            label->setPixmap(loadImage(image));
        return label;
    };
    m_lblBackground = picture("lblBackground", devicesImage("Device-Status-Disp"));
    m_lblBackground->setStyleSheet(QString());
    m_lblDevice = picture("lblDevice", devicesImage("DSD-Spectrel"));
    m_lblScanMode = picture("lblScanMode", devicesImage("DSD-Spectrel-Scan"));
    m_lblNoFilter = picture("lblNoFilter", devicesImage("DSD-Mode-UVcut"));
    m_lblCalibrationStatus = picture("lblCalibrationStatus", devicesImage("DSD-CALstate-false"));
    m_lblWarning = picture("lblWarning", devicesImage("DSD-Error"));
    m_lblUVCut = picture("lblUVCut", QString());
    m_lblBarCode = picture("lblBarCode", devicesImage("DSD-Tabro-Barcode"));
    m_lblPageIcon = picture("lblPageIcon", devicesImage("DSD-Page"));

    m_lblTitle = new QLabel(QCoreApplication::translate("DeviceStatusBaseWidget", "No device found"), this);
    m_lblTitle->setObjectName("lblTitle");
    m_lblTitle->setGeometry(85, 12, 240, 16);
    m_lblTitle->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_lblTitle->setProperty("styleSheet", "big-font");

    m_lblStatusMessage = new QLabel(this);
    m_lblStatusMessage->setObjectName("lblStatusMessage");
    m_lblStatusMessage->setGeometry(70, 26, 255, 41);
    m_lblStatusMessage->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_lblStatusMessage->setWordWrap(true);
    m_lblStatusMessage->setMargin(0);
    m_lblStatusMessage->setIndent(0);
    m_lblStatusMessage->setProperty("styleSheet", "device_message_font");

    m_lblPageNumber = new QLabel(QCoreApplication::translate("DeviceStatusBaseWidget", "10/10"), this);
    m_lblPageNumber->setObjectName("lblPageNumber");
    m_lblPageNumber->setGeometry(295, 68, 30, 20);
    m_lblPageNumber->setFixedWidth(30);
    m_lblPageNumber->setProperty("styleSheet", "device_message_font");

    m_lblKVGA = picture("lblKVGA", devicesImage("DSD-KVGA"));
    m_lblKVGA->setGeometry(0, 0, 392, 92);
}

void DeviceStatusControlBase::loadImages()
{
    const char* const names[ImageCount] = {
        "DSD-CALstate-true", "DSD-CALstate-false", "DSD-CALstate-false", "DSD-nodevice", "DSD-Mode-UVincluded",
        "DSD-Mode-M0M2", "DSD-Mode-UVcut", "DSD-Mode-OBC", "DSD-Dual-Scan", "DSD-Mode-M012", nullptr, nullptr,
        "DSD-Tabro-Barcode", "DSD-Spectrel-Spot", "DSD-Screen", "DSD-Mode-Ambient", "DSD-Single-Scan", "DSD-KVGA",
        "DSD-Page", "DSD-Error",
    };
    for (int i = 0; i < ImageCount; ++i)
        if (names[i])
            m_images[i] = loadImage(devicesImage(names[i]));
}

const QPixmap& DeviceStatusControlBase::image(ImageRole role) const
{
    return m_images[role];
}

void DeviceStatusControlBase::setStatusText(const QString& text)
{
    m_lblStatusMessage->setText(text);
}

void DeviceStatusControlBase::setTitleText(const QString& text)
{
    m_lblTitle->setText(text);
}

void DeviceStatusControlBase::setPageNumber(int page)
{
    const bool shown = page != -1;
    if (shown)
        m_lblPageNumber->setText(QString("%1").arg(page));
    m_lblPageNumber->setVisible(shown);
    m_lblPageIcon->setVisible(shown);
}

void DeviceStatusControlBase::setPageProgress(int current, int total)
{
    m_lblPageNumber->setText(QString("%1/%2").arg(current).arg(total));
    m_lblPageNumber->setVisible(true);
    m_lblPageIcon->setVisible(true);
}

void DeviceStatusControlBase::deviceModeChanged(TorvaneDevice::DeviceController* controller)
{
    refreshFromController(controller);
}

void DeviceStatusControlBase::deviceError(TorvaneDevice::DeviceController* controller, int code)
{
    if (code <= 0)
        return;
    refreshFromController(controller);
    showDeviceError(code);
}

void DeviceStatusControlBase::calibrationStarted(TorvaneDevice::DeviceController*) {}
void DeviceStatusControlBase::calibrationFinished(TorvaneDevice::DeviceController*, int) {}
void DeviceStatusControlBase::calibrationStatusChanged(TorvaneDevice::DeviceController*, int) {}
void DeviceStatusControlBase::measurementStarted(TorvaneDevice::DeviceController*) {}

void DeviceStatusControlBase::setDeviceImage(const QPixmap& image)
{
    m_lblDevice->setPixmap(image);
}

void DeviceStatusControlBase::setDeviceStatus(const QString& title, const QPixmap& calibrationImage)
{
    m_lblCalibrationStatus->setPixmap(calibrationImage);
    m_lblTitle->setText(title);
}

void DeviceStatusControlBase::setFilterImages(const QPixmap& first, const QPixmap& second)
{
    m_lblNoFilter->setPixmap(first);
    m_lblUVCut->setPixmap(second);
}

void DeviceStatusControlBase::setBarcodeImage(const QPixmap& image)
{
    m_lblBarCode->setPixmap(image);
}

void DeviceStatusControlBase::setModeImage(const QPixmap& image)
{
    m_lblScanMode->setPixmap(image);
}

void DeviceStatusControlBase::setCalibrationStandardImage(const QPixmap& image)
{
    m_lblKVGA->setPixmap(image);
}

void DeviceStatusControlBase::setWarningImage(const QPixmap& image)
{
    m_lblWarning->setPixmap(image);
}

void DeviceStatusControlBase::showDeviceError(int code)
{
    setWarningImage(image(Error));
    setStatusText(deviceErrorMessage(code));
}

void DeviceStatusControlBase::clearDeviceError()
{
    setWarningImage(QPixmap());
    setStatusText(QString());
}

void DeviceStatusControlBase::showNoDevice(const QString& title)
{
    setDeviceImage(image(NoDevice));
    setDeviceStatus(title, QPixmap());
    setStatusText(QWidget::tr("please connect your measurement instrument to your computer."));
    setFilterImages(QPixmap(), QPixmap());
    setModeImage(QPixmap());
    setWarningImage(QPixmap());
    setCalibrationStandardImage(QPixmap());
}

void DeviceStatusControlBase::showCalibrationState(int status)
{
    switch (status) {
    case -1:
        setDeviceStatus(QWidget::tr("Device not calibrated"), image(NoCalibrationState));
        break;
    case 0:
        setDeviceStatus(QWidget::tr("Device not calibrated"), image(NotCalibrated));
        break;
    case 1:
        setDeviceStatus(QWidget::tr("Device ready"), image(Calibrated));
        break;
    default:
        break;
    }
}

void DeviceStatusControlBase::showConnected(const QPixmap& deviceImage)
{
    setDeviceImage(deviceImage);
    setCalibrationStandardImage(image(CalibrationStandard));
    clearDeviceError();
}

void DeviceStatusControlBase::showCalibrating()
{
    setStatusText(QWidget::tr("Calibrating device..."));
}

void DeviceStatusControlBase::showCalibrationEnd(TorvaneDevice::DeviceController* controller, int error,
                                                 const QString& failureText)
{
    if (error <= 0) {
        clearDeviceError();
        showCalibrationState(controller->calibrationStatus());
    } else {
        setStatusText(failureText);
    }
}

void DeviceStatusControlBase::showIlluminationCondition(int condition, const char* panelName)
{
    if (condition == 0) {
        setFilterImages(QPixmap(), image(UVIncluded));
    } else if (condition == 2) {
        setFilterImages(QPixmap(), image(UVCut));
    } else {
        setFilterImages(QPixmap(), QPixmap());
        Logger::instance(Customization::instance()->loggerFileName())
            ->error(LOG_HERE,
                    QString("%1::deviceBecameReady(): Unsupported illumination mode %2.").arg(panelName).arg(condition));
    }
}
