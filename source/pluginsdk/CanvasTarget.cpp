#include "pluginsdk/CanvasTarget.h"

CanvasTarget::~CanvasTarget() = default;
