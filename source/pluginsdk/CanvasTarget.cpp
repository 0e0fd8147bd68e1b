#include "pluginsdk/CanvasTarget.h"

CanvasTarget::~CanvasTarget() = default;

void CanvasTarget::colorSet(std::uint8_t, std::uint8_t, std::uint8_t, std::uint8_t) {}

void CanvasTarget::positionSet(Vector2) {}
