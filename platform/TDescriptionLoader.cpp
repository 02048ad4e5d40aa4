/*
 * Turns a description into a live form: the bytes are parsed into a node tree, built onto the
 * given form with class names looked up among the registered classes, and the form is then
 * notified.
 */
#include "TDescriptionLoader.h"

#include "DescriptionBuilder.h"
#include "DescriptionParser.h"
#include "Errors.h"
#include "TForm.h"

#include <QFile>

void TDescriptionLoader::RegisterClass(const QMetaObject* metaObject)
{
    if (!m_classes.contains(metaObject)) m_classes.append(metaObject);
}

void TDescriptionLoader::RegisterClasses(const QList<const QMetaObject*>& metaObjects)
{
    for (const QMetaObject* mo : metaObjects)
        RegisterClass(mo);
}

const QMetaObject* TDescriptionLoader::FindClass(const QByteArray& className) const
{
    // The match is exact and case-sensitive; an unregistered name yields null.
    for (const QMetaObject* mo : m_classes)
        if (className == mo->className()) return mo;
    return nullptr;
}

void TDescriptionLoader::Load(TForm* form, const QByteArray& description) const
{
    const std::unique_ptr<Description::Node> root = Description::Parse(description);
    Description::Build(form, *root,
                       [this](const QByteArray& className) { return FindClass(className); });
    // Loaded comes first, so an override can finish its set-up before the OnCreate handler runs.
    form->Loaded();
    form->DoCreate();
}

void TDescriptionLoader::LoadFromFile(TForm* form, const QString& path) const
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw EDescriptionError(QStringLiteral("Cannot read the board description '%1'").arg(path));
    Load(form, file.readAll());
}
