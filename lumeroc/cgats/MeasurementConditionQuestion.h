#pragma once

// Asks the user in which measurement condition imported data were measured (0 M0, 1 M1, 2 M2).
// There is no way to decline: closing the question keeps its first choice, M0.
class MeasurementConditionQuestion
{
public:
    static int ask();
};
