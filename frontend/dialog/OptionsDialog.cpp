// The options dialog's view: a classic grey dialog drawn with Dear ImGui on an
// SDL renderer. The pointer and the keys come from SDL's events; what they do
// is the model's business (frontend/OptionsModel.h).
#include "frontend/OptionsDialog.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <imgui.h>
#include <imgui_impl_sdl.h>
#include <imgui_impl_sdlrenderer.h>

#include "frontend/dialog/DialogView.h"

// The classic desktop colours.
static const ImU32 COLOUR_FACE = IM_COL32(212, 208, 200, 255);
static const ImU32 COLOUR_LIGHT = IM_COL32(255, 255, 255, 255);
static const ImU32 COLOUR_SHADOW = IM_COL32(128, 128, 128, 255);
static const ImU32 COLOUR_DARK = IM_COL32(64, 64, 64, 255);
static const ImU32 COLOUR_BLACK = IM_COL32(0, 0, 0, 255);
static const ImU32 COLOUR_TEXT = IM_COL32(0, 0, 0, 255);
static const ImU32 COLOUR_WINDOW = IM_COL32(255, 255, 255, 255);
static const ImU32 COLOUR_SELECTION = IM_COL32(10, 36, 106, 255);
static const ImU32 COLOUR_SELECTED_TEXT = IM_COL32(255, 255, 255, 255);
static const ImU32 COLOUR_LINK = IM_COL32(HYPERLINK_RED, HYPERLINK_GREEN, HYPERLINK_BLUE, 255);

// Sizes at 96 dpi; everything drawn is scaled by dialogScale.
static constexpr float FONT_PIXELS = 11.0f;
// Height of the closed field alone. The template's height for a combo also covers its dropped
// list, so drawing and hit testing use this value for the field.
static constexpr int COMBO_FIELD_PIXELS = 21;  // a closed drop-down list
static constexpr int COMBO_ITEM_PIXELS = 14;
static constexpr int COMBO_ARROW_PIXELS = 17;
static constexpr int CHECK_BOX_PIXELS = 13;

// Written by OpenOptionsDialogView and PlaceDialog, and read by every size helper below. The font
// is baked for one value of it, so it has to be final before LoadDialogFont runs.
float dialogScale = 1.0f;

// A length of the 96-dpi drawing at the dialog's scale, whole pixels.
static int Scaled(int pixels) { return static_cast<int>(std::floor(static_cast<float>(pixels) * dialogScale + 0.5f)); }
// Rounds before converting, so float coordinates built from it still fall on whole pixels.
static float ScaledF(int pixels) { return static_cast<float>(Scaled(pixels)); }
// The width of a line: one pixel at 96 dpi, scaled and rounded, never under one.
static float Line()
{
    // Scale 1.4 gives 1 and 1.5 gives 2; a scale under 0.5 would round to 0 and make the lines
    // vanish, hence the floor of one.
    float line = std::floor(dialogScale + 0.5f);
    return line < 1 ? 1 : line;
}
static int ComboFieldHeight() { return Scaled(COMBO_FIELD_PIXELS); }
static int ComboItemHeight() { return Scaled(COMBO_ITEM_PIXELS); }
static int ComboArrowWidth() { return Scaled(COMBO_ARROW_PIXELS); }
static int CheckBoxSize() { return Scaled(CHECK_BOX_PIXELS); }

// Tried in this order by LoadDialogFont; the first one that opens and loads is used.
static const char* const DialogFontFiles[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/TTF/DejaVuSans.ttf",
    "/usr/share/fonts/dejavu/DejaVuSans.ttf",
};

static void (*webPageOpener)(const char*);
void SetWebPageOpener(void (*opener)(const char*)) { webPageOpener = opener; }
// Consulted once per opening, after the hidden window exists, so a test has to set it before
// OpenOptionsDialogView.
static float (*dialogScaleSource)(SDL_Window*);
void SetDialogScaleSource(float (*source)(SDL_Window*)) { dialogScaleSource = source; }

static void OpenWebPage(const char* address)
{
    if (webPageOpener) webPageOpener(address);
    else SDL_OpenURL(address);  // the outcome is not checked
}

SDL_Rect OptionsControlRect(const DialogControl& control)
{
    // Position and size are each rounded on their own. Drawing and hit testing both start from
    // this rectangle, which keeps what is seen and what reacts in step.
    return {DialogUnitsToScaledPixelsX(control.x, dialogScale), DialogUnitsToScaledPixelsY(control.y, dialogScale),
            DialogUnitsToScaledPixelsX(control.width, dialogScale),
            DialogUnitsToScaledPixelsY(control.height, dialogScale)};
}

const DialogControl& OptionsControl(int id)
{
    for (const DialogControl& control : OptionsTemplate)
        if (control.id == id) return control;
    // An id that is not in the template yields the first control, since a reference has to refer
    // to something; callers get no sign of the miss.
    return OptionsTemplate[0];
}

// ---- drawing helpers -------------------------------------------------------

static ImVec2 P(float x, float y) { return ImVec2(x, y); }

// A frame one line wide: top and left in one colour, bottom and right in another.
static void Edge(ImDrawList* dl, float x, float y, float w, float h, ImU32 topLeft, ImU32 bottomRight)
{
    // The top and left strips stop one line short of the far corners, so the top-right and
    // bottom-left corners take the bottomRight colour. With w = 10 and t = 1 the top strip covers
    // 0 to 9 and the right strip 9 to 10.
    const float t = Line();
    dl->AddRectFilled(P(x, y), P(x + w - t, y + t), topLeft);
    dl->AddRectFilled(P(x, y), P(x + t, y + h - t), topLeft);
    dl->AddRectFilled(P(x, y + h - t), P(x + w, y + h), bottomRight);
    dl->AddRectFilled(P(x + w - t, y), P(x + w, y + h), bottomRight);
}

