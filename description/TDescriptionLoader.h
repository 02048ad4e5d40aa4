#pragma once
// Builds a form from its textual description: a tree of components, each with a
// name, a class and property values. The parser (DescriptionParser.h) reads the text
// into a tree; the builder (DescriptionBuilder.h) makes the components from it, sets
// their properties, resolves references and events by name and fills the form's
// published component fields.
//
//   object MainForm: TMainForm
//     Caption = 'Setup'
//     Menu = MainMenu1                      // a reference, resolved after creation
//     OnCreate = FormCreate                 // a handler of the form
//     object Image1: TImage                 // fills the form's field Image1, if it has one
//       Left = 154
//       Anchors = [akLeft, akTop]           // a set
//       Picture = TBitmap ':/assets/x.bmp'  // graphic class and resource
//       Lines = ('first line' 'second line')
//     end
//   end
//
// Any fault (an unknown class, property, component or handler, a value of the wrong
// kind, a picture that cannot be read, a field without its component) raises
// EDescriptionError naming the component, the property or field and what is wrong.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class QMetaObject;
class TForm;

class TDescriptionLoader {
public:
    // The classes a description may name, besides the form's own.
    void RegisterClass(const QMetaObject* metaObject);
    void RegisterClasses(const QList<const QMetaObject*>& metaObjects);

    // The largest description read: far more than any board needs.
    static constexpr qint64 MaxDescriptionBytes = 1024 * 1024;

    // Loads the description into an already constructed form, keeps it with the form
    // (TForm::Document), then runs the form's Loaded() and its creation event. The
    // source names where the text came from; a fault carries it.
    void Load(TForm* form, const QByteArray& description, const QString& source = QString()) const;

    // Reads the description from a file or a resource (":/...").
    void LoadFromFile(TForm* form, const QString& path) const;

    // The text of a description file, at most MaxDescriptionBytes; throws
    // EDescriptionError when it cannot be read or is larger.
    static QByteArray ReadDescription(const QString& path);

    // A folder where pictures named as resources (":/assets/board.jpg") are looked for
    // first (as assets/board.jpg); by default none, and only resources are read.
    void SetPictureFolder(const QString& folder);
    // The file that is read for a picture of the given path.
    QString FindPicture(const QString& path) const;
    // The files outside the resources that the last Load read pictures from, in the order
    // it asked for them; a load that failed lists those it had asked for until then. A
    // program that follows its description on disk watches them.
    QStringList PictureFiles() const { return m_pictureFiles; }

    const QMetaObject* FindClass(const QByteArray& className) const;

private:
    // The classes a description of the form may name: the form's own and the registered.
    QStringList ClassNames(const TForm* form) const;
    QString PictureFile(const QString& path) const;

    QList<const QMetaObject*> m_classes;
    QString m_pictureFolder;
    mutable QStringList m_pictureFiles;
};
