/*
 * Checks board descriptions without showing a window: a description is loaded into a fresh form,
 * and its fault and layout warnings come back as one report. One that loads cleanly is loaded
 * again for each catalogue beside it, with that language's translators installed, and only
 * findings that English lacks are added. The command line entry point chooses between this check,
 * updating a catalogue and exporting a web page. Forms and translators need the application
 * object, so it is made before a board is touched.
 */
#include "BoardCheck.h"

#include "DescriptionDocument.h"
#include "DescriptionError.h"
#include "DescriptionParser.h"
#include "DescriptionTexts.h"
#include "LayoutCheck.h"
#include "MenuAccelerators.h"
#include "TApplication.h"
#include "TBoardHighlight.h"
#include "TDescriptionLoader.h"
#include "TForm.h"
#include "TRadioPanel.h"
#include "TsCatalogue.h"
#include "TsTranslator.h"
#include "WebGuideExport.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTextStream>
#include <QTranslator>
#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

using Finding = BoardCheckReport::Finding;

QList<Finding> Findings(const QList<LayoutWarning>& warnings, int beforeLine = 0)
{
    QList<Finding> findings;
    for (const LayoutWarning& w : warnings)
        if (beforeLine <= 0 || (w.line > 0 && w.line < beforeLine))
            findings.append({w.line, w.message});
    return findings;
}

// A picture the description names as a resource, read from beside it, that the board does
// not have built in: the description loads here, and the built program would refuse it.
void AddPicturesNotBuiltIn(QList<LayoutWarning>& warnings, const Description::Node& node,
                           const QStringList& names)
{
    for (const Description::Property& p : node.properties)
        if (p.value.kind == Description::Value::Graphic && names.contains(p.value.text))
            warnings.append({p.line,
                             QStringLiteral("The picture '%1' is read from beside the "
                                            "description, but the board has no such resource: "
                                            "the built program cannot read it (add it to the "
                                            "board's RESOURCES and build again)")
                                 .arg(p.value.text),
                             nullptr});
    for (const auto& child : node.children)
        AddPicturesNotBuiltIn(warnings, *child, names);
}

// Translators installed for as long as it lives.
class InstalledTranslators {
public:
    void Install(QTranslator* translator)
    {
        if (QCoreApplication::installTranslator(translator)) m_installed << translator;
    }
    ~InstalledTranslators()
    {
        for (QTranslator* translator : std::as_const(m_installed))
            QCoreApplication::removeTranslator(translator);
    }

private:
    // Not owned: the translators must outlive this object, since its destructor still passes them
    // to Qt.
    QList<QTranslator*> m_installed;
};

// The layout and accelerator warnings of the description loaded in one language, from the
// catalogue beside it as it stands (and the program's own catalogue of the language, where
// the build has one), each starting "[LANG] ".
QList<Finding> LanguageFindings(const BoardCheckTarget& board, const QString& path,
                                const QString& language, QSize screen)
{
    const QString tag = QStringLiteral("[%1] ").arg(language);
    TsCatalogue catalogue(language);
    QString error;
    if (!catalogue.Read(TranslationCatalogue(path, language), &error)) return {{0, tag + error}};
    TsTranslator boardTexts(catalogue);
    QTranslator programTexts;
    // Declared after both translators, so it is destroyed before them and removes them while they
    // still exist. The form further down is destroyed earlier still, with the texts installed.
    InstalledTranslators installed;
    installed.Install(&boardTexts);
    if (programTexts.load(QStringLiteral(":/i18n/setup_") + language))
        installed.Install(&programTexts);

    TDescriptionLoader loader;
    loader.RegisterClasses(board.classes);
    // Made only once the translators are in place, so that texts looked up while the form is made
    // or loaded come out in this language.
    const std::unique_ptr<TForm> form(board.makeForm());
    const DescriptionLoad load = loader.TryLoadFromFile(form.get(), path);
    // The English load told the fault already.
    if (!load.Loaded()) return {};
    QList<Finding> findings = Findings(CheckLayout(*form, load.document.get(), screen));
    findings += Findings(CheckAccelerators(*form, load.document.get()));
    // AddMenuAndLanguageWarnings cuts this prefix off again by its length, so both places must
    // build the same tag.
    for (Finding& finding : findings)
        finding.message.prepend(tag);
    return findings;
}

