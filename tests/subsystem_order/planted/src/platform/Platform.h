/*
 * Declares platformValue, the base value every other subsystem builds on.
 */
#pragma once
int platformValue();
