// IColorTarget for UI code: the one interface the tweens define, so colour targets are the same type
// everywhere.
#pragma once

#include "engine/tween/TweenTargets.h"
