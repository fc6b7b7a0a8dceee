#pragma once

#include "WorkFlow.h"

// The workflow object of display and projector profiling, QA and uniformity (types 1-4, 10-12).
// Its pages keep their own state in the display models; the object itself adds nothing yet.
class DisplayWorkflow : public WorkFlow
{
    Q_OBJECT

public:
    explicit DisplayWorkflow(eWorkflowType type);
    ~DisplayWorkflow() override;
};
