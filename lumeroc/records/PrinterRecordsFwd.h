#pragma once

// The records of a printer profile build, declared for the headers that only pass them on.
class LightingInfo;
class OBCInfo;
class PlusNColorInfo;
class ProfileSettingsInfo;
class TestChartInfo;