static void SunkenEdge(ImDrawList* dl, float x, float y, float w, float h)
{
    // Two nested frames, dark at top left, make the area look pressed in. They use two lines on
    // each side, which is why callers fill or draw their contents from 2 * t inwards.
    const float t = Line();
    Edge(dl, x, y, w, h, COLOUR_SHADOW, COLOUR_LIGHT);
    Edge(dl, x + t, y + t, w - 2 * t, h - 2 * t, COLOUR_DARK, COLOUR_FACE);
}

static void RaisedEdge(ImDrawList* dl, float x, float y, float w, float h)
{
    // The same two nested frames as SunkenEdge with the light at top left, so the area seems to
    // stand out.
    const float t = Line();
    Edge(dl, x, y, w, h, COLOUR_LIGHT, COLOUR_DARK);
    Edge(dl, x + t, y + t, w - 2 * t, h - 2 * t, COLOUR_FACE, COLOUR_SHADOW);
}

static void DottedFrame(ImDrawList* dl, float x, float y, float w, float h)
{
    // Dots are one line square with a gap of one line: at t = 1 they start at 0, 2, 4 and so on,
    // and at t = 2 at 0, 4, 8.
    const float t = Line();
    for (float i = 0; i < w; i += 2 * t) {
        dl->AddRectFilled(P(x + i, y), P(x + i + t, y + t), COLOUR_BLACK);
        dl->AddRectFilled(P(x + i, y + h - t), P(x + i + t, y + h), COLOUR_BLACK);
    }
    for (float i = 0; i < h; i += 2 * t) {
        dl->AddRectFilled(P(x, y + i), P(x + t, y + i + t), COLOUR_BLACK);
        dl->AddRectFilled(P(x + w - t, y + i), P(x + w, y + i + t), COLOUR_BLACK);
    }
}

// Text inside a rectangle, clipped to it like a static control's.
static ImVec2 TextIn(ImDrawList* dl, const SDL_Rect& r, const char* text, TextAlign align, bool centreVertically,
                     ImU32 colour)
{
    // Returns the top-left corner where the text was really placed, which DrawCheckBox and
    // DrawLink need for the focus frame and the underline.
    ImVec2 size = ImGui::CalcTextSize(text);
    float x = static_cast<float>(r.x);
    // The cast keeps the text on whole pixels. Text wider than the rectangle gets a negative
    // offset: 60 pixels in 50 start 5 to the left, and the clip rectangle cuts both ends evenly.
    if (align == ALIGN_CENTRE) x += static_cast<float>(static_cast<int>((static_cast<float>(r.w) - size.x) / 2));
    float y = static_cast<float>(r.y);
    if (centreVertically) y += static_cast<float>(static_cast<int>((static_cast<float>(r.h) - size.y) / 2));
    // The clip reaches two lines below the rectangle, so glyph parts hanging slightly under it
    // still show.
    ImVec4 clip(static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.x + r.w),
                static_cast<float>(r.y + r.h) + 2 * Line());
    dl->AddText(ImGui::GetFont(), ImGui::GetFontSize(), P(x, y), colour, text, nullptr, 0.0f, &clip);
    return P(x, y);
}

static void DrawGroupBox(ImDrawList* dl, const SDL_Rect& r, const char* title)
{
    float th = ImGui::GetFontSize();
    // The frame's top runs through the middle of the title, half a font height below the control:
    // 5 pixels down for an 11-pixel font. The height is reduced to match, so the bottom stays at
    // r.y + r.h.
    float top = static_cast<float>(r.y) + static_cast<float>(static_cast<int>(th / 2));
    float x = static_cast<float>(r.x), w = static_cast<float>(r.w), h = static_cast<float>(r.y + r.h) - top;
    const float t = Line();
    // An etched frame: a shadow line with a light line just inside and below it.
    Edge(dl, x, top, w - t, h - t, COLOUR_SHADOW, COLOUR_SHADOW);
    // Both frames are one line smaller than the box and this one is shifted by one line, so
    // together they fill exactly w by h.
    Edge(dl, x + t, top + t, w - t, h - t, COLOUR_LIGHT, COLOUR_LIGHT);
    ImVec2 size = ImGui::CalcTextSize(title);
    float textX = x + ScaledF(8);
    // Blanks the etched lines behind the title. It has to come after both frames and before the
    // text; it reaches down to top + 2 * t because the shadow and light lines lie one below the
    // other.
    dl->AddRectFilled(P(textX - t, top - t), P(textX + size.x + t, top + 2 * t), COLOUR_FACE);
    // Starting 8 units in and being 9 narrower, the title is cut one unit before the box's right
    // side at 96 dpi.
    SDL_Rect titleRect = {static_cast<int>(textX), r.y, r.w - Scaled(9), static_cast<int>(th) + 1};
    TextIn(dl, titleRect, title, ALIGN_LEFT, false, COLOUR_TEXT);
}

