#pragma once

// Every host constant the client uses: enumerations E_*, broadcast kinds, sizes MAX_* and the
// message ids _MSG_*. The values are this project's, chosen once here; a test server or fixture
// must agree with them. Message ids live in one header per message family, each family in its
// own range.
#include "host/constants/Enums.h"
#include "host/constants/BuildingEnums.h"
#include "host/constants/CardEnums.h"
#include "host/constants/TaskEnums.h"
#include "host/constants/ShopEnums.h"
#include "host/constants/Sizes.h"
#include "host/constants/MsgIds.h"
