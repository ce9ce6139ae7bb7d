// SPDX-License-Identifier: MIT
#include "core/gatewaysettings.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace depko;

// Checks how gateway and send settings are read from an INI file and how their values are
// validated. Two tables pin down which host and mail forms are accepted. Two more write a small
// file into a temporary directory, read it over known defaults, and compare both the resulting
// values and the problem lines reported. The rule running through them is that a bad entry is
// reported and its default kept, while the good entries beside it still apply. The remaining tests
// cover a missing file, the built-in hosts and the place of the file.
class TestGatewaySettings : public QObject
{
    Q_OBJECT

private slots:
    void hostForms_data();
    void hostForms();
    void mailForms_data();
    void mailForms();
    void settingsFile_data();
    void settingsFile();
    void sendGroup_data();
    void sendGroup();
    void missingFileKeepsDefaults();
    void builtInGatewaysLeaveTheMachine();
    void placeFollowsConfigHome();
};

void TestGatewaySettings::hostForms_data()
{
    QTest::addColumn<QByteArray>("host");
    QTest::addColumn<bool>("valid");
    QTest::newRow("name") << QByteArray("sms.example.pl") << true;
    QTest::newRow("name and port") << QByteArray("localhost:48765") << true;
    QTest::newRow("IPv4 and port") << QByteArray("127.0.0.1:8080") << true;
    QTest::newRow("IPv6 in brackets") << QByteArray("[::1]:8080") << true;
    QTest::newRow("empty") << QByteArray() << false;
    QTest::newRow("port 0") << QByteArray("example.pl:0") << false;
    // One past the highest port, 65535; together with port 0 above it marks the ends of the range.
    QTest::newRow("port too big") << QByteArray("example.pl:65536") << false;
    QTest::newRow("port not a number") << QByteArray("example.pl:http") << false;
    QTest::newRow("empty port") << QByteArray("example.pl:") << false;
    QTest::newRow("blank inside") << QByteArray("exa mple.pl") << false;
    // A host is written into the Host line of a request, so a line break in it would start a
    // header of its own.
    QTest::newRow("a second header line") << QByteArray("example.pl\r\nX-Evil: 1") << false;
    QTest::newRow("a path") << QByteArray("example.pl/sms") << false;
    QTest::newRow("a scheme") << QByteArray("http://example.pl") << false;
    QTest::newRow("user part") << QByteArray("me@example.pl") << false;
    // Without brackets the colons of an IPv6 address cannot be told from the one before a port.
    // Brackets in turn are for such addresses alone, so a name inside them is refused as well.
    QTest::newRow("IPv6 without brackets") << QByteArray("::1") << false;
    QTest::newRow("brackets around a name") << QByteArray("[example.pl]") << false;
    QTest::newRow("label starting with -") << QByteArray("-bad.example.pl") << false;
    // QByteArray::toInt() would read "+80" as 80, so a successful conversion is not enough to
    // accept a port.
    QTest::newRow("signed port") << QByteArray("example.pl:+80") << false;
    QTest::newRow("text after the bracket") << QByteArray("[::1]x") << false;
}

void TestGatewaySettings::hostForms()
{
    QFETCH(QByteArray, host);
    QFETCH(bool, valid);
    QCOMPARE(isValidGatewayHost(host), valid);
}

void TestGatewaySettings::mailForms_data()
{
    QTest::addColumn<QByteArray>("address");
    QTest::addColumn<bool>("valid");
    QTest::newRow("plain") << QByteArray("sms@example.org") << true;
    QTest::newRow("no @") << QByteArray("example.org") << false;
    // The address becomes a field of the Plus form, where a raw ampersand would begin another
    // field, here a second number.
    QTest::newRow("form field inside") << QByteArray("a@b.pl&numer=601000111") << false;
    QTest::newRow("line break") << QByteArray("a@b.pl\r\n") << false;
    QTest::newRow("empty") << QByteArray() << false;
}

void TestGatewaySettings::mailForms()
{
    QFETCH(QByteArray, address);
    QFETCH(bool, valid);
    QCOMPARE(isValidMailAddress(address), valid);
}

