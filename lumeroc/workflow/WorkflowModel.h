#pragma once

#include <QObject>

// The process-wide current workflow type and test-chart colour space that every page asks for.
class WorkflowModel : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // The current eWorkflowType (0, Unknown, at start).
    static int currentWorkflowType();
    // The current test-chart colour space (0 RGB, 1 CMYK, 2-5 CMYK+1 to CMYK+4; -1 at start).
    static int currentColorSpace();

    static void setCurrentWorkflowType(int type);
    static void setCurrentColorSpace(int colorSpace);

private:
    static int s_workflowType;
    static int s_colorSpace;
};
