#pragma once
// The word processor for tests: installs itself, while alive, as the Word stand-in's
// environment and as the shell. It records every member call, fails the calls a test names,
// writes released documents into a temporary folder of its own and records what would have
// been opened, so nothing reaches the desktop.
#include "platform/shell.h"
#include "platform/word/automation.h"
#include "platform/word/model.h"

#include <QTemporaryDir>

#include <exception>
#include <vector>

namespace platform::testing {

class WordRecorder final : public word::Environment, public ShellService {
public:
    WordRecorder();
    ~WordRecorder() override;

    // The nth call (from 1) of member ("Selection.Style") throws error, which may be a
    // word::AutomationError or anything else.
    template <class E>
    void failAt(const QString &member, E error, int occurrence = 1) {
        failures.push_back({member, occurrence, std::make_exception_ptr(std::move(error))});
    }
    // The members called, in order.
    QStringList members() const;

    struct Released {
        word::DocumentModel model;
        QString path;  // empty: not written
    };

    QString wordProcessor = QStringLiteral("libreoffice-writer.desktop");  // empty: none found
    bool openSucceeds = true;
    std::vector<word::Call> calls;
    std::vector<Released> releasedDocuments;
    QStringList opened;
    QTemporaryDir documents;
    QString documentsPath = documents.path();  // where released documents are written

    QString defaultApplication(const QString &mimeType) override;
    QString documentsFolder() override { return documentsPath; }
    void call(const word::Call &call) override;
    void released(const word::DocumentModel &model, const QString &path) override;
    bool openUrl(const QString &address) override;
    bool startDetached(const QString &program, const QStringList &arguments) override;

private:
    struct Failure {
        QString member;
        int occurrence;
        std::exception_ptr error;
    };
    std::vector<Failure> failures;
    word::Environment *previousEnvironment_;
    ShellService *previousShell_;
};

}  // namespace platform::testing
