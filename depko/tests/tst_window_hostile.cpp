// SPDX-License-Identifier: MIT
// The window against gateways that answer too much, too slowly or never end: each send ends
// with its status and the button back, reading at loopback speed while the window's own
// handlers run the event loop.
#include "app/limitedmemo.h"
#include "app/numberfield.h"
#include "app/tform1.h"
#include "core/httpclient.h"

#include "platform/cp1250.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;
using namespace depko;

namespace {

// Answers each request with `head`, then, as the mode says, nothing more, an endless run of
// large blocks, or one byte every `trickleMs` for good.
class HostileServer : public QObject
{
public:
    enum class Mode
    {
        Whole,
        Endless,
        Trickle
    };
    QByteArray head;
    Mode mode = Mode::Whole;
    int trickleMs = 20;

    HostileServer()
    {
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    socket->readAll();
                    if (!socket->property("answering").toBool()) {
                        socket->setProperty("answering", true);
                        answer(socket);
                    }
                });
            }
        });
    }

    QByteArray host() const { return "127.0.0.1:" + QByteArray::number(m_server.serverPort()); }

private:
    void answer(QTcpSocket *socket)
    {
        socket->write(head);
        switch (mode) {
        case Mode::Whole:
            socket->disconnectFromHost();
            break;
        case Mode::Endless: {
            // A block every few milliseconds, as long as the last one has left.
            auto *timer = new QTimer(socket);
            connect(timer, &QTimer::timeout, socket, [socket] {
                if (socket->bytesToWrite() == 0)
                    socket->write(QByteArray(128 * 1024, 'a'));
            });
            timer->start(5);
            break;
        }
        case Mode::Trickle: {
            auto *timer = new QTimer(socket);
            connect(timer, &QTimer::timeout, socket, [socket] { socket->write("x"); });
            timer->start(trickleMs);
            break;
        }
        }
    }

    QTcpServer m_server;
};

} // namespace

class TestWindowHostile : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void hostileGateway_data();
    void hostileGateway();

private:
    std::unique_ptr<QTemporaryDir> m_data;
    std::unique_ptr<TForm1> m_form;
};

void TestWindowHostile::init()
{
    m_data = std::make_unique<QTemporaryDir>();
}

void TestWindowHostile::cleanup()
{
    m_form.reset();
}

void TestWindowHostile::hostileGateway_data()
{
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("reason"); // %1 the host

    const QByteArray page = "<p>" + QByteArray(200000, 'x') + "</p>" +
                            platform::toCp1250(u"<p>Wiadomość została wysłana.</p>"_s);
    const QString unknown = u"Nieznany Błąd !!!"_s;
    QTest::newRow("200 KB success page")
        << "HTTP/1.0 200 OK\r\nContent-Length: " + QByteArray::number(page.size()) + "\r\n\r\n" +
               page
        << int(HostileServer::Mode::Whole) << u"Wiadomość SMS Wysłana !"_s << QString();
    QTest::newRow("1 MiB header line")
        << "HTTP/1.0 200 OK\r\nX-Long: " + QByteArray(1024 * 1024, 'h') + "\r\n\r\n" + page
        << int(HostileServer::Mode::Whole) << unknown
        << u"Nagłówki odpowiedzi serwera %1 są za duże."_s;
    QTest::newRow("endless body") << QByteArray("HTTP/1.0 200 OK\r\n\r\n")
                                  << int(HostileServer::Mode::Endless) << unknown
                                  << u"Odpowiedź serwera %1 jest za duża."_s;
    QTest::newRow("trickling gateway")
        << QByteArray("HTTP/1.0 200 OK\r\n\r\n") << int(HostileServer::Mode::Trickle) << unknown
        << u"Serwer %1 nie przesłał całej odpowiedzi w ciągu 1 s."_s;
}

// The time-outs keep their defaults but for the trickling gateway's deadline, so an answer
// that stalled would end only after a minute and with the silence as its reason.
void TestWindowHostile::hostileGateway()
{
    QFETCH(QByteArray, head);
    QFETCH(int, mode);
    QFETCH(QString, status);
    QFETCH(QString, reason);
    HostileServer server;
    server.head = head;
    server.mode = HostileServer::Mode(mode);

    TForm1::Environment env;
    env.gateways = {server.host(), server.host(), server.host(), server.host(), "sms@example.org"};
    env.localAddress = [] { return std::optional<QString>(u"192.168.0.5"_s); };
    env.confirm = [](const QString &) { return true; };
    env.bookPath = m_data->filePath(u"SMSBook.txt"_s);
    m_form = std::make_unique<TForm1>(env);
    m_form->watchConnection();
    m_form->show();
    m_form->SMSTelefon->setText(u"601234567"_s);
    m_form->SMSMemo->setText(u"x"_s);
    if (server.mode == HostileServer::Mode::Trickle)
        m_form->client().setDeadline(std::chrono::seconds(1));

    // The window goes on taking timer ticks during the send.
    int ticksWhileSending = 0;
    QTimer ticker;
    connect(&ticker, &QTimer::timeout, this, [&] {
        if (!m_form->SMSWyslij->isEnabled())
            ++ticksWhileSending;
    });
    ticker.start(50);

    QTest::mouseClick(m_form->SMSWyslij, Qt::LeftButton);
    QCOMPARE(m_form->SMSKOM->text(), status);
    QVERIFY(m_form->SMSWyslij->isEnabled());
    const QString expected =
        reason.isEmpty() ? QString() : reason.arg(QString::fromLatin1(server.host()));
    QCOMPARE(m_form->client().failureReason(), expected);
    QCOMPARE(m_form->SMSKOM->toolTip(), expected);
    if (server.mode == HostileServer::Mode::Trickle)
        QVERIFY(ticksWhileSending > 0);
}

QTEST_MAIN(TestWindowHostile)
#include "tst_window_hostile.moc"
