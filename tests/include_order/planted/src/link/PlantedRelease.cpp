// A reception file that reads the scheduler's state only where NDEBUG is
// defined: the include check must refuse it whatever the configuration it
// is built in, from the include path alone and as the tests' build (without
// NDEBUG) compiles it (tests/CMakeLists.txt), from the build's records and
// command line. Never linked.
#ifdef NDEBUG
#include "scheduler/SchedulerState.h"
#endif
