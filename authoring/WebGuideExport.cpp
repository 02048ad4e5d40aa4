#include "WebGuideExport.h"

#include "BoardCheck.h"
#include "Colors.h"
#include "DescriptionDocument.h"
#include "DescriptionError.h"
#include "DescriptionParser.h"
#include "HighlightKinds.h"
#include "HighlightLooks.h"
#include "KindMenus.h"
#include "PictureResolver.h"
#include "TBoardHighlight.h"
#include "TBoardImage.h"
#include "TButton.h"
#include "TCheckBox.h"
#include "TDescriptionLoader.h"
#include "TDipSwitch.h"
#include "TDrawnPart.h"
#include "TEdit.h"
#include "TForm.h"
#include "THelpForm.h"
#include "TImage.h"
#include "TLabel.h"
#include "TMainMenu.h"
#include "TMenuItem.h"
#include "TPicture.h"
#include "TPopupForm.h"
#include "TRadioButton.h"
#include "TRadioPanel.h"
#include "TRotarySwitch.h"
#include "TSetupSupporter.h"
#include "TTechForm.h"
#include "TThreeJumper.h"
#include "TTwoJumper.h"
#include "TsCatalogue.h"
#include "TsTranslator.h"
#include "WholeFile.h"

#include <QAccessible>
#include <QBuffer>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMap>
#include <QMetaProperty>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSet>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextStream>
#include <QTranslator>
#include <memory>

// The page's files, built into the authoring library (authoring/CMakeLists.txt).
static void InitWebGuideResources()
{
    Q_INIT_RESOURCE(web_guide);
    // The program's catalogues, in the same library.
    Q_INIT_RESOURCE(setup_translations);
}

namespace {

// The height of the caption bar the page draws where no window manager's frame is known.
constexpr int PageCaptionHeight = 22;

QString DataUri(const QByteArray& bytes, const QString& type)
{
    return QStringLiteral("data:%1;base64,").arg(type) + QString::fromLatin1(bytes.toBase64());
}

QString PngUri(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Quality 0 is zlib's level 9: the smallest file, the same pixels.
    image.save(&buffer, "PNG", 0);
    return DataUri(bytes, QStringLiteral("image/png"));
}

// A picture the page shows exactly as the program does, in the fewest bytes: WebP's
// lossless form where Qt's plugin for it is installed and gives the same pixels back,
// else PNG.
QString ExactPictureUri(const QImage& image)
{
    static const bool webp = QImageWriter::supportedImageFormats().contains("webp");
    if (webp) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        // Quality 100 is the plugin's lossless form.
        QImageWriter writer(&buffer, "webp");
        writer.setQuality(100);
        const QImage opaque = image.convertToFormat(QImage::Format_RGB32);
        if (writer.write(opaque) &&
            QImage::fromData(bytes, "webp").convertToFormat(QImage::Format_RGB32) == opaque)
            return DataUri(bytes, QStringLiteral("image/webp"));
    }
    return PngUri(image);
}

QString PictureType(const QString& file)
{
    const QString suffix = QFileInfo(file).suffix().toLower();
    if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg"))
        return QStringLiteral("image/jpeg");
    if (suffix == QLatin1String("png")) return QStringLiteral("image/png");
    if (suffix == QLatin1String("gif")) return QStringLiteral("image/gif");
    return QStringLiteral("image/bmp");
}

QString Css(TColor color)
{
    return ColorToQColor(color).name();
}

QJsonObject Place(const QRect& r)
{
    return {{QStringLiteral("x"), r.x()},
            {QStringLiteral("y"), r.y()},
            {QStringLiteral("w"), r.width()},
            {QStringLiteral("h"), r.height()}};
}

// The translators of one language installed for as long as it lives: the board's catalogue
// beside the description as it stands, and the program's built in.
class LanguageTranslators {
public:
    LanguageTranslators(const QString& descriptionPath, const QString& language)
    {
        const QString path = TranslationCatalogue(descriptionPath, language);
        TsCatalogue catalogue(language);
        QString error;
        if (QFileInfo::exists(path) && catalogue.Read(path, &error)) {
            m_board = std::make_unique<TsTranslator>(catalogue);
            QCoreApplication::installTranslator(m_board.get());
        }
        if (m_program.load(QStringLiteral(":/i18n/setup_") + language))
            QCoreApplication::installTranslator(&m_program);
    }
    ~LanguageTranslators()
    {
        if (m_board) QCoreApplication::removeTranslator(m_board.get());
        QCoreApplication::removeTranslator(&m_program);
    }

private:
    std::unique_ptr<TsTranslator> m_board;
    QTranslator m_program;
};

struct LoadedBoard {
    std::unique_ptr<TForm> form;
    DescriptionLoad load;
};

