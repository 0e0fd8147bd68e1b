#pragma once
// The fault hook's side inside the SDK, shared by the platforms' atomic writes.

#include "pluginsdk/SafeFiles.h"

int injectedAtomicWriteFault(AtomicWriteStep step); // the hook's errno value, 0 when the step should run
