// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QTcpServer>

// A stand-in for the three SMS gateways on the loopback interface, answering with the phrases
// the exchanges look for. It serves the Plus script, both Era pages (cookie on HEAD, send page
// with a one-time code, form checked against both) and the Idea servlet on one port.
namespace depko {

class GatewaySimulator : public QObject
{
    Q_OBJECT
public:
    explicit GatewaySimulator(QObject *parent = nullptr);

    // Listens on 127.0.0.1 only; port 0 picks a free one.
    bool listen(quint16 port = 0);
    quint16 port() const { return m_server.serverPort(); }
    QString errorString() const { return m_server.errorString(); }

    // Every request received whole, as its bytes.
    const QList<QByteArray> &requests() const { return m_requests; }

    struct Answer
    {
        int status = 200;
        QList<QByteArray> headers;
        QByteArray body;
    };
    Answer answer(const QByteArray &request);

signals:
    void requestReceived(const QByteArray &request);

private:
    void serve(class QTcpSocket *socket);

    QTcpServer m_server;
    QList<QByteArray> m_requests;
    QHash<QByteArray, QByteArray> m_codes; // cookie value -> code handed out for it
    int m_sessions = 0;
};

} // namespace depko
