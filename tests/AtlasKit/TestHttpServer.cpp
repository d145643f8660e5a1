/*
 * Answers HTTP requests on the loopback address from a table of scripted replies. An incoming
 * connection passes from accept, which gathers bytes until the blank line that ends the headers,
 * to serve, which notes the path, looks up its script and writes the reply. A path without a route
 * gets a 404. Everything runs on signals and timers of the caller's event loop, so nothing is
 * answered while that loop is blocked.
 */
#include "TestHttpServer.h"

#include <QHostAddress>
#include <QTcpSocket>
#include <QTimer>
#include <memory>

TestHttpServer::TestHttpServer(QObject* parent)
    : QObject(parent)
{
    connect(&_server, &QTcpServer::newConnection, this, [this] { accept(); });
}

bool TestHttpServer::listen()
{
    _server.setMaxPendingConnections(256);
    return _server.listen(QHostAddress::LocalHost, 0);
}

QString TestHttpServer::url(const QString& path) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(port()).arg(path);
}

QByteArray TestHttpServer::pdf(int size, char filler)
{
    const QByteArray head = "%PDF-1.4\n% test chart\n";
    const QByteArray tail = "\ntrailer\n<< >>\n%%EOF\n";
    // Head and tail take 43 bytes, so the default 600 leaves 557 of filler; a size below 43 still
    // gives 43 bytes.
    const int fill = std::max(0, size - int(head.size() + tail.size()));
    return head + QByteArray(fill, filler) + tail;
}

void TestHttpServer::accept()
{
    while (QTcpSocket* socket = _server.nextPendingConnection()) {
        socket->setParent(this);
        struct Connection {
            QByteArray request;
            bool answered = false;
        };
        // The state is shared with the lambda because a request may arrive in several reads;
        // answered keeps later bytes from being served as a second request.
        auto connection = std::make_shared<Connection>();
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket, connection] {
            connection->request.append(socket->readAll());
            if (connection->answered || !connection->request.contains("\r\n\r\n"))
                return;
            connection->answered = true;
            const QByteArray& request = connection->request;
            const QList<QByteArray> requestLine = request.left(request.indexOf("\r\n")).split(' ');
            serve(socket, requestLine.size() >= 2 ? requestLine[1] : QByteArray("/"));
        });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

void TestHttpServer::serve(QTcpSocket* socket, const QByteArray& path)
{
    _requests.append(path);
    Script script;
    if (_routes.contains(path)) {
        script = _routes.value(path);
    } else {
        script.status = 404;
        script.contentType = "text/plain";
        script.body = "no such path";
    }
    QByteArray head = "HTTP/1.1 " + QByteArray::number(script.status) + " Scripted\r\n";
    if (!script.contentType.isEmpty())
        head += "Content-Type: " + script.contentType + "\r\n";
    if (script.sendContentLength)
        head += "Content-Length: " +
            QByteArray::number(script.announcedLength >= 0 ? script.announcedLength : script.body.size()) + "\r\n";
    for (const QByteArray& header : script.extraHeaders)
        head += header + "\r\n";
    head += "Connection: close\r\n\r\n";
    socket->write(head);
    if (script.stallAfterHeaders)
        return;
    if (script.chunkSize <= 0) {
        socket->write(script.body);
        _bodyBytesSent[path] += script.body.size();
        socket->disconnectFromHost();
        return;
    }
    auto sent = std::make_shared<qsizetype>(0);
    // As a child of the socket the timer ends with it when the client hangs up. A body of 10 bytes
    // in chunks of 4 goes out as 4, 4 and 2, and the connection closes with the last.
    auto* timer = new QTimer(socket);
    timer->setInterval(script.chunkIntervalMs);
    connect(timer, &QTimer::timeout, socket, [this, socket, timer, sent, script, path] {
        const QByteArray chunk = script.body.mid(*sent, script.chunkSize);
        socket->write(chunk);
        _bodyBytesSent[path] += chunk.size();
        *sent += script.chunkSize;
        if (*sent >= script.body.size()) {
            timer->stop();
            socket->disconnectFromHost();
        }
    });
    timer->start();
}
