/*
 * Installs an event filter that offers characters to a callback before the widget handles them. A
 * key press is passed or swallowed whole, while an input-method commit is rewritten without the
 * refused characters.
 */
#include "platform/forms/keypress.h"

#include <QEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QWidget>

namespace platform::forms {
namespace {

class KeyPressFilter final : public QObject {
public:
    // The box is the filter's parent, so the filter is deleted with it.
    KeyPressFilter(QWidget *box, KeyPressHandler handler) : QObject(box), handler_(std::move(handler)) {}

    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            // Shortcuts such as Ctrl+V are no typed characters, nor is Delete, which X11
            // reports with the text DEL (127).
            if (key->matches(QKeySequence::Paste) || key->key() == Qt::Key_Delete || key->text().isEmpty())
                return false;
            for (QChar c : key->text()) {
                int code = c.unicode();
                handler_(code);
                // Only zero is acted on; another changed code does not alter the text typed.
                if (code == 0) return true;
            }
            return false;
        }
        if (event->type() == QEvent::InputMethod) {
            auto *im = static_cast<QInputMethodEvent *>(event);
            // An empty commit carries only composition in progress, which passes untouched.
            if (im->commitString().isEmpty()) return false;
            QString kept;
            for (QChar c : im->commitString()) {
                int code = c.unicode();
                handler_(code);
                if (code != 0) kept += c;
            }
            if (kept == im->commitString()) return false;
            // The event is edited in place and then passed on: if the handler refuses digits,
            // "a1b" reaches the box as "ab".
            im->setCommitString(kept, im->replacementStart(), im->replacementLength());
        }
        return false;
    }

private:
    KeyPressHandler handler_;
};

}  // namespace

void onKeyPress(QWidget *box, KeyPressHandler handler) {
    box->installEventFilter(new KeyPressFilter(box, std::move(handler)));
}

}  // namespace platform::forms
