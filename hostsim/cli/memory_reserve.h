// A reserve of address space that the program gives back the moment memory first runs out,
// just before the bad_alloc is thrown: so that what is taken apart while the exception
// unwinds has room to do it (a JSON tree allocates the list it takes itself apart with) and
// the command ends with its message instead of an abort.
#ifndef HOSTSIM_CLI_MEMORY_RESERVE_H
#define HOSTSIM_CLI_MEMORY_RESERVE_H

namespace hostsim {

// Takes the reserve and installs the handler; once, at the start of main.
void KeepMemoryReserve();

}  // namespace hostsim

#endif
