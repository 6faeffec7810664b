/*
 * Declares shellValue, the platform value plus one, used by run.
 */
#pragma once
int shellValue();