void TestGatewaySettings::settingsFile_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QList<QByteArray>>("gateways"); // plus, era page, era send, idea, mail
    QTest::addColumn<QStringList>("problems");       // each line's start after the file name
    // Five different values, so a key stored in the wrong member shows up as a mismatch.
    const QList<QByteArray> defaults{"p:1", "ep:2", "es:3", "i:4", "d@x.pl"};
    QTest::newRow("every key")
        << QByteArray("[gateways]\nplus=plus.pl\nera_page=era.pl:81\nera_send=10.0.0.2\n"
                      "idea=[::1]:9\nplus_mail=me@kalwex.pl\n")
        << QList<QByteArray>{"plus.pl", "era.pl:81", "10.0.0.2", "[::1]:9", "me@kalwex.pl"}
        << QStringList();
    QTest::newRow("some keys") << QByteArray("[gateways]\nidea=idea.pl\n")
                               << QList<QByteArray>{"p:1", "ep:2", "es:3", "idea.pl", "d@x.pl"}
                               << QStringList();
    // An unknown group is reported once as a whole; the key inside it gets no line of its own.
    QTest::newRow("unknown group") << QByteArray("[gateway]\nplus=x.pl\n") << defaults
                                   << QStringList{u"[gateway] nieznana grupa"_s};
    // The misspelt key is reported, yet the valid key after it is still applied.
    QTest::newRow("misspelt key") << QByteArray("[gateways]\nplsu=x.pl\nidea=idea.pl\n")
                                  << QList<QByteArray>{"p:1", "ep:2", "es:3", "idea.pl", "d@x.pl"}
                                  << QStringList{u"[gateways] plsu: nieznany klucz"_s};
    QTest::newRow("key outside any group") << QByteArray("plus=x.pl\n[gateways]\n") << defaults
                                           << QStringList{u"plus: nieznany klucz poza grupą"_s};
    // Each refused value falls back by itself: the host with a blank, the port above 65535 and the
    // address without @ keep their defaults, while idea=ok.pl is taken. The problems are compared
    // by position, so their order matters too.
    QTest::newRow("bad values refused")
        << QByteArray("[gateways]\nplus=bad host\nera_page=era.pl:99999\nidea=ok.pl\n"
                      "plus_mail=nobody\n")
        << QList<QByteArray>{"p:1", "ep:2", "es:3", "ok.pl", "d@x.pl"}
        << QStringList{u"[gateways] plus = \"bad host\""_s,
                       u"[gateways] era_page = \"era.pl:99999\""_s,
                       u"[gateways] plus_mail = \"nobody\""_s};
    // QSettings splits an unquoted INI value at commas into a list. The entry must be refused as a
    // whole, not cut to its first host, and the problem line must show both parts joined again.
    QTest::newRow("a list is no host")
        << QByteArray("[gateways]\nera_send=a.pl, b.pl\n") << defaults
        << QStringList{u"[gateways] era_send = \"a.pl, b.pl\""_s};
    // The bytes are UTF-8 for "żółw.pl". The host is refused, but the problem line has to show the
    // letters decoded. The last escape ends before the w because w is not a hex digit.
    QTest::newRow("letters beyond ASCII")
        << QByteArray("[gateways]\nplus=\xc5\xbc\xc3\xb3\xc5\x82w.pl\n") << defaults
        << QStringList{u"[gateways] plus = \"żółw.pl\""_s};
}

void TestGatewaySettings::settingsFile()
{
    QFETCH(QByteArray, file);
    QFETCH(QList<QByteArray>, gateways);
    QFETCH(QStringList, problems);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"Depko.conf"_s);
    QFile out(path);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(file);
    // Closing flushes the text to disk; without it the reader, which opens the file by path, could
    // find it empty.
    out.close();

    QStringList lines;
    const Gateways read =
        readGatewaySettings(path, {"p:1", "ep:2", "es:3", "i:4", "d@x.pl"}, &lines);
    // The extra parentheses keep the commas of the braced list from being taken as separate macro
    // arguments.
    QCOMPARE((QList<QByteArray>{read.plusHost, read.eraPageHost, read.eraSendHost, read.ideaHost,
                                read.plusMail}),
             gateways);
    // Equal sizes are checked first, because the loop indexes both lists with the same i.
    QCOMPARE(lines.size(), problems.size());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Each line names the file and the key; a refused value, the value and the default kept.
        QVERIFY2(lines[i].startsWith(path + u": "_s + problems[i]), qPrintable(lines[i]));
        // Reads as an implication: if the expected problem contains " = ", meaning a refused
        // value, the line must also contain "domyślnej". Unknown keys and groups pass without it.
        QVERIFY2(!problems[i].contains(u" = "_s) || lines[i].contains(u"domyślnej"_s),
                 qPrintable(lines[i]));
    }
}

