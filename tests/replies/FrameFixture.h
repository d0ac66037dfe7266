#pragma once
// The replies tests' started program; the fixture is shared by every
// frame test.
#include "support/LoggerFrameFixture.h"
