/*
 * Turns the maker's name and the calling hours into two paragraphs of translatable text, and
 * passes that text with a translated caption to the memo form it derives from.
 */
#include "TTechForm.h"

TTechForm::TTechForm(QWidget* owner, const QString& companyName, const QString& callHow)
    : TMemoForm(owner, QStringLiteral("TechMemo"), CentredOnClient)
{
    SetCaption(tr("Technical Support"));
    SetMemoText(SupportText(companyName, callHow));
}

// Both values go in through one arg call, so a %2 inside the maker's name stays as it is; two
// chained calls would replace it.
QString TTechForm::SupportText(const QString& companyName, const QString& callHow)
{
    //: %1 is the maker's name, %2 when and how to call, as "between 8 am and 5 pm".
    return tr("There are several ways to get technical support. First and fastest is to skim the "
              "relevant sections of the manual. However, some questions require personal "
              "assistance, and %1 stands ready to provide that help. You can call us %2 for any "
              "of your product questions.")
               .arg(companyName, callHow) +
           QStringLiteral("\r\n\r\n") +
           //: %1 is the maker's name.
           tr("In order to provide the best and fastest support possible, we ask that you be at "
              "your computer when you call, and have the %1 product manual and Software Master "
              "CD at hand.")
               .arg(companyName);
}
