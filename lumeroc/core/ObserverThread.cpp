#include "ObserverThread.h"
