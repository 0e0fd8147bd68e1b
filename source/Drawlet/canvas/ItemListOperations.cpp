#include "Drawlet/Drawlet.h"

void Drawlet::addItem(std::string /*kindName*/) {}

void Drawlet::copyItem(std::int32_t /*index*/) {}

void Drawlet::removeItem(std::int32_t /*index*/) {}

void Drawlet::moveLayerUp(std::int32_t /*index*/) {}

void Drawlet::moveLayerDown(std::int32_t /*index*/) {}
