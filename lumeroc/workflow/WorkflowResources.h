#pragma once

// Registers the step-button bar's pictures (workflow.qrc, compiled into the workflow library).
// Called by the form before it builds its widgets; safe to call more than once.
void initWorkflowResources();
