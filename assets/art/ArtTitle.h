// The 320 x 208 title artwork.
#pragma once
#include "ArtCanvas.h"

Canvas PaintTitle();
