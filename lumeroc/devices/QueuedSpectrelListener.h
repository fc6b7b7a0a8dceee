#pragma once

// The hand-held pages' adapter lives with the other controller adapters.
#include "QueuedDeviceListener.h"
