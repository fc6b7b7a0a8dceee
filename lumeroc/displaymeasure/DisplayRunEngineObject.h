#pragma once

#include "Corvex.h"
#include "CurrentWorkflow.h"

class DisplayProfileOptionsInfo;

// The engine's display-profile object of the current run, brought up to date with the options'
// targets: the one the options hold, else a new one they adopt. Null when the targets give no
// parameters, the update fails, or the object is lent to the build thread. Shared by the
// measurement pages that feed the engine (test patches, flare).
KvDisplayProfileObjectRef currentDisplayProfileObject(DisplayProfileOptionsInfo* options);

// The display workflow a run's parameters are made for; outside one, display profiling.
eWorkflowType displayRunWorkflowType();
