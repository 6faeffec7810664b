/*
 * Declares schedulerValue, the run value plus one, at the chain's top.
 */
#pragma once
int schedulerValue();
