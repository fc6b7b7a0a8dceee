#pragma once

#include "CGATSOptionValues.h"

#include <QObject>

// The choices that govern one CGATS load or save: dialect, data set, columns and number format.
class CGATSOptionsInfo : public QObject, public CGATSOptionValues
{
public:
    CGATSOptionsInfo();
    ~CGATSOptionsInfo() override;
    CGATSOptionsInfo& operator=(const CGATSOptionsInfo& other);

private:
    CGATSOptionsInfo(const CGATSOptionsInfo&) = delete;
};
