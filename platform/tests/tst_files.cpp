// SPDX-License-Identifier: MIT
#include "platform/error.h"
#include "platform/testing/errors.h"
#include "platform/testing/files.h"
#include "platform/testing/filesizelimit.h"
#include "platform/testing/unprivileged.h"
#include "platform/textfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

using platform::testing::errorOf;
using platform::testing::writeFile;

namespace {

// Checks reading and replacing of whole files in a real temporary folder. init gives each run a
// new folder; the tests write their fixtures there, call platform::readWholeFile or
// platform::replaceWholeFile, and compare bytes, permissions, folder listings and inode numbers
// afterwards. Failures are compared as message text taken through errorOf. Tests about folder
// rights make the call inside runWithPermissionsEnforced, bring the result out as a number, and
// restore the rights before checking it. inodeOf gives 0 for a path that cannot be examined, so it
// tells files apart only while they exist.
ino_t inodeOf(const QString &path)
{
    struct stat status
    {
    };
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_ino : 0;
}

// The marker keeps a file that cannot be opened apart from an empty one, which gives an empty
// array.
QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

class TestFiles : public QObject
{
    Q_OBJECT
private slots:
    // QTest calls this before each test and each data row, so no row sees another's files.
    // Assigning the new pointer deletes the previous QTemporaryDir, and its folder goes with it.
    void init()
    {
        m_temp = std::make_unique<QTemporaryDir>();
        QVERIFY(m_temp->isValid());
    }

    void readsWholeFileByteExact()
    {
        // The length is given because the NUL would otherwise end the literal after four bytes,
        // leaving the bytes behind it untested.
        QByteArray bytes("\xb3\xf3\r\n\0x\n", 7);
        const QString path = m_temp->filePath(u"a.txt"_s);
        QVERIFY(writeFile(path, bytes));
        QCOMPARE(platform::readWholeFile(path), bytes);
    }

    void readFailures_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("missing") << u"nie-ma.txt"_s;
        QTest::newRow("folder") << u"folder"_s;
        QTest::newRow("empty name") << QString();
    }
    void readFailures()
    {
        QFETCH(QString, name);
        QDir(m_temp->path()).mkdir(u"folder"_s);
        // An empty name is passed on as it is: joined to the temporary folder it would name that
        // folder and repeat the folder case.
        const QString path = name.isEmpty() ? name : m_temp->filePath(name);
        QCOMPARE(errorOf([&] { platform::readWholeFile(path); }), u"Cannot open file "_s + path);
    }

    void replaceCreatesAndReplaces()
    {
        const QString path = m_temp->filePath(u"b.txt"_s);
        platform::replaceWholeFile(path, "first version, longer");
        // The second text is shorter than the first, 6 bytes against 21, so any tail left over
        // from the old content would show.
        platform::replaceWholeFile(path, "second");
        QCOMPARE(contentOf(path), QByteArray("second"));
        // Replacing with nothing must leave an empty file, not remove it; contentOf would return
        // its marker for a missing one.
        platform::replaceWholeFile(path, "");
        QCOMPARE(contentOf(path), QByteArray());
    }

    void replaceKeepsPermissions()
    {
        const QString path = m_temp->filePath(u"p.txt"_s);
        QVERIFY(writeFile(path, "x"));
        // Qt reports the rights of the current user in the User flags beside the Owner ones, so
        // both sets are needed for the comparison below.
        const auto perms =
            QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;
        QVERIFY(QFile::setPermissions(path, perms));
        platform::replaceWholeFile(path, "y");
        // The mask adds the read rights of group and others, so a replacement that opened the file
        // to them would fail here.
        QCOMPARE(QFile::permissions(path) & (perms | QFile::ReadOther | QFile::ReadGroup), perms);
    }

