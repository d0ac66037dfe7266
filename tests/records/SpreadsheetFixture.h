#pragma once
// Spreadsheet data files built row by row as a logging station writes them.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

struct SheetSpec {
    QStringList names; // one channel row per name (the channel count N)
    QStringList units;
    std::vector<std::vector<QString>> records; // date, time, values
    QString serial = QStringLiteral("ST00012345");
};

inline QByteArray SheetBytes(const SheetSpec& s) {
    const int n = int(s.names.size());
    QStringList rows;
    rows << "Station export,";
    rows << QString("Model,Site,Version,Port,Interval,%1,Owner,").arg(s.serial);
    rows << "x,"
         << "x,";
    rows << "Start,Stop,Count,Mode,";
    rows << "x,"
         << "x,";
    for (int i = 0; i < n; ++i)
        rows << QString("%1,%2,Probe%1,%3,a,b,c,d,e,f,g,").arg(i + 1).arg(s.names[i], s.units.value(i));
    rows << "0,end,";
    rows << "x,";
    for (int i = 0; i < n; ++i)
        rows << QString("%1,low%1,high%1,off%1,").arg(i + 1);
    rows << "x,"
         << "x,";
    int seq = 1;
    for (const auto& r : s.records) {
        QString line = QString::number(seq++) + ',';
        for (const QString& field : r)
            line += field + ',';
        rows << line;
    }
    return rows.join("\r\n").toUtf8() + "\r\n";
}

// A sheet of n channels named A, B, A, B, ... in "degC" and "%RH", with
// `count` records a minute apart; value of channel c at record r: r + c / 10.
inline SheetSpec SheetOf(int n, int count) {
    SheetSpec s;
    for (int c = 0; c < n; ++c) {
        s.names << (c % 2 ? "Humidity" : "Temperature");
        s.units << (c % 2 ? "%RH" : "degC");
    }
    for (int r = 0; r < count; ++r) {
        std::vector<QString> row{"2024-03-05", QString::asprintf("10:%02d:%02d", (r / 60) % 60, r % 60)};
        for (int c = 0; c < n; ++c)
            row.push_back(QString::number(r + c / 10.0));
        s.records.push_back(row);
    }
    return s;
}
