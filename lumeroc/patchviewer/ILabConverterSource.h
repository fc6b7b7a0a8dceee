#pragma once

class LabDataMapper;

// Where the difference columns of the measurement-detail table get the Lab converters of the two
// compared data sets (1 = data set A, 2 = data set B). The data-compare model implements it; until
// it does, NoLabConverterSource answers every request with none.
class ILabConverterSource
{
public:
    virtual ~ILabConverterSource() = default;
    // The converter of data set 1 or 2, or null when there is none.
    virtual LabDataMapper* getLabConverter(int dataSet) const = 0;
};

// The source of a table without a compare model: no converters, so no difference can be computed.
class NoLabConverterSource : public ILabConverterSource
{
public:
    LabDataMapper* getLabConverter(int) const override { return nullptr; }
};
