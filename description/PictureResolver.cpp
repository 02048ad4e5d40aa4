#include "PictureResolver.h"

#include "Errors.h"
#include "TPicture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

PictureResolver::PictureResolver(QString folder)
    : m_folder(std::move(folder))
{
}

PictureResolver PictureResolver::BesideDescription(const QString& descriptionPath)
{
    if (descriptionPath.startsWith(QLatin1Char(':'))) return PictureResolver();
    return PictureResolver(QFileInfo(descriptionPath).absolutePath());
}

QString PictureResolver::FileOf(const QString& name) const
{
    // Only a plain relative path below the folder is taken: no "..", no absolute path, so a
    // name cannot reach outside the folder of the description.
    if (m_folder.isEmpty() || !name.startsWith(QLatin1String(":/"))) return name;
    const QString relative = QDir::cleanPath(name.mid(2));
    if (relative.isEmpty() || QDir::isAbsolutePath(relative) ||
        relative.startsWith(QLatin1String("..")))
        return name;
    const QString beside = QDir(m_folder).filePath(relative);
    return QFileInfo(beside).isFile() ? beside : name;
}

QString PictureResolver::Note(const QString& name)
{
    const QString file = FileOf(name);
    if (!file.startsWith(QLatin1Char(':')) && !m_files.contains(file)) m_files.append(file);
    return file;
}

void PictureResolver::Load(TPicture& picture, const QString& graphicClass, const QString& name,
                           int line)
{
    const QString file = Note(name);
    if (file != name && !QFile::exists(name) && !m_notBuiltIn.contains(name))
        m_notBuiltIn.append(name);
    picture.LoadFromFile(graphicClass, file, name);
    const QString sharper = TPicture::SharperPath(file);
    if (!QFile::exists(sharper)) return;
    // Asked for by its name too, so that it is among the files read.
    Note(TPicture::SharperPath(name));
    try {
        picture.LoadSharperFromFile(sharper, sharper);
    } catch (const EInvalidGraphic& error) {
        // A sharper copy only sharpens: the board is whole without it.
        m_warnings.append(
            {line, error.Message() + QStringLiteral("; it is left out, and screens of two device "
                                                    "pixels to a pixel draw the picture itself")});
    }
}
