/*
 * Copies the option values between objects without touching their QObject part.
 */
#include "CGATSOptionsInfo.h"

CGATSOptionsInfo::CGATSOptionsInfo() = default;
CGATSOptionsInfo::~CGATSOptionsInfo() = default;

CGATSOptionsInfo& CGATSOptionsInfo::operator=(const CGATSOptionsInfo& other)
{
    CGATSOptionValues::operator=(other);
    return *this;
}
