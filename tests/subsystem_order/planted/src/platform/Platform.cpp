#include "platform/Platform.h"

// Bottom of the chain: shell, run and scheduler all build on this 1.
int platformValue() { return 1; }