static void DrawButton(ImDrawList* dl, const SDL_Rect& r, const char* text, bool pressed, bool focused)
{
    // Works from the outside in: sunken edge, black frame, then the face with its relief, label
    // and focus dots. The order matters because the later layers paint over the earlier ones.
    float x = static_cast<float>(r.x), y = static_cast<float>(r.y), w = static_cast<float>(r.w),
          h = static_cast<float>(r.h);
    const float t = Line();
    const int ti = static_cast<int>(t);
    SunkenEdge(dl, x, y, w, h);  // the client edge around the button
    // From here on x, y, w and h describe the face inside the two-line sunken edge, no longer the
    // whole control.
    x += 2 * t, y += 2 * t, w -= 4 * t, h -= 4 * t;
    dl->AddRectFilled(P(x, y), P(x + w, y + h), COLOUR_FACE);
    Edge(dl, x, y, w, h, COLOUR_BLACK, COLOUR_BLACK);  // the default button's frame
    // A pressed button loses its relief and gets a flat shadow frame; together with the label's
    // shift below, this makes it look pushed in.
    if (pressed) Edge(dl, x + t, y + t, w - 2 * t, h - 2 * t, COLOUR_SHADOW, COLOUR_SHADOW);
    else RaisedEdge(dl, x + t, y + t, w - 2 * t, h - 2 * t);
    // Computed from r again in whole pixels; while pressed, the label moves one line right and
    // down.
    SDL_Rect inner = {r.x + 2 * ti + (pressed ? ti : 0), r.y + 2 * ti + (pressed ? ti : 0), r.w - 4 * ti, r.h - 4 * ti};
    TextIn(dl, inner, text, ALIGN_CENTRE, true, COLOUR_TEXT);
    if (focused) DottedFrame(dl, x + 4 * t, y + 4 * t, w - 8 * t, h - 8 * t);
}

static void DrawArrowButton(ImDrawList* dl, float x, float y, float w, float h, bool pressed)
{
    dl->AddRectFilled(P(x, y), P(x + w, y + h), COLOUR_FACE);
    if (pressed) Edge(dl, x, y, w, h, COLOUR_SHADOW, COLOUR_SHADOW);
    else RaisedEdge(dl, x, y, w, h);
    const float t = Line();
    // The arrow shifts by one line while pressed, like a button's label.
    float cx = x + static_cast<float>(static_cast<int>(w / 2)) + (pressed ? t : 0);
    float cy = y + static_cast<float>(static_cast<int>(h / 2)) - t + (pressed ? t : 0);
    // A downward triangle four lines tall.
    for (int i = 0; i < 4; ++i) {
        // Each row loses one line at both ends: the rows are 7, 5, 3 and 1 lines wide, going from
        // cx - 3t .. cx + 4t at i = 0 to cx .. cx + t at i = 3.
        float step = static_cast<float>(i) * t;
        dl->AddRectFilled(P(cx - 3 * t + step, cy - t + step), P(cx + 4 * t - step, cy + step), COLOUR_BLACK);
    }
}

static void DrawCombo(ImDrawList* dl, const SDL_Rect& r, const OptionsList& list, int32_t selection, bool focused,
                      bool open)
{
    // Only x, y and w come from r. Its height includes room for the dropped list, so the field
    // takes the fixed height of the next line.
    float x = static_cast<float>(r.x), y = static_cast<float>(r.y), w = static_cast<float>(r.w);
    float h = static_cast<float>(ComboFieldHeight());
    const float t = Line();
    const int ti = static_cast<int>(t);
    const float arrow = static_cast<float>(ComboArrowWidth());
    SunkenEdge(dl, x, y, w, h);
    dl->AddRectFilled(P(x + 2 * t, y + 2 * t), P(x + w - 2 * t, y + h - 2 * t), COLOUR_WINDOW);
    DrawArrowButton(dl, x + w - 2 * t - arrow, y + 2 * t, arrow, h - 4 * t, open);
    // Leaving here also keeps the negative selection from being used as an index into the items.
    if (selection < 0) return;  // no selection: an empty field
    const char* text = list.items[selection];
    // Three lines in on each side, two for the sunken edge and one of margin, and without the
    // arrow button's width.
    SDL_Rect field = {r.x + 3 * ti, r.y + 3 * ti, r.w - 6 * ti - ComboArrowWidth(), ComboFieldHeight() - 6 * ti};
    ImU32 colour = COLOUR_TEXT;
    // While the list is open the highlight is shown in the list, so the field goes back to plain
    // text.
    if (focused && !open) {
        ImVec2 size = ImGui::CalcTextSize(text);
        // The text starts at x + 4t, so the bar has one line of margin on both sides of it. The
        // limit that follows keeps a long item's bar off the arrow button.
        float right = x + 3 * t + size.x + 2 * t;
        if (right > static_cast<float>(field.x + field.w)) right = static_cast<float>(field.x + field.w);
        dl->AddRectFilled(P(x + 3 * t, y + 3 * t), P(right, y + h - 3 * t), COLOUR_SELECTION);
        colour = COLOUR_SELECTED_TEXT;
    }
    SDL_Rect textRect = {field.x + ti, field.y, field.w - ti, field.h};
    TextIn(dl, textRect, text, ALIGN_LEFT, true, colour);
}

// The dropped-down list below its field: as many rows as the items need, up to
// the height the template gives the control.
static SDL_Rect DropRect(const SDL_Rect& r, const OptionsList& list)
{
    const int t = static_cast<int>(Line());
    // The list's own frame takes two lines of the height. With scale 1 and r.h = 100 the room is
    // 100 - 21 - 2 = 77, which holds 5 rows of 14, so a long list is 5 * 14 + 2 = 72 pixels high;
    // one with 3 items is 44.
    int room = r.h - ComboFieldHeight() - 2 * t;
    int rows = room / ComboItemHeight();
    if (rows > list.itemCount) rows = list.itemCount;
    // Applied last, so a control with too little room, or a list without items, still gets a box
    // one row high.
    if (rows < 1) rows = 1;
    return {r.x, r.y + ComboFieldHeight(), r.w, rows * ComboItemHeight() + 2 * t};
}

