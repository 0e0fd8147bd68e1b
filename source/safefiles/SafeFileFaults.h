#pragma once
// The fault hook's side inside the library, shared by the platforms' atomic writes.

#include "safefiles/SafeFiles.h"

int injectedAtomicWriteFault(AtomicWriteStep step); // the hook's errno value, 0 when the step should run
