// A replacement operator new that counts the allocations made while
// `countingAllocations` is set; linked into the programs that prove a stretch
// of play allocates nothing.
#pragma once

extern bool countingAllocations;
extern long allocationsCounted;