static void DrawDropList(ImDrawList* dl, const SDL_Rect& d, const OptionsList& list, int32_t highlighted)
{
    float x = static_cast<float>(d.x), y = static_cast<float>(d.y), w = static_cast<float>(d.w),
          h = static_cast<float>(d.h);
    dl->AddRectFilled(P(x, y), P(x + w, y + h), COLOUR_WINDOW);
    Edge(dl, x, y, w, h, COLOUR_BLACK, COLOUR_BLACK);
    const int t = static_cast<int>(Line());
    // The height test mirrors the arithmetic of DropRect, so only whole rows inside the frame are
    // drawn; items past the last row are left out, as the list does not scroll. A highlighted
    // value of -1 matches no row.
    for (int i = 0; i < list.itemCount && (i + 1) * ComboItemHeight() <= d.h - 2 * t; ++i) {
        SDL_Rect row = {d.x + t, d.y + t + i * ComboItemHeight(), d.w - 2 * t, ComboItemHeight()};
        ImU32 colour = COLOUR_TEXT;
        if (i == highlighted) {
            dl->AddRectFilled(P(static_cast<float>(row.x), static_cast<float>(row.y)),
                              P(static_cast<float>(row.x + row.w), static_cast<float>(row.y + row.h)),
                              COLOUR_SELECTION);
            colour = COLOUR_SELECTED_TEXT;
        }
        SDL_Rect textRect = {row.x + 2 * t, row.y, row.w - 4 * t, row.h};
        TextIn(dl, textRect, list.items[i], ALIGN_LEFT, true, colour);
    }
}

static void DrawCheckBox(ImDrawList* dl, const SDL_Rect& r, const char* text, bool checked, bool focused,
                         bool pressed)
{
    const int boxSize = CheckBoxSize();
    const float box = static_cast<float>(boxSize), t = Line();
    float x = static_cast<float>(r.x);
    // The box is centred on the control's height by itself, and the label is centred separately by
    // TextIn.
    float y = static_cast<float>(r.y) + static_cast<float>((r.h - boxSize) / 2);
    SunkenEdge(dl, x, y, box, box);
    // Holding the button down over the control greys the box, the feedback before the release
    // toggles it.
    dl->AddRectFilled(P(x + 2 * t, y + 2 * t), P(x + box - 2 * t, y + box - 2 * t), pressed ? COLOUR_FACE : COLOUR_WINDOW);
    if (checked) {
        // The classic tick: seven columns, three lines tall, in the middle of the box.
        static const int tickTop[7] = {2, 3, 4, 3, 2, 1, 0};
        // At scale 1 the box is 13 wide, so the tick starts (13 - 7) / 2 = 3 pixels in. Its lowest
        // column covers 8 to 11 from the top, ending exactly at the inner side of the sunken edge.
        float left = x + static_cast<float>(static_cast<int>((box - 7 * t) / 2));
        float top = y + static_cast<float>(static_cast<int>((box - 7 * t) / 2)) + t;
        for (int i = 0; i < 7; ++i) {
            float column = left + static_cast<float>(i) * t, row = top + static_cast<float>(tickTop[i]) * t;
            dl->AddRectFilled(P(column, row), P(column + t, row + 3 * t), COLOUR_BLACK);
        }
    }
    SDL_Rect label = {r.x + boxSize + Scaled(4), r.y, r.w - boxSize - Scaled(4), r.h};
    ImVec2 at = TextIn(dl, label, text, ALIGN_LEFT, true, COLOUR_TEXT);
    if (focused) {
        ImVec2 size = ImGui::CalcTextSize(text);
        // The dots go round the text as measured, one line outside it, and not round the whole
        // control.
        DottedFrame(dl, at.x - t, at.y - t, size.x + 2 * t, size.y + 2 * t);
    }
}

static void DrawLink(ImDrawList* dl, const SDL_Rect& r, const HyperlinkState& link, const char* text)
{
    ImVec2 at = TextIn(dl, r, text, ALIGN_CENTRE, false, COLOUR_LINK);
    if (link.hovered) {
        ImVec2 size = ImGui::CalcTextSize(text);
        // The ascent is the distance from the text's top to its baseline; the underline is drawn
        // one line below that.
        float underline = at.y + std::floor(ImGui::GetFont()->Ascent + 0.5f) + Line();
        // Centred text wider than r starts left of it and is clipped, so the underline is cut to
        // the same sides and does not stick out past the visible letters.
        float left = at.x < static_cast<float>(r.x) ? static_cast<float>(r.x) : at.x;
        float right = at.x + size.x > static_cast<float>(r.x + r.w) ? static_cast<float>(r.x + r.w) : at.x + size.x;
        dl->AddRectFilled(P(left, underline), P(right, underline + Line()), COLOUR_LINK);
    }
}

// ---- one frame ---------------------------------------------------------------

static bool HitButton(const char* name, const SDL_Rect& r, bool* pressed)
{
    // Lays an unseen ImGui button over the rectangle; the caller draws the picture itself. The
    // result is true in the frame where the mouse is released over it after being pressed there.
    // The name identifies the button between frames, so it has to be unique and stay the same
    // while the button is held.
    ImGui::SetCursorScreenPos(P(static_cast<float>(r.x), static_cast<float>(r.y)));
    bool clicked = ImGui::InvisibleButton(name, P(static_cast<float>(r.w), static_cast<float>(r.h)));
    // Moving off the control with the button held makes this false, so the control springs back
    // until the pointer returns.
    if (pressed) *pressed = ImGui::IsItemActive() && ImGui::IsItemHovered();
    return clicked;
}

static bool Inside(const SDL_Rect& r, ImVec2 p)
{
    // Right and bottom sides are excluded, so touching rectangles never both contain a point. The
    // -FLT_MAX position of an absent pointer is outside too.
    return p.x >= static_cast<float>(r.x) && p.x < static_cast<float>(r.x + r.w) && p.y >= static_cast<float>(r.y) &&
           p.y < static_cast<float>(r.y + r.h);
}

