#pragma once
#include "PatchSetProbe.h"
