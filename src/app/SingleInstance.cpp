/*
 * Keeps one running instance per user and data folder through a named local socket. A start first
 * calls handOffToRunningInstance. If that fails, it calls listen and becomes the server. The
 * server reads each later start's serialized picture list and emits secondStart with it. The order
 * matters: listen deletes any socket file already there, which is only harmless once a connect
 * attempt has found nobody answering.
 */
#include "app/SingleInstance.h"

#include "platform/Paths.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QLocalServer>
#include <QLocalSocket>
#include <unistd.h>

namespace glyphscope {

namespace {

constexpr int kConnectTimeoutMs = 1000;
constexpr int kHandOffTimeoutMs = 3000;

} // namespace

QString SingleInstance::serverName() {
    const QByteArray folder = QByteArray::fromStdString(paths::dataFolder().string());
    const QByteArray hash = QCryptographicHash::hash(folder, QCryptographicHash::Sha1).toHex();
    // The name joins the user id with the first 16 hex digits of the data folder path's SHA-1, so
    // different users or data folders never share a socket.
    return QString("glyphscope4-%1-%2").arg(::getuid()).arg(QString::fromLatin1(hash.left(16)));
}

SingleInstance::SingleInstance(QObject* parent) : QObject(parent) {}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::handOffToRunningInstance(const QStringList& pictures) {
    QLocalSocket socket;
    socket.connectToServer(serverName());
    // No server answering within a second is taken to mean no instance is running.
    if (!socket.waitForConnected(kConnectTimeoutMs))
        return false;
    QByteArray message;
    QDataStream stream(&message, QIODevice::WriteOnly);
    // The list goes over as one QDataStream record, the form readHandOff expects.
    stream << pictures;
    socket.write(message);
    if (!socket.waitForBytesWritten(kHandOffTimeoutMs))
        return false;
    // The running instance closes the connection once it has taken the message.
    socket.waitForDisconnected(kHandOffTimeoutMs);
    return true;
}

bool SingleInstance::listen() {
    server_ = new QLocalServer(this);
    // UserAccessOption limits the socket to the user who created it.
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(serverName())) {
        // A socket left behind by an instance that died: nobody answered on it above.
        QLocalServer::removeServer(serverName());
        if (!server_->listen(serverName()))
            return false;
    }
    connect(server_, &QLocalServer::newConnection, this, &SingleInstance::readHandOff);
    return true;
}

void SingleInstance::readHandOff() {
    // Several starts can queue up before this slot runs, so all pending connections are taken.
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        // deleteLater frees each connection once its peer has gone.
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            QDataStream stream(socket);
            // readyRead can fire before the whole list has arrived. The transaction rolls back a
            // partial read so the next readyRead starts again from the beginning.
            stream.startTransaction();
            QStringList arguments;
            stream >> arguments;
            if (!stream.commitTransaction())
                return; // wait for the rest
            // Disconnecting tells the sender its list was taken, which ends its
            // waitForDisconnected.
            socket->disconnectFromServer();
            emit secondStart(arguments);
        });
    }
}

} // namespace glyphscope
