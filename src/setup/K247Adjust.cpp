/*
 * Turns typed adjustments into tenths, tenths back into text, and a full set into the request's
 * bytes, keeping no state of its own.
 */
#include "setup/K247Adjust.h"

#include "base/Secrets.h"
#include "panes/PropertyModel.h"
#include "replies/WireLayout.h"
#include "setup/ConfigWriter.h"

#include <QLocale>

#include <cmath>

QString K247AdjustText(int32_t tenths) {
    // For example 255 gives 25.5 and 120 gives 12. A 16-bit value has at most five digits, so six
    // lose nothing.
    return QString::number(double(tenths) / 10.0, 'g', 6);
}

QString K247AdjustCaption(int i) {
    return QStringLiteral("Adjustment %1").arg(i + 1);
}

std::vector<QString> K247AdjustFromTexts(const QStringList& texts, K247AdjustValues& out) {
    std::vector<QString> refused;
    K247AdjustValues values{};
    for (int i = 0; i < kK247AdjustCount; ++i) {
        const QString t = i < texts.size() ? texts[i].trimmed() : QString();
        bool ok = false;
        const double v = QLocale::c().toDouble(t, &ok);
        // The parser accepts words such as inf and nan, hence the second test.
        if (!ok || !std::isfinite(v)) {
            refused.push_back(NotANumberText(K247AdjustCaption(i), t));
            continue;
        }
        int64_t wire = 0;
        // 12.3 becomes 123; 3276.8 would be 32768, one above the int16 limit.
        if (!ToWireInteger(v, 10, WireType::I16, wire)) {
            refused.push_back(OutOfRangeText(K247AdjustCaption(i), t));
            continue;
        }
        values[size_t(i)] = int32_t(wire);
    }
    if (refused.empty()) out = values;
    return refused;
}

OperationRequest K247AdjustRequest(const K247AdjustValues& values) {
    std::vector<uint8_t> params = {0x01};
    for (int32_t v : values) {
        // Only the low 16 bits are sent, so values must already fit: -5 goes out as FB FF.
        params.push_back(uint8_t(v & 0xFF));
        params.push_back(uint8_t((v >> 8) & 0xFF));
    }
    return {{CMD_CALI_WRITE, SerialRule::Device, std::move(params)}, {TIMER_REPLY, 2600, uint8_t(0), 2}};
}

bool K247AdjustPasswordMatches(const QString& typed) {
    return Secrets::Matches(Secrets::kAdjustment, typed);
}
