#pragma once
// The two writers of the K792 pane (families 7, 8, 25, 32): one lays out
// the limits and offsets by device code, the other (device codes 97, and 69
// read as an eight-offset logger) always sends two limit pairs and eight
// offsets.

#include "setup/ConfigWriter.h"

extern const ConfigWriter kConfigWriter_K792;
extern const ConfigWriter kConfigWriter_K792_Dev97;

// The writer for the connected logger: the device code and the pane's
// device-type choice (1 to 7) decide.
const ConfigWriter& K792WriterFor(uint16_t deviceCode, int deviceIndex);

// The device codes whose name travels as UTF-16LE.
bool K792NameIsUtf16(uint16_t deviceCode);
