#pragma once
// The shell: opening an address in the desktop's browser and starting a program detached.
// Tests replace the service to see what would have been started.
#include <QString>
#include <QStringList>

namespace platform {

class ShellService {
public:
    virtual ~ShellService() = default;
    virtual bool openUrl(const QString &address) = 0;
    virtual bool startDetached(const QString &program, const QStringList &arguments) = 0;
};

ShellService *setShellService(ShellService *service);

bool openUrl(const QString &address);
bool startDetached(const QString &program, const QStringList &arguments = {});

}  // namespace platform
