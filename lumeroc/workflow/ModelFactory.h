#pragma once

#include "LightingInfo.h"
#include "OBCInfo.h"
#include "PlusNColorInfo.h"
#include "PrinterQAInfo.h"
#include "ProfileSettingsInfo.h"
#include "TestChartInfo.h"

#include <QObject>

class CreateProfileWorkflowModel;

// Owns the records the printer pages share for the whole run (the extra inks, the chart, the
// printer-QA record, the profile settings, the viewing light and the OBC record) and hands out the page
// models built on them; each getter makes a new model that the caller owns. The chart and the profile
// settings use the factory's extra-ink record without owning it; an ink limit chosen for the chart
// carries over to the profile settings.
class ModelFactory : public QObject
{
    Q_OBJECT

public:
    ModelFactory();
    ~ModelFactory() override;

    CreateProfileWorkflowModel* createProfileWorkflowModel();
    PrinterQAInfo* printerQAInfo() { return &m_printerQA; }
    TestChartInfo* chart() { return &m_chart; }
    PlusNColorInfo* extraInks() { return &m_extraInks; }
    ProfileSettingsInfo* profileSettings() { return &m_profileSettings; }
    LightingInfo* lighting() { return &m_lighting; }
    OBCInfo* obcInfo() { return &m_obc; }

private:
    // Declared in this order: built in it, destroyed in reverse (the extra inks last).
    PlusNColorInfo m_extraInks;
    TestChartInfo m_chart;
    PrinterQAInfo m_printerQA;
    ProfileSettingsInfo m_profileSettings;
    LightingInfo m_lighting;
    OBCInfo m_obc;
};
