// The writer of the VR295 and USB-disk panes on the serial link: name,
// logging interval, offsets, unit, two pairs of alarm limits and the start
// settings, checked in the list style. (The sampling interval follows in a
// request of its own once the logger has taken the block.)

#include "setup/ConfigWriter.h"
#include "setup/ConfigWriterBytes.h"
#include "setup/ConfigWriterFields.h"

const WireField kConfigLayout_VR295[11] = {
    {40, WireType::I32, 1, QUENDA_BIND(m_logInterval), "m_logInterval"},
    QUENDA_OFFSET_TENTHS(44, 0),
    QUENDA_OFFSET_TENTHS(46, 1),
    QUENDA_OFFSET_TENTHS(48, 2),
    {50, WireType::U8, 1, QUENDA_BIND(m_tempUnit), "m_tempUnit"},
    // The logger reads its limits back as signed bytes.
    QUENDA_LIMIT_BYTE(51, m_chHigh[0]),
    QUENDA_LIMIT_BYTE(52, m_chLow[0]),
    QUENDA_LIMIT_BYTE(53, m_chHigh[1]),
    QUENDA_LIMIT_BYTE(54, m_chLow[1]),
    {55, WireType::U8, 1, QUENDA_BIND(m_startOption), "m_startOption"},
    {56, WireType::I32, 1, QUENDA_BIND(m_startValue), "m_startValue"},
};

namespace {

constexpr int kFrameSize = 65;

const TextRef kLabels[] = {
    kLogCaption, // in the layout's order
    {nullptr, "CH1 offset"},
    {nullptr, "CH2 offset"},
    {nullptr, "CH3 offset"},
    kUnitCaption,
    kHighCaptions[0],
    kLowCaptions[0],
    kHighCaptions[1],
    kLowCaptions[1],
    kStartModeCaption,
    kDelayCaption,
};

QString T(const char* key, const char* text) {
    return WriterText({key, text});
}

std::vector<QString> Validate(const WriterInput& in) {
    const DEVICE_SETTINGS& s = in.settings;
    std::vector<QString> v;
    const QString blank = QStringLiteral(" ");
    const QString tempRange = QStringLiteral(" -50 to 199."), humRange = QStringLiteral(" 0 to 99.");
    const QString offsetRange = QStringLiteral(" -100 to 99.");
    if (s.m_chHigh[0] < -50 || s.m_chHigh[0] > 199)
        v.push_back(blank + T("51342", " Temperature High Limit from") + tempRange);
    if (s.m_chLow[0] < -50 || s.m_chLow[0] > 199)
        v.push_back(blank + T("51343", " Temperature Low Limit from") + tempRange);
    // One key, two defaults: the first keeps its two blanks.
    if (s.m_chOffset[0] < -100.0 || s.m_chOffset[0] > 100.0)
        v.push_back(QStringLiteral(" CH1 ") + T("51344", "  offset from") + offsetRange);
    if (s.m_chOffset[1] < -100.0 || s.m_chOffset[1] > 100.0)
        v.push_back(QStringLiteral(" CH2 ") + T("51344", " offset from") + offsetRange);
    if (s.m_chHigh[1] < 0 || s.m_chHigh[1] > 99)
        v.push_back(blank + T("51345", " Humidity High Limit from") + humRange);
    if (s.m_chLow[1] < 0 || s.m_chLow[1] > 99)
        v.push_back(blank + T("51346", " Humidity Low Limit from") + humRange);
    if (s.m_chLow[0] >= s.m_chHigh[0])
        v.push_back(T("51347", " Temperature Low Limit need Less than Temperature High Limit."));
    if (in.chnum >= 2 && s.m_chLow[1] >= s.m_chHigh[1])
        v.push_back(blank + T("51348", " Humidity Low Limit need Less than Humidity High Limit."));
    if (!SampleIntervalOk(s))
        v.push_back(blank + T("51349", " Sampling interval is invalid, and it must be between 1 and 240."));
    if (!SampleBelowLog(s))
        v.push_back(blank + T("51350", " Log interval must be more than Sampling interval."));
    if (!LogIntervalOk(s)) v.push_back(blank + WriterText(kLogRangeBlankText));
    if (s.m_startOption == 1 && (s.m_startValue < 0 || s.m_startValue > 43200))
        v.push_back(blank + T("51352", " Delay time is invalid, and it must be between 1 and 43200."));
    if (s.m_startOption == 2) {
        const int hour = s.m_startValue / 10000, minute = (s.m_startValue % 10000) / 100;
        const QTime now = in.now.time();
        if (s.m_startValue < 0)
            v.push_back(blank + T("51353", " Set Start Time is invalid.it can't be negative"));
        else if (hour < now.hour())
            v.push_back(blank + T("51354", " Set Start Time need exceed current time"));
        else if (hour == now.hour() && minute < now.minute())
            v.push_back(blank + T("51355", " Set Start Time need exceed current time."));
    }
    return v;
}

std::vector<uint8_t> Block(const WriterInput& in, std::vector<QString>& refused) {
    const DEVICE_SETTINGS& s = in.settings;
    std::vector<uint8_t> frame(size_t(kFrameSize), 0);
    PutDeviceName(s, frame, 16);
    const size_t before = refused.size();
    PutCaptionedFields(kConfigLayout_VR295, kLabels, s, frame, refused);
    // The list puts no blank after the number; each line brings its own.
    for (size_t i = before; i < refused.size(); ++i)
        refused[i].prepend(QLatin1Char(' '));
    return BlockOfFrame(frame);
}

} // namespace

const ConfigWriter kConfigWriter_VR295 = {
    "SetNewConfig_VR295",
    {"51340", "Are you sure to set new configuration to the logger?"},
    ViolationStyle::List,
    {"51341", "Configuration is invalid."},
    false, // each line brings its own blank after the number
    3900,
    uint8_t('V'),
    {"51356", "Begin to set new configuration to the logger..."},
    Validate,
    Block,
};
