#pragma once

#include "PlusNColorInfo.h"
#include "PrinterQAInfo.h"
#include "TestChartInfo.h"

#include <QObject>

class CreateProfileWorkflowModel;

// Owns the records the printer pages share for the whole run (the extra inks, the chart, the
// printer-QA record) and hands out the page models built on them; each getter makes a new model
// that the caller owns. The chart uses the factory's extra-ink record without owning it. The other
// shared records (profile settings, OBC, lighting) and their page models come with their pages.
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

private:
    // Declared in this order: built in it, destroyed in reverse (the extra inks last).
    PlusNColorInfo m_extraInks;
    TestChartInfo m_chart;
    PrinterQAInfo m_printerQA;
};
