// Feeds arbitrary text to the board description loader, parser and builder together:
// every fault must come back as EDescriptionError, never as a crash. A description of
// the main window is loaded into the program's own main window, so that its component
// fields are filled, and where they all are, its handlers and its creation event run
// as they do at start-up; any other into a plain form.
//
// A description that loads also has its layout checked, as the checker does, and every
// warning must name a line of the text, and it must be valid UTF-8. It also has a placement
// written back: a move derived from the input's bytes, given to one of its controls. The new text
// must load again and differ from the original only in those numbers, and is never refused: the
// places are bytes of the text as read.

#include "BoardClasses.h"
#include "DescriptionDocument.h"
#include "DescriptionEdit.h"
#include "DescriptionError.h"
#include "LayoutCheck.h"
#include "TApplication.h"
#include "TDescriptionLoader.h"
#include "TForm.h"
#include "TMainForm.h"

#include <QCryptographicHash>
#include <QStringDecoder>
#include <QWidget>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

std::unique_ptr<TForm> MakeForm(const QByteArray& text)
{
    if (text.contains(": TMainForm")) return std::make_unique<TMainForm>();
    return std::make_unique<TForm>();
}

[[noreturn]] void Fault(const char* what, const QString& detail = {})
{
    qFatal("description: %s %s", what, qPrintable(detail));
    std::abort();
}

bool IsValidUtf8(const QByteArray& text)
{
    // Stateless: a sequence cut short by the end is an error too.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = decoder(text);
    return !decoder.hasError();
}

// Every property of the tree as "path: name = value", leaving out the given properties
// of one node: what must stay when those change.
void Flatten(const Description::Node& node, const QString& path, const Description::Node* edited,
             const QStringList& skipped, QStringList& out)
{
    const QString here = path + QLatin1Char('/') + node.name + QLatin1Char(':') + node.className;
    out << here;
    for (const Description::Property& p : node.properties) {
        if (&node == edited && skipped.contains(p.name)) continue;
        const Description::Value& v = p.value;
        out << here + QStringLiteral(" %1 = %2 %3 %4 %5 %6")
                          .arg(p.name)
                          .arg(v.kind)
                          .arg(v.integer)
                          .arg(v.text, v.graphicClass, v.items.join(QLatin1Char('|')));
    }
    for (const auto& child : node.children)
        Flatten(*child, here, edited, skipped, out);
}

const Description::Node* Follow(const Description::Node& from, const Description::Node& to,
                                const Description::Node& in)
{
    if (&from == &to) return &in;
    if (from.children.size() != in.children.size()) return nullptr;
    for (size_t i = 0; i < from.children.size(); ++i)
        if (auto* found = Follow(*from.children[i], to, *in.children[i])) return found;
    return nullptr;
}

void CheckWriteBack(const QByteArray& text, const TForm& form, const DescriptionDocument& document,
                    const TDescriptionLoader& loader)
{
    QList<const QWidget*> controls;
    for (const QWidget* w : form.findChildren<QWidget*>())
        if (document.NodeOf(w)) controls << w;
    if (controls.isEmpty()) return;

    const QByteArray hash = QCryptographicHash::hash(text, QCryptographicHash::Sha256);
    auto byte = [&](int i) { return int(quint8(hash[i])); };
    const QWidget* control = controls[byte(0) % controls.size()];
    const Description::Node& node = *document.NodeOf(control);
    QList<DescriptionEdit::Integer> move = {{QStringLiteral("Left"), byte(1) * 8 - 1000},
                                            {QStringLiteral("Top"), byte(2) - byte(3)}};
    if (byte(4) & 1) move.append({QStringLiteral("Width"), byte(5)});
    if (byte(4) & 2) move.append({QStringLiteral("Height"), byte(6) * 4});

    QByteArray moved;
    try {
        moved = DescriptionEdit::WithIntegers(text, document.Root(), node, move);
    } catch (const EDescriptionError& e) {
        Fault("refused a text that loaded:", e.Message());
    }

    std::unique_ptr<TForm> again = MakeForm(moved);
    std::shared_ptr<const DescriptionDocument> newDocument;
    try {
        newDocument = loader.Load(again.get(), moved);
    } catch (const EDescriptionError& e) {
        Fault("the new text does not load:", e.Message());
    }
    const Description::Node& newRoot = newDocument->Root();
    const Description::Node* newNode = Follow(document.Root(), node, newRoot);
    if (!newNode) Fault("the objects changed");
    QStringList names;
    for (const DescriptionEdit::Integer& v : move) {
        names << v.property;
        const Description::Property* p = nullptr;
        for (const Description::Property& q : newNode->properties)
            if (q.name == v.property) p = &q;
        if (!p || p->value.kind != Description::Value::Integer || p->value.integer != v.value)
            Fault("a value was not written:", v.property);
    }
    QStringList before, after;
    Flatten(document.Root(), {}, &node, names, before);
    Flatten(newRoot, {}, newNode, names, after);
    if (before != after) Fault("more than the numbers changed");

    // Byte for byte, every line but those of the moved numbers and the object's end
    // comes through in order.
    // A value may stand on a line below its name ("Height =" and "33" on the next line).
    QList<int> touched = {node.endLine};
    for (const Description::Property& p : node.properties)
        if (names.contains(p.name))
            touched << p.line << int(text.left(p.valueOffset).count('\n')) + 1;
    const QList<QByteArray> oldLines = text.split('\n'), newLines = moved.split('\n');
    qsizetype n = 0;
    for (int i = 0; i < oldLines.size(); ++i) {
        if (touched.contains(i + 1)) continue;
        while (n < newLines.size() && newLines[n] != oldLines[i])
            ++n;
        if (n++ >= newLines.size()) Fault("a line changed:", QString::fromUtf8(oldLines[i]));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The main window's creation event hooks the application's idle event, so the
    // application must be the program's own.
    static int argc = 3;
    static char arg0[] = "fuzz", arg1[] = "-platform", arg2[] = "offscreen";
    static char* argv[] = {arg0, arg1, arg2, nullptr};
    static TApplication* app = new TApplication(argc, argv);

    const QByteArray text(reinterpret_cast<const char*>(data), qsizetype(size));
    TDescriptionLoader loader;
    loader.RegisterClasses(BoardClasses());
    std::unique_ptr<TForm> form = MakeForm(text);
    std::shared_ptr<const DescriptionDocument> document;
    try {
        document = loader.Load(form.get(), text);
    } catch (const EDescriptionError&) {
    }
    if (document) {
        if (!IsValidUtf8(text)) Fault("a text that is not UTF-8 loaded");
        const qsizetype lines = text.count('\n') + 1;
        for (const LayoutWarning& warning : CheckLayout(*form, document.get()))
            if (warning.line < 1 || warning.line > lines || warning.message.isEmpty())
                Fault("a warning without its line:", warning.message);
        CheckWriteBack(text, *form, *document, loader);
    }
    app->SetOnIdle({});
    return 0;
}
