#include "render/Render.h"
void DrawScore() {}
void DrawTime() {}
void DrawDiamondsNeeded() {}
void DrawDiamondValue() {}
void DrawDiamondsCollected() {}
