#pragma once
// A link header that names the configuration in a macro of its own. Only
// preprocessed.
#ifdef NDEBUG
#define PLANTED_RELEASE_BUILD 1
#endif