static OptionsAction BuildFrame(OptionsDialogView& view)
{
    // One pass over the template both draws each control and tests it for clicks, handing clicks
    // to the model at once. The result tells StepOptionsDialogView what to do after the frame is
    // shown.
    OptionsDialogState& dialog = view.dialog;
    OptionsAction action = OPTIONS_STAY;
    ImGuiIO& io = ImGui::GetIO();

    ImGui::SetNextWindowPos(P(0, 0));
    ImGui::SetNextWindowSize(P(static_cast<float>(view.width), static_cast<float>(view.height)));
    // A bare window over the whole client area. NoNav keeps ImGui's own keyboard navigation out,
    // as the keys go to the model through HandleEvent.
    ImGui::Begin("options", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                     ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoBringToFrontOnFocus |
                     ImGuiWindowFlags_NoNav);
    ImDrawList* dl = ImGui::GetWindowDrawList();
    dl->AddRectFilled(P(0, 0), P(static_cast<float>(view.width), static_cast<float>(view.height)), COLOUR_FACE);

    // Taken once, before any control reacts. If a press opens a list during this frame, the value
    // stays false and the drop-down code below is skipped, so the same press cannot close the list
    // again; the list appears with the next frame. While it is true, no control beneath the list
    // takes clicks.
    bool dropOpen = dialog.openList >= 0;
    for (const DialogControl& control : OptionsTemplate) {
        SDL_Rect r = OptionsControlRect(control);
        char name[16];
        // Including the vertical position gives controls that share an id separate ImGui names, as
        // long as they lie at different heights.
        snprintf(name, sizeof name, "##c%d_%d", control.id, r.y);
        switch (control.kind) {
        case CONTROL_GROUP_BOX: DrawGroupBox(dl, r, control.text); break;
        case CONTROL_TEXT:
            if (control.id == ID_WEB_LINK) {
                // The test on dropOpen comes first, so with an open list no button is laid out and
                // the link cannot be clicked through it.
                bool clicked = !dropOpen && HitButton(name, r, nullptr);
                // (Outside the window the mouse is at -FLT_MAX, which no int holds.)
                if (!dropOpen && ImGui::IsMousePosValid() &&
                    HyperlinkContains(dialog.link, static_cast<int>(io.MousePos.x), static_cast<int>(io.MousePos.y)))
                    ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
                DrawLink(dl, r, dialog.link, control.text);
                if (clicked) action = OptionsCommand(dialog, ID_WEB_LINK);
            } else {
                TextIn(dl, r, control.text, control.align, control.centredVertically, COLOUR_TEXT);
            }
            break;
        case CONTROL_BUTTON: {
            bool pressed = false;
            bool clicked = !dropOpen && HitButton(name, r, &pressed);
            // Focus moves before the drawing, so the dotted frame shows in this same frame; the
            // command itself runs after the button is drawn.
            if (clicked) dialog.focusId = control.id;
            DrawButton(dl, r, control.text, pressed, dialog.focusId == control.id);
            if (clicked) action = OptionsCommand(dialog, control.id);
            break;
        }
        case CONTROL_CHECK_BOX: {
            bool pressed = false;
            // The toggle comes before DrawCheckBox reads trainerCheck, so the box is drawn from
            // the state after the click.
            if (!dropOpen && HitButton(name, r, &pressed)) ToggleInfiniteLives(dialog);
            DrawCheckBox(dl, r, control.text, dialog.trainerCheck != 0, dialog.focusId == control.id, pressed);
            break;
        }
        case CONTROL_COMBO: {
            int listIndex = OptionsListIndexOf(control.id);
            // Only the closed field reacts; the rest of the template's rectangle is room for the
            // list.
            SDL_Rect field = {r.x, r.y, r.w, ComboFieldHeight()};
            if (!dropOpen) {
                HitButton(name, field, nullptr);
                // Reacts when the mouse goes down, unlike the buttons, which wait for the release.
                // That is why the result of HitButton is ignored here; the call only lays out the
                // item being asked about.
                if (ImGui::IsItemClicked(ImGuiMouseButton_Left)) ToggleOptionsList(dialog, listIndex);
            }
            DrawCombo(dl, r, OptionsLists[listIndex], dialog.selection[listIndex], dialog.focusId == control.id,
                      dialog.openList == listIndex);
            break;
        }
        }
        // Leaves the loop over the controls; the code below still runs, so the ImGui window is
        // properly ended.
        if (action == OPTIONS_CONFIRMED) break;
    }

    // An open drop-down takes the pointer: a press on an item picks it, a press
    // anywhere else just closes the list.
    if (dropOpen && action == OPTIONS_STAY) {
        // Kept in a local because a press below may reset openList, while the drawing still needs
        // the index.
        int listIndex = dialog.openList;
        const OptionsList& list = OptionsLists[listIndex];
        SDL_Rect d = DropRect(OptionsControlRect(OptionsControl(list.id)), list);
        int hoveredItem = -1;
        // The row is counted from inside the frame: with d.y = 50, a one-line frame and rows of
        // 14, a pointer at y = 80 gives 29 / 14, row 2. On the top frame line the quotient is -1 /
        // 14, which truncates to row 0.
        if (Inside(d, io.MousePos))
            hoveredItem = static_cast<int>((io.MousePos.y - static_cast<float>(d.y) - Line()) /
                                           static_cast<float>(ComboItemHeight()));
        // When every item is shown, the bottom frame line yields the item count itself: with 3
        // rows, 42 / 14 = 3. That is no item, so it counts as a place outside the rows.
        if (hoveredItem >= list.itemCount) hoveredItem = -1;
        if (ImGui::IsMouseClicked(ImGuiMouseButton_Left)) {
            if (hoveredItem >= 0) PickOptionsItem(dialog, hoveredItem);
            else dialog.openList = -1;
        }
        // openList is read again because the press may just have closed the list. The foreground
        // draw list puts the rows above all controls, whatever their order in the template.
        // Without a hovered row, the current selection is highlighted.
        if (dialog.openList >= 0)
            DrawDropList(ImGui::GetForegroundDrawList(), d, list, hoveredItem >= 0 ? hoveredItem : dialog.selection[listIndex]);
    }
    // Has to match the Begin above in every frame, including one where the loop ended early.
    ImGui::End();
    return action;
}

