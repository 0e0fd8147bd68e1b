#include "Drawlet/Drawlet.h"

void Drawlet::renderStringProperties(std::shared_ptr<CanvasDrawString> /*item*/) {}

void Drawlet::renderBoxProperties(std::shared_ptr<CanvasDrawBox> /*item*/) {}

void Drawlet::renderFillBoxProperties(std::shared_ptr<CanvasDrawFillBox> /*item*/) {}

void Drawlet::renderLineProperties(std::shared_ptr<CanvasDrawLine> /*item*/) {}

void Drawlet::renderRectProperties(std::shared_ptr<CanvasDrawRect> /*item*/) {}

void Drawlet::renderFillTriangleProperties(std::shared_ptr<CanvasDrawFillTriangle> /*item*/) {}

void Drawlet::renderTextureProperties(std::shared_ptr<CanvasDrawTexture> /*item*/) {}

void Drawlet::renderTileProperties(std::shared_ptr<CanvasDrawTile> /*item*/) {}

void Drawlet::renderRotatedTileProperties(std::shared_ptr<CanvasDrawRotatedTile> /*item*/) {}
