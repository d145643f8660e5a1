#pragma once
// Program entry: refuses to run on a Qt runtime older than the one the program was built for, then runs the
// application.

// True when the runtime's version (major.minor.patch) is not older than the version the program was built for.
bool MyQtRuntimeIsRecentEnough(const char* runtimeVersion);

// The whole program; the runtime version is Qt's own (qVersion()) except in tests.
int MyMain(int argc, char** argv, const char* runtimeVersion);
