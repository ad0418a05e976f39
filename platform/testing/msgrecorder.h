#pragma once
// A message-box service for tests: records every box and answers from a script. A box that
// offers a choice with no scripted answer is an unexpected box: it is answered Cancel (or No)
// and noted in `unexpected`, which a test checks.
#include "platform/msgbox.h"

#include <QStringList>
#include <deque>
#include <functional>
#include <vector>

namespace platform::testing {

class MessageRecorder final : public MessageBoxService {
public:
    MessageRecorder();
    ~MessageRecorder() override;

    MsgResult show(QWidget *parent, const MessageRequest &request) override;

    void answer(MsgResult result) { answers.push_back(result); }
    QStringList texts() const;
    void clear() { boxes.clear(); }

    std::vector<MessageRequest> boxes;
    std::deque<MsgResult> answers;
    QStringList unexpected;
    // Runs while a box is "up", to observe the window as the user would see it then.
    std::function<void(const MessageRequest &)> onShow;

private:
    MessageBoxService *previous_;
};

}  // namespace platform::testing
