#pragma once
// The path row of the three textured panels.

#include <functional>

#include "Drawlet/canvas/HeapText.h"

class LoadProblems;
class ImageWrapper;

// "Texture Path : ", the path field with its status, "Open file explorer", the kind's browser and
// "Apply Texture"; true in the frame "Apply Texture" is pressed. lastImage is the item's image
// (null before the first Apply): when it failed to load from the path now in the field, the
// status gives its reason instead of the file checks.
bool renderTexturePathRow(HeapText<1024>& texturePath, const ImageWrapper* lastImage, LoadProblems& problems,
                          const std::function<void()>& renderBrowser);
