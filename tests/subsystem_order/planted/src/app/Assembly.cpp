// The assembly: the one place that knows every subsystem.
#include "run/Run.h"
#include "scheduler/Scheduler.h"
#include "shell/Shell.h"

int assembled() { return shellValue() + runValue() + schedulerValue(); }
