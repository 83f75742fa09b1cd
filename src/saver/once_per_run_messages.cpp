/*
 * Passes a message box on to the inner boxes unless its text was shown before or the modal runner
 * refuses, and in those cases answers as if the first button had been pressed.
 */
#include "saver/once_per_run_messages.h"

namespace vek {
namespace {

MessageAnswer FirstButton(MessageButtons buttons) {
    switch (buttons) {
        case MessageButtons::Ok:
        case MessageButtons::OkCancel:
            return MessageAnswer::Ok;
        default:
            return MessageAnswer::Yes;
    }
}

}  // namespace

MessageAnswer OncePerRunMessages::Show(MessageKind kind,
                                       const std::string& text,
                                       MessageButtons buttons,
                                       const std::string& caption,
                                       int helpContext) {
    MessageAnswer answer = FirstButton(buttons);
    if (shown_.count(text)) return answer;
    auto show = [&] { answer = inner_.Show(kind, text, buttons, caption, helpContext); };
    if (runModal_) {
        // Refused: the text is not recorded, so the same message can still appear on a later call.
        if (!runModal_(show)) return answer;
    } else {
        show();
    }
    shown_.insert(text);
    return answer;
}

}  // namespace vek
