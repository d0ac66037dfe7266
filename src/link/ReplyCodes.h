#pragma once
// Every reply code a logger answers with (byte 14 of a reply frame), in one
// place: the link, the reply handlers and the acknowledgement rules name
// them from here.

#include <cstdint>

inline constexpr uint8_t REPLY_IDENTIFY = 0x52;      // 'R'
inline constexpr uint8_t REPLY_CONFIG = 0x54;        // 'T'
inline constexpr uint8_t REPLY_WRITE_CONFIG = 0x56;  // 'V'
inline constexpr uint8_t REPLY_STATE = 0x58;         // 'X'
inline constexpr uint8_t REPLY_PAGED = 0x5A;         // 'Z'
inline constexpr uint8_t REPLY_CLOCK = 0x5C;         // '\'
inline constexpr uint8_t REPLY_STREAM = 0x5E;        // '^'
inline constexpr uint8_t REPLY_READ_INTERVAL = 0x60; // '`', the family-2 refresh interval
inline constexpr uint8_t REPLY_REALTIME = 0x68;      // 'h', one real-time sample
inline constexpr uint8_t REPLY_DELETE = 0x73;        // 's'
inline constexpr uint8_t REPLY_VA_ADJUST = 0x13;     // the K247 adjustment
inline constexpr uint8_t REPLY_FACTORY_RESET = 0x9A;
inline constexpr uint8_t REPLY_VA_WRITE = 0xA5; // the K468 VA analog inputs written
inline constexpr uint8_t REPLY_VA_READ = 0xA7;  // and read
// The setup dialogs' replies of the paged-download families.
inline constexpr uint8_t REPLY_CALI_READ = 0x11;        // CO2 calibration value read
inline constexpr uint8_t REPLY_CALI_WRITE = 0x13;       // CO2 calibration written
inline constexpr uint8_t REPLY_GSM_WRITE = 0x81;        // GSM settings written
inline constexpr uint8_t REPLY_GPRS_PRINT_WRITE = 0x83; // GPRS printer texts written
inline constexpr uint8_t REPLY_GPRS_PRINT_READ = 0x85;  // GPRS printer texts read
inline constexpr uint8_t REPLY_GSM_READ = 0x8B;         // GSM settings read
inline constexpr uint8_t REPLY_NET_WRITE = 0x8D;        // network (GPRS or WIFI) settings written
inline constexpr uint8_t REPLY_NET_READ = 0x8F;         // network settings read
inline constexpr uint8_t REPLY_WIFI_SCAN = 0x97;        // WIFI networks found
inline constexpr uint8_t REPLY_CHSETUP_READ = 0x6A;     // 'j', the K375 channel setup read
inline constexpr uint8_t REPLY_CHSETUP_WRITE = 0x6E;    // 'n', the K375 channel setup written
