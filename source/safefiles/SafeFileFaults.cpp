/*
 * Holds one shared hook, asked before each atomic write step; with none set, every step runs.
 */
#include "safefiles/SafeFileFaults.h"

namespace {
AtomicWriteFaultHook& faultHook() {
    static AtomicWriteFaultHook hook;
    return hook;
}
} // namespace

int injectedAtomicWriteFault(AtomicWriteStep step) {
    return faultHook() ? faultHook()(step) : 0;
}

void setAtomicWriteFaultHook(AtomicWriteFaultHook hook) {
    faultHook() = std::move(hook);
}
