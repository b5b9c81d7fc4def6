#pragma once

// The heap allocations the calling thread has made so far, counted by the program's replaced
// global operator new (AllocationCount.cpp), to show that a path allocates nothing.
long allocationCount();
