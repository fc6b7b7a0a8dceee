#pragma once

#include "TabroChartLayout.h"

// The chart reader's layout of a generated chart: the one record the chart reader's files and the
// measurement pages keep (its fields in millimetres).
using TabroTestChartInfo = TabroChartLayout;