LoadedBoard Load(const BoardCheckTarget& board, const QString& path)
{
    TDescriptionLoader loader;
    loader.RegisterClasses(board.classes);
    LoadedBoard loaded;
    loaded.form.reset(board.makeForm());
    loaded.load = loader.TryLoadFromFile(loaded.form.get(), path);
    return loaded;
}

QString AccessibleText(QWidget* widget, QAccessible::Text text)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(text) : QString();
}

// The properties of a drawn part beyond those of every widget: numbers, switches, texts
// and enumerations (by their names), as the page's drawing of the part reads them.
QJsonObject PartProperties(const QObject* part)
{
    QJsonObject props;
    const QMetaObject* meta = part->metaObject();
    for (int i = QWidget::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
        const QMetaProperty p = meta->property(i);
        const QVariant v = p.read(part);
        if (p.isEnumType())
            props[QLatin1String(p.name())] = QLatin1String(p.enumerator().valueToKey(v.toInt()));
        else if (v.typeId() == QMetaType::Bool)
            props[QLatin1String(p.name())] = v.toBool();
        else if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::UInt ||
                 v.typeId() == QMetaType::UChar)
            props[QLatin1String(p.name())] = v.toLongLong();
        else if (v.typeId() == QMetaType::QString)
            props[QLatin1String(p.name())] = v.toString();
    }
    return props;
}

QJsonArray ControlNames(const TDrawnPart* part)
{
    QJsonArray names;
    for (const QObject* o : part->Controls())
        names.append(o ? QJsonValue(o->objectName()) : QJsonValue());
    return names;
}

QString PartKind(const QWidget* w)
{
    if (qobject_cast<const TThreeJumper*>(w)) return QStringLiteral("threeJumper");
    if (qobject_cast<const TTwoJumper*>(w)) return QStringLiteral("twoJumper");
    if (qobject_cast<const TDipSwitch*>(w)) return QStringLiteral("dipSwitch");
    if (qobject_cast<const TRotarySwitch*>(w)) return QStringLiteral("rotarySwitch");
    return {};
}

// The property holding a drawn part's state as the page numbers it: the jumper's state, fitted
// or not, the rotary switch's position. Empty for a part whose state is not one number of
// its own controls (the DIP switch's levers are bits).
const char* StateProperty(const QString& kind)
{
    if (kind == QLatin1String("threeJumper")) return "JumperState";
    if (kind == QLatin1String("twoJumper")) return "Fitted";
    if (kind == QLatin1String("rotarySwitch")) return "Position";
    return nullptr;
}

// How many states a part with a StateProperty takes: the rotary switch's positions, two or
// three for the jumpers.
int StateCount(const QWidget* part, const QString& kind)
{
    if (kind == QLatin1String("rotarySwitch")) return part->property("Positions").toInt();
    return kind == QLatin1String("twoJumper") ? 2 : 3;
}

int StateOf(const QWidget* part, const char* property)
{
    return part->property(property).toInt();
}

// A real left click on a widget at a place of it, as a user's: press, then release.
void ClickAt(QWidget* w, QPointF at)
{
    const QPointF global = w->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(w, &release);
}

