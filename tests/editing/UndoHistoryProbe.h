#pragma once
// What the undo history holds, for the tests' memory figures.

#include <cstddef>
#include <type_traits>
#include <unordered_set>

#include "Drawlet/canvas/ItemKinds.h"
#include "Drawlet/editing/UndoHistory.h"

struct UndoHistoryProbe {
    // Bytes held by the steps and their records, each record counted once however many steps share it.
    static std::size_t footprint(const UndoHistory& history) {
        constexpr std::size_t controlBlock = 2 * sizeof(void*) + 2 * sizeof(int);
        std::unordered_set<const CanvasItem*> counted;
        std::size_t bytes = 0;
        auto add = [&](const UndoHistory::State& state) {
            bytes += state.records.capacity() * sizeof(UndoHistory::Record);
            for (const UndoHistory::Record& record : state.records)
                if (counted.insert(record.get()).second) bytes += recordBytes(*record) + controlBlock;
        };
        for (const UndoHistory::Step& step : history.undo_) {
            bytes += sizeof(UndoHistory::Step) + step.what.capacity();
            add(step.state);
        }
        for (const UndoHistory::Step& step : history.redo_) {
            bytes += sizeof(UndoHistory::Step) + step.what.capacity();
            add(step.state);
        }
        add(history.current_);
        return bytes;
    }

  private:
    static std::size_t recordBytes(const CanvasItem& item) {
        std::size_t bytes = 0;
        visitKind(item, [&](const auto& kind) { bytes = sizeof kind; });
        return bytes;
    }
};
