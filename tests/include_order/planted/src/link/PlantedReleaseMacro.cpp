// A reception file that reads run control's state only where its folder's
// header says the build is a release build: it names no NDEBUG itself, and
// the include check must refuse it all the same. Only preprocessed.
#include "link/PlantedBuildKind.h"
#if PLANTED_RELEASE_BUILD
#include "run/RunState.h"
#endif