// The links a board's own handlers make between a drawn part without Controls and the
// radio buttons and check boxes of its panel, found by trying them on the loaded form:
// each control clicked (left checked) gives the part's state that follows it; the part
// clicked at the middle of each pin pair, again and again, gives the controls checked in
// each state it takes. A control is linked to a state when clicking it brings the part
// there and it is checked in that state alone. The form is put back as it was after each
// try. The links are in the order of the states, as a part's Controls are. What a click
// did from each state goes into *steps (by state, null where not seen): a handler may carry
// the part on from the state its click gave.
QJsonArray ProbedControls(QWidget* part, const QString& kind,
                          const QList<QAbstractButton*>& buttons, QJsonArray* steps)
{
    const char* property = StateProperty(kind);
    if (!property || buttons.isEmpty()) return {};
    const QVariant savedState = part->property(property);
    QList<bool> savedChecks;
    for (QAbstractButton* b : buttons)
        savedChecks << b->isChecked();
    const auto restore = [&] {
        for (qsizetype i = 0; i < buttons.size(); ++i) {
            const QSignalBlocker quiet(buttons[i]);
            buttons[i]->setChecked(savedChecks[i]);
        }
        part->setProperty(property, savedState);
        for (qsizetype i = 0; i < buttons.size(); ++i) {
            const QSignalBlocker quiet(buttons[i]);
            buttons[i]->setChecked(savedChecks[i]);
        }
    };

    QMap<QAbstractButton*, int> stateAfter;
    for (QAbstractButton* b : buttons) {
        b->click();
        if (!b->isChecked()) b->click();
        if (b->isChecked()) stateAfter[b] = StateOf(part, property);
        restore();
    }

    // The clicks at the pin pairs (or the part's middle), alternating, enough to come round
    // every state.
    const bool across = part->width() >= part->height();
    const QList<QPointF> places =
        kind == QLatin1String("threeJumper")
            ? QList<QPointF>{across ? QPointF(part->width() / 3.0, part->height() / 2.0)
                                    : QPointF(part->width() / 2.0, part->height() / 3.0),
                             across ? QPointF(part->width() * 2 / 3.0, part->height() / 2.0)
                                    : QPointF(part->width() / 2.0, part->height() * 2 / 3.0)}
            : QList<QPointF>{QPointF(part->width() / 2.0, part->height() / 2.0)};
    QMap<int, QSet<QAbstractButton*>> checkedIn;
    const int states = StateCount(part, kind);
    QMap<int, int> clickedTo;
    for (int n = 0; n < 2 * states; ++n) {
        const int from = StateOf(part, property);
        ClickAt(part, places[n % places.size()]);
        clickedTo[from] = StateOf(part, property);
        QSet<QAbstractButton*> on;
        for (QAbstractButton* b : buttons)
            if (b->isChecked()) on.insert(b);
        const int state = StateOf(part, property);
        checkedIn[state] = checkedIn.contains(state) ? checkedIn[state] & on : on;
    }
    restore();

    QJsonArray links;
    bool any = false;
    for (int state = 0; state < states; ++state) {
        QJsonValue link;
        for (QAbstractButton* b : buttons) {
            if (stateAfter.value(b, -1) != state || !checkedIn.value(state).contains(b)) continue;
            bool alone = true;
            for (auto it = checkedIn.cbegin(); it != checkedIn.cend(); ++it)
                if (it.key() != state && it.value().contains(b)) alone = false;
            if (alone) link = b->objectName();
        }
        any = any || !link.isNull();
        links.append(link);
        steps->append(clickedTo.contains(state) ? QJsonValue(clickedTo[state]) : QJsonValue());
    }
    return any ? links : QJsonArray();
}

// The same for a DIP switch whose levers the board's own handlers link with check boxes:
// each box clicked shows the lever it flips, each lever clicked the boxes its click
// changes. A box is linked to a lever when its click flips that lever alone, the lever's
// click changes that box alone, and the box is checked while the lever is on. The links
// are in the order of the levers, null where a lever has none.
QJsonArray ProbedLevers(TDipSwitch* dip, const QList<QAbstractButton*>& buttons)
{
    QList<QCheckBox*> boxes;
    for (QAbstractButton* b : buttons)
        if (auto* box = qobject_cast<QCheckBox*>(b)) boxes << box;
    if (boxes.isEmpty()) return {};
    const int savedValue = dip->Value();
    QList<bool> savedChecks;
    for (QCheckBox* b : std::as_const(boxes))
        savedChecks << b->isChecked();
    const auto restore = [&] {
        dip->SetValue(savedValue);
        for (qsizetype i = 0; i < boxes.size(); ++i) {
            const QSignalBlocker quiet(boxes[i]);
            boxes[i]->setChecked(savedChecks[i]);
        }
    };
    QMap<QCheckBox*, int> leverOf;
    for (QCheckBox* b : std::as_const(boxes)) {
        b->click();
        const int flipped = dip->Value() ^ savedValue;
        if (flipped && (flipped & (flipped - 1)) == 0) {
            const int lever = qCountTrailingZeroBits(uint(flipped));
            if (b->isChecked() == dip->IsOn(lever)) leverOf[b] = lever;
        }
        restore();
    }
    QJsonArray links;
    bool any = false;
    for (int lever = 0; lever < dip->Switches(); ++lever) {
        dip->Click(lever);
        QList<QCheckBox*> changed;
        for (qsizetype i = 0; i < boxes.size(); ++i)
            if (boxes[i]->isChecked() != savedChecks[i]) changed << boxes[i];
        QJsonValue link;
        if (changed.size() == 1 && leverOf.value(changed[0], -1) == lever &&
            changed[0]->isChecked() == dip->IsOn(lever))
            link = changed[0]->objectName();
        restore();
        any = any || !link.isNull();
        links.append(link);
    }
    return any ? links : QJsonArray();
}

bool HasControls(const TDrawnPart* part)
{
    for (const QObject* o : part->Controls())
        if (o) return true;
    return false;
}

