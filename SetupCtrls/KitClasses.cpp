/*
 * Gathers the static meta-objects of the kit's component classes into one list, so that a caller
 * can work with the classes without including their headers.
 */
#include "KitClasses.h"

#include "TBoardHighlight.h"
#include "TBoardImage.h"
#include "TButton.h"
#include "TCheckBox.h"
#include "TDipSwitch.h"
#include "TEdit.h"
#include "TImage.h"
#include "TLabel.h"
#include "TMainMenu.h"
#include "TMemo.h"
#include "TMenuItem.h"
#include "TPopupMenu.h"
#include "TRadioButton.h"
#include "TRadioPanel.h"
#include "TRotarySwitch.h"
#include "TSetupSupporter.h"
#include "TThreeJumper.h"
#include "TTwoJumper.h"

QList<const QMetaObject*> KitClasses()
{
    // Each call builds a new list, but its pointers refer to static objects that the caller must
    // not delete. A new class needs both its include above and an entry here.
    return {&TBoardImage::staticMetaObject,     &TBoardHighlight::staticMetaObject,
            &TRadioPanel::staticMetaObject,     &TThreeJumper::staticMetaObject,
            &TSetupSupporter::staticMetaObject, &TImage::staticMetaObject,
            &TLabel::staticMetaObject,          &TRadioButton::staticMetaObject,
            &TCheckBox::staticMetaObject,       &TEdit::staticMetaObject,
            &TButton::staticMetaObject,         &TMemo::staticMetaObject,
            &TMainMenu::staticMetaObject,       &TMenuItem::staticMetaObject,
            &TPopupMenu::staticMetaObject,      &TDipSwitch::staticMetaObject,
            &TTwoJumper::staticMetaObject,      &TRotarySwitch::staticMetaObject};
}
