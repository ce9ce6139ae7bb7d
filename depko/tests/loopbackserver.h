// SPDX-License-Identifier: MIT
#pragma once

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

// A scripted server on 127.0.0.1: records each request and answers with the given pieces,
// a few milliseconds apart, so a reader sees them in separate reads.
class LoopbackServer : public QObject
{
public:
    QList<QByteArray> pieces;
    // Answers by request number, each its pieces; requests past the list get `pieces`.
    QList<QList<QByteArray>> answers;
    bool closeAfter = true; // close the connection after the last piece
    bool silent = false;    // accept and read, never answer
    QList<QByteArray> requests;

    LoopbackServer()
    {
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                requests.append(QByteArray());
                const qsizetype index = requests.size() - 1;
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket, index] {
                    requests[index] += socket->readAll();
                    if (!silent && isComplete(requests[index]) &&
                        !socket->property("answering").toBool()) {
                        socket->setProperty("answering", true);
                        sendPiece(socket, index < answers.size() ? answers[index] : pieces, 0);
                    }
                });
            }
        });
    }

    quint16 port() const { return m_server.serverPort(); }
    QByteArray host() const { return "127.0.0.1:" + QByteArray::number(port()); }

private:
    static bool isComplete(const QByteArray &bytes)
    {
        const qsizetype end = bytes.indexOf("\r\n\r\n");
        if (end < 0)
            return false;
        const qsizetype at = bytes.indexOf("Content-Length: ");
        const qsizetype length =
            at < 0 || at > end
                ? 0
                : bytes.mid(at + 16, bytes.indexOf("\r\n", at) - at - 16).toLongLong();
        return bytes.size() >= end + 4 + length;
    }

    void sendPiece(QTcpSocket *socket, const QList<QByteArray> &script, qsizetype index)
    {
        if (index == script.size()) {
            if (closeAfter)
                socket->disconnectFromHost();
            return;
        }
        socket->write(script[index]);
        socket->flush();
        QTimer::singleShot(5, socket,
                           [this, socket, script, index] { sendPiece(socket, script, index + 1); });
    }

    QTcpServer m_server;
};