// The controls of a panel at their described places. A control the page has no control
// of its own for is shown as the program draws it.
QJsonArray PanelControls(TRadioPanel* panel)
{
    QJsonArray controls;
    for (QObject* o : panel->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || w->isWindow()) continue;
        QJsonObject c = Place(w->geometry());
        c[QStringLiteral("id")] = w->objectName();
        c[QStringLiteral("visible")] = !w->isHidden();
        if (qobject_cast<TLabel*>(w)) {
            c[QStringLiteral("type")] = QStringLiteral("label");
        } else if (auto* radio = qobject_cast<QRadioButton*>(w)) {
            c[QStringLiteral("type")] = QStringLiteral("radio");
            c[QStringLiteral("checked")] = radio->isChecked();
        } else if (auto* box = qobject_cast<QCheckBox*>(w)) {
            c[QStringLiteral("type")] = QStringLiteral("check");
            c[QStringLiteral("checked")] = box->isChecked();
        } else if (qobject_cast<TEdit*>(w)) {
            c[QStringLiteral("type")] = QStringLiteral("edit");
        } else if (qobject_cast<TButton*>(w)) {
            c[QStringLiteral("type")] = QStringLiteral("button");
        } else if (auto* part = qobject_cast<TDrawnPart*>(w); part && !PartKind(w).isEmpty()) {
            c[QStringLiteral("type")] = PartKind(w);
            c[QStringLiteral("controls")] = ControlNames(part);
            if (!HasControls(part)) {
                QList<QAbstractButton*> buttons;
                for (QObject* other : panel->children())
                    if (qobject_cast<QRadioButton*>(other) || qobject_cast<QCheckBox*>(other))
                        buttons << static_cast<QAbstractButton*>(other);
                QJsonArray steps;
                if (auto* dip = qobject_cast<TDipSwitch*>(w)) {
                    const QJsonArray probed = ProbedLevers(dip, buttons);
                    if (!probed.isEmpty()) c[QStringLiteral("controls")] = probed;
                } else if (const QJsonArray probed =
                               ProbedControls(part, PartKind(w), buttons, &steps);
                           !probed.isEmpty()) {
                    c[QStringLiteral("controls")] = probed;
                    c[QStringLiteral("clickSteps")] = steps;
                }
            }
            if (auto* dip = qobject_cast<TDipSwitch*>(w); dip && dip->ValueEdit())
                c[QStringLiteral("valueEdit")] = dip->ValueEdit()->objectName();
            // Read once the tries above have put the form back as it was.
            c[QStringLiteral("props")] = PartProperties(part);
        } else {
            c[QStringLiteral("type")] = QStringLiteral("picture");
            c[QStringLiteral("src")] = PngUri(w->grab().toImage());
        }
        controls.append(c);
    }
    return controls;
}

QString CardName(const TSetupSupporter* supporter)
{
    return supporter->property("UseCardNameB").toBool()
               ? supporter->property("CardNameB").toString()
               : supporter->property("CardNameA").toString();
}

// The names joined as a sentence lists them: "A", "A and B", "A, B and C".
QString Listed(const QStringList& names)
{
    if (names.size() < 2) return names.value(0);
    return QCoreApplication::translate("WebGuideExport", "%1 and %2")
        .arg(names.mid(0, names.size() - 1).join(QStringLiteral(", ")), names.last());
}

// What the page cannot do, told in the board's words: the installed cards by the caption of
// the program's menu item for them, the calibration run by the titles of the board's
// calibration circles (or the calibration menu's caption where it has none).
QString DesktopOnlyText(TForm& form, const TSetupSupporter& supporter, const QString& card)
{
    QStringList sentences;
    if (supporter.OnGetCardString().Assigned())
        sentences << QCoreApplication::translate(
                         "WebGuideExport",
                         "\"%1\" lists the cards installed in the computer: it is in the "
                         "setup program on that computer, not in this page.")
                         .arg(TSetupSupporter::DisplayCardsCaption(card).remove(QLatin1Char('&')));
    if (supporter.OnBeginCalib().Assigned() || supporter.OnGetCalibString().Assigned()) {
        QStringList titles;
        for (TBoardHighlight* circle : form.findChildren<TBoardHighlight*>())
            if (circle->HighlightType() == TBoardHighlight::htCalibration &&
                !titles.contains(circle->PopupCaption()))
                titles << circle->PopupCaption();
        if (titles.isEmpty())
            titles
                << KindMenus::MenuCaption(TBoardHighlight::htCalibration).remove(QLatin1Char('&'));
        sentences << QCoreApplication::translate(
                         "WebGuideExport",
                         "The calibration of %1 runs on the card in the computer: it is in the "
                         "setup program on that computer, not in this page.")
                         .arg(Listed(titles));
    }
    return sentences.join(QLatin1Char(' '));
}

