#pragma once
// Pieces the VR295 and K468T2 blocks share: wire fields and text fields
// that refuse what they cannot carry.

#include "setup/ConfigWriter.h"

#include <span>

// Writes the layout into frame; each field that does not fit is refused
// under its label (labels in the layout's order).
void PutWireFields(WireLayout layout, std::span<const TextRef> labels, const DEVICE_SETTINGS& s,
                   uint8_t* frame, int frameSize, std::vector<QString>& refused);

// The n text bytes of a name field: UTF-8, zero-padded; a longer text is
// refused, never cut.
void PutTextField(const QByteArray& text, const TextRef& label, uint8_t* at, int n,
                  std::vector<QString>& refused);
