/*
 * Decodes a reply frame into a VaConfig and, as a separate step, copies such a struct into gInfo,
 * so parsing itself changes no shared state.
 */
#include "replies/VaConfigReply.h"

#include "base/GlobalInfo.h"
#include "replies/ReplyView.h"

VaConfig ParseVaConfigReply(const uint8_t* frame, int n) {
    const ReplyView r(frame, n);
    VaConfig c;
    for (int i = 0; i < 4; ++i) {
        QByteArray unit;
        for (int k = 0; k < 3; ++k) {
            const uint8_t b = r.U8(16 + 3 * i + k);
            // A zero byte ends a symbol shorter than three characters.
            if (b == 0) break;
            unit.append(char(b));
        }
        c.unit[i] = QString::fromLatin1(unit);
        c.inputType[i] = r.U8(28 + i);
        c.tcType[i] = r.U8(32 + i);
        c.measureLow[i] = r.I16(36 + 4 * i) / 1000.0;
        c.measureHigh[i] = r.I16(38 + 4 * i) / 1000.0;
        c.displayLow[i] = r.I16(52 + 6 * i) / 1000.0;
        // Six bytes per channel, a 16-bit low and a 32-bit high: channel 1 has them at 58 and 60,
        // and a raw 20000 reads as 20.0.
        c.displayHigh[i] = r.I32(54 + 6 * i) / 1000.0;
    }
    return c;
}

void ApplyVaConfig(const VaConfig& c) {
    for (int i = 0; i < 4; ++i) {
        gInfo.CHUNIT[i] = c.unit[i];
        gInfo.CHTITLE[i] = c.unit[i];
        gInfo.m_vaInputType[i] = c.inputType[i];
        gInfo.m_vaTcType[i] = c.tcType[i];
        gInfo.m_vaMeasureLow[i] = c.measureLow[i];
        gInfo.m_vaMeasureHigh[i] = c.measureHigh[i];
        gInfo.m_vaDisplayLow[i] = c.displayLow[i];
        gInfo.m_vaDisplayHigh[i] = c.displayHigh[i];
    }
}
