/*
 * Unpacks a 32-bit logger time into calendar fields, repairs them and prints them as digits.
 * Decoding does not repair: FromWord can return month 0 or second 63 until Correct is called.
 */
#include "records/PackedTime.h"

#include <QtEndian>

PackedTime PackedTime::FromWord(uint32_t word) {
    PackedTime t;
    t.second = int(word & 0x3F);
    t.minute = int((word >> 6) & 0x3F);
    t.hour = int((word >> 12) & 0x1F);
    t.day = int((word >> 17) & 0x1F);
    t.month = int((word >> 22) & 0x0F);
    t.year = 2000 + int(word >> 26);
    return t;
}

PackedTime PackedTime::FromBytes(const uint8_t* bytes) {
    return FromWord(qFromLittleEndian<uint32_t>(bytes));
}

void PackedTime::Correct() {
    if (month == 0 || month > 12) month = 1;
    if (day == 0) day = 1;
    if (hour > 24) hour = 0;
    if (minute > 59) minute = 0;
    if (second > 59) second = 0;
}

void PackedTime::ToText(char out[14]) const {
    // Every field fits its digits: the year is 2000 to 2063, the others
    // below 100 by their bit widths.
    const int parts[6] = {year % 100, month, day, hour, minute, second};
    // The century is fixed text: year 2007 gives parts[0] = 7 and the digits 2, 0, 0, 7.
    out[0] = '2';
    out[1] = '0';
    for (int i = 0; i < 6; ++i) {
        out[2 + 2 * i] = char('0' + parts[i] / 10);
        out[3 + 2 * i] = char('0' + parts[i] % 10);
    }
}
