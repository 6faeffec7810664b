/*
 * Builds on platform: its 1 plus one makes shellValue 2.
 */
#include "shell/Shell.h"
#include "platform/Platform.h"

int shellValue() { return platformValue() + 1; }
