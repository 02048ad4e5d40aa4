#include "BoardClasses.h"

#include "TBoardHighlight.h"
#include "TBoardImage.h"
#include "TMainMenu.h"
#include "TMenuItem.h"
#include "TRadioPanel.h"
#include "TSetupSupporter.h"
#include "TThreeJumper.h"

// Add a class here before the description names it (a TLabel or a TRadioButton, say).
QList<const QMetaObject*> BoardClasses()
{
    return {&TBoardImage::staticMetaObject,     &TBoardHighlight::staticMetaObject,
            &TRadioPanel::staticMetaObject,     &TThreeJumper::staticMetaObject,
            &TSetupSupporter::staticMetaObject, &TMainMenu::staticMetaObject,
            &TMenuItem::staticMetaObject};
}