    void cannotCreate_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("missing folder") << u"nie-ma/c.txt"_s;
        QTest::newRow("read-only file") << u"ro.txt"_s;
        QTest::newRow("folder") << u"folder"_s;
    }
    void cannotCreate()
    {
        QFETCH(QString, name);
        const QString ro = m_temp->filePath(u"ro.txt"_s);
        QVERIFY(writeFile(ro, "old"));
        // The folder stays writable, so renaming a new file over this one would work; the call
        // must still respect the file's own missing write right.
        QVERIFY(QFile::setPermissions(ro, QFile::ReadOwner | QFile::ReadUser));
        QDir(m_temp->path()).mkdir(u"folder"_s);

        const QString path = m_temp->filePath(name);
        QCOMPARE(errorOf([&] { platform::replaceWholeFile(path, "new"); }),
                 u"Cannot create file "_s + path);
        // Checked in every row, so a refused call must leave the read-only file alone even when it
        // was aimed elsewhere.
        QCOMPARE(contentOf(ro), QByteArray("old"));
        QFile::setPermissions(ro, QFile::ReadOwner | QFile::WriteOwner);
    }

    void emptyNameCannotBeCreated()
    {
        QCOMPARE(errorOf([] { platform::replaceWholeFile(QString(), "x"); }),
                 u"Cannot create file "_s);
    }

    void shortWriteLeavesOldFileIntact()
    {
        const QString path = m_temp->filePath(u"d.txt"_s);
        const QByteArray old("the previous content\r\n");
        QVERIFY(writeFile(path, old));
        QString error;
        {
            // The limit object lives only in this block, around the replacement. Writing 4096
            // bytes against a limit of 64 has to stop short.
            platform::testing::FileSizeLimit limit(64);
            error = errorOf([&] { platform::replaceWholeFile(path, QByteArray(4096, 'x')); });
        }
        QCOMPARE(error, u"Stream write error"_s);
        QCOMPARE(contentOf(path), old);
        // The failed attempt must not leave a partly written second file in the folder.
        QCOMPARE(QDir(m_temp->path()).entryList(QDir::Files), QStringList{u"d.txt"_s});
    }

    // A writable file is replaced through a new file where its folder takes one, and written in
    // place where it does not; a short write is an error either way.
    void replaceInFolderWithoutWriteRight_data()
    {
        QTest::addColumn<bool>("folderWritable");
        QTest::addColumn<int>("sizeLimit"); // 0: none
        QTest::addColumn<QString>("error");
        QTest::addColumn<QByteArray>("content");
        // True when the inode number must stay the same: the file was written in place, or the old
        // one was never replaced.
        QTest::addColumn<bool>("sameFile");
        const QByteArray fresh("the new text\r\n");
        QTest::newRow("writable folder") << true << 0 << QString() << fresh << false;
        // The 14 new bytes do not fit in 4. The failure hits the new file, so the old content and
        // inode stay.
        QTest::newRow("writable folder, short write")
            << true << 4 << u"Stream write error"_s << QByteArray("old content\r\n") << true;
        QTest::newRow("read-only folder") << false << 0 << QString() << fresh << true;
        // Writing in place has already given up the old text when the limit strikes, so just the
        // first four bytes, "the ", remain.
        QTest::newRow("read-only folder, short write")
            << false << 4 << u"Stream write error"_s << fresh.left(4) << true;
    }
    void replaceInFolderWithoutWriteRight()
    {
        QFETCH(bool, folderWritable);
        QFETCH(int, sizeLimit);
        QFETCH(QString, error);
        QFETCH(QByteArray, content);
        QFETCH(bool, sameFile);

        // Open to all but the folder's own write right, so an unprivileged user meets exactly that.
        const auto all = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                         QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
        // QTemporaryDir gives rights to its owner alone; another user could not reach the file
        // inside without these.
        QVERIFY(QFile::setPermissions(m_temp->path(), all));
        const QString folder = m_temp->filePath(u"f"_s);
        QVERIFY(QDir().mkdir(folder));
        const QString path = folder + u"/syg1.txt"_s;
        QVERIFY(writeFile(path, "old content\r\n"));
        const auto everyone = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                              QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
        QVERIFY(QFile::setPermissions(path, everyone));
        // The writable case adds group and others because the unprivileged user need not be the
        // owner. The other case drops the one write right in the set, so nobody has it.
        const auto folderRights =
            folderWritable ? all | QFile::WriteGroup | QFile::WriteOther : all & ~QFile::WriteOwner;
        QVERIFY(QFile::setPermissions(folder, folderRights));
        const ino_t before = inodeOf(path);

        // 0: no error, 1: a short write, 2: cannot create, 3: anything else.
        const int outcome = platform::testing::runWithPermissionsEnforced([&] {
            // Created inside the lambda so that it covers the replacement and nothing after it; a
            // row with 0 sets no limit.
            std::optional<platform::testing::FileSizeLimit> limit;
            if (sizeLimit > 0)
                limit.emplace(rlim_t(sizeLimit));
            const QString message =
                errorOf([&] { platform::replaceWholeFile(path, "the new text\r\n"); });
            if (message.isEmpty())
                return 0;
            return message == u"Stream write error"_s            ? 1
                   : message.startsWith(u"Cannot create file"_s) ? 2
                                                                 : 3;
        });
        // Restored before the checks, since a failed check returns at once and the temporary
        // folder could not then be emptied.
        QFile::setPermissions(folder, all);
        QVERIFY2(outcome >= 0, "could not run as an unprivileged user");
        // In the order of the outcome numbers. value() gives an empty string outside the list, so
        // a negative outcome must be ruled out first or it would read as success.
        const QStringList messages{QString(), u"Stream write error"_s, u"Cannot create file"_s,
                                   u"another error"_s};
        QCOMPARE(messages.value(outcome), error);
        QCOMPARE(contentOf(path), content);
        QCOMPARE(inodeOf(path) == before, sameFile);
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{u"syg1.txt"_s});
    }

    void newFileInFolderWithoutWriteRightCannotBeCreated()
    {
        const auto all = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                         QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
        QVERIFY(QFile::setPermissions(m_temp->path(), all));
        const QString folder = m_temp->filePath(u"f"_s);
        QVERIFY(QDir().mkdir(folder));
        QVERIFY(QFile::setPermissions(folder, all & ~QFile::WriteOwner));
        const QString path = folder + u"/nowy.txt"_s;
        const int outcome = platform::testing::runWithPermissionsEnforced([&] {
            // 0 stands for the expected message and 1 for anything else, so a negative result from
            // the helper fails the comparison too.
            return errorOf([&] { platform::replaceWholeFile(path, "x"); }) ==
                           u"Cannot create file "_s + path
                       ? 0
                       : 1;
        });
        QFile::setPermissions(folder, all);
        QCOMPARE(outcome, 0);
        QVERIFY(!QFile::exists(path));
    }

private:
    std::unique_ptr<QTemporaryDir> m_temp;
};

QTEST_GUILESS_MAIN(TestFiles)
#include "tst_files.moc"
