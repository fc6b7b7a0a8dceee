#pragma once

#include "Profile.h"

// A display profile: adds the display parameters kept in its CxF3 data.
class DisplayProfile : public Profile
{
public:
    ~DisplayProfile() override;

    bool usesCIECAM02() override;
    // The ambient illuminance the profile was made for; lux is -1 on failure.
    bool ambientLux(double& lux) override;
    // Reads the display parameters out of the embedded CxF3 document.
    virtual bool loadDisplayParams();
};
