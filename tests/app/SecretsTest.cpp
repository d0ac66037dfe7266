/*
 * Exercises password storage as salted hashes and the checks built on it: matching, the
 * set-password command, the debug console request and the management gate. The debug console
 * compares a code in SysConfig.ini with a stored hash, while the management gate compares a stored
 * hash with text typed earlier through a setter. Tests that store something first create a
 * TempProgramFolder.
 */
#include "base/Secrets.h"
#include "app/PasswordCommand.h"
#include "base/SysConfig.h"
#include "base/TextLookup.h"
#include "support/TempProgramFolder.h"

#include <gtest/gtest.h>

namespace {

TEST(Secrets, HashesMatchOnlyTheirText) {
    QString a = Secrets::MakeHash("123456789");
    QString b = Secrets::MakeHash("123456789");
    EXPECT_NE(a, b); // salted
    EXPECT_FALSE(a.contains("123456789"));
    EXPECT_TRUE(Secrets::MatchHash(a, "123456789"));
    EXPECT_FALSE(Secrets::MatchHash(a, "12345678"));
    EXPECT_FALSE(Secrets::MatchHash(a, ""));
    EXPECT_FALSE(Secrets::MatchHash("", "x"));
    EXPECT_FALSE(Secrets::MatchHash("zz$zz", "x"));
}

TEST(Secrets, DebugConsoleNeedsAStoredCode) {
    TempProgramFolder home;
    home.Write("SysConfig.ini", "[SystemSet]\nCommDlg=0\n");
    EXPECT_FALSE(DebugConsoleRequested()); // unset code never matches, not even 0
    ASSERT_TRUE(Secrets::Store(Secrets::kDebugConsole, "314159265"));
    EXPECT_FALSE(DebugConsoleRequested());
    WriteSysConfig("SystemSet", "CommDlg", "314159265");
    EXPECT_TRUE(DebugConsoleRequested());
    // The stored form goes into the Quenda section, so this looks there for the plain code and
    // must not find it.
    EXPECT_FALSE(ReadSysConfig("Quenda", Secrets::SettingKey(Secrets::kDebugConsole)).contains("314159265"));
}

TEST(Secrets, SetPasswordCommand) {
    TempProgramFolder home;
    auto run = [](const char* name, const char* input) {
        // The length comes from strlen, so the command meets end of file after its two lines
        // instead of a stray NUL. Opening with "r" keeps the literal behind the const_cast
        // unwritten.
        FILE* in = fmemopen(const_cast<char*>(input), strlen(input), "r");
        char outBuf[512] = {};
        FILE* out = fmemopen(outBuf, sizeof outBuf, "w");
        int rc = RunSetPasswordCommand(name, in, out);
        fclose(in);
        fclose(out);
        return rc;
    };
    // The second line repeats the password. A repeat that differs returns 1 and stores nothing; an
    // unknown name returns 2 even when both lines agree.
    EXPECT_EQ(run("Management", "secret\nother\n"), 1);
    EXPECT_FALSE(Secrets::Matches(Secrets::kManagement, "secret"));
    EXPECT_EQ(run("Management", "secret\nsecret\n"), 0);
    EXPECT_TRUE(Secrets::Matches(Secrets::kManagement, "secret"));
    EXPECT_EQ(run("Nonsense", "a\na\n"), 2);
    EXPECT_EQ(run("Management", "\n\n"), 0); // cleared
    EXPECT_FALSE(Secrets::Matches(Secrets::kManagement, "secret"));
}

} // namespace

TEST(Secrets, ManagementGateOpensOnlyOnTheTypedStoredPassword) {
    TempProgramFolder home;
    // The typed password is not part of the temporary folder, so it is set explicitly before the
    // first check.
    Secrets::SetTypedManagementPassword("");
    EXPECT_FALSE(Secrets::ManagementGateOpen()); // nothing stored, nothing typed
    Secrets::SetTypedManagementPassword("anything");
    EXPECT_FALSE(Secrets::ManagementGateOpen()); // nothing stored
    ASSERT_TRUE(Secrets::Store(Secrets::kManagement, "lab-42"));
    EXPECT_FALSE(Secrets::ManagementGateOpen());
    Secrets::SetTypedManagementPassword("lab-42");
    EXPECT_TRUE(Secrets::ManagementGateOpen());
    Secrets::SetTypedManagementPassword("");
    EXPECT_FALSE(Secrets::ManagementGateOpen());
}
