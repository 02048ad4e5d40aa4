/*
 * Shows a centred memo window with a support text, put together once in the constructor from the
 * company name and the calling instructions.
 */
#include "TTechForm.h"

TTechForm::TTechForm(QWidget* owner, const QString& companyName, const QString& callHow)
    : TMemoForm(owner, QStringLiteral("TechMemo"), CentredOnClient)
{
    SetCaption(QStringLiteral("Technical Support"));
    SetMemoText(SupportText(companyName, callHow));
}

QString TTechForm::SupportText(const QString& companyName, const QString& callHow)
{
    // callHow lands in the middle of a sentence, between "You can call us" and "for any of your
    // product questions", so it must be a phrase without a final full stop, such as "on weekdays".
    return QStringLiteral("There are several ways to get technical support. First and fastest is "
                          "to skim the relevant sections of the manual. However, some questions "
                          "require personal assistance, and ") +
           companyName + QStringLiteral(" stands ready to provide that help. You can call us ") +
           callHow + QStringLiteral(" for any of your product questions.") +
           QStringLiteral("\r\n\r\nIn order to provide the best and fastest support possible, we "
                          "ask that you be at your computer when you call, and have the ") +
           companyName + QStringLiteral(" product manual and Software Master CD at hand.");
}
