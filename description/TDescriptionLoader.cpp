#include "TDescriptionLoader.h"

#include "DescriptionBuilder.h"
#include "DescriptionDocument.h"
#include "DescriptionError.h"
#include "DescriptionParser.h"
#include "TForm.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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

void TDescriptionLoader::SetPictureFolder(const QString& folder)
{
    m_pictureFolder = folder;
}

QString TDescriptionLoader::FindPicture(const QString& path) const
{
    const QString found = PictureFile(path);
    if (!found.startsWith(QLatin1Char(':')) && !m_pictureFiles.contains(found))
        m_pictureFiles.append(found);
    return found;
}

QString TDescriptionLoader::PictureFile(const QString& path) const
{
    // ":/assets/board.jpg" is first looked for as assets/board.jpg in the picture folder.
    // Only a plain relative path below the folder is taken: no "..", no absolute path.
    if (m_pictureFolder.isEmpty() || !path.startsWith(QLatin1String(":/"))) return path;
    const QString relative = QDir::cleanPath(path.mid(2));
    if (relative.isEmpty() || QDir::isAbsolutePath(relative) ||
        relative.startsWith(QLatin1String("..")))
        return path;
    const QString beside = QDir(m_pictureFolder).filePath(relative);
    return QFileInfo(beside).isFile() ? beside : path;
}

void TDescriptionLoader::Load(TForm* form, const QByteArray& description,
                              const QString& source) const
{
    m_pictureFiles.clear();
    try {
        auto document = std::make_shared<DescriptionDocument>(source, description,
                                                              Description::Parse(description));
        Description::Build(
            form, document->Root(),
            [this](const QByteArray& className) { return FindClass(className); },
            [this](const QString& path) { return FindPicture(path); }, document.get(),
            ClassNames(form));
        form->SetDocument(document);
    } catch (EDescriptionError& error) {
        if (error.Source().isEmpty()) error.SetSource(source);
        throw;
    }
    form->Loaded();
    form->DoCreate();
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
    if (text.size() > MaxDescriptionBytes) {
        EDescriptionError error(QStringLiteral("The board description is larger than %1 KiB")
                                    .arg(MaxDescriptionBytes >> 10));
        error.SetSource(path);
        throw error;
    }
    return text;
}

void TDescriptionLoader::LoadFromFile(TForm* form, const QString& path) const
{
    Load(form, ReadDescription(path), path);
}
