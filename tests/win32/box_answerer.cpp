/*
 * Pairs a blocking call with a worker thread that watches for the box it opens. ShowAndAnswer
 * hands the worker a pointer to an Answer on its own stack, then runs the callback; AnswerBox
 * records what the box shows and presses the button, which lets the callback return.
 */
#include "win32/box_answerer.h"

#include <windows.h>

#include "e2e/driver/driver.h"
#include "e2e/driver/screenshot.h"
#include "platform/win32/wide_text.h"

namespace vek::win32 {

namespace {

struct Answer {
    int press;
    std::string screenshot;
    SeenBox seen;
};

std::string ControlText(HWND dialog, int id) {
    HWND control = GetDlgItem(dialog, id);
    return control ? WideToUtf8(e2e::WindowText(control)) : std::string();
}

DWORD WINAPI AnswerBox(void* param) {
    auto* a = static_cast<Answer*>(param);
    auto box = e2e::WaitForMessageBox(GetCurrentProcessId(), std::chrono::seconds(10));
    // `found` stays false when no box came, so a caller can tell that from a box without text.
    if (!box) return 1;
    // A relabelled button takes its text as the box activates: wait until the box is active.
    e2e::WaitUntil([&] { return GetForegroundWindow() == box->window; }, std::chrono::seconds(2));
    a->seen.found = true;
    a->seen.caption = WideToUtf8(box->caption);
    a->seen.text = WideToUtf8(box->text);
    // Labels and screenshot come before the press, because the press closes the box.
    for (int id : {IDOK, IDCANCEL, IDYES, IDNO, IDHELP}) {
        std::string label = ControlText(box->window, id);
        if (!label.empty()) a->seen.labels.push_back(label);
    }
    if (!a->screenshot.empty()) e2e::SaveScreenshot(a->screenshot);
    e2e::PressButton(box->window, a->press);
    return 0;
}

}  // namespace

SeenBox ShowAndAnswer(int press, const std::string& screenshot, const std::function<void()>& show) {
    Answer answer{press, screenshot, {}};
    HANDLE thread = CreateThread(nullptr, 0, AnswerBox, &answer, 0, nullptr);
    show();
    WaitForSingleObject(thread, 15000);
    CloseHandle(thread);
    return answer.seen;
}

}  // namespace vek::win32
