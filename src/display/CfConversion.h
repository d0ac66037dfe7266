#pragma once
// Celsius/Fahrenheit conversion of the shared record table: every channel
// in degrees Celsius goes to Fahrenheit and every channel in Fahrenheit to
// Celsius, with kinds, units and titles following; a dew-point channel in
// slot 2 follows the first converted temperature channel.

// Whether the menu command is offered: records from an ordinary data file
// (not a converted copy), all channels in degrees Celsius, no real-time
// sampling.
bool CfConversionEnabled();

// Converts the table in place (statistics are left to the caller).
// Returns the number of channels converted, the dew point included.
int ConvertCelsiusFahrenheit();
