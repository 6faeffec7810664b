/*
 * Builds on shell: platform 1, shell 2, so run gives 3.
 */
#include "run/Run.h"
#include "shell/Shell.h"

int runValue() { return shellValue() + 1; }
