#include "TPCIForm.h"

#include "Anchoring.h"
#include "FontMap.h"
#include "IntMath.h"
#include "TButton.h"

#include <QPlainTextEdit>

TPCIForm::TPCIForm(QWidget* owner)
    : TForm(owner, Qt::Window | Qt::WindowStaysOnTopHint)
{
    // The size of a window made without a layout: the Close button is centred on it
    // before the fit below shrinks the window to its controls.
    SetWidth(320);
    SetHeight(240);

    PCIMemo = new QPlainTextEdit(Client());
    PCIMemo->setObjectName(QStringLiteral("PCIMemo"));
    PCIMemo->setGeometry(8, 8, 305, 89);
    QFont memoFont(MapFontFamily(QStringLiteral("Arial")));
    memoFont.setPointSize(10);
    memoFont.setBold(true);
    PCIMemo->setFont(memoFont);
    PCIMemo->setReadOnly(true);
    PCIMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    PCIMemo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    CloseButton = new TButton(Client());
    CloseButton->setObjectName(QStringLiteral("CloseButton"));
    CloseButton->setText(QStringLiteral("Close"));
    CloseButton->setGeometry(Div(Width() - 73, 2), 105, 73, 25);
    CloseButton->SetCancel(true);

    FitClientToControls();
    Anchoring::SetAnchors(PCIMemo, Vcl::akLeft | Vcl::akTop | Vcl::akRight | Vcl::akBottom);
    Anchoring::SetAnchors(CloseButton, Vcl::akBottom);
}