// Accelerators that clash in the loaded form, then the warnings of each language that has
// a catalogue that English does not have too, all in the order of their lines.
void AddMenuAndLanguageWarnings(BoardCheckReport& report, const BoardCheckTarget& board,
                                const QString& path, const TForm& form,
                                const DescriptionDocument* document, QSize screen)
{
    // Added before the English set is gathered, so that accelerator clashes already present in
    // English are not repeated for each language.
    report.warnings += Findings(CheckAccelerators(form, document));
    QSet<QString> english;
    for (const Finding& w : std::as_const(report.warnings))
        english.insert(QString::number(w.line) + QLatin1Char(':') + w.message);
    for (const QString& language : TranslationLanguages(path)) {
        const QString tag = QStringLiteral("[%1] ").arg(language);
        for (const Finding& w : LanguageFindings(board, path, language, screen))
            if (!english.contains(QString::number(w.line) + QLatin1Char(':') +
                                  w.message.mid(tag.size())))
                report.warnings.append(w);
    }
    // A stable sort keeps English ahead of the languages within a line, and the languages in the
    // order they were checked.
    std::stable_sort(report.warnings.begin(), report.warnings.end(),
                     [](const Finding& a, const Finding& b) { return a.line < b.line; });
}

// A language as catalogues are named: "de", "pt_BR".
bool IsLanguage(const QString& text)
{
    // Accepts de and pt_BR but not DE, pt-br or ../de. UpdateTranslations relies on this before it
    // puts the code into a file name.
    static const QRegularExpression format(QStringLiteral("^[a-z]{2,3}(_[A-Z]{2})?$"));
    return format.match(text).hasMatch();
}

// "WxH" with both sides above nothing, or an invalid size.
QSize ParseScreen(const QString& text)
{
    // Five digits at most keep toInt well within range: the largest side is 99999.
    static const QRegularExpression format(QStringLiteral("^([0-9]{1,5})x([0-9]{1,5})$"));
    const QRegularExpressionMatch match = format.match(text);
    if (!match.hasMatch()) return {};
    const QSize size(match.captured(1).toInt(), match.captured(2).toInt());
    // QSize counts a zero side as valid, so 0x600 must become an invalid size here for the
    // caller's isValid test to refuse it.
    return size.width() > 0 && size.height() > 0 ? size : QSize();
}

// The component whose description holds the line: the innermost one around it.
const QObject* ComponentAt(const TForm& form, const DescriptionDocument& document, int line)
{
    const QObject* found = nullptr;
    int foundLine = 0;
    QList<const QObject*> components{&form};
    for (const QObject* o : form.findChildren<QObject*>())
        components << o;
    for (const QObject* o : components) {
        const Description::Node* node = document.NodeOf(o);
        if (node && node->line <= line && line <= node->endLine && node->line > foundLine) {
            found = o;
            foundLine = node->line;
        }
    }
    return found;
}

// A value refused while building stays where it was set until the fault ends the load:
// no warning is worked out from it. Those at the lines of its component, and those of a
// circle whose popup carries it as its panel, are dropped.
void DropWarningsOfTheRefused(QList<LayoutWarning>& layout, const TForm& form,
                              const DescriptionDocument& document, int faultLine)
{
    const QObject* refused = ComponentAt(form, document, faultLine);
    // The form's lines enclose those of its components, so dropping by them would clear warnings
    // that have nothing to do with the fault.
    if (!refused || refused == &form) return;
    const Description::Node* node = document.NodeOf(refused);
    // The match by line also catches warnings without a subject, such as those on pictures; the
    // match by subject catches those told at some other line.
    layout.removeIf([&](const LayoutWarning& w) {
        if (w.line >= node->line && w.line <= node->endLine) return true;
        if (w.subject == refused) return true;
        const auto* circle = qobject_cast<const TBoardHighlight*>(w.subject.data());
        return circle && circle->RadioPanel() && circle->RadioPanel() == refused;
    });
}

} // namespace

