#include "TTechForm.h"

#include "Anchoring.h"
#include "IntMath.h"
#include "TButton.h"

#include <QPlainTextEdit>

TTechForm::TTechForm(QWidget* owner, const QString& companyName, const QString& callHow)
    : TForm(owner, Qt::Window | Qt::WindowStaysOnTopHint)
{
    // The size of a window made without a layout; the fit below replaces it.
    SetWidth(320);
    SetHeight(240);
    SetCaption(QStringLiteral("Technical Support"));

    TechMemo = new QPlainTextEdit(Client());
    TechMemo->setObjectName(QStringLiteral("TechMemo"));
    TechMemo->setGeometry(8, 8, 305, 89);
    TechMemo->setReadOnly(true);
    TechMemo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    TechMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    TechMemo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    TechMemo->setPlainText(SupportText(companyName, callHow));

    CloseButton = new TButton(Client());
    CloseButton->setObjectName(QStringLiteral("CloseButton"));
    CloseButton->setText(QStringLiteral("Close"));
    CloseButton->setGeometry(165, 105, 73, 25);
    CloseButton->SetCancel(true);

    FitClientToControls();
    Anchoring::SetAnchors(TechMemo, Vcl::akLeft | Vcl::akTop | Vcl::akRight | Vcl::akBottom);
    CloseButton->move(Div(ClientWidth() - CloseButton->width(), 2), CloseButton->y());
    Anchoring::SetAnchors(CloseButton, Vcl::akBottom);
}

QString TTechForm::SupportText(const QString& companyName, const QString& callHow)
{
    return QStringLiteral("There are several ways to get technical support. First and fastest is "
                          "to skim the relevant sections of the manual. However, some questions "
                          "require personal assistance, and ") +
           companyName + QStringLiteral(" stands ready to provide that help. You can call us ") +
           callHow + QStringLiteral(" for any of your product questions.") +
           QStringLiteral("\r\n\r\nIn order to provide the best and fastest support possible, we "
                          "ask that you be at your computer when you call, and have the ") +
           companyName + QStringLiteral(" product manual and Software Master CD at hand.");
}