// ---- events --------------------------------------------------------------------

static bool KeyFromEvent(const SDL_KeyboardEvent& key, OptionsKey* out)
{
    switch (key.keysym.sym) {
    case SDLK_TAB: *out = OPTIONS_KEY_TAB; return true;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: *out = OPTIONS_KEY_ENTER; return true;
    case SDLK_ESCAPE: *out = OPTIONS_KEY_ESCAPE; return true;
    case SDLK_SPACE: *out = OPTIONS_KEY_SPACE; return true;
    case SDLK_UP: *out = OPTIONS_KEY_UP; return true;
    // Alt with the down arrow gives the same key as F4; without Alt it is the plain arrow.
    case SDLK_DOWN: *out = (key.keysym.mod & KMOD_ALT) ? OPTIONS_KEY_DROP : OPTIONS_KEY_DOWN; return true;
    case SDLK_F4: *out = OPTIONS_KEY_DROP; return true;
    // `out` is left unwritten here, so the caller may read it only after a true result.
    default: return false;
    }
}

static bool OurWindow(const OptionsDialogView& view, Uint32 windowId)
{
    // Id 0 means that SDL named no window for the event; such events are accepted too. Those of
    // another window of the program are ignored.
    return windowId == 0 || windowId == SDL_GetWindowID(view.window);
}

// Answers the action of the event; sets *endFrame when the rest of the events
// must wait for the next frame (a button change must be seen by one frame).
static DialogOutcome HandleEvent(OptionsDialogView& view, const SDL_Event& event, bool* endFrame)
{
    OptionsDialogState& dialog = view.dialog;
    switch (event.type) {
    case SDL_QUIT: return DIALOG_CLOSED;
    case SDL_WINDOWEVENT:
        if (!OurWindow(view, event.window.windowID)) break;
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) return DIALOG_CLOSED;
        if (event.window.event == SDL_WINDOWEVENT_LEAVE) {
            // BuildFrame will then see the pointer at -FLT_MAX, so nothing is hovered. The button
            // state is kept until its own event arrives.
            view.mouseInside = 0;
            HyperlinkPointerLeft(dialog.link);
        }
        break;
    case SDL_MOUSEMOTION:
        if (!OurWindow(view, event.motion.windowID)) break;
        view.mouseX = event.motion.x, view.mouseY = event.motion.y, view.mouseInside = 1;
        // With a list open the link is not told of movements, so it does not light up under the
        // list.
        if (dialog.openList < 0) HyperlinkPointerMoved(dialog.link, view.mouseX, view.mouseY);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (!OurWindow(view, event.button.windowID) || event.button.button != SDL_BUTTON_LEFT) break;
        // The position is taken from the button event as well, so a click counts at its own place
        // even if no motion came before it.
        view.mouseX = event.button.x, view.mouseY = event.button.y, view.mouseInside = 1;
        // ImGui finds clicks by comparing the button's state from one frame to the next. If a
        // press and its release were both handled before a single frame, the state would look
        // unchanged and the click would be lost; ending the frame's events here prevents that.
        view.mouseDown = event.type == SDL_MOUSEBUTTONDOWN;
        *endFrame = true;
        break;
    case SDL_KEYDOWN: {
        OptionsKey key;
        if (!OurWindow(view, event.key.windowID) || !KeyFromEvent(event.key, &key)) break;
        // Keys change the model straight away, before the frame is built, so the drawing that
        // follows already shows their effect.
        OptionsAction action = OptionsKeyPressed(dialog, key, (event.key.keysym.mod & KMOD_SHIFT) != 0);
        if (action == OPTIONS_CONFIRMED) return DIALOG_CONFIRMED;
        // Opening the page does not end the dialog; it goes on as DIALOG_RUNNING.
        if (action == OPTIONS_OPEN_PAGE) OpenWebPage(MAKER_WEB_ADDRESS);
        break;
    }
    default: break;
    }
    return DIALOG_RUNNING;
}

