#pragma once
// What a change of screen size does to anchored items, and an item's offset from its anchor.
// Positions stay the items' own fields: an anchored item is moved when the size changes, so
// drawing, picking, dragging and saving read it as they read any item.

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "Drawlet/anchors/ScreenAnchor.h"
#include "Drawlet/canvas/CanvasItems.h"

// Each size without area is unknown, and nothing moves from or to it.
bool sizesKnown(Vector2 from, Vector2 to);

// An anchored item laid out on `from` as it stands on `to`: every movable point moves by its
// anchor's share of the change, and with ScreenHeight every size and offset is scaled by the
// heights' ratio about the anchor. False, and nothing changed, for an item without an anchor or
// sizes not known.
bool relayItem(CanvasItem& item, Vector2 from, Vector2 to, AnchorScaling scaling);
// The same for each anchored item of the list; how many moved.
std::size_t relayItems(const std::vector<std::shared_ptr<CanvasItem>>& items, Vector2 from, Vector2 to,
                       AnchorScaling scaling);

// Every length of the item times `ratio` about the canvas's origin, then every point moved by
// `shift` (to the nearest pixel), all kept in their fields' ranges.
void scaleAndShift(CanvasItem& item, double ratio, PlanePoint shift);

// The box the anchor measures from: what the item draws, else (an image not loaded yet) its first point.
HitArea anchorBounds(const CanvasItem& item, Vector2 canvasSize);
// Its bounds' matching point less the anchor's canvas point; none for an item without an anchor.
std::optional<PlanePoint> anchorOffset(const CanvasItem& item, Vector2 canvasSize);
// Moves the item so that its offset becomes `offset` (whole pixels).
void moveToOffset(CanvasItem& item, PlanePoint offset, Vector2 canvasSize);
