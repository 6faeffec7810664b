/*
 * Builds on run: run gives 3, so the scheduler gives 4.
 */
#include "scheduler/Scheduler.h"
#include "run/Run.h"

int schedulerValue() { return runValue() + 1; }
