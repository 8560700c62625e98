/*
 * Tracks whether the pointer rests on a link. Moving and leaving both store the new state and
 * answer whether it differs from the old one.
 */
#include "frontend/Hyperlink.h"

void AttachHyperlink(HyperlinkState& link, int controlId, HyperlinkRect rect)
{
    link.controlId = controlId;
    link.rect = rect;
    link.hovered = 0;
}

bool HyperlinkContains(const HyperlinkState& link, int x, int y)
{
    // The far edges are outside: x 10 with width 5 covers 10 to 14.
    return x >= link.rect.x && x < link.rect.x + link.rect.width && y >= link.rect.y &&
           y < link.rect.y + link.rect.height;
}

bool HyperlinkPointerMoved(HyperlinkState& link, int x, int y)
{
    uint8_t hovered = HyperlinkContains(link, x, y) ? 1 : 0;
    bool changed = hovered != link.hovered;
    link.hovered = hovered;
    return changed;
}

bool HyperlinkPointerLeft(HyperlinkState& link)
{
    bool changed = link.hovered != 0;
    link.hovered = 0;
    return changed;
}
