/*
 * Gathers the Qt meta-objects of the component classes into one list, which TMainForm::Create
 * registers with its loader and main hands to TBoardProgram::Run.
 */
#include "BoardClasses.h"

#include "TBoardHighlight.h"
#include "TBoardImage.h"
#include "TButton.h"
#include "TImage.h"
#include "TLabel.h"
#include "TMainMenu.h"
#include "TMemo.h"
#include "TMenuItem.h"
#include "TPopupMenu.h"
#include "TRadioButton.h"
#include "TRadioPanel.h"
#include "TSetupSupporter.h"
#include "TThreeJumper.h"

QList<const QMetaObject*> BoardClasses()
{
    // Each entry points to a class's static meta-object, so the caller owns nothing and must
    // delete nothing.
    return {&TBoardImage::staticMetaObject,     &TBoardHighlight::staticMetaObject,
            &TRadioPanel::staticMetaObject,     &TThreeJumper::staticMetaObject,
            &TSetupSupporter::staticMetaObject, &TImage::staticMetaObject,
            &TLabel::staticMetaObject,          &TRadioButton::staticMetaObject,
            &TButton::staticMetaObject,         &TMemo::staticMetaObject,
            &TMainMenu::staticMetaObject,       &TMenuItem::staticMetaObject,
            &TPopupMenu::staticMetaObject};
}
