// The delete requests the families use.
#include "link/Requests.h"

#include "families/FamilyTraits.h"

namespace {

// Fixes what the deletes share, the serial rule and TIMER_REPLY; showsProgress stays false unless
// a caller asks for it, as DefaultDelete does.
DeletePlan Plan(uint8_t code, std::vector<uint8_t> params, DeleteAsk ask, std::optional<uint8_t> reply,
                int timeoutMs, int retries, bool showsProgress = false) {
    return {{{code, SerialRule::ZeroForK931, std::move(params)}, {TIMER_REPLY, timeoutMs, reply, retries}},
            ask,
            showsProgress};
}

std::vector<uint8_t> Guard(const DeleteConfirmation& value) {
    return {value.begin(), value.end()};
}

} // namespace

// A family whose traits hold no delete plan has a null pointer there and falls back to
// DefaultDelete.
DeletePlan DeleteRequest(int family, uint16_t deviceType, const DeleteConfirmation& value) {
    const DeletePlanFn plan = TraitsOf(family).deletePlan;
    return plan ? plan(deviceType, value) : DefaultDelete(deviceType, value);
}

// Ignores the guard value and sends no parameters. REPLY_PAGED is also what PagedDownload waits
// for, so that code alone does not tell a delete from a download.
DeletePlan StreamDelete(uint16_t, const DeleteConfirmation&) {
    return Plan(CMD_DOWNLOAD_PAGED, {}, DeleteAsk::Confirm, REPLY_PAGED, 2600, 2);
}

// Sent once, with no resends, and carries the three guard bytes.
DeletePlan K792Delete(uint16_t, const DeleteConfirmation& value) {
    return Plan(CMD_DELETE_LOGS, Guard(value), DeleteAsk::K792, REPLY_DELETE, 1300, 0);
}

// Asks and waits like K792Delete, but sends no guard bytes.
DeletePlan K468Delete(uint16_t, const DeleteConfirmation&) {
    return Plan(CMD_DELETE_LOGS, {}, DeleteAsk::K792, REPLY_DELETE, 1300, 0);
}

DeletePlan GasDelete(uint16_t deviceType, const DeleteConfirmation& value) {
    // Only types 133 and 134 get the guard bytes; other types send the same code without
    // parameters.
    const bool guarded = deviceType == 133 || deviceType == 134;
    return Plan(CMD_DELETE_LOGS, guarded ? Guard(value) : std::vector<uint8_t>{}, DeleteAsk::Confirm,
                REPLY_PAGED, 2600, 2);
}

DeletePlan GuardedDelete(uint16_t, const DeleteConfirmation& value) {
    return Plan(CMD_DELETE_LOGS, Guard(value), DeleteAsk::Confirm, REPLY_PAGED, 2600, 2);
}

// The device type decides two things separately. Types 32, 40 and 41 ask Yes/No but keep
// CMD_DOWNLOAD_PAGED; 50, 51 and 53 ask Yes/No and send CMD_DELETE_LOGS; any other type opens the
// mode dialog. The types in deleteCode must also stay in yesNo, or they would get the mode dialog.
DeletePlan DefaultDelete(uint16_t deviceType, const DeleteConfirmation&) {
    // Resent until the logger answers, within the resend limit.
    const bool yesNo = deviceType == 32 || deviceType == 40 || deviceType == 41 || deviceType == 50 ||
                       deviceType == 51 || deviceType == 53;
    const bool deleteCode = deviceType == 50 || deviceType == 51 || deviceType == 53;
    return Plan(deleteCode ? CMD_DELETE_LOGS : CMD_DOWNLOAD_PAGED, {},
                yesNo ? DeleteAsk::K792 : DeleteAsk::ModeDialog, std::nullopt, 1300, BoundedRetries(1300),
                true);
}
