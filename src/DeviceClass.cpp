/*
 * Compares the platform's device mark with the low mark on each call.
 */
#include "src/DeviceClass.h"

#include "host/PlatformImpl.h"
#include "host/constants/Enums.h"

bool isLowEndDevice() { return PlatformImpl::instance().getDeviceMarkType() == kDeviceMarkTypeLow; }