// With no tree to check, the report holds just the fault. With a later fault it also holds the
// warnings that still count, and after a clean load it covers accelerators and the translated
// loads as well.
BoardCheckReport CheckBoard(const BoardCheckTarget& board, const QString& path, QSize screen)
{
    TDescriptionLoader loader;
    loader.RegisterClasses(board.classes);
    const std::unique_ptr<TForm> form(board.makeForm());
    const DescriptionLoad load = loader.TryLoadFromFile(form.get(), path);
    BoardCheckReport report;
    // A text that does not read or parse gives no tree to check.
    if (!load.document) {
        report.fault = {load.fault->Line(), load.fault->Message()};
        return report;
    }
    QList<LayoutWarning> layout = CheckLayout(*form, load.document.get(), screen);
    AddPicturesNotBuiltIn(layout, load.document->Root(), load.picturesNotBuiltIn);
    for (const DescriptionWarning& w : load.pictureWarnings)
        layout.append({w.line, w.message, nullptr});
    // Three sources were appended one after the other. On the faulty path this is the only sort,
    // so the order of the report rests on it.
    std::stable_sort(
        layout.begin(), layout.end(),
        [](const LayoutWarning& a, const LayoutWarning& b) { return a.line < b.line; });
    if (!load.Loaded()) {
        report.fault = {load.fault->Line(), load.fault->Message()};
        // A fault of the form's own start (its creation handler) comes after the whole
        // description was built, and all of it is checked. A fault while building leaves
        // the components and properties below it unmade or unset, so only the warnings
        // above it are told.
        if (!load.built)
            DropWarningsOfTheRefused(layout, *form, *load.document, load.fault->Line());
        report.warnings = Findings(layout, load.built ? 0 : std::max(load.fault->Line(), 1));
        return report;
    }
    report.warnings = Findings(layout);
    AddMenuAndLanguageWarnings(report, board, path, *form, load.document.get(), screen);
    return report;
}

QString CheckBoardDescription(const BoardCheckTarget& board, const QString& path)
{
    return CheckBoard(board, path).fault.message;
}

QStringList TranslationLanguages(const QString& descriptionPath)
{
    const QDir folder(QFileInfo(descriptionPath).dir().filePath(QStringLiteral("translations")));
    QStringList languages;
    for (const QString& name :
         folder.entryList({QStringLiteral("board_*.ts")}, QDir::Files, QDir::Name)) {
        // Strips the 6 characters of board_ and the 3 of .ts: board_pt_BR.ts has 14, so 5 are
        // taken from position 6, giving pt_BR. A file such as board_old2.ts passes the name filter
        // but is dropped by IsLanguage.
        const QString language = name.mid(6, name.size() - 9);
        if (IsLanguage(language)) languages << language;
    }
    return languages;
}

QString TranslationCatalogue(const QString& descriptionPath, const QString& language)
{
    // Only works out the path; the file need not exist. cleanPath takes off the ./ that a bare
    // file name brings: main.desc and de give translations/board_de.ts.
    return QDir::cleanPath(QFileInfo(descriptionPath)
                               .dir()
                               .filePath(QStringLiteral("translations/board_%1.ts").arg(language)));
}

