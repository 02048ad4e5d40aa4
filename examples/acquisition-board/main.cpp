// The setup program: one maximised main window made from the board description, built in
// or, with --description FILE, read from FILE and followed as it is saved.

#include "BoardClasses.h"
#include "TBoardProgram.h"
#include "TMainForm.h"

int main(int argc, char** argv)
{
    return TBoardProgram::Run(argc, argv,
                              {QStringLiteral("acquisition-board"), QStringLiteral(SETUP_VERSION),
                               QStringLiteral(SETUP_APP_ID), QStringLiteral("Setup"),
                               [] { return new TMainForm; }, BoardClasses()});
}
