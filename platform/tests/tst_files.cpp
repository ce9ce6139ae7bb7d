// SPDX-License-Identifier: MIT
#include "platform/error.h"
#include "platform/testing/errors.h"
#include "platform/testing/filesizelimit.h"
#include "platform/textfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

using platform::testing::errorOf;

namespace {

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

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
    void init()
    {
        m_temp = std::make_unique<QTemporaryDir>();
        QVERIFY(m_temp->isValid());
    }

    void readsWholeFileByteExact()
    {
        QByteArray bytes("\xb3\xf3\r\n\0x\n", 7);
        const QString path = m_temp->filePath(u"a.txt"_s);
        writeFile(path, bytes);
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
        const QString path = name.isEmpty() ? name : m_temp->filePath(name);
        QCOMPARE(errorOf([&] { platform::readWholeFile(path); }), u"Cannot open file "_s + path);
    }

    void replaceCreatesAndReplaces()
    {
        const QString path = m_temp->filePath(u"b.txt"_s);
        platform::replaceWholeFile(path, "first version, longer");
        platform::replaceWholeFile(path, "second");
        QCOMPARE(contentOf(path), QByteArray("second"));
        platform::replaceWholeFile(path, "");
        QCOMPARE(contentOf(path), QByteArray());
    }

    void replaceKeepsPermissions()
    {
        const QString path = m_temp->filePath(u"p.txt"_s);
        writeFile(path, "x");
        const auto perms =
            QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;
        QVERIFY(QFile::setPermissions(path, perms));
        platform::replaceWholeFile(path, "y");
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
        writeFile(ro, "old");
        QVERIFY(QFile::setPermissions(ro, QFile::ReadOwner | QFile::ReadUser));
        QDir(m_temp->path()).mkdir(u"folder"_s);

        const QString path = m_temp->filePath(name);
        QCOMPARE(errorOf([&] { platform::replaceWholeFile(path, "new"); }),
                 u"Cannot create file "_s + path);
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
        writeFile(path, old);
        QString error;
        {
            platform::testing::FileSizeLimit limit(64);
            error = errorOf([&] { platform::replaceWholeFile(path, QByteArray(4096, 'x')); });
        }
        QCOMPARE(error, u"Stream write error"_s);
        QCOMPARE(contentOf(path), old);
        QCOMPARE(QDir(m_temp->path()).entryList(QDir::Files), QStringList{u"d.txt"_s});
    }

private:
    std::unique_ptr<QTemporaryDir> m_temp;
};

QTEST_GUILESS_MAIN(TestFiles)
#include "tst_files.moc"