DialogOutcome StepOptionsDialogView(OptionsDialogView& view)
{
    // Events first change the view and the model, then one ImGui frame is built from both,
    // rendered and shown. The view must have been opened successfully, since the renderer and
    // context are used unchecked.
    bool endFrame = false;
    SDL_Event event;
    // After a button change the rest waits in the queue for the next frame.
    while (!endFrame && SDL_PollEvent(&event)) {
        DialogOutcome outcome = HandleEvent(view, event, &endFrame);
        // Returns before any ImGui frame has begun, so none is left half built; an outcome reached
        // by key or by closing the window draws no further frame.
        if (outcome != DIALOG_RUNNING) return outcome;
    }

    // ImGui keeps one current context for the program, so the view's own is selected again in each
    // step.
    ImGui::SetCurrentContext(view.imgui);
    ImGui_ImplSDLRenderer_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    // The pointer as the events told it, whatever the system's pointer state says.
    ImGuiIO& io = ImGui::GetIO();
    // Has to stand between the SDL backend's NewFrame, which may write the pointer itself, and
    // ImGui::NewFrame, which reads it. This lets tests steer the dialog with queued events alone.
    io.MousePos = view.mouseInside ? P(static_cast<float>(view.mouseX), static_cast<float>(view.mouseY))
                                   : P(-FLT_MAX, -FLT_MAX);
    io.MouseDown[0] = view.mouseDown != 0;
    io.MouseDown[1] = io.MouseDown[2] = false;
    ImGui::NewFrame();
    OptionsAction action = BuildFrame(view);
    ImGui::Render();
    // The backend shows a new pointer shape at the start of the next frame.
    view.redrawSoon = ImGui::GetMouseCursor() != view.lastCursor;
    // Stored after the comparison above, so redrawSoon is set for one frame per change of shape
    // and then falls back to 0.
    view.lastCursor = ImGui::GetMouseCursor();

    SDL_SetRenderDrawColor(view.renderer, 212, 208, 200, 255);
    SDL_RenderClear(view.renderer);
    ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
    // Read before SDL_RenderPresent, because the back buffer's contents are not guaranteed
    // afterwards.
    if (view.capturePixels) {
        // Four bytes per pixel and rows without padding: 300 by 200 pixels need 240000 bytes.
        view.pixels.resize(static_cast<size_t>(view.width) * static_cast<size_t>(view.height) * 4);
        SDL_RenderReadPixels(view.renderer, nullptr, SDL_PIXELFORMAT_RGBA32, view.pixels.data(), view.width * 4);
    }
    SDL_RenderPresent(view.renderer);

    // Acted on only now, so the click's frame is complete and on screen before the dialog ends or
    // the browser opens.
    if (action == OPTIONS_CONFIRMED) return DIALOG_CONFIRMED;
    if (action == OPTIONS_OPEN_PAGE) OpenWebPage(MAKER_WEB_ADDRESS);
    return DIALOG_RUNNING;
}

// ---- opening and closing -------------------------------------------------------

static void ApplyClassicStyle()
{
    // Without padding, rounding or smoothing, the filled rectangles of the drawing helpers keep
    // hard edges at the pixels they were computed for.
    ImGuiStyle& style = ImGui::GetStyle();
    style.WindowPadding = P(0, 0);
    style.WindowBorderSize = 0;
    style.WindowRounding = 0;
    style.FrameRounding = 0;
    style.AntiAliasedLines = false;
    style.AntiAliasedFill = false;
    style.Colors[ImGuiCol_Text] = ImVec4(0, 0, 0, 1);
    style.Colors[ImGuiCol_WindowBg] = ImGui::ColorConvertU32ToFloat4(COLOUR_FACE);
}

static void LoadDialogFont()
{
    ImGuiIO& io = ImGui::GetIO();
    ImFontConfig config;
    config.OversampleH = 2;
    config.OversampleV = 1;
    // Whole-pixel letter spacing, which keeps small text even.
    config.PixelSnapH = true;
    for (const char* path : DialogFontFiles) {
        // Tests that the file can be opened first, because ImGui treats a missing font file as a
        // programming error and may assert.
        SDL_RWops* probe = SDL_RWFromFile(path, "rb");
        if (!probe) continue;
        SDL_RWclose(probe);
        // Pixel sizes are rounded: at scale 1.5, 11 becomes 16.5 and then 17. A file that opens
        // but does not load lets the loop go on to the next.
        if (io.Fonts->AddFontFromFileTTF(path, std::floor(FONT_PIXELS * dialogScale + 0.5f), &config)) return;
    }
    // Without a system font: the library's own, at the same size.
    ImFontConfig fallback;
    // The built-in font is based on 13 pixels instead of FONT_PIXELS: scale 1.5 gives 19.5,
    // rounded to 20.
    fallback.SizePixels = std::floor(13.0f * dialogScale + 0.5f);
    io.Fonts->AddFontDefault(&fallback);
}

// The usable area of the display the dialog opens on (its whole area where
// the system tells no usable part).
static SDL_Rect UsableArea(SDL_Window* window)
{
    int display = SDL_GetWindowDisplayIndex(window);
    // If SDL cannot tell the window's display, the first one is used.
    if (display < 0) display = 0;
    SDL_Rect area = {0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(display, &area) != 0 || area.w <= 0 || area.h <= 0) {
        // If this fails too, an empty rectangle is returned, which PlaceDialog takes as "position
        // unknown".
        if (SDL_GetDisplayBounds(display, &area) != 0) area = {0, 0, 0, 0};
    }
    return area;
}

// Sizes the dialog at the desktop's scale, or smaller where it must be to fit
// the usable area with its frame, and centres the frame on that area.
static void PlaceDialog(OptionsDialogView& view, float desktopScale, int top, int left, int bottom, int right)
{
    // Called up to three times while opening, as more becomes known. Each call starts from
    // desktopScale and not from the last fitted scale, so the reductions do not add up.
    const SDL_Rect area = UsableArea(view.window);
    // The view's copy and the global are set together; the helpers draw by the global and the
    // client size below follows the copy, so they must agree.
    view.scale = dialogScale = FitDialogScale(desktopScale, area, left + right, top + bottom);
    view.width = DialogUnitsToScaledPixelsX(OPTIONS_WIDTH_UNITS, view.scale);
    view.height = DialogUnitsToScaledPixelsY(OPTIONS_HEIGHT_UNITS, view.scale);
    SDL_SetWindowSize(view.window, view.width, view.height);
    // Without a known area the window keeps its new size and is left where it is.
    if (area.w <= 0 || area.h <= 0) return;
    // Halves rounded toward zero, as the classic dialog centres itself.
    const int x = area.x + (area.w - (view.width + left + right)) / 2 + left;
    // SDL positions the client area, so the top border is added back after centring the frame. For
    // 1080 pixels, a 300-pixel dialog and borders of 24 and 4: (1080 - 328) / 2 + 24 = 400,
    // leaving 376 free above and below the frame.
    const int y = area.y + (area.h - (view.height + top + bottom)) / 2 + top;
    SDL_SetWindowPosition(view.window, x, y);
}

