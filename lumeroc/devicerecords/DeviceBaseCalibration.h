#pragma once

#include "CalibrationNameTables.h"

#include <QMap>
#include <QPixmap>
#include <QString>
#include <QWidget>

class QLabel;

// A picture of calibration instructions for the spectrophotometer chart pages; also the home of the
// calibration-standard and density-status tables.
class DeviceBaseCalibration : public QWidget
{
public:
    explicit DeviceBaseCalibration(QWidget* parent = nullptr);

    static CalibrationNameTables* instance();
    // Standard to the code the calibration transform takes (-1: cannot be converted).
    static const QMap<int, int>& calibrationTransformCodes();
    static const QMap<int, QString>& densityStatusNames();
    static int densityStatusToColorSpace(int index);
    static int colorSpaceToDensityStatus(int code);

    // Shows the current picture at once.
    void refreshImage();
    virtual void updateImage() = 0;

protected:
    QPixmap m_firstImage;
    QPixmap m_secondImage;
    QLabel* m_picture;
};
