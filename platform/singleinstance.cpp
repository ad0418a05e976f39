#include "platform/singleinstance.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

namespace platform {
namespace {

const QByteArray kActivate = "activate\n";
constexpr int kWaitMs = 2000;

}  // namespace

SingleInstance::SingleInstance(const QString &title, QObject *parent) : QObject(parent), path_(socketPath(title)) {}

QString SingleInstance::socketPath(const QString &title) {
    // An absolute path: a bare name would land in the shared temporary folder.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return QDir(folder).filePath(QStringLiteral("elecsuite-%1.socket").arg(title));
}

bool SingleInstance::askRunningCopy() {
    QLocalSocket socket;
    socket.connectToServer(path_);
    if (socket.waitForConnected(kWaitMs)) {
        socket.write(kActivate);
        socket.waitForBytesWritten(kWaitMs);
        socket.disconnectFromServer();
        return true;
    }
    listen();
    return false;
}

void SingleInstance::listen() {
    QLocalServer::removeServer(path_);  // nobody answered: whatever socket is there is stale
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *peer = server_->nextPendingConnection()) {
            connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
            // The request may have arrived with the connection already.
            const auto read = [this, peer] {
                if (peer->readAll().contains(kActivate)) emit activationRequested();
            };
            connect(peer, &QLocalSocket::readyRead, this, read);
            if (peer->bytesAvailable() > 0) read();
        }
    });
    server_->listen(path_);
}

}  // namespace platform
