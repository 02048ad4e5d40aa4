// The description checker of one board, built with the board's own main window and
// classes, so that it knows its handlers and pictures.

#include "BoardCheck.h"
#include "BoardClasses.h"
#include "TMainForm.h"

int main(int argc, char** argv)
{
    return RunBoardCheck(
        argc, argv,
        {[] { return new TMainForm; }, BoardClasses(), QStringLiteral(SETUP_BOARD_DESCRIPTION)});
}
