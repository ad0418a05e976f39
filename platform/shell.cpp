/*
 * Routes the free functions to the service installed with setShellService(), or to a built-in one
 * that uses Qt's desktop calls when none is installed.
 */
#include "platform/shell.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

namespace platform {
namespace {

class DesktopShell final : public ShellService {
public:
    bool openUrl(const QString &address) override { return QDesktopServices::openUrl(QUrl::fromUserInput(address)); }
    bool startDetached(const QString &program, const QStringList &arguments) override {
        return QProcess::startDetached(program, arguments);
    }
};

ShellService *current = nullptr;

ShellService &service() {
    static DesktopShell desktop;
    return current ? *current : desktop;
}

}  // namespace

// Takes no ownership: s must stay alive until it is replaced. Null brings the desktop service
// back.
ShellService *setShellService(ShellService *s) {
    ShellService *previous = current;
    current = s;
    return previous;
}

bool openUrl(const QString &address) { return service().openUrl(address); }

bool startDetached(const QString &program, const QStringList &arguments) {
    return service().startDetached(program, arguments);
}

}  // namespace platform
