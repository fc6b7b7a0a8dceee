#pragma once

#include <QObject>
#include <QString>

namespace KvCT {
class MeasuredColorValue;
class YxyColorValue;
} // namespace KvCT

// What the page that opens a one-shot measurement panel wants of it: the white-patch button's and
// the instruction's texts, the patch colour, whether Save As... is offered, what kind of reading it
// is and which readings it accepts. The kept reading comes back through sgKeepMeasurement.
class DisplayPatchMeasureDelegate : public QObject
{
    Q_OBJECT

public:
    DisplayPatchMeasureDelegate();
    ~DisplayPatchMeasureDelegate() override;

    QString buttonText;
    QString instructionText;
    QString patchColor;
    bool saveAllowed = true;

    virtual bool isLuminanceMeasurement() const { return false; }
    virtual bool isWhitePointMeasurement() const { return false; }
    virtual bool acceptMeasurement(const KvCT::YxyColorValue& value);

signals:
    void sgKeepMeasurement(KvCT::MeasuredColorValue& value);
};