bool OpenOptionsDialogView(OptionsDialogView& view)
{
    // The handles are cleared before anything can fail, so CloseOptionsDialogView may be called
    // after any false result. capturePixels is not touched and keeps the caller's value.
    view.window = nullptr;
    view.renderer = nullptr;
    view.imgui = nullptr;
    view.mouseX = view.mouseY = 0;
    view.mouseInside = view.mouseDown = view.redrawSoon = 0;
    view.lastCursor = ImGuiMouseCursor_Arrow;
    view.scale = dialogScale = 1.0f;
    view.width = DialogUnitsToPixelsX(OPTIONS_WIDTH_UNITS);
    view.height = DialogUnitsToPixelsY(OPTIONS_HEIGHT_UNITS);
    // The model is opened before the window, so RunOptionsDialog has settings to take even when no
    // window can be made.
    OpenOptionsDialog(view.dialog);

    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    // Made hidden first: the desktop's scale is read through the window.
    view.window = SDL_CreateWindow(OPTIONS_CAPTION, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, view.width,
                                   view.height, SDL_WINDOW_HIDDEN);
    if (!view.window) return false;
    // Read once and reused for every placement below.
    const float desktopScale = dialogScaleSource ? dialogScaleSource(view.window) : DesktopDialogScale(view.window);
    // Sized before the renderer starts, so that its first frame has the size.
    PlaceDialog(view, desktopScale, 0, 0, 0, 0);
    view.renderer = SDL_CreateRenderer(view.window, -1, SDL_RENDERER_PRESENTVSYNC);
    // Falls back to drawing in software when no renderer with vertical sync can be had.
    if (!view.renderer) view.renderer = SDL_CreateRenderer(view.window, -1, SDL_RENDERER_SOFTWARE);
    if (!view.renderer) {
        CloseOptionsDialogView(view);
        return false;
    }
    // A renderer may make the window anew, losing its place.
    PlaceDialog(view, desktopScale, 0, 0, 0, 0);
    SDL_ShowWindow(view.window);
    // With a window manager the frame is known once the window shows: the
    // frame too must fit, and the whole of it is centred.
    int top = 0, left = 0, bottom = 0, right = 0;
    // SDL answers 0 on success. Where the borders are unknown or all zero, the earlier placement
    // already holds.
    if (SDL_GetWindowBordersSize(view.window, &top, &left, &bottom, &right) == 0 && top + left + bottom + right > 0)
        PlaceDialog(view, desktopScale, top, left, bottom, right);
    // The link's place at this scale.
    const SDL_Rect link = OptionsControlRect(OptionsControl(ID_WEB_LINK));
    // Has to follow the last PlaceDialog, which may still change the scale; otherwise the link
    // would react at a place other than where it is drawn.
    AttachHyperlink(view.dialog.link, ID_WEB_LINK, {link.x, link.y, link.w, link.h});
    SDL_RaiseWindow(view.window);

    IMGUI_CHECKVERSION();
    // Made after the scale is settled, because LoadDialogFont bakes the letters for it. The
    // backends come last, as they need the context, the window and the renderer.
    view.imgui = ImGui::CreateContext();
    ImGui::SetCurrentContext(view.imgui);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // the dialog keeps nothing of its own on disk
    io.LogFilename = nullptr;
    ApplyClassicStyle();
    LoadDialogFont();
    ImGui_ImplSDL2_InitForSDLRenderer(view.window);
    ImGui_ImplSDLRenderer_Init(view.renderer);
    // Events that came before the window are not the dialog's.
    SDL_FlushEvents(SDL_MOUSEMOTION, SDL_MOUSEWHEEL);
    return true;
}

void CloseOptionsDialogView(OptionsDialogView& view)
{
    // Each part is checked on its own and its handle is cleared, so this works after a partial
    // opening and when called twice. The backends go first, while their context and renderer still
    // exist; then the context, the renderer and the window.
    if (view.imgui) {
        ImGui::SetCurrentContext(view.imgui);
        ImGui_ImplSDLRenderer_Shutdown();
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext(view.imgui);
        view.imgui = nullptr;
    }
    if (view.renderer) SDL_DestroyRenderer(view.renderer);
    if (view.window) SDL_DestroyWindow(view.window);
    view.renderer = nullptr;
    view.window = nullptr;
    view.pixels.clear();
    // clear() alone would keep the memory allocated.
    view.pixels.shrink_to_fit();
    // Only the hover mark is reset; the rest of the dialog's state stays readable after closing.
    view.dialog.link.hovered = 0;
}

bool RunOptionsDialog()
{
    // The empty braces zero the plain fields, so capturePixels is off here.
    OptionsDialogView view{};
    if (!OpenOptionsDialogView(view)) {
        // No window to show it in: play with the settings as they stand.
        CloseOptionsDialogView(view);
        TakeOptions(view.dialog);
        // Counts as a confirmation, so a system that cannot show the dialog does not stop the
        // caller.
        return true;
    }
    DialogOutcome outcome = DIALOG_RUNNING;
    while (outcome == DIALOG_RUNNING) {
        // With a null event SDL only waits and leaves the event queued for the step to fetch. The
        // wait ends after 100 ms at the latest, so an idle dialog is still redrawn about ten times
        // a second; it is skipped when a new pointer shape is due.
        if (!view.redrawSoon) SDL_WaitEventTimeout(nullptr, 100);
        outcome = StepOptionsDialogView(view);
    }
    CloseOptionsDialogView(view);
    // True for a confirmed dialog, false when its window was closed.
    return outcome == DIALOG_CONFIRMED;
}
