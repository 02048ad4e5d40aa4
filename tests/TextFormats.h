#pragma once
// Reading the character formats of a rich-text document, for the tests of what the
// help window shows.

#include <QString>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

// The format of `needle`'s first character, found after `after`; every other character
// of it must have the same format.
inline QTextCharFormat FormatOf(const QTextDocument& document, const QString& needle,
                                const QString& after = {})
{
    int from = 0;
    if (!after.isEmpty())
        from = document.find(after, 0, QTextDocument::FindCaseSensitively).selectionEnd();
    const QTextCursor found = document.find(needle, from, QTextDocument::FindCaseSensitively);
    EXPECT_FALSE(found.isNull()) << "text not found: " << needle.toStdString();
    if (found.isNull()) return {};
    QTextCursor cursor(const_cast<QTextDocument*>(&document));
    cursor.setPosition(found.selectionStart() + 1);
    const QTextCharFormat first = cursor.charFormat();
    for (int position = found.selectionStart() + 2; position <= found.selectionEnd(); ++position) {
        cursor.setPosition(position);
        EXPECT_EQ(cursor.charFormat(), first) << "format changes inside " << needle.toStdString();
    }
    return first;
}

// The first font family of a format.
inline QString Family(const QTextCharFormat& format)
{
    return format.fontFamilies().toStringList().value(0);
}
