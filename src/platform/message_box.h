#pragma once
// Modal message boxes. Text is UTF-8.
#include <string>

namespace vek {

enum class MessageKind { Information, Warning, Error, Question };
// YesCancel: a Yes button and a Cancel button (closing the box answers Cancel). YesNoDefaultNo: Yes and
// No with No as the default button, for a question whose Yes destroys something.
enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel, YesCancel, YesNoDefaultNo };
enum class MessageAnswer { Ok, Cancel, Yes, No };

class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    // An empty caption means the application title. helpContext 0 means no help button.
    virtual MessageAnswer Show(MessageKind kind,
                               const std::string& text,
                               MessageButtons buttons,
                               const std::string& caption = {},
                               int helpContext = 0) = 0;
};

}  // namespace vek
