// A file written whole or not at all: the bytes and the old permissions when every step
// succeeds; on a full file system, past the file size limit and in a read-only folder,
// the old file byte for byte, nothing new beside it, the system's reason, and the next
// write, once there is room, succeeds.

#include "FailingFolder.h"
#include "WholeFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Bytes of every value, more than a page of the file system.
QByteArray Bytes(qsizetype size, char seed)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char(seed + i * 7);
    return bytes;
}

TEST(WholeFile, WritesTheBytesAndKeepsTheFilesPermissions)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("board.desc"));
    QString error;
    for (const QByteArray& bytes : {Bytes(10000, 'a'), QByteArray(), Bytes(3, '\0')}) {
        ASSERT_TRUE(WriteWholeFile(path, bytes, &error)) << error.toStdString();
        EXPECT_EQ(ReadFile(path), bytes);
    }
    const auto readOnlyForOthers = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                   QFileDevice::ReadUser | QFileDevice::WriteUser |
                                   QFileDevice::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(path, readOnlyForOthers));
    ASSERT_TRUE(WriteWholeFile(path, "new", &error)) << error.toStdString();
    EXPECT_EQ(ReadFile(path), "new");
    EXPECT_EQ(QFile::permissions(path), readOnlyForOthers);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"board.desc"});
}

class WholeFileWhereWritesFail : public ::testing::TestWithParam<FailingFolder::Way> {
protected:
    void SetUp() override
    {
        if (!folder.Unavailable().isEmpty()) GTEST_SKIP() << folder.Unavailable().toStdString();
    }
    FailingFolder folder{GetParam()};
};

TEST_P(WholeFileWhereWritesFail, LeavesTheOldFileByteForByteAndTellsWhy)
{
    const QString path = folder.FilePath(QStringLiteral("board.desc"));
    const QString missing = folder.FilePath(QStringLiteral("new.desc"));
    const QByteArray old = Bytes(5000, 'o');
    QString error;
    ASSERT_TRUE(WriteWholeFile(path, old, &error)) << error.toStdString();

    const struct {
        const char* what;
        qsizetype size;
        qint64 room;
    } rows[] = {
        // Qt keeps a short text in a buffer that only commit() writes out.
        {"a short text with no room", 1000, 0},
        {"a long text with no room", 40000, 0},
        {"a long text cut short after a few pages", 40000, 8192},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const QByteArray text = Bytes(row.size, 'n');
        ASSERT_TRUE(folder.FailWrites(row.room));
        QString overwriting, making;
        const bool written = WriteWholeFile(path, text, &overwriting);
        const bool made = WriteWholeFile(missing, text, &making);
        folder.AllowWrites();
        EXPECT_FALSE(written);
        EXPECT_FALSE(made);
        for (const QString& why : {overwriting, making})
            EXPECT_TRUE(folder.TellsWhy(why)) << why.toStdString();
        EXPECT_EQ(ReadFile(path), old);
        EXPECT_EQ(folder.Entries(), QStringList{"board.desc"});
    }

    ASSERT_TRUE(WriteWholeFile(path, Bytes(40000, 'n'), &error)) << error.toStdString();
    EXPECT_EQ(ReadFile(path), Bytes(40000, 'n'));
}

INSTANTIATE_TEST_SUITE_P(, WholeFileWhereWritesFail,
                         ::testing::Values(FailingFolder::FullFileSystem,
                                           FailingFolder::FileSizeLimit, FailingFolder::ReadOnly),
                         [](const auto& info) { return FailingFolder::Name(info.param); });

} // namespace
