#pragma once
// Which property panel shows each kind of item: the editor's side of the table of kinds.

#include <memory>

#include "Drawlet/Drawlet.h"

// One template instance per kind: render(plugin, item) draws the kind's panel.
template <class Kind> struct KindPanel;

#define DRAWLET_KIND_PANEL(Kind, slot)                                                                       \
    template <> struct KindPanel<Kind> {                                                                     \
        static void render(Drawlet& plugin, std::shared_ptr<Kind> item) { plugin.slot(std::move(item)); }    \
    }
DRAWLET_KIND_PANEL(CanvasDrawString, renderStringProperties);
DRAWLET_KIND_PANEL(CanvasDrawBox, renderBoxProperties);
DRAWLET_KIND_PANEL(CanvasDrawFillBox, renderFillBoxProperties);
DRAWLET_KIND_PANEL(CanvasDrawLine, renderLineProperties);
DRAWLET_KIND_PANEL(CanvasDrawRect, renderRectProperties);
DRAWLET_KIND_PANEL(CanvasDrawFillTriangle, renderFillTriangleProperties);
DRAWLET_KIND_PANEL(CanvasDrawTexture, renderTextureProperties);
DRAWLET_KIND_PANEL(CanvasDrawTile, renderTileProperties);
DRAWLET_KIND_PANEL(CanvasDrawRotatedTile, renderRotatedTileProperties);
#undef DRAWLET_KIND_PANEL