// Returns 0 once the catalogue is written and 1 on a refusal, with the reason on err. The checks
// come before Write, the step that changes the file, so a return ahead of it leaves an existing
// catalogue untouched.
int UpdateTranslations(const BoardCheckTarget& board, const QString& descriptionPath,
                       const QString& language, QTextStream& out, QTextStream& err)
{
    if (!IsLanguage(language)) {
        err << "'" << language
            << "' is no language: give its code, as in de, fr or pt_BR, as catalogues are "
               "named\n";
        return 1;
    }
    // The texts are told by the classes of the components: a description that does not
    // load would lose some.
    const Finding fault = CheckBoard(board, descriptionPath).fault;
    if (!fault.message.isEmpty()) {
        err << LocatedMessage(descriptionPath, fault.line, fault.message) << '\n'
            << "The catalogue is made from a description that loads: mend it first.\n";
        return 1;
    }
    std::unique_ptr<Description::Node> root;
    try {
        // CheckBoard hands back only its report, so the file is read and parsed again here for its
        // tree, and may fail this time.
        root = Description::Parse(TDescriptionLoader::ReadDescription(descriptionPath));
    } catch (const EDescriptionError& error) {
        // Changed since it was checked.
        err << LocatedMessage(descriptionPath, error.Line(), error.Message()) << '\n';
        return 1;
    }
    TDescriptionLoader loader;
    loader.RegisterClasses(board.classes);
    // This form is never loaded: it supplies the class of the root, and the loader those of the
    // components inside.
    const std::unique_ptr<TForm> form(board.makeForm());
    const QList<Description::Text> texts =
        Description::Texts(*root, *form->metaObject(), [&loader](const QByteArray& className) {
            return loader.FindClass(className);
        });

    const QString path = TranslationCatalogue(descriptionPath, language);
    const QFileInfo info(path);
    // Relative to the folder of the catalogue, so guides/main.desc is recorded as ../main.desc and
    // the two can be moved together.
    const QString location =
        info.dir().relativeFilePath(QFileInfo(descriptionPath).absoluteFilePath());
    // What the catalogue cannot carry would come back from it, and from lrelease, other than
    // the description has it.
    bool refused = false;
    for (const Description::Text& text : texts) {
        const QString what = TsCatalogue::Uncarried(text.source, TsCatalogue::Place::Text);
        if (what.isEmpty()) continue;
        err << LocatedMessage(descriptionPath, text.line,
                              QStringLiteral("the %1 of '%2' holds %3: a catalogue cannot carry "
                                             "the text")
                                  .arg(text.comment, text.component, what))
            << '\n';
        refused = true;
    }
    const QString what = TsCatalogue::Uncarried(location, TsCatalogue::Place::Name);
    if (!what.isEmpty()) {
        err << LocatedMessage(
                   descriptionPath, 0,
                   QStringLiteral("its path holds %1: a catalogue cannot name it").arg(what))
            << '\n';
        refused = true;
    }
    if (refused) {
        err << "The catalogue was left as it is.\n";
        return 1;
    }
    QString error;
    TsCatalogue catalogue(language);
    const bool existed = info.exists();
    // A first run comes here with no file, so Read has to accept a missing one for a catalogue to
    // be made.
    if (!catalogue.Read(path, &error)) {
        err << error << '\n' << "The catalogue was left as it is.\n";
        return 1;
    }
    if (!QDir().mkpath(info.path())) {
        err << info.path() << ": the folder cannot be made\n";
        return 1;
    }
    const TsCatalogue::Counts counts = catalogue.Update(texts, location);
    if (!catalogue.Write(path, &error)) {
        err << error << '\n'
            << (existed ? "The catalogue was left as it is.\n" : "No catalogue was made.\n");
        return 1;
    }
    const qsizetype active =
        std::count_if(catalogue.Messages().begin(), catalogue.Messages().end(),
                      [](const TsCatalogue::Message& m) { return m.IsActive(); });
    out << path << (existed ? ": updated: " : ": made: ") << active << " texts, " << counts.kept
        << " kept, " << counts.added << " new, " << counts.vanished << " obsolete";
    if (counts.dropped > 0) out << ", " << counts.dropped << " untranslated gone";
    out << "; " << counts.unfinished << " unfinished\n";
    return 0;
}

