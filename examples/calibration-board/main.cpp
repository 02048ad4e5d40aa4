// The example board's setup program: one maximised main window made from its board
// description, built in or, with --description FILE, read from FILE and followed as it is
// saved.

#include "BoardClasses.h"
#include "TBoardProgram.h"
#include "TMainForm.h"

int main(int argc, char** argv)
{
    return TBoardProgram::Run(argc, argv,
                              {QStringLiteral("CalibrationBoard"), QStringLiteral(SETUP_VERSION),
                               QStringLiteral(SETUP_APP_ID), QStringLiteral("PCI-ZQ16-CAL Setup"),
                               [] { return new TMainForm; }, BoardClasses()});
}
