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
    const QString beside = BesidePath(name);
    return !beside.isEmpty() && QFileInfo(beside).isFile() ? beside : name;
}

QString PictureResolver::BesidePath(const QString& name) const
{
    // Only a plain relative path below the folder is taken: no "..", no absolute path, so a
    // name cannot reach outside the folder of the description.
    if (m_folder.isEmpty() || !name.startsWith(QLatin1String(":/"))) return {};
    const QString relative = QDir::cleanPath(name.mid(2));
    if (relative.isEmpty() || QDir::isAbsolutePath(relative) ||
        relative.startsWith(QLatin1String("..")))
        return {};
    return QDir(m_folder).filePath(relative);
}

void PictureResolver::Note(const QString& file)
{
    if (!file.isEmpty() && !file.startsWith(QLatin1Char(':')) && !m_files.contains(file))
        m_files.append(file);
}

void PictureResolver::Load(TPicture& picture, const QString& graphicClass, const QString& name,
                           int line)
{
    // The file in the folder is noted even while it is not there: put there later, it is
    // what the next load reads.
    Note(BesidePath(name));
    const QString file = FileOf(name);
    Note(file);
    if (file != name && !QFile::exists(name) && !m_notBuiltIn.contains(name))
        m_notBuiltIn.append(name);
    picture.LoadFromFile(graphicClass, file, name);
    // A sharper copy of a file is noted whether it lies beside it or not, for the same
    // reason; a built-in picture has only the built-in copy, if any.
    const QString sharper = TPicture::SharperPath(file);
    Note(sharper);
    if (!QFile::exists(sharper)) return;
    try {
        picture.LoadSharperFromFile(sharper, sharper);
    } catch (const EInvalidGraphic& error) {
        // A sharper copy only sharpens: the board is whole without it.
        m_warnings.append(
            {line, error.Message() + QStringLiteral("; it is left out, and screens of two device "
                                                    "pixels to a pixel draw the picture itself")});
    }
}
