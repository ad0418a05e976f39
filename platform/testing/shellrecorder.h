#pragma once
// A shell service for tests: starts and opens nothing, records what would have been. An
// address "opens" when `opens` is set; a program "starts" when it is a file that exists.
#include "platform/shell.h"

#include <QFileInfo>

namespace platform::testing {

class ShellRecorder final : public ShellService {
public:
    ShellRecorder() : previous_(setShellService(this)) {}
    ~ShellRecorder() override { setShellService(previous_); }

    bool openUrl(const QString &address) override {
        opened << address;
        return opens;
    }
    bool startDetached(const QString &program, const QStringList &arguments) override {
        started << program;
        startArguments << arguments;
        return QFileInfo(program).isFile();
    }

    bool opens = true;
    QStringList opened;
    QStringList started;
    QList<QStringList> startArguments;

private:
    ShellService *previous_;
};

}  // namespace platform::testing
