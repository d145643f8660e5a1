// Program entry.
#include "MyProgramEntry.h"

#include <QtGlobal>

int main(int argc, char** argv)
{
    // qVersion() reports the Qt loaded at run time, not the one compiled against.
    return MyMain(argc, argv, qVersion());
}
