#include "platform/singleinstance.h"

#include <QDir>
#include <QFile>
#include <QSocketNotifier>
#include <QStandardPaths>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>

namespace platform {
namespace {

const QByteArray kActivate = "activate\n";
constexpr int kWaitSeconds = 2;

std::optional<sockaddr_un> addressOf(const QString &path) {
    const QByteArray bytes = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (bytes.size() >= static_cast<qsizetype>(sizeof address.sun_path)) return std::nullopt;
    std::memcpy(address.sun_path, bytes.constData(), static_cast<size_t>(bytes.size()));
    return address;
}

const sockaddr *asAddress(const sockaddr_un &address) { return reinterpret_cast<const sockaddr *>(&address); }

}  // namespace

SingleInstance::SingleInstance(const QString &title, QObject *parent) : QObject(parent), path_(socketPath(title)) {}

SingleInstance::~SingleInstance() {
    if (listener_ < 0) return;
    delete incoming_;
    ::close(listener_);
    ::unlink(QFile::encodeName(path_).constData());
}

QString SingleInstance::socketPath(const QString &title) {
    // An absolute path: a bare name would land in the shared temporary folder.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return QDir(folder).filePath(QStringLiteral("elecsuite-%1.socket").arg(title));
}

bool SingleInstance::askRunningCopy() {
    const auto address = addressOf(path_);
    if (!address) return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    // A copy too busy to take the connection is waited for as long as a user would.
    const timeval wait{kWaitSeconds, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait);
    const bool answered = ::connect(fd, asAddress(*address), sizeof *address) == 0;
    if (answered) ::send(fd, kActivate.constData(), static_cast<size_t>(kActivate.size()), MSG_NOSIGNAL);
    ::close(fd);
    if (!answered) listen();
    return answered;
}

void SingleInstance::listen() {
    const auto address = addressOf(path_);
    if (!address) return;
    ::unlink(address->sun_path);  // nobody answered: whatever is there is stale
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return;
    if (::bind(fd, asAddress(*address), sizeof *address) != 0 || ::chmod(address->sun_path, S_IRUSR | S_IWUSR) != 0 ||
        ::listen(fd, SOMAXCONN) != 0) {
        ::close(fd);
        return;
    }
    listener_ = fd;
    incoming_ = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(incoming_, &QSocketNotifier::activated, this, &SingleInstance::acceptPeers);
}

void SingleInstance::acceptPeers() {
    int peer;
    while ((peer = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK)) >= 0) readPeer(peer);
}

void SingleInstance::readPeer(int peer) {
    // The request may have come with the connection already. A peer is done once its
    // request is complete or it has closed its end.
    auto *notifier = new QSocketNotifier(peer, QSocketNotifier::Read, this);
    auto request = std::make_shared<QByteArray>();
    const auto read = [this, peer, notifier, request] {
        char buffer[64];
        ssize_t got = 0;
        while (request->size() < kActivate.size() && (got = ::read(peer, buffer, sizeof buffer)) > 0)
            request->append(buffer, got);
        if (request->size() < kActivate.size() && got < 0 && (errno == EAGAIN || errno == EINTR)) return;
        notifier->setEnabled(false);
        notifier->deleteLater();
        ::close(peer);
        if (request->startsWith(kActivate)) emit activationRequested();
    };
    connect(notifier, &QSocketNotifier::activated, this, read);
    read();
}

}  // namespace platform
