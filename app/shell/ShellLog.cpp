/*
 * Defines the lcShell logging category, which filter rules address as ventrel.shell.
 */
#include "ShellLog.h"

MY_LOGGING_CATEGORY(lcShell, "ventrel.shell")
