/*
 * Stands in as the message-box service from construction to destruction, then reinstates the
 * previous one, so nested recorders must end in reverse order.
 */
#include "platform/testing/msgrecorder.h"

namespace platform::testing {

MessageRecorder::MessageRecorder() : previous_(setMessageBoxService(this)) {}

MessageRecorder::~MessageRecorder() { setMessageBoxService(previous_); }

MsgResult MessageRecorder::show(QWidget *, const MessageRequest &request) {
    // Recorded before onShow runs, so the callback finds this box in boxes and can still queue its
    // answer.
    boxes.push_back(request);
    if (onShow) onShow(request);
    if (!answers.empty()) {
        const MsgResult r = answers.front();
        answers.pop_front();
        return r;
    }
    if (request.buttons == MsgButtons::Ok) return MsgResult::Ok;
    unexpected << request.text;
    return request.buttons == MsgButtons::YesNo ? MsgResult::No : MsgResult::Cancel;
}

QStringList MessageRecorder::texts() const {
    QStringList out;
    for (const MessageRequest &r : boxes) out << r.text;
    return out;
}

}  // namespace platform::testing
