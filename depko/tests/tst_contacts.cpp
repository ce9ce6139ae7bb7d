// SPDX-License-Identifier: MIT
#include "app/tform1.h"

#include "platform/cp1250.h"
#include "platform/widgets/errorreport.h"

#include "testsupport.h"
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>

#include <QTest>

using namespace Qt::StringLiterals;
using namespace depko;
using namespace testsupport;

namespace {

QStringList entries(const QComboBox *combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items.append(combo->itemText(i));
    return items;
}

} // namespace

class TestContacts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void defaultPlaceIsUserDataFolder();
    void loadsSortedNames();
    void unreadableBookIsReported();
    void firstSaveCreatesFile();
    void saveRefusals_data();
    void saveRefusals();
    void replaceAsksFirst_data();
    void replaceAsksFirst();
    void pickFillsNumber();
    void deleteContact();
    void deleteUnknownNameDoesNothing();
    void unwritableBookIsReported();

private:
    void openWindow(const QByteArray &file = QByteArray(), bool writeIt = false);
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TForm1> m_form;
    QString m_path;
    QStringList m_reports;
    QStringList m_questions;
    bool m_answer = true;
};

void TestContacts::initTestCase()
{
    platform::setErrorReporter(
        [this](const QString &, const QString &text) { m_reports.append(text); });
}

void TestContacts::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_path = m_dir->filePath(u"kalwex/tools/SMSBook.txt"_s);
    m_reports.clear();
    m_questions.clear();
    m_answer = true;
}

void TestContacts::cleanup()
{
    m_form.reset();
}

void TestContacts::openWindow(const QByteArray &file, bool writeIt)
{
    if (writeIt) {
        QDir().mkpath(QFileInfo(m_path).absolutePath());
        QFile out(m_path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(file);
    }
    TForm1::Environment env = TForm1::defaultEnvironment();
    env.localAddress = [] { return std::optional<QString>(u"127.0.0.1"_s); };
    env.confirm = [this](const QString &question) {
        m_questions.append(question);
        return m_answer;
    };
    env.bookPath = m_path;
    m_form = std::make_unique<TForm1>(env);
}

void TestContacts::defaultPlaceIsUserDataFolder()
{
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_dir->path()));
    QCOMPARE(TForm1::defaultEnvironment().bookPath, m_dir->path() + u"/kalwex/tools/SMSBook.txt"_s);
}

void TestContacts::loadsSortedNames()
{
    openWindow("zenon=1\r\nAnna=601000111\nJan\r" +
                   platform::toCp1250(u"Łucja=3\r\nłukasz=4\r\nbogdan=5\r\n"_s),
               true);
    QCOMPARE(entries(m_form->SMSDo),
             (QStringList{u""_s, u"Anna"_s, u"bogdan"_s, u"Łucja"_s, u"łukasz"_s, u"zenon"_s}));
    QCOMPARE(m_form->SMSDo->currentText(), QString());
    QCOMPARE(m_form->contactBook().lines().size(), 6);
    QVERIFY(m_reports.isEmpty());
}

void TestContacts::unreadableBookIsReported()
{
    QVERIFY(QDir().mkpath(m_path)); // a folder where the file should be
    openWindow();
    QCOMPARE(m_reports, QStringList{u"Cannot open file "_s + m_path + u'.'});
    QVERIFY(m_form->contactBook().lines().isEmpty());
}

void TestContacts::firstSaveCreatesFile()
{
    openWindow();
    m_form->SMSDo->setEditText(u"Anna"_s);
    m_form->SMSTelefon->setText(u"601000111"_s);
    m_form->SMSZapiszClick();
    QCOMPARE(readFile(m_path), QByteArray("Anna=601000111\r\n"));
    QCOMPARE(m_form->SMSKOM->text(), u"Kontakt Dopisany !"_s);
    QCOMPARE(entries(m_form->SMSDo), QStringList{u"Anna"_s});
    QCOMPARE(m_form->SMSDo->currentText(), u"Anna"_s);

    m_form->SMSDo->setEditText(u"Ćma"_s);
    m_form->SMSTelefon->setText(u"602"_s);
    m_form->SMSZapiszClick();
    QCOMPARE(readFile(m_path), "Anna=601000111\r\n" + platform::toCp1250(u"Ćma=602\r\n"_s));
    QCOMPARE(entries(m_form->SMSDo), (QStringList{u"Anna"_s, u"Ćma"_s}));
}

void TestContacts::saveRefusals_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("number");
    QTest::newRow("empty number") << u"Anna"_s << QString();
    QTest::newRow("blank number") << u"Anna"_s << u"   "_s;
    QTest::newRow("empty name") << QString() << u"601"_s;
    QTest::newRow("name with =") << u"Ala=Ola"_s << u"601"_s;
}

