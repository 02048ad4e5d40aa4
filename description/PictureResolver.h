#pragma once
// Where the pictures a description names are read from. A name is a resource built into
// the program (":/assets/board.jpg") or a path; a resolver with a folder looks for a
// resource first as the file of the same path below that folder (assets/board.jpg), so
// that a description being worked on shows the pictures beside it without a rebuild. A
// picture with a sharper copy beside it ("board@2x.jpg" beside "board.jpg") gets that too.
// The program and the checker ask the same resolver, so that both read the same files.

#include "DescriptionError.h"

#include <QList>
#include <QString>
#include <QStringList>

class TPicture;

class PictureResolver {
public:
    // Reads only what the names give: resources from the program, paths as they stand.
    PictureResolver() = default;
    // Looks for resources in the folder first. An empty folder is the same as none.
    explicit PictureResolver(QString folder);
    // The resolver for a description read from the path: pictures beside it, unless the
    // description is itself a resource.
    static PictureResolver BesideDescription(const QString& descriptionPath);

    QString Folder() const { return m_folder; }

    // The file read for a picture of that name.
    QString FileOf(const QString& name) const;
    // The file in the folder that a resource name is looked for as, whether it lies there
    // or not; empty where the name is not looked for in the folder.
    QString BesidePath(const QString& name) const;

    // Loads the picture of the named graphic class, and its sharper copy where one lies
    // beside the file read. Throws EInvalidGraphic, naming the picture as the description
    // does, when the picture cannot be read or decoded. A sharper copy that cannot be read,
    // or is not twice the picture's size, is left out with a warning at the line given (where
    // the description names the picture): the picture alone is drawn.
    void Load(TPicture& picture, const QString& graphicClass, const QString& name, int line = 0);

    // The files outside the resources that loads read or looked for, in the order asked,
    // each once: for a resource, its file in the folder; for a file read, its sharper
    // copy after it; each whether it lies there or not, and a file that then failed too.
    // Any of them coming, going or changing changes what a load reads, so a program that
    // follows its description on disk watches them all.
    QStringList Files() const { return m_files; }
    // The resources whose pictures were read from beside the description but that the
    // program does not have: the description shows here, but not once built in.
    QStringList NotBuiltIn() const { return m_notBuiltIn; }
    // What the loads left out, each at the line it was given, in the order met.
    QList<DescriptionWarning> Warnings() const { return m_warnings; }

private:
    // Notes a file outside the resources among the files read or looked for.
    void Note(const QString& file);

    QString m_folder;
    QStringList m_files;
    QStringList m_notBuiltIn;
    QList<DescriptionWarning> m_warnings;
};
