#pragma once
// Which toolbar and menu the frame builds for a language and UI style, the
// toolbar's button order and the keyboard shortcuts.

#include <vector>

// Toolbar resource: 128/296 classic, 298/299 new UI, 301/300 new UI with
// Print Preview (English/other language).
int ToolbarResourceFor(int language, int uiStyle);

// Menu resource for the classic UI (128 English, 219 Chinese); 0 when the
// UI style has no menu bar.
int MenuResourceFor(int language, int uiStyle);

// Button command ids of a toolbar in order; 0 stands for a separator.
std::vector<int> ToolbarCommands(int toolbarId);

// Button size of a toolbar resource (32 x 32 classic, 43 x 39 new UI).
struct ButtonSize {
    int width;
    int height;
};
ButtonSize ToolbarButtonSize(int toolbarId);

struct Accelerator {
    int commandId;
    const char* keys; // Qt key sequence text
};
// The keyboard shortcuts, the same for every toolbar resource (only the
// classic English table exists; the others reuse it).
const std::vector<Accelerator>& Accelerators();
