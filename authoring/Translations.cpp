/*
 * Picks one language from the locale's list and installs up to three translators for it.
 * ChooseLanguage tests each language's variants against the catalogue files in the folder, and the
 * name it returns ends every file name Install is given. The translators are children of the
 * application under one object name, by which the next call finds and replaces them.
 */
#include "Translations.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QTranslator>

// The resource of the program's catalogues lives in a static library: its initialiser is
// linked in only where something names it.
static void InitProgramCatalogues()
{
    Q_INIT_RESOURCE(setup_translations);
}

namespace {

const QString InstalledName = QStringLiteral("SetupTranslator");

// "de-AT" is looked for as "de_AT", then as "de".
QStringList Variants(const QString& uiLanguage)
{
    QString name = uiLanguage;
    name.replace(QLatin1Char('-'), QLatin1Char('_'));
    QStringList variants;
    // Longest name first: "zh-Hant-TW" gives zh_Hant_TW, zh_Hant, zh.
    while (!name.isEmpty()) {
        variants << name;
        const qsizetype cut = name.lastIndexOf(QLatin1Char('_'));
        if (cut < 0) break;
        name.truncate(cut);
    }
    return variants;
}

// The language the texts are written in.
bool IsSourceLanguage(const QString& name)
{
    return name == QLatin1String("C") || name == QLatin1String("POSIX") ||
           name == QLatin1String("en") || name.startsWith(QLatin1String("en_"));
}

bool HasCatalogue(const QString& folder, const QString& language)
{
    for (const char* stem : {"setup_", "board_"})
        if (QFile::exists(folder + QLatin1Char('/') + QLatin1String(stem) + language +
                          QLatin1String(".qm")))
            return true;
    return false;
}

QString ChooseLanguage(const QLocale& locale, const QString& folder)
{
    for (const QString& uiLanguage : locale.uiLanguages()) {
        for (const QString& variant : Variants(uiLanguage)) {
            // Tested before the catalogues: with fr, en, de and only a German catalogue, the
            // search ends at en.
            if (IsSourceLanguage(variant)) return {};
            if (HasCatalogue(folder, variant)) return variant;
        }
    }
    return {};
}

void Install(QCoreApplication& app, const QString& file, const QString& folder)
{
    auto* translator = new QTranslator(&app);
    // load() also tries shorter names, cut at '_' or '.': where only the board has de_AT,
    // setup_de_AT can still find setup_de.qm.
    if (!translator->load(file, folder)) {
        delete translator;
        return;
    }
    translator->setObjectName(InstalledName);
    QCoreApplication::installTranslator(translator);
}

} // namespace

QString InstallTranslations(QCoreApplication& app, const QLocale& locale, const QString& folder)
{
    InitProgramCatalogues();
    // Runs before the language is chosen, so a change to English also removes the earlier
    // translators.
    for (QTranslator* old :
         app.findChildren<QTranslator*>(InstalledName, Qt::FindDirectChildrenOnly)) {
        QCoreApplication::removeTranslator(old);
        delete old;
    }
    const QString language = ChooseLanguage(locale, folder);
    if (language.isEmpty()) return {};
    Install(app, QLatin1String("qtbase_") + language,
            QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    Install(app, QLatin1String("setup_") + language, folder);
    Install(app, QLatin1String("board_") + language, folder);
    return language;
}
