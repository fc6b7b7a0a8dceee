#pragma once

#include "TestChartView.h"

class ReferenceQASettingsModel;

// The Wedge Layout step of the printer quality check: the Test Chart page on the wedge that the
// Control Wedge step chose. The instruments offered are those that read the wedge kind, the
// preview is a picture of the wedge drawn from its own values, the chart settings the wedge fixes
// are shown but disabled, "Print..." prints the generated pages, and "Save as..." writes the
// wedge's print file in the format the user chose (TIFF, PDF or EPS; kind 13 the generated chart).
class ControlWedgeView : public TestChartView
{
    Q_OBJECT

public:
    ControlWedgeView(TestChartModel* model, ReferenceQASettingsModel* qaModel, QWidget* parent = nullptr);

    // The instrument codes the wedge kind offers, in the order of the list.
    static QList<int> deviceChoices(int kind);
    static bool deviceChoiceEnabled(int kind);
    // The save formats of a kind (0 TIFF, 1 PDF, 2 EPS), in the order of the filter list.
    static QList<int> saveFormats(int kind);
    // The files a save of a kind writes for a chosen path: one, or " 1" and " 2" before the suffix
    // for a two-page wedge (kind 14).
    static QStringList saveFileNames(int kind, const QString& path);

public slots:
    void onUpdateView() override;
    bool saveTestChartImage(QString saveFileName, int fileFormat) override;
    QString getSaveAsFilters() override;

protected:
    void showEvent(QShowEvent* event) override;
    void deviceConnected(TorvaneDevice::DeviceController* controller) override;
    void drawPage() override;
    void fillDeviceList() override;

private:
    void applyWedgeOrientation();

    ReferenceQASettingsModel* m_qaModel;
};
