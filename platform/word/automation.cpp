#include "platform/word/automation.h"

#include "platform/replaceable.h"

#include <QProcess>
#include <QStandardPaths>

namespace platform::word {
namespace {

std::string describe(quint32 scode, const std::optional<QString> &description) {
    // Padding keeps the status at eight hex digits, so 5 reads 00000005.
    std::string text = "automation call failed, status " + QString::number(scode, 16).rightJustified(8, u'0').toStdString();
    if (description) text += ": " + description->toStdString();
    return text;
}

// The desktop as the freedesktop tools see it.
class DesktopEnvironment final : public Environment {
public:
    QString defaultApplication(const QString &mimeType) override {
        QProcess query;
        query.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), mimeType});
        // waitForFinished() is also false when the tool cannot be started or runs past ten
        // seconds; all failures look like no default application.
        if (!query.waitForFinished(10000) || query.exitStatus() != QProcess::NormalExit || query.exitCode() != 0) {
            query.kill();
            return {};
        }
        return QString::fromLocal8Bit(query.readAllStandardOutput()).trimmed();
    }

    QString documentsFolder() override { return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation); }
};

Replaceable<Environment, DesktopEnvironment> environmentSlot;

}  // namespace

// what_ is built last from the stored members, because the parameter has been moved from by then.
AutomationError::AutomationError(quint32 scode, std::optional<QString> description)
    : scode_(scode), description_(std::move(description)), what_(describe(scode_, description_)) {}

Environment *setEnvironment(Environment *e) { return environmentSlot.replace(e); }

Environment &environment() { return environmentSlot.current(); }

}  // namespace platform::word
