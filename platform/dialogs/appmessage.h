#pragma once
// The framework's message box: every box of a program carries its application title as
// caption. A box with OK or Yes/No buttons and no icon of its own gets the exclamation
// icon, as the framework adds it.
#include "platform/msgbox.h"

#include <QString>
#include <optional>

namespace platform::dialogs {

void setAppTitle(const QString &title);
QString appTitle();

MsgResult appMessageBox(QWidget *parent, const QString &text, MsgButtons buttons = MsgButtons::Ok,
                        std::optional<MsgIcon> icon = std::nullopt);

}  // namespace platform::dialogs
