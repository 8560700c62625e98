// A line of static text that acts as a link: drawn in blue, a hand pointer
// over it, underlined while the pointer rests on it, and a click reaches the
// dialog as a command from the link's control. Each link keeps its own state.
#pragma once
#include <cstdint>

// The link colour: red 0, green 0, blue 192.
constexpr uint8_t HYPERLINK_RED = 0, HYPERLINK_GREEN = 0, HYPERLINK_BLUE = 192;

struct HyperlinkRect {
    int x, y, width, height;  // pixels, in the dialog's client area
};

struct HyperlinkState {
    int controlId;
    HyperlinkRect rect;
    uint8_t hovered;  // 1: underlined, the pointer came over it and has not moved off yet
};

// Makes `link` a plain link for control `controlId` at `rect`.
void AttachHyperlink(HyperlinkState& link, int controlId, HyperlinkRect rect);
bool HyperlinkContains(const HyperlinkState& link, int x, int y);
// A pointer movement to (x, y): over the link it becomes hovered, and the first
// movement seen outside makes it plain again. Answers true when it changed.
bool HyperlinkPointerMoved(HyperlinkState& link, int x, int y);
// The pointer left the dialog's window: a movement outside every link.
bool HyperlinkPointerLeft(HyperlinkState& link);
