#pragma once
// Tells the fixed text fields apart from the other fields of a kind's description, for the
// reader and the writer of the layout file.

#include <cstddef>

#include "Drawlet/canvas/GroupTag.h"
#include "Drawlet/canvas/HeapText.h"

// The bytes a text field holds with its terminator; 0 for other fields.
template <class T> constexpr std::size_t textCapacity = 0;
template <std::size_t N> constexpr std::size_t textCapacity<char[N]> = N;
template <std::size_t N> constexpr std::size_t textCapacity<HeapText<N>> = N;
template <> constexpr std::size_t textCapacity<GroupTag> = GroupTag::capacity;
