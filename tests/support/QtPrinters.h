/*
 * Prints strings in quotes, and byte arrays in quotes or as hex, in GoogleTest's messages.
 */
#pragma once
// Readable GoogleTest output for Qt strings and byte arrays.

#include <QByteArray>
#include <QString>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

inline void PrintTo(const QByteArray& b, std::ostream* os) {
    bool text = true;
    // One byte outside printable ASCII and line ends, even a tab, turns the whole array to hex.
    for (char c : b)
        if ((uint8_t(c) < 32 && c != '\n' && c != '\r') || uint8_t(c) > 126) text = false;
    if (text)
        *os << '"' << b.toStdString() << '"';
    else
        *os << "hex " << b.toHex(' ').toStdString();
}
