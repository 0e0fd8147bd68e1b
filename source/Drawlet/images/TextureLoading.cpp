#include "Drawlet/images/TextureLoading.h"

#include "Drawlet/Drawlet.h"

void Drawlet::loadTexture(std::shared_ptr<CanvasDrawTexture> item) {
    loadItemTexture(*cvarManager, *item);
}

void Drawlet::loadTexture(std::shared_ptr<CanvasDrawTile> item) {
    loadItemTexture(*cvarManager, *item);
}

void Drawlet::loadTexture(std::shared_ptr<CanvasDrawRotatedTile> item) {
    loadItemTexture(*cvarManager, *item);
}
