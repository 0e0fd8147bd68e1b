#pragma once
// Linked into a program, counts every C++ heap allocation (operator new and delete, all forms),
// so a test or a benchmark can read how much one operation held at most and holds afterwards.

#include <cstddef>

std::size_t heapBytesNow();  // bytes held through operator new at this moment
std::size_t heapBytesPeak(); // the most held since the last resetHeapPeak (or the start)
void resetHeapPeak();        // the peak starts again from the bytes held now