// What a screen reader hears of a drawn part, taken from the part: its name, and the words
// it gives for each state it can take, one a line (empty for a state it refuses). A DIP
// switch's words are put together from its levers and readout, too many to list: the page
// puts them together from the switch's own phrases, which Texts gives.
template <typename Set> void PartTexts(QWidget* part, const Set& set)
{
    const QString n = part->objectName();
    set(n + QStringLiteral(".name"), part->accessibleName());
    const QString kind = PartKind(part);
    const char* property = StateProperty(kind);
    if (!property) return;
    const int states = StateCount(part, kind);
    const QVariant saved = part->property(property);
    QStringList words;
    for (int state = 0; state < states; ++state) {
        part->setProperty(property, kind == QLatin1String("twoJumper") ? QVariant(state == 1)
                                                                       : QVariant(state));
        words << (StateOf(part, property) == state ? part->accessibleDescription() : QString());
    }
    part->setProperty(property, saved);
    set(n + QStringLiteral(".states"), words.join(QLatin1Char('\n')));
}

// Every text the page shows, in the language whose translators are installed, by the name
// of the component and what of it is meant ("PowerPanel.lines").
QJsonObject Texts(TForm& form)
{
    QJsonObject t;
    const auto set = [&t](const QString& key, const QString& text) { t[key] = text; };
    set(QStringLiteral("form.caption"), form.Caption());
    for (TBoardHighlight* circle : form.findChildren<TBoardHighlight*>()) {
        const QString n = circle->objectName();
        set(n + QStringLiteral(".caption"), circle->PopupCaption());
        set(n + QStringLiteral(".title"), circle->Title());
        set(n + QStringLiteral(".name"), AccessibleText(circle, QAccessible::Name));
        set(n + QStringLiteral(".description"), AccessibleText(circle, QAccessible::Description));
    }
    for (int kind = 0; kind < 3; ++kind)
        set(QStringLiteral("menu.kind%1").arg(kind), KindMenus::MenuCaption(kind));
    for (TMenuItem* item : form.findChildren<TMenuItem*>())
        set(item->objectName(), item->Caption());
    for (TRadioPanel* panel : form.findChildren<TRadioPanel*>()) {
        set(panel->objectName() + QStringLiteral(".lines"), panel->Lines().join(QLatin1Char('\n')));
        for (QWidget* w : panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            const QString n = w->objectName();
            if (auto* label = qobject_cast<QLabel*>(w)) set(n, label->text());
            if (auto* button = qobject_cast<QAbstractButton*>(w)) set(n, button->text());
            if (auto* edit = qobject_cast<QLineEdit*>(w)) set(n, edit->text());
            if (qobject_cast<TDrawnPart*>(w)) PartTexts(w, set);
            if (auto* dip = qobject_cast<TDipSwitch*>(w)) set(n, dip->Caption());
            if (auto* rotary = qobject_cast<TRotarySwitch*>(w))
                set(n + QStringLiteral(".labels"), rotary->Labels().join(QLatin1Char('\n')));
        }
    }
    set(QStringLiteral("popup.previous"), QCoreApplication::translate("TPopupForm", "Previous"));
    set(QStringLiteral("popup.next"), QCoreApplication::translate("TPopupForm", "Next"));
    set(QStringLiteral("popup.done"), QCoreApplication::translate("TPopupForm", "Done"));
    set(QStringLiteral("dip.on"), QCoreApplication::translate("TDipSwitch", "%1 %2, on"));
    set(QStringLiteral("dip.off"), QCoreApplication::translate("TDipSwitch", "%1 %2, off"));
    set(QStringLiteral("dip.both"), QCoreApplication::translate("TDipSwitch", "%1, %2"));
    set(QStringLiteral("dip.unreachable"),
        QCoreApplication::translate("TDipSwitch", "%1: no setting of the switches makes it"));
    set(QStringLiteral("dip.notNumber"),
        QCoreApplication::translate("TDipSwitch", "'%1' is not a number"));

    if (auto* supporter = form.findChild<TSetupSupporter*>()) {
        const QString company = supporter->property("CompanyName").toString();
        const QString card = CardName(supporter);
        const bool series = supporter->property("bSeries").toBool();
        const bool cardsListed = supporter->OnGetCardString().Assigned();
        THelpForm help(nullptr, 1024);
        help.SetHelpDocument(THelpForm::HelpDocument(
            company, card, series, supporter->property("MultiPort").toBool(), cardsListed));
        set(QStringLiteral("help.caption"), help.Caption());
        set(QStringLiteral("help.heading"), help.HelpLabel->text());
        set(QStringLiteral("help.start"), help.StartButton->text());
        set(QStringLiteral("help.close"), help.CloseButton->text());
        set(QStringLiteral("help.html"), WebGuideExport::SanitisedHtml(help.HelpRich->toHtml()));
        TTechForm tech(nullptr, company, supporter->property("CallHow").toString());
        set(QStringLiteral("tech.caption"), tech.Caption());
        set(QStringLiteral("tech.text"), tech.TechMemo->toPlainText());
        set(QStringLiteral("tech.close"), tech.CloseButton->text());
        // The title line as the program writes it where the cards are found: the page
        // cannot look for them.
        set(QStringLiteral("title"),
            (series ? QCoreApplication::translate("TSetupSupporter", "%1 Series Setup Program")
                    : QCoreApplication::translate("TSetupSupporter", "%1 Setup Program"))
                .arg(card));
        if (cardsListed)
            set(QStringLiteral("menu.cards"), TSetupSupporter::DisplayCardsCaption(card));
        set(QStringLiteral("desktopOnly.text"), DesktopOnlyText(form, *supporter, card));
    }
    return t;
}

