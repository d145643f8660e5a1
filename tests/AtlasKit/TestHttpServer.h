#pragma once
// A small HTTP/1.1 server for the atlas download tests and benchmark: it listens on 127.0.0.1 at a free port,
// runs in the caller's event loop and answers each path as scripted (one request per connection).
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QTcpServer>

class QTcpSocket;

class TestHttpServer : public QObject {
public:
    struct Script {
        int status = 200;
        QByteArray contentType = "application/pdf"; // no header when empty
        QByteArray body;
        // The Content-Length sent: the body's length by default, another value to truncate, none when false.
        bool sendContentLength = true;
        qint64 announcedLength = -1;
        QList<QByteArray> extraHeaders; // "Location: /elsewhere"
        // Sends the body in pieces of chunkSize bytes, one every chunkIntervalMs.
        int chunkSize = 0;
        int chunkIntervalMs = 0;
        // Sends the headers, then nothing, and keeps the connection open.
        bool stallAfterHeaders = false;
    };

    explicit TestHttpServer(QObject* parent = nullptr);

    bool listen();
    quint16 port() const { return _server.serverPort(); }
    // "http://127.0.0.1:<port><path>"
    QString url(const QString& path) const;
    void route(const QByteArray& path, const Script& script) { _routes.insert(path, script); }
    int requestCount(const QByteArray& path) const { return _requests.count(path); }
    const QList<QByteArray>& requests() const { return _requests; }
    // Body bytes handed to the connections of a path so far.
    qint64 bodyBytesSent(const QByteArray& path) const { return _bodyBytesSent.value(path); }

    // A small valid PDF document of about `size` bytes.
    static QByteArray pdf(int size = 600, char filler = 'x');

private:
    void accept();
    void serve(QTcpSocket* socket, const QByteArray& path);

    QTcpServer _server;
    QHash<QByteArray, Script> _routes;
    QList<QByteArray> _requests;
    QHash<QByteArray, qint64> _bodyBytesSent;
};
