/*
 * Turns description text into a filled form and reports the outcome as data or as an exception.
 * TryLoad and TryLoadFromFile both lead to Run, which parses, builds, then starts the form, and
 * records in a DescriptionLoad how far it got. Load and LoadFromFile wrap them and rethrow a
 * recorded fault. Classes have to be registered before a load, since the build looks their names
 * up in m_classes.
 */
#include "TDescriptionLoader.h"

#include "DescriptionBuilder.h"
#include "DescriptionDocument.h"
#include "DescriptionParser.h"
#include "PictureResolver.h"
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
    // Names compare exactly, case included; of two classes with one name, the first registered is
    // found.
    for (const QMetaObject* mo : m_classes)
        if (className == mo->className()) return mo;
    return nullptr;
}

QStringList TDescriptionLoader::ClassNames(const TForm* form) const
{
    QStringList names{QLatin1String(form->metaObject()->className())};
    for (const QMetaObject* mo : m_classes)
        names << QLatin1String(mo->className());
    return names;
}

DescriptionLoad TDescriptionLoader::Run(TForm* form, const QByteArray& description,
                                        const QString& source, const QString& pictureFolder) const
{
    DescriptionLoad load;
    PictureResolver pictures(pictureFolder);
    try {
        // The inner try adds a missing source to the fault and rethrows the same object, so the
        // outer handler records both the fault and the exception with the source set.
        try {
            auto document = std::make_shared<DescriptionDocument>(source, description,
                                                                  Description::Parse(description));
            // Stored before the build, so a load that fails there still returns its document; a
            // parse failure leaves it null.
            load.document = document;
            Description::Build(
                form, document->Root(),
                [this](const QByteArray& className) { return FindClass(className); }, &pictures,
                document.get(), ClassNames(form));
            load.built = true;
            form->Loaded();
            form->DoCreate();
        } catch (EDescriptionError& error) {
            if (error.Source().isEmpty()) error.SetSource(source);
            throw;
        }
    } catch (const EDescriptionError& error) {
        load.fault = error;
        load.exception = std::current_exception();
    } catch (const Exception& error) {
        // A fault of the form's own start: it has no line in the description.
        load.fault = EDescriptionError(error.Message());
        load.fault->SetSource(source);
        // Keeps the original exception type for ThrowFault, although the fault holds only its
        // message as an EDescriptionError.
        load.exception = std::current_exception();
    }
    // Copied after the handlers, so a failed load also lists the files asked for up to the fault.
    load.pictureFiles = pictures.Files();
    load.picturesNotBuiltIn = pictures.NotBuiltIn();
    load.pictureWarnings = pictures.Warnings();
    return load;
}

DescriptionLoad TDescriptionLoader::TryLoad(TForm* form, const QByteArray& description,
                                            const QString& source) const
{
    return Run(form, description, source, QString());
}

DescriptionLoad TDescriptionLoader::TryLoadFromFile(TForm* form, const QString& path) const
{
    QByteArray text;
    try {
        text = ReadDescription(path);
    } catch (const EDescriptionError& error) {
        DescriptionLoad load;
        load.fault = error;
        load.exception = std::current_exception();
        return load;
    }
    // For a path starting with a colon the folder is empty, so pictures are then read exactly as
    // named.
    return Run(form, text, path, PictureResolver::BesideDescription(path).Folder());
}

std::shared_ptr<const DescriptionDocument>
TDescriptionLoader::Load(TForm* form, const QByteArray& description, const QString& source) const
{
    const DescriptionLoad load = TryLoad(form, description, source);
    load.ThrowFault();
    return load.document;
}

std::shared_ptr<const DescriptionDocument>
TDescriptionLoader::LoadFromFile(TForm* form, const QString& path) const
{
    const DescriptionLoad load = TryLoadFromFile(form, path);
    load.ThrowFault();
    return load.document;
}

QByteArray TDescriptionLoader::ReadDescription(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        EDescriptionError error(QStringLiteral("Cannot read the board description"));
        error.SetSource(path);
        throw error;
    }
    // Never more than the limit and one byte: a device that never ends (/dev/zero) or a
    // huge file stops here.
    const QByteArray text = file.read(MaxDescriptionBytes + 1);
    // The extra byte tells a full file from an oversized one: 1048576 bytes pass, 1048577 fail,
    // and the shift below gives 1024 for the message.
    if (text.size() > MaxDescriptionBytes) {
        EDescriptionError error(QStringLiteral("The board description is larger than %1 KiB")
                                    .arg(MaxDescriptionBytes >> 10));
        error.SetSource(path);
        throw error;
    }
    return text;
}