// The languages the page speaks besides English: those of the board's catalogues beside
// the description and of the program's built-in ones.
QStringList Languages(const QString& descriptionPath)
{
    QStringList languages = TranslationLanguages(descriptionPath);
    for (const QString& name :
         QDir(QStringLiteral(":/i18n")).entryList({QStringLiteral("setup_*.qm")}, QDir::Files)) {
        const QString language = name.mid(6, name.size() - 9);
        if (!languages.contains(language)) languages << language;
    }
    languages.removeAll(QStringLiteral("en"));
    languages.sort();
    return languages;
}

QJsonObject Photograph(const TBoardImage& board, const DescriptionDocument& document,
                       const QString& descriptionPath)
{
    QJsonObject photo;
    const Description::Node* node = document.NodeOf(&board);
    if (!node) return photo;
    for (const Description::Property& p : node->properties) {
        if (p.name != QLatin1String("Picture") || p.value.kind != Description::Value::Graphic)
            continue;
        const QString file =
            PictureResolver::BesideDescription(descriptionPath).FileOf(p.value.text);
        QFile in(file);
        if (!in.open(QIODevice::ReadOnly)) continue;
        photo[QStringLiteral("src")] = DataUri(in.readAll(), PictureType(file));
        QFile sharper(TPicture::SharperPath(file));
        if (board.Picture() && board.Picture()->HasSharper() && sharper.open(QIODevice::ReadOnly))
            photo[QStringLiteral("src2x")] = DataUri(sharper.readAll(), PictureType(file));
    }
    return photo;
}

// The three looks of a circle as the program builds them at its first paint, from the
// board drawn under it at the given ratio: resting, active and open, each a picture of its
// own, so that the page decodes only the resting ones before it is first shown.
QJsonArray Looks(const TBoardHighlight& circle, const TBoardImage& board, qreal ratio)
{
    // What the program drew under the circle, where it drew at this ratio (the screen the
    // checker runs on may have another); else the board drawn at this ratio.
    QImage surface = circle.SurfaceUnder();
    if (surface.isNull() || surface.devicePixelRatio() != ratio) {
        surface = QImage(circle.size() * ratio, QImage::Format_RGB32);
        surface.setDevicePixelRatio(ratio);
        if (!board.PictureCovers(circle.geometry(), ratio))
            surface.fill(ColorToQColor(board.Color()));
        QPainter painter(&surface);
        painter.translate(-circle.pos());
        board.DrawPicture(painter);
    }
    const HighlightKindTraits& traits = KindTraits(circle.HighlightType());
    HighlightLooks looks;
    looks.Build(std::move(surface), traits.Color, traits.RestWeight, traits.ActiveWeight,
                traits.OpenWeight);
    QJsonArray uris;
    for (HighlightLooks::Look look :
         {HighlightLooks::Rest, HighlightLooks::Active, HighlightLooks::Open})
        uris.append(looks.Image(look).isNull() ? QString() : ExactPictureUri(looks.Image(look)));
    return uris;
}

QString PopupKey(const TBoardHighlight* circle)
{
    return circle->PopupCaption() + QLatin1Char('\x1f') + QString::number(circle->HighlightType());
}

} // namespace

