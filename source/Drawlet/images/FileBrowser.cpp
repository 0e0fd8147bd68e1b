#include "Drawlet/images/FileBrowser.h"

#include "Drawlet/Drawlet.h"

FileBrowserState textureBrowserState;
FileBrowserState tileBrowserState;
FileBrowserState rotatedTileBrowserState;

std::vector<std::string> Drawlet::listDrives() { return {}; }

void Drawlet::renderTextureFileBrowser(std::shared_ptr<CanvasDrawTexture> /*item*/) {}

void Drawlet::renderTileFileBrowser(std::shared_ptr<CanvasDrawTile> /*item*/) {}

void Drawlet::renderRotatedTileFileBrowser(std::shared_ptr<CanvasDrawRotatedTile> /*item*/) {}
