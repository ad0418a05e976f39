#pragma once
// One running copy of a program per user session, found by its main window's title: the
// first copy listens on a local socket named after the title in the user's runtime folder;
// a later copy reaches it, asks it to bring its window to the front and ends. A socket
// left behind by a copy that died is removed. Like a search for a window by its title this
// is no atomic claim: two copies started at the same moment may both run. The socket is a
// plain local one, so that no network library is loaded at start.
#include <QObject>
#include <QString>

class QSocketNotifier;

namespace platform {

class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(const QString &title, QObject *parent = nullptr);
    ~SingleInstance() override;

    // True when another copy answered and has been asked to come to the front; otherwise
    // this copy answers the later ones from now on (when the socket can be made at all).
    bool askRunningCopy();

    static QString socketPath(const QString &title);

signals:
    void activationRequested();

private:
    void listen();
    void acceptPeers();
    void readPeer(int peer);

    QString path_;
    int listener_ = -1;
    QSocketNotifier *incoming_ = nullptr;
};

}  // namespace platform
