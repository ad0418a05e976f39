/*
 * Takes the place of both the Word environment and the shell while it lives, storing what reaches
 * it in lists and raising the failures registered through failAt().
 */
#include "platform/testing/wordrecorder.h"

#include <algorithm>

namespace platform::testing {

// The saved pointers are declared after the lists, so those already exist when the recorder
// becomes reachable.
WordRecorder::WordRecorder()
    : previousEnvironment_(word::setEnvironment(this)), previousShell_(setShellService(this)) {}

WordRecorder::~WordRecorder() {
    setShellService(previousShell_);
    word::setEnvironment(previousEnvironment_);
}

QStringList WordRecorder::members() const {
    QStringList out;
    for (const word::Call &c : calls) out << c.member;
    return out;
}

QString WordRecorder::defaultApplication(const QString &) { return wordProcessor; }

void WordRecorder::call(const word::Call &call) {
    calls.push_back(call);
    // The current call is already in the list and counts itself, so a failure with occurrence 2 is
    // thrown on the second call only.
    const auto seen = std::count_if(calls.begin(), calls.end(), [&](const word::Call &c) { return c.member == call.member; });
    for (const Failure &f : failures)
        if (f.member == call.member && f.occurrence == seen) std::rethrow_exception(f.error);
}

void WordRecorder::released(const word::DocumentModel &model, const QString &path) {
    releasedDocuments.push_back({model, path});
}

bool WordRecorder::openUrl(const QString &address) {
    opened << address;
    return openSucceeds;
}

bool WordRecorder::startDetached(const QString &, const QStringList &) { return false; }

}  // namespace platform::testing
