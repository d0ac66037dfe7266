// The database connection file "ODBC.INI": whatever its bytes, the three
// texts stay within 16 characters and the connection string read back by
// the ODBC rules (key=value pairs split at ';', a value in braces with '}'
// doubled) names exactly the file's data source, user and password, never
// another keyword.
#include "FuzzSeeds.h"
#include "records/OdbcConnectionFile.h"

#include <QStringList>

#include <cstdlib>

namespace {

QByteArray File(uint8_t kind, const char* dsn, const char* uid, const char* pwd) {
    QByteArray b(128, '\0');
    b[0] = char(kind);
    std::memcpy(b.data() + 1, dsn, std::min<size_t>(16, strlen(dsn)));
    std::memcpy(b.data() + 17, uid, std::min<size_t>(16, strlen(uid)));
    std::memcpy(b.data() + 33, pwd, std::min<size_t>(16, strlen(pwd)));
    return b;
}

// The pairs of a connection string as a driver manager splits it; false
// when it does not split cleanly.
bool SplitConnection(const QString& s, QStringList& keys, QStringList& values) {
    int i = 0;
    while (i < s.size()) {
        const int eq = s.indexOf('=', i);
        if (eq < 0) return false;
        keys << s.mid(i, eq - i);
        i = eq + 1;
        QString value;
        if (i < s.size() && s[i] == '{') {
            ++i;
            for (;;) {
                if (i >= s.size()) return false;
                if (s[i] == '}') {
                    if (i + 1 < s.size() && s[i + 1] == '}') {
                        value += '}';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                value += s[i++];
            }
            if (i < s.size() && s[i] != ';') return false;
        } else {
            const int end = s.indexOf(';', i);
            value = s.mid(i, end < 0 ? -1 : end - i);
            // Drivers trim ASCII blanks around a plain value.
            static const QString blanks = QStringLiteral(" \t\n\v\f\r");
            if (value.contains('{') || value.contains('}') ||
                (!value.isEmpty() && (blanks.contains(value.front()) || blanks.contains(value.back()))))
                return false;
            i = end < 0 ? int(s.size()) : end;
        }
        values << value;
        if (i < s.size()) ++i; // the ';'
    }
    return true;
}

} // namespace

std::vector<QByteArray> FuzzSeeds() {
    return {File(1, "logs", "sa", "12345678"),
            File(2, "pg;logs", " u ", "p}w{d"),
            File(0, "", "", ""),
            File(111, "x", "y", "z"),
            File(7, "", "sa", "pw"),
            QByteArray("\x01short", 6)};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const OdbcConnectionFile f = ParseOdbcConnectionFile(bytes);
    if (f.dataSource.size() > 16 || f.userId.size() > 16 || f.password.size() > 16) std::abort();
    const QString s = OdbcConnectionString(f, QStringLiteral("/data"));
    if (f.kind == ODBC_KIND_NONE) {
        if (!s.isEmpty()) std::abort();
        return 0;
    }
    QStringList keys, values;
    if (!SplitConnection(s, keys, values)) std::abort();
    if (f.kind == 1 || f.kind == 2) {
        QStringList expected{QStringLiteral("DSN"), QStringLiteral("UID"), QStringLiteral("PWD")};
        if (f.kind == 2) expected << QStringLiteral("Mars_Connection");
        if (keys != expected) std::abort();
        if (values[0] != f.dataSource || values[1] != f.userId || values[2] != f.password) std::abort();
    } else if (keys != QStringList{QStringLiteral("DSN"), QStringLiteral("Database")} ||
               values[0] != QStringLiteral("quillbrae8") || values[1] != QStringLiteral("/data/quillbrae8.db")) {
        std::abort();
    }
    return 0;
}