void TestGatewaySettings::sendGroup_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("modemRoute");
    QTest::addColumn<QString>("modem");
    QTest::addColumn<QStringList>("problems"); // each line's start after the file name
    // A file without a send group leaves the gateways route and an empty modem, and reports
    // nothing.
    QTest::newRow("nothing said") << QByteArray("[gateways]\n") << false << QString()
                                  << QStringList();
    QTest::newRow("modem route") << QByteArray("[send]\nroute=modem\n") << true << QString()
                                 << QStringList();
    QTest::newRow("gateways route")
        << QByteArray("[send]\nroute=gateways\n") << false << QString() << QStringList();
    // A modem can be named by its identifier, a row of digits, or by its D-Bus object path as in
    // the next row. Both are kept as text, unchanged.
    QTest::newRow("modem by identifier")
        << QByteArray("[send]\nroute=modem\nmodem=861234567890123\n") << true
        << u"861234567890123"_s << QStringList();
    QTest::newRow("modem by path")
        << QByteArray("[send]\nroute=modem\nmodem=/org/freedesktop/ModemManager1/Modem/3\n") << true
        << u"/org/freedesktop/ModemManager1/Modem/3"_s << QStringList();
    // The route is case-sensitive: "Modem" is refused and the gateways route stays.
    QTest::newRow("bad route") << QByteArray("[send]\nroute=Modem\n") << false << QString()
                               << QStringList{u"[send] route = \"Modem\""_s};
    // The two keys are judged apart: the modem name with a blank is dropped, but the valid modem
    // route still holds.
    QTest::newRow("bad modem") << QByteArray("[send]\nroute=modem\nmodem=my modem\n") << true
                               << QString() << QStringList{u"[send] modem = \"my modem\""_s};
    QTest::newRow("misspelt key") << QByteArray("[send]\nroot=modem\n") << false << QString()
                                  << QStringList{u"[send] root: nieznany klucz"_s};
}

void TestGatewaySettings::sendGroup()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, modemRoute);
    QFETCH(QString, modem);
    QFETCH(QStringList, problems);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"Depko.conf"_s);
    QFile out(path);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(file);
    out.close();

    QStringList lines;
    // The empty braces give default send settings, so the expected values in the table are those
    // defaults plus what the file changes.
    const Settings read = readSettings(path, {builtInGateways(), {}}, &lines);
    QCOMPARE(read.send.route == SendRoute::Modem, modemRoute);
    QCOMPARE(read.send.modem, modem);
    QCOMPARE(lines.size(), problems.size());
    for (qsizetype i = 0; i < lines.size(); ++i)
        QVERIFY2(lines[i].startsWith(path + u": "_s + problems[i]), qPrintable(lines[i]));
}

void TestGatewaySettings::missingFileKeepsDefaults()
{
    QTemporaryDir dir;
    QStringList lines;
    // The directory exists but the file was never created. Having no settings file is a normal
    // case, so no problem line may appear.
    const Gateways read =
        readGatewaySettings(dir.filePath(u"none.conf"_s), builtInGateways(), &lines);
    QCOMPARE(read.plusHost, builtInGateways().plusHost);
    QCOMPARE(read.plusMail, builtInGateways().plusMail);
    QVERIFY(lines.isEmpty());
}

// Only the tests point the gateways at the machine itself, through a settings file of their own.
void TestGatewaySettings::builtInGatewaysLeaveTheMachine()
{
    const Gateways gateways = builtInGateways();
    for (const QByteArray &host :
         {gateways.plusHost, gateways.eraPageHost, gateways.eraSendHost, gateways.ideaHost}) {
        QVERIFY2(isValidGatewayHost(host), host.constData());
        // Strips the port only if the last colon comes after the last bracket. "[::1]:8080" is cut
        // to "[::1]", a bare "[::1]" stays whole because its last colon is inside, and a name with
        // neither gives -1 > -1, which is false, so it stays whole too.
        const QByteArray name = host.left(
            host.lastIndexOf(':') > host.lastIndexOf(']') ? host.lastIndexOf(':') : host.size());
        QVERIFY2(name != "localhost" && !name.startsWith("127.") && name != "[::1]",
                 host.constData());
    }
}

void TestGatewaySettings::placeFollowsConfigHome()
{
    QTemporaryDir dir;
    // Set before the path is asked for, and left set for the rest of the process although the
    // directory goes away with dir. This slot is declared last, so no later test sees the change.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.path()));
    QCOMPARE(gatewaySettingsPath(), dir.path() + u"/kalwex/Depko.conf"_s);
}

QTEST_GUILESS_MAIN(TestGatewaySettings)
#include "tst_gatewaysettings.moc"
