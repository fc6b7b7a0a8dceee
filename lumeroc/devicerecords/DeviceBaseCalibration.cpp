/*
 * Shows one centred picture in a widget and answers fixed lookups between calibration, density
 * status and colour space codes. The lookup tables and the shared name tables are static, built
 * once on first use.
 */
#include "DeviceBaseCalibration.h"

#include <QCoreApplication>
#include <QLabel>
#include <QVBoxLayout>

DeviceBaseCalibration::DeviceBaseCalibration(QWidget* parent)
    : QWidget(parent)
    , m_picture(new QLabel(this))
{
    m_picture->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_picture);
}

CalibrationNameTables* DeviceBaseCalibration::instance()
{
    // Never deleted here, so pointers into its tables stay valid across callers.
    static CalibrationNameTables* tables = new CalibrationNameTables;
    return tables;
}

const QMap<int, int>& DeviceBaseCalibration::calibrationTransformCodes()
{
    static const QMap<int, int> codes{{1, 2}, {3, 0}, {2, 1}, {4, -1}, {5, -1}, {0, -1}};
    return codes;
}

const QMap<int, QString>& DeviceBaseCalibration::densityStatusNames()
{
    static const QMap<int, QString> names{{0, "Status T"}, {1, "Status E"}, {2, "Status I"}, {3, "Status A"},
                                          {4, "Status M"}, {5, QObject::tr("Type 1")}, {6, QObject::tr("Type 2")}};
    return names;
}

int DeviceBaseCalibration::densityStatusToColorSpace(int index)
{
    static const int codes[] = {26, 27, 28, 24, 25, 22, 23, 21};
    return index >= 0 && index < 8 ? codes[index] : 29;
}

int DeviceBaseCalibration::colorSpaceToDensityStatus(int code)
{
    // Inverse of densityStatusToColorSpace(): status 0 gives 26, and 26 - 21 = 5 finds 0 again.
    // The fallback 29 gives -1.
    static const int statuses[] = {7, 5, 6, 3, 4, 0, 1, 2};
    return code >= 21 && code <= 28 ? statuses[code - 21] : -1;
}

void DeviceBaseCalibration::refreshImage()
{
    updateImage();
    // Pending events run before returning, so other handlers may execute inside this call.
    QCoreApplication::processEvents();
}
