/*
 * Declares runValue, the shell value plus one, used by scheduler.
 */
#pragma once
int runValue();
