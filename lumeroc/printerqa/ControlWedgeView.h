#pragma once

#include "ReferenceQASettingsModel.h"
#include "TestChartView.h"

#include <QPointer>

// The Wedge Layout step of the printer quality check: the Test Chart page on the wedge that the
// Control Wedge step chose. The instruments offered are those that read the wedge kind, and the
// chart settings the wedge fixes are shown but disabled. The wedge has one layout, the chart
// generator's for the chosen instrument: the preview shows its pages, "Print..." prints them,
// "Save as..." writes them in the format the user chose (TIFF, PDF or EPS, as the kind offers), and
// the Measurement step reads each patch from the cell these pages hold it in.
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
    // The files a save of a wedge of `pages` pages writes for a chosen path: the path itself for one
    // page, else " 1", " 2"... before the suffix.
    static QStringList saveFileNames(int pages, const QString& path);

public slots:
    void onUpdateView() override;
    bool saveTestChartImage(QString saveFileName, int fileFormat, QString* reason = nullptr) override;
    QString getSaveAsFilters() override;

protected:
    void showEvent(QShowEvent* event) override;
    void deviceConnected(TorvaneDevice::DeviceController* controller) override;
    void drawPage() override;
    void fillDeviceList() override;

private:
    void applyWedgeOrientation();
    // The pages the chart generator lays the wedge out on (0 when it has none).
    int printedPages() const;

    QPointer<ReferenceQASettingsModel> m_qaModel;   // cleared when the model goes away first
};