QString WebGuideExport::SanitisedHtml(const QString& html)
{
    static const QRegularExpression body(QStringLiteral("<body[^>]*>(.*)</body>"),
                                         QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = body.match(html);
    const QString inner = m.hasMatch() ? m.captured(1) : html;
    static const QRegularExpression tag(QStringLiteral("<(/?)([A-Za-z0-9]+)([^>]*)>"));
    static const QRegularExpression style(QStringLiteral("\\bstyle=\"([^\"]*)\""));
    static const QSet<QString> kept{QStringLiteral("p"),  QStringLiteral("span"),
                                    QStringLiteral("br"), QStringLiteral("b"),
                                    QStringLiteral("i"),  QStringLiteral("u")};
    QString result;
    qsizetype from = 0;
    for (auto it = tag.globalMatch(inner); it.hasNext();) {
        const QRegularExpressionMatch t = it.next();
        // The text between the tags is escaped already, as toHtml() writes it.
        QString text = inner.mid(from, t.capturedStart() - from);
        text.remove(QLatin1Char('<')).remove(QLatin1Char('>'));
        result += text;
        from = t.capturedEnd();
        const QString name = t.captured(2).toLower();
        if (!kept.contains(name)) continue;
        if (!t.captured(1).isEmpty()) {
            result += QStringLiteral("</") + name + QLatin1Char('>');
            continue;
        }
        result += QLatin1Char('<') + name;
        const QRegularExpressionMatch s = style.match(t.captured(3));
        if (s.hasMatch() && !s.captured(1).contains(QLatin1String("url("), Qt::CaseInsensitive))
            result += QStringLiteral(" style=\"") + s.captured(1) + QLatin1Char('"');
        result += QLatin1Char('>');
    }
    QString rest = inner.mid(from);
    result += rest.remove(QLatin1Char('<')).remove(QLatin1Char('>'));
    return result.trimmed();
}

QJsonObject WebGuideExport::GuideData(const BoardCheckTarget& board, const QString& descriptionPath,
                                      QString* fault)
{
    LoadedBoard english = Load(board, descriptionPath);
    if (!english.load.Loaded()) {
        if (fault)
            *fault = LocatedMessage(descriptionPath, english.load.fault->Line(),
                                    english.load.fault->Message());
        return {};
    }
    TForm& form = *english.form;
    QJsonObject data;
    data[QStringLiteral("form")] = QJsonObject{{QStringLiteral("w"), form.width()},
                                               {QStringLiteral("h"), form.height()},
                                               {QStringLiteral("color"), Css(form.Color())}};
    // The popups' frames: the window manager's where one frames the program's windows, else
    // a caption bar of the page's own above a thin border, so that every popup shows its
    // title as the desktop's caption does.
    QMargins frame = TForm::ExpectedFrameMargins();
    if (frame.isNull()) frame = QMargins(1, PageCaptionHeight, 1, 1);
    data[QStringLiteral("frame")] = QJsonObject{{QStringLiteral("left"), frame.left()},
                                                {QStringLiteral("top"), frame.top()},
                                                {QStringLiteral("right"), frame.right()},
                                                {QStringLiteral("bottom"), frame.bottom()}};
    data[QStringLiteral("popupLayout")] =
        QJsonObject{{QStringLiteral("buttonWidth"), TPopupForm::ButtonWidth},
                    {QStringLiteral("buttonHeight"), TPopupForm::ButtonHeight},
                    {QStringLiteral("statusHeight"), TPopupForm::StatusHeight}};

    auto* boardImage = form.findChild<TBoardImage*>();
    QJsonArray circles;
    QJsonObject popups;
    QList<TBoardHighlight*> order;
    if (boardImage) {
        const QPoint design = boardImage->PositionSaved()
                                  ? QPoint(boardImage->DesignLeft(), boardImage->DesignTop())
                                  : boardImage->pos();
        QJsonObject b = Place(QRect(design, boardImage->size()));
        b[QStringLiteral("color")] = Css(boardImage->Color());
        b[QStringLiteral("photo")] =
            Photograph(*boardImage, *english.load.document, descriptionPath);
        b[QStringLiteral("first")] =
            boardImage->First() ? boardImage->First()->objectName() : QString();
        data[QStringLiteral("board")] = b;
        const bool sharper = boardImage->Picture() && boardImage->Picture()->HasSharper();
        for (QObject* o : boardImage->children())
            if (auto* circle = qobject_cast<TBoardHighlight*>(o)) order << circle;
        for (TBoardHighlight* circle : std::as_const(order)) {
            QJsonObject c = Place(circle->geometry());
            c[QStringLiteral("id")] = circle->objectName();
            c[QStringLiteral("kind")] = int(circle->HighlightType());
            c[QStringLiteral("looks")] = Looks(*circle, *boardImage, 1.0);
            if (sharper) c[QStringLiteral("looks2x")] = Looks(*circle, *boardImage, 2.0);
            const QString key = PopupKey(circle);
            c[QStringLiteral("popup")] = circle->CreatePopup() ? key : QString();
            if (circle->CreatePopup() && !popups.contains(key)) {
                // As the program asks for it: the frame relative to the board's place.
                const QRect wanted(circle->WantedPopupFrame(QPoint(), design).topLeft(),
                                   TPopupForm::OuterSize(circle->RadioPanel(), frame));
                QJsonObject p = Place(wanted);
                p[QStringLiteral("caption")] = circle->objectName() + QStringLiteral(".caption");
                if (TRadioPanel* panel = circle->RadioPanel()) {
                    QJsonObject pn = Place(QRect(QPoint(), panel->size()));
                    pn[QStringLiteral("id")] = panel->objectName();
                    pn[QStringLiteral("memoHeight")] = panel->MemoHeight();
                    pn[QStringLiteral("color")] = Css(panel->Color());
                    pn[QStringLiteral("controls")] = PanelControls(panel);
                    p[QStringLiteral("panel")] = pn;
                }
                p[QStringLiteral("memoHeight")] = circle->RadioPanel()
                                                      ? circle->RadioPanel()->MemoHeight()
                                                      : TPopupForm::DefaultMemoHeight;
                popups[key] = p;
            }
            circles.append(c);
        }
    }
    data[QStringLiteral("circles")] = circles;
    data[QStringLiteral("popups")] = popups;

    // The kind menus as the circles enter them at their first paints, in their order on the
    // board, one item a title, the menus in the order Settings, Calibration, Options; the
    // tour walks each menu and wraps round.
    QJsonArray menus;
    for (int kind : {int(TBoardHighlight::htSettings), int(TBoardHighlight::htCalibration),
                     int(TBoardHighlight::htOptions)}) {
        QJsonArray items;
        QStringList titles;
        for (TBoardHighlight* circle : std::as_const(order)) {
            if (int(circle->HighlightType()) != kind || circle->Title().isEmpty() ||
                titles.contains(circle->Title()))
                continue;
            titles << circle->Title();
            QJsonArray members;
            for (TBoardHighlight* other : std::as_const(order))
                if (other->IsLinkedTo(circle) || other == circle)
                    members.append(other->objectName());
            items.append(QJsonObject{{QStringLiteral("title"), circle->objectName()},
                                     {QStringLiteral("circles"), members}});
        }
        if (!items.isEmpty())
            menus.append(
                QJsonObject{{QStringLiteral("kind"), kind}, {QStringLiteral("items"), items}});
    }
    data[QStringLiteral("menus")] = menus;

    QJsonArray helpItems;
    if (TMainMenu* menu = form.Menu())
        for (int i = 0; i < menu->Count(); ++i)
            if (TMenuItem* top = menu->Items(i);
                top && !TSetupSupporter::IsFileMenuCaption(top->Caption())) {
                QJsonArray sub;
                for (int j = 0; j < top->Count(); ++j)
                    if (TMenuItem* item = top->Items(j)) sub.append(item->objectName());
                helpItems.append(QJsonObject{{QStringLiteral("id"), top->objectName()},
                                             {QStringLiteral("items"), sub}});
            }
    data[QStringLiteral("mainMenus")] = helpItems;

    InitWebGuideResources();
    QJsonObject texts;
    texts[QStringLiteral("en")] = Texts(form);
    for (const QString& language : Languages(descriptionPath)) {
        const LanguageTranslators translators(descriptionPath, language);
        LoadedBoard translated = Load(board, descriptionPath);
        if (translated.load.Loaded()) texts[language] = Texts(*translated.form);
    }
    data[QStringLiteral("texts")] = texts;
    return data;
}

QByteArray WebGuideExport::Page(const QJsonObject& data)
{
    InitWebGuideResources();
    const auto read = [](const char* name) {
        QFile file(QStringLiteral(":/web/") + QLatin1String(name));
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    };
    const QByteArray css = read("guide.css");
    const QByteArray js = read("guide.js");
    const auto hash = [](const QByteArray& text) {
        return "'sha256-" + QCryptographicHash::hash(text, QCryptographicHash::Sha256).toBase64() +
               "'";
    };
    // Nothing is fetched: pictures are data: URIs, the only style sheet and script are the
    // page's own, admitted by their hashes. Style attributes (the help text's formatting,
    // the places the script sets) may load nothing either, as img-src and default-src say.
    const QByteArray policy = "default-src 'none'; img-src data:; style-src-elem " + hash(css) +
                              "; style-src-attr 'unsafe-inline'; script-src " + hash(js) +
                              "; base-uri 'none'; form-action 'none'";
    QByteArray json = QJsonDocument(data).toJson(QJsonDocument::Compact);
    // Kept inside its script element: no "</" ends it, no "<!--" opens a comment.
    json.replace("</", "<\\/").replace("<!--", "<\\!--");
    QByteArray page = read("guide.html");
    page.replace("@CSP@", policy);
    page.replace("@STYLE@", css);
    page.replace("@DATA@", json);
    page.replace("@SCRIPT@", js);
    return page;
}

int WebGuideExport::Run(const BoardCheckTarget& board, const QString& descriptionPath,
                        const QString& outPath, QTextStream& out, QTextStream& err)
{
    QString fault;
    const QJsonObject data = GuideData(board, descriptionPath, &fault);
    if (data.isEmpty()) {
        err << fault << '\n' << "No page was written.\n";
        return 1;
    }
    const QByteArray page = Page(data);
    if (QString why; !WriteWholeFile(outPath, page, &why)) {
        err << outPath << ": cannot be written: " << why << '\n';
        return 1;
    }
    out << outPath << ": written, " << page.size() << " bytes\n";
    return 0;
}
