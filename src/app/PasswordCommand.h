#pragma once
// `quenda --set-password NAME`: asks for a password twice without echo and
// stores its salted hash in SysConfig.ini. Returns the process exit code.

#include <QString>
#include <cstdio>

int RunSetPasswordCommand(const QString& name, FILE* in = stdin, FILE* out = stderr);