void TestContacts::saveRefusals()
{
    QFETCH(QString, name);
    QFETCH(QString, number);
    openWindow();
    m_form->SMSDo->setEditText(name);
    m_form->SMSTelefon->setText(number);
    m_form->SMSZapiszClick();
    QCOMPARE(m_form->SMSKOM->text(), u"Wpisz Poprawnie Osobę i Jej Telefon !!!"_s);
    QVERIFY(!QFile::exists(m_path));
    QVERIFY(m_form->contactBook().lines().isEmpty());
}

void TestContacts::replaceAsksFirst_data()
{
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("status");
    QTest::newRow("yes replaces in place")
        << true << QByteArray("Jan=1\r\nanna=602000222\r\nEwa=3\r\n")
        << u"Zapisałem Nowy Numer !"_s;
    QTest::newRow("no changes nothing")
        << false << QByteArray("Jan=1\nAnna=601000111\nEwa=3\n") << u"Kalwex - SMS"_s;
}

void TestContacts::replaceAsksFirst()
{
    QFETCH(bool, yes);
    QFETCH(QByteArray, file);
    QFETCH(QString, status);
    openWindow("Jan=1\nAnna=601000111\nEwa=3\n", true);
    m_answer = yes;
    m_form->SMSDo->setEditText(u"anna"_s);
    m_form->SMSTelefon->setText(u"602000222"_s);
    m_form->SMSZapiszClick();
    QCOMPARE(m_questions, QStringList{u"Ta Osoba już Jest - Zapisać Nowy Numer Telefonu ?"_s});
    QCOMPARE(readFile(m_path), file);
    QCOMPARE(m_form->SMSKOM->text(), status);
    QCOMPARE(entries(m_form->SMSDo), (QStringList{u"Anna"_s, u"Ewa"_s, u"Jan"_s}));
}

void TestContacts::pickFillsNumber()
{
    openWindow("ANNA=601000111\r\nJan\r\n", true);
    m_form->SMSDo->setCurrentIndex(m_form->SMSDo->findText(u"ANNA"_s));
    m_form->SMSDo->setEditText(u"Anna"_s);
    m_form->SMSDoClick();
    QCOMPARE(m_form->SMSTelefon->text(), u"601000111"_s);
    QCOMPARE(m_form->networkKey(), QByteArray("PLUS"));

    m_form->SMSKOM->setText(u"marker"_s);
    m_form->SMSDoClick(); // the same number again is no change
    QCOMPARE(m_form->SMSKOM->text(), u"marker"_s);

    m_form->SMSDo->setEditText(QString()); // the empty entry of the line without "="
    m_form->SMSDoClick();
    QCOMPARE(m_form->SMSTelefon->text(), QString());
    QCOMPARE(m_form->SMSKOM->text(), u"Kalwex - SMS"_s);
}

void TestContacts::deleteContact()
{
    openWindow("Anna=601000111\r\nJan\r\nEwa=3\r\n", true);
    m_form->SMSTelefon->setText(u"601000111"_s);
    m_form->SMSDo->setEditText(u"anna"_s);
    m_form->SMSSkasujClick();
    QCOMPARE(readFile(m_path), QByteArray("Jan\r\nEwa=3\r\n"));
    QCOMPARE(entries(m_form->SMSDo), (QStringList{u""_s, u"Ewa"_s}));
    QCOMPARE(m_form->SMSTelefon->text(), QString());
    QCOMPARE(m_form->SMSKOM->text(), u"Kontakt Skasowany !"_s);
}

void TestContacts::deleteUnknownNameDoesNothing()
{
    openWindow("Anna=601000111\r\n", true);
    m_form->SMSDo->setEditText(u"Zenon"_s);
    m_form->SMSKOM->setText(u"marker"_s);
    m_form->SMSSkasujClick();
    QCOMPARE(m_form->SMSKOM->text(), u"marker"_s);
    QCOMPARE(readFile(m_path), QByteArray("Anna=601000111\r\n"));
}

void TestContacts::unwritableBookIsReported()
{
    // A file where the book's folder should be: the folder cannot be made.
    QFile blocker(m_dir->filePath(u"kalwex"_s));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    openWindow();
    m_form->SMSKOM->setText(u"marker"_s);
    m_form->SMSDo->setEditText(u"Anna"_s);
    m_form->SMSTelefon->setText(u"5"_s);
    m_form->SMSKOM->setText(u"marker"_s);
    m_form->SMSZapiszClick();
    QCOMPARE(m_reports, QStringList{u"Cannot create file "_s + m_path + u'.'});
    QCOMPARE(m_form->SMSKOM->text(), u"marker"_s);
    // The change stays for this run.
    QCOMPARE(m_form->contactBook().lines(), QList<QByteArray>{"Anna=5"});
    QCOMPARE(entries(m_form->SMSDo), QStringList{u"Anna"_s});
}

QTEST_MAIN(TestContacts)
#include "tst_contacts.moc"
