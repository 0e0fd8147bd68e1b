#include "Drawlet/Drawlet.h"

void Drawlet::loadTexture(std::shared_ptr<CanvasDrawTexture> /*item*/) {}

void Drawlet::loadTexture(std::shared_ptr<CanvasDrawTile> /*item*/) {}

void Drawlet::loadTexture(std::shared_ptr<CanvasDrawRotatedTile> /*item*/) {}
