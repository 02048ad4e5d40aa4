#pragma once
// Public header of the board makers' kit.
//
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
// kind, a picture that cannot be read, a field without its component) is an
// EDescriptionError naming the component, the property or field and what is wrong, with
// the line and the source as data.

#include "DescriptionError.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <exception>
#include <memory>
#include <optional>

class DescriptionDocument;
class QMetaObject;
class TForm;

// What a load made of a description, as far as it went.
struct DescriptionLoad {
    // The description as read, which knows where each component was described; null when
    // its text could not be read or parsed. Whoever works with the form's lines keeps it.
    std::shared_ptr<const DescriptionDocument> document;
    // Whether every component was made, set, resolved and checked. A fault of a built form
    // came from its own start: Loaded() or its creation event.
    bool built = false;
    // What stopped the load, with its source and line (0 for a fault of the form's own
    // start); none when the form loaded whole.
    std::optional<EDescriptionError> fault;
    // The exception itself, to be thrown again as it was.
    std::exception_ptr exception;
    // The files outside the resources that the pictures were read from or looked for (a
    // picture beside the description or a sharper copy that is not there yet), in the
    // order they were asked for, the picture that spoilt a load among them. A program that
    // follows its description on disk watches them (PictureResolver::Files).
    QStringList pictureFiles;
    // The pictures named as resources that were read from beside the description only: the
    // program built with this description would not find them.
    QStringList picturesNotBuiltIn;
    // What the pictures' loads left out, at the lines of their Picture properties: a sharper
    // copy that cannot be read or is not twice its picture's size (the board shows the
    // picture alone).
    QList<DescriptionWarning> pictureWarnings;

    bool Loaded() const { return !fault; }
    // Throws the fault again, as the load met it; does nothing for a form that loaded.
    void ThrowFault() const
    {
        if (exception) std::rethrow_exception(exception);
    }
};

class TDescriptionLoader {
public:
    // The classes a description may name, besides the form's own.
    void RegisterClass(const QMetaObject* metaObject);
    void RegisterClasses(const QList<const QMetaObject*>& metaObjects);
    const QMetaObject* FindClass(const QByteArray& className) const;

    // The largest description read: far more than any board needs.
    static constexpr qint64 MaxDescriptionBytes = 1024 * 1024;

    // Loads the description into an already constructed form as far as it goes: parses
    // it, builds the components, then runs the form's Loaded() and its creation event.
    // Never throws for a fault of the description or of the form's start: the result
    // tells it, and what was built before it stays in the form. The source names where the
    // text came from; the fault carries it. Pictures are read as the description names them.
    DescriptionLoad TryLoad(TForm* form, const QByteArray& description,
                            const QString& source = QString()) const;
    // Reads the description from a file or a resource (":/...") and loads it as TryLoad
    // does. Pictures named as resources (":/assets/board.jpg") are looked for beside a
    // description read from a file first (assets/board.jpg in its folder; PictureResolver.h),
    // as the program and the checker both read them.
    DescriptionLoad TryLoadFromFile(TForm* form, const QString& path) const;

    // The same, for a program that cannot go on without its form: throws the fault as it
    // was met (an EDescriptionError, or the exception of the form's start) and returns the
    // document otherwise.
    std::shared_ptr<const DescriptionDocument> Load(TForm* form, const QByteArray& description,
                                                    const QString& source = QString()) const;
    std::shared_ptr<const DescriptionDocument> LoadFromFile(TForm* form, const QString& path) const;

    // The text of a description file, at most MaxDescriptionBytes; throws
    // EDescriptionError when it cannot be read or is larger.
    static QByteArray ReadDescription(const QString& path);

private:
    DescriptionLoad Run(TForm* form, const QByteArray& description, const QString& source,
                        const QString& pictureFolder) const;
    // The classes a description of the form may name: the form's own and the registered.
    QStringList ClassNames(const TForm* form) const;

    QList<const QMetaObject*> m_classes;
};