// Returns 0 when the descriptions pass, 1 on a fault or, with --strict, a warning, and 2 on wrong
// usage. The other two modes return the result of their own function.
int RunBoardCheck(int argc, char** argv, const BoardCheckTarget& board)
{
    // The main window is made but never shown: no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt chooses its platform plugin while the application object is made, so the variable has to
    // be set by now. A value the user set is kept.
    TApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    bool strict = false;
    // The usage text below names this default too; change both together.
    QSize screen(1280, 1024);
    QStringList files;
    QString language;
    bool updateTranslations = false;
    QString exportPath;
    bool wrong = false;
    const QStringList arguments = TApplication::arguments().mid(1);
    for (qsizetype i = 0; i < arguments.size() && !wrong; ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("--strict")) {
            strict = true;
        } else if (argument == QLatin1String("--screen")) {
            // Past the end, value gives an empty string, which ParseScreen refuses, so a missing
            // operand ends in the usage text.
            screen = ParseScreen(arguments.value(++i));
            wrong = !screen.isValid();
        } else if (argument == QLatin1String("--update-translations")) {
            updateTranslations = true;
            language = arguments.value(++i);
            wrong = language.isEmpty();
        } else if (argument == QLatin1String("--export-html")) {
            exportPath = arguments.value(++i);
            wrong = exportPath.isEmpty();
        } else if (argument.startsWith(QLatin1Char('-'))) {
            wrong = true;
        } else {
            files << argument;
        }
    }
    // Works on one description: the file given or, without one, the board's own. Several files, or
    // none with no description to fall back on, lead to the usage text.
    if (updateTranslations && !wrong && files.size() <= 1 &&
        !(files.isEmpty() && board.description.isEmpty()))
        return UpdateTranslations(board, files.value(0, board.description), language, out, err);
    if (!exportPath.isEmpty() && !wrong && !updateTranslations && files.size() <= 1 &&
        !(files.isEmpty() && board.description.isEmpty()))
        return WebGuideExport::Run(board, files.value(0, board.description), exportPath, out, err);
    if (wrong || files.isEmpty() || updateTranslations || !exportPath.isEmpty()) {
        const QString program = QFileInfo(TApplication::arguments().value(0)).fileName();
        err << "usage: " << program << " [--strict] [--screen WxH] FILE.desc...\n"
            << "       " << program << " --update-translations LANG [FILE.desc]\n"
            << "       " << program
            << " --export-html PAGE.html [FILE.desc]\n"
               "Loads each board description as the program does at start-up, prints its "
               "fault with its line,\n"
               "and warns about layout mistakes: circles off the photograph, without a size "
               "or overlapping,\n"
               "empty popups, panels carried twice, popups that do not fit the screen, memo "
               "text that\n"
               "scrolls, titles longer than their caption and menu items sharing an "
               "accelerator letter,\n"
               "also in each language of translations/board_LANG.ts beside the description. "
               "After a fault,\n"
               "the warnings above it.\n"
               "  --strict      exit 1 when a description has a warning\n"
               "  --screen WxH  the screen the popups must fit (default 1280x1024)\n"
               "  --update-translations LANG\n"
               "                writes translations/board_LANG.ts beside the description (by "
               "default the\n"
               "                board's own) for Qt Linguist: keeps every translation, marks "
               "those of\n"
               "                texts that have gone obsolete and adds new texts unfinished\n"
               "  --export-html PAGE.html\n"
               "                writes the guide of the description (by default the board's "
               "own) as one\n"
               "                self-contained web page; a faulty description writes "
               "nothing\n";
        return 2;
    }
    int status = 0;
    // A fault does not stop the run: later files are still checked, and status never goes back to
    // 0.
    for (const QString& path : files) {
        const BoardCheckReport report = CheckBoard(board, path, screen);
        for (const Finding& warning : report.warnings)
            out << LocatedMessage(path, warning.line, QStringLiteral("warning: ") + warning.message)
                << '\n';
        if (!report.fault.message.isEmpty()) {
            out << LocatedMessage(path, report.fault.line, report.fault.message) << '\n';
            status = 1;
        } else if (report.warnings.isEmpty()) {
            out << path << ": ok\n";
        } else if (strict) {
            status = 1;
        }
    }
    return status;
}
