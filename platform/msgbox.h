#pragma once
// One service for every modal message box of the suite. Programs call messageBox(); tests
// install a recorder (platform/testing) so that no box ever waits for a user.
#include <QString>

class QWidget;

namespace platform {

enum class MsgIcon { None, Information, Warning, Critical, Question };
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
enum class MsgResult { Ok, Cancel, Yes, No, Retry };

struct MessageRequest {
    QString text;
    QString caption;
    MsgIcon icon = MsgIcon::None;
    MsgButtons buttons = MsgButtons::Ok;
};

class MessageBoxService {
public:
    virtual ~MessageBoxService() = default;
    virtual MsgResult show(QWidget *parent, const MessageRequest &request) = 0;
};

// Replaces the service (nullptr restores the real boxes); returns the previous one.
MessageBoxService *setMessageBoxService(MessageBoxService *service);

MsgResult messageBox(QWidget *parent, const QString &text, const QString &caption,
                     MsgIcon icon = MsgIcon::None, MsgButtons buttons = MsgButtons::Ok);

}  // namespace platform
