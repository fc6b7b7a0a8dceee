#pragma once
#include "WorkflowModel.h"
#include "PatchWidget.h"
