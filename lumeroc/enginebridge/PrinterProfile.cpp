/*
 * Defines only the destructor; the rest of the behaviour is Profile's.
 */
#include "PrinterProfile.h"

PrinterProfile::~PrinterProfile() = default;
