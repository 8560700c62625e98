#include "render/Render.h"
int32_t captionDeadline;
uint8_t captionShown;
uint8_t captionDeadlineArmed;
void DrawTitlePicture() {}
void DrawLevelIntro() {}
void DrawLevelNumber(int, int) {}
void BlitTutorCaption(int, int) {}
