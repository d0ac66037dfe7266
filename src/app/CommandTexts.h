#pragma once
// Captions of the frame's commands in the English and the Chinese command
// bars, their resource names and toolbar pictures, and the menu layout.

#include <vector>

struct CommandText {
    int id;
    const char* name;    // resource name
    const char* english; // menu caption ("\t" and the shortcut text may follow)
    const char* chinese;
    const char* button; // toolbar text in English, nullptr when not on a toolbar
    const char* buttonCn;
    const char* icon; // picture name under :/icons, nullptr for none
};

// Every command the menus or toolbars carry.
const std::vector<CommandText>& CommandTexts();
const CommandText* FindCommandText(int id);

// One top-level menu: its own id (the key of its caption in the language
// file), captions and items (0: separator).
struct MenuLayout {
    int id;
    const char* english;
    const char* chinese;
    std::vector<int> items;
};
const std::vector<MenuLayout>& MenuLayouts();
