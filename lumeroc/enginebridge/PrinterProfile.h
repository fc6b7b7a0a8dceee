#pragma once

#include "Profile.h"

// A printer profile: a profile with nothing of its own yet.
class PrinterProfile : public Profile
{
public:
    ~PrinterProfile() override;
};
