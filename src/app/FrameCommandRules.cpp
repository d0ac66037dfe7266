/*
 * Decides which frame commands are available. CurrentCommandConditions takes a snapshot of the
 * global state, and RuleHolds judges a rule against that snapshot alone, without reading gInfo
 * itself. Commands checked against the same snapshot therefore get answers that agree with each
 * other. FrameCommandRules assigns a rule to each listed command, and several commands can share
 * one.
 */
#include "app/FrameCommandRules.h"

#include "app/ResourceIds.h"
#include "base/GlobalInfo.h"

// The connection is the one condition not read from gInfo, so the caller has to supply it.
CommandConditions CurrentCommandConditions(bool connected) {
    CommandConditions c;
    c.records = gInfo.LOGNUM;
    c.realtime = gInfo.m_bRealtime != 0;
    c.opState = gInfo.m_opState;
    c.connected = connected;
    c.family = gInfo.PROP_PANE_TYPE;
    c.deviceType = gInfo.m_deviceType;
    c.programMode = gInfo.m_nLoggType;
    return c;
}

// Kept apart from RuleHolds so that the condition can also be asked with just these two values;
// the ConnectedReset rule uses it too, which keeps both answers the same.
bool FactoryResetOffered(bool connected, int deviceType) {
    return connected && deviceType == FACTORY_RESET_DEVICE_TYPE;
}

bool RuleHolds(CommandRule rule, const CommandConditions& c) {
    // Idle excludes a running realtime session and state 4. With 10 records in state 4, Records
    // holds but RecordsIdle does not.
    const bool idle = !c.realtime && c.opState != 4;
    switch (rule) {
    case CommandRule::None:
        return false;
    case CommandRule::Always:
        return true;
    case CommandRule::NotRealtime:
        return !c.realtime;
    case CommandRule::Records:
        return c.records > 0;
    case CommandRule::RecordsIdle:
        return c.records > 0 && idle;
    case CommandRule::RecordsNotPaged:
        return c.records > 0 && c.programMode != PROGRAM_MODE_PAGED;
    case CommandRule::SeveralRecords:
        // One record is not enough: a count of 1 fails, 2 passes.
        return c.records > 1;
    case CommandRule::Connected:
        return c.connected;
    case CommandRule::ConnectedStandby:
        // Stricter than idle: the state must be exactly 2, whereas idle only rules out 4.
        return c.connected && !c.realtime && c.opState == 2;
    case CommandRule::ConnectedNetwork:
        return c.connected &&
               (c.family == LOGGER_K792 || c.family == LOGGER_GAS || c.family == LOGGER_DMP_V5);
    case CommandRule::ConnectedChannels:
        return c.connected && !c.realtime && c.family == LOGGER_K375;
    case CommandRule::ConnectedCo2:
        return c.connected && c.deviceType == 64;
    case CommandRule::ConnectedReset:
        return FactoryResetOffered(c.connected, c.deviceType);
    }
    // Reached only by a value without a case above, which leaves the command off. The switch has
    // no default, so compilers can warn when a new rule lacks its case.
    return false;
}

const std::vector<FrameCommandRule>& FrameCommandRules() {
    using R = CommandRule;
    // Built on the first call and returned by reference from then on. A row with R::None never
    // passes RuleHolds, whatever the conditions are.
    static const std::vector<FrameCommandRule> rules = {
        {ID_LOG_DATALIST, "ID_LOG_DATALIST", "ID_LOG_DATALIST", R::Records},
        {ID_LOG_FILELIST, "ID_LOG_FILELIST", "ID_LOG_FILELIST", R::Always},
        {ID_VIEW_ACTUALSIZE, "ID_VIEW_ACTUALSIZE", "ID_VIEW_ACTUALSIZE", R::RecordsIdle},
        {ID_HELP_CONTENTS, "ID_HELP_CONTENTS", nullptr, R::None},
        {ID_HELP_TOOLBAR, "ID_HELP_TOOLBAR", nullptr, R::None},
        {ID_VIEW_QUERY, "ID_VIEW_QUERY", "ID_VIEW_QUERY", R::RecordsIdle},
        // No handler: disabled, though its rule is kept for the day it gets one.
        {ID_GSM_ALARM, "ID_GSM_ALARM", nullptr, R::Connected},
        {ID_CALIBRATE, "ID_CALIBRATE", nullptr, R::ConnectedStandby},
        {ID_CMD_K468VA, "ID_CMD_K468VA", "ID_CMD_K468VA", R::ConnectedStandby},
        {ID_OPTIONS, "ID_OPTIONS", nullptr, R::None},
        {ID_FILE_SAVE_AS, "ID_FILE_SAVE_AS", "ID_FILE_SAVE_AS", R::Records},
        {ID_FILE_PRINT, "ID_FILE_PRINT", "ID_FILE_PRINT", R::Records},
        // Its own key: sharing the print command's would let the map hold
        // whichever of the two was refreshed last.
        {ID_FILE_PRINT_PREVIEW, "ID_FILE_PRINT_PREVIEW", "ID_FILE_PRINT_PREVIEW", R::RecordsNotPaged},
        {ID_GSM_ALARMSETUP, "ID_GSM_ALARMSETUP", "ID_GSM_ALARMSETUP", R::Connected},
        {ID_GPRS_SETUP, "ID_GPRS_SETUP", "ID_GPRS_SETUP", R::ConnectedNetwork},
        {ID_GPRS_PRINT, "ID_GPRS_PRINT", nullptr, R::ConnectedNetwork},
        {ID_SERIAL_TRACE, "ID_SERIAL_TRACE", "ID_SERIAL_TRACE", R::Always},
        {ID_K247_ADJUST, "ID_K247_ADJUST", nullptr, R::None},
        {ID_DATE_MODIFY, "ID_DATE_MODIFY", nullptr, R::SeveralRecords},
        {ID_CHANNELS_SETUP, "ID_CHANNELS_SETUP", nullptr, R::ConnectedChannels},
        {ID_RESET, "ID_RESET", "ID_RESET", R::ConnectedReset},
        // Its dialog does not open while sampling runs.
        {ID_WIFI_SETUP, "ID_WIFI_SETUP", nullptr, R::NotRealtime},
        {ID_CO2DATA, "ID_CO2DATA", "ID_CO2DATA", R::ConnectedCo2},
        {ID_LOGGTYPE_1500, "ID_LOGGTYPE_1500", nullptr, R::None},
        {ID_LOGGTYPE_NORMAL, "ID_LOGGTYPE_NORMAL", nullptr, R::None},
        {ID_UI_NEW, "ID_UI_NEW", nullptr, R::None},
        {ID_UI_CLASSIC, "ID_UI_CLASSIC", nullptr, R::None},
        {ID_FILE_OPEN, "ID_FILE_OPEN", nullptr, R::None},
    };
    return rules;
}
