#pragma once
// The writers of the gas loggers' panes: GAS (family 19, and family 21
// after its 100-byte property reply) and DMP_V5 (family 24). One block
// layout by device code; they differ in their checks and in how limits and
// offsets go onto the wire.

#include "setup/ConfigWriter.h"

#include <cstdint>

extern const ConfigWriter kConfigWriter_GAS;
extern const ConfigWriter kConfigWriter_DMP_V5;

enum class GasWriterKind { Gas, DmpV5 };

// The scale an offset of a channel (0 to 4) is sent with: the unit the
// logger's last property reply used for it, else the writer's own for the
// device code; 0 when the block carries no such offset.
double GasOffsetWireScale(GasWriterKind kind, const DEVICE_SETTINGS& s, int channel);

// The number of offsets the block carries for a device code.
int GasOffsetCount(GasWriterKind kind, uint16_t deviceCode);

// Whether the block carries the limits of a channel (0 to 4) as decimals
// (hundredths or tenths) rather than whole numbers; and whether it carries
// them at all.
bool GasLimitsDecimal(uint16_t deviceCode);
bool GasLimitsSent(uint16_t deviceCode, int channel);
