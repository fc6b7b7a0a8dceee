#pragma once

// Registers the Test Chart page's pictures (testchart.qrc, compiled into this library); the page
// calls it when it is made. Safe to call more than once.
void initTestChartResources();
