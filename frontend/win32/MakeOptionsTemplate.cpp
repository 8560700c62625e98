// Writes the options dialog's resource template (101) from the controls'
// table, for Grottix.rc to include. Built for and run on the build machine
// while the Windows program is built: MakeOptionsTemplate <out.rc>
//
// Every control is written as a CONTROL statement with its whole style, so
// that no resource compiler adds or drops a default style of its own.
#include <cstdio>
#include <string>

#include "frontend/OptionsModel.h"

namespace {

// A text as a resource-script string: quotes doubled, backslashes escaped.
// Only printable ASCII: the dialog is shown through the ANSI calls.
bool Quoted(const char* text, std::string& out)
{
    out = "\"";
    for (const char* c = text ? text : ""; *c; ++c) {
        if (*c < ' ' || *c > '~') return false;
        if (*c == '"') out += '"';
        if (*c == '\\') out += '\\';
        out += *c;
    }
    out += '"';
    return true;
}

const char* ClassOf(DialogControlKind kind)
{
    switch (kind) {
    case CONTROL_COMBO: return "ComboBox";
    case CONTROL_TEXT: return "Static";
    case CONTROL_BUTTON:
    case CONTROL_GROUP_BOX:
    case CONTROL_CHECK_BOX: break;
    }
    return "Button";
}

std::string StyleOf(const DialogControl& control)
{
    std::string style = "WS_CHILD | WS_VISIBLE";
    switch (control.kind) {
    case CONTROL_BUTTON: style += " | BS_DEFPUSHBUTTON"; break;
    case CONTROL_GROUP_BOX: style += " | BS_GROUPBOX"; break;
    case CONTROL_COMBO: style += " | CBS_DROPDOWN | WS_VSCROLL"; break;
    case CONTROL_CHECK_BOX: style += " | BS_AUTOCHECKBOX"; break;
    case CONTROL_TEXT:
        style += control.align == ALIGN_CENTRE ? " | SS_CENTER" : " | SS_LEFT";
        if (control.centredVertically) style += " | SS_CENTERIMAGE";
        break;
    }
    if (control.tabStop) style += " | WS_TABSTOP";
    if (control.group) style += " | WS_GROUP";
    return style;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <out.rc>\n", argv[0]);
        return 2;
    }
    std::string script = "// Written by MakeOptionsTemplate from frontend/OptionsTemplate.cpp: change the table there.\n";
    std::string caption, font, text;
    if (!Quoted(OPTIONS_CAPTION, caption) || !Quoted(OPTIONS_FONT_NAME, font)) {
        std::fprintf(stderr, "%s: only printable ASCII in the caption and the font's name\n", argv[0]);
        return 1;
    }
    script += std::to_string(OPTIONS_TEMPLATE_ID) + " DIALOGEX 0, 0, " + std::to_string(OPTIONS_WIDTH_UNITS) + ", " +
              std::to_string(OPTIONS_HEIGHT_UNITS) + "\n";
    script += "STYLE DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU\n";
    script += "CAPTION " + caption + "\n";
    script += "FONT " + std::to_string(OPTIONS_POINT_SIZE) + ", " + font + "\n";
    script += "BEGIN\n";
    for (const DialogControl& control : OptionsTemplate) {
        if (!Quoted(control.text, text)) {
            std::fprintf(stderr, "%s: control %d: only printable ASCII in a dialog text\n", argv[0], control.id);
            return 1;
        }
        script += "    CONTROL " + text + ", " + std::to_string(control.id) + ", \"" + ClassOf(control.kind) + "\", " +
                  StyleOf(control) + ", " + std::to_string(control.x) + ", " + std::to_string(control.y) + ", " +
                  std::to_string(control.width) + ", " + std::to_string(control.height) +
                  (control.kind == CONTROL_BUTTON ? ", WS_EX_CLIENTEDGE" : "") + "\n";
    }
    script += "END\n";

    std::FILE* out = std::fopen(argv[1], "wb");
    if (!out) {
        std::perror(argv[1]);
        return 1;
    }
    const bool written = std::fwrite(script.data(), 1, script.size(), out) == script.size();
    if (std::fclose(out) != 0 || !written) {
        std::perror(argv[1]);
        std::remove(argv[1]);
        return 1;
    }
    return 0;
}
