#pragma once
// A one-page HTTP server on 127.0.0.1 for the update check's tests: answers every request with the response set
// in advance and records the paths asked. Runs on the test's main thread (the check fetches from its own queue).
#include <QByteArray>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>

class TestHttpServer : public QObject {
public:
    TestHttpServer()
    {
        _server.listen(QHostAddress::LocalHost, 0);
        connect(&_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = _server.nextPendingConnection()) {
                socket->setParent(this);
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { serve(socket); });
            }
        });
    }

    QString address() const { return QStringLiteral("http://127.0.0.1:%1").arg(_server.serverPort()); }

    // A complete answer with its length.
    void setPage(const QByteArray& body, const QByteArray& status = "200 OK")
    {
        _response = "HTTP/1.1 " + status + "\r\nContent-Type: application/xml\r\nContent-Length: "
            + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    }
    // An answer whose end is the end of the connection: the client cannot know its size in advance.
    void setPageWithoutLength(const QByteArray& body)
    {
        _response = "HTTP/1.1 200 OK\r\nContent-Type: application/xml\r\nConnection: close\r\n\r\n" + body;
    }

    // Reads requests but never answers, like a server that hangs.
    void setSilent(bool silent) { _silent = silent; }

    const QStringList& requestedPaths() const { return _requestedPaths; }

private:
    void serve(QTcpSocket* socket)
    {
        QByteArray& request = _requests[socket];
        request += socket->readAll();
        if (!request.contains("\r\n\r\n"))
            return;
        const QList<QByteArray> requestLine = request.left(request.indexOf("\r\n")).split(' ');
        _requestedPaths << QString::fromLatin1(requestLine.value(1));
        _requests.remove(socket);
        if (_silent)
            return;
        socket->write(_response);
        socket->disconnectFromHost();
    }

    QTcpServer _server;
    QByteArray _response;
    QStringList _requestedPaths;
    bool _silent = false;
    QHash<QTcpSocket*, QByteArray> _requests;
};
