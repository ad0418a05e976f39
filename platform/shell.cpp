/*
 * Sends requests to open an address or start a program through one replaceable service, so a
 * substitute set by setShellService() receives the calls of both free functions.
 */
#include "platform/shell.h"

#include "platform/replaceable.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

namespace platform {
namespace {

class DesktopShell final : public ShellService {
public:
    // fromUserInput also accepts an address typed without a scheme.
    bool openUrl(const QString &address) override { return QDesktopServices::openUrl(QUrl::fromUserInput(address)); }
    bool startDetached(const QString &program, const QStringList &arguments) override {
        // True means the program started; its exit code is not reported.
        return QProcess::startDetached(program, arguments);
    }
};

Replaceable<ShellService, DesktopShell> service;

}  // namespace

ShellService *setShellService(ShellService *s) { return service.replace(s); }

bool openUrl(const QString &address) { return service.current().openUrl(address); }

bool startDetached(const QString &program, const QStringList &arguments) {
    return service.current().startDetached(program, arguments);
}

}  // namespace platform
