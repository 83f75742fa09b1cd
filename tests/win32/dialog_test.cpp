#include <windows.h>
// after <windows.h>, which it needs
#include <commctrl.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "base/errors.h"
#include "platform/win32/dialog.h"
#include "platform/win32/dialog_data.h"
#include "win32/box_answerer.h"
#include "win32/sample_form_ids.h"

namespace vek::win32 {
namespace {

enum class Side { Left, Centre, Right };

struct Sample {
    bool Use = false;
    uint8_t Count = 0;
    Side Align = Side::Left;
    std::string Name;
};

const DialogData<Sample>& SampleTable() {
    static const DialogData<Sample> table =
        DialogData<Sample>()
            .Check(IDC_CHECKBOX1, &Sample::Use)
            .Number(IDC_SPINEDIT1, &Sample::Count, 1, 99, IDC_SPIN1)
            .Radio(&Sample::Align,
                   {{IDC_RADIO_LEFT, Side::Left}, {IDC_RADIO_CENTRE, Side::Centre}, {IDC_RADIO_RIGHT, Side::Right}})
            .Text(IDC_EDIT1, &Sample::Name);
    return table;
}

class SampleForm : public Dialog<SampleForm> {
public:
    // Modeless, joining `loop`; or, with no loop, run modally by RunModal.
    explicit SampleForm(MessageLoop* loop) {
        INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_UPDOWN_CLASS};
        InitCommonControlsEx(&controls);
        RegisterDialogClass(WindowClass{L"TVEKSAMPLE"});
        if (loop) CreateModeless(IDD_SAMPLE_FORM, nullptr, *loop);
    }

    using Dialog::ShowModal;

    INT_PTR RunModal(Sample& record) {
        record_ = &record;
        return Dialog::RunModal(IDD_SAMPLE_FORM, nullptr);
    }

    INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM) {
        switch (message) {
            case WM_INITDIALOG:
                initialised_ = true;
                if (record_) FormShow();
                return TRUE;
            case WM_COMMAND:
                if (LOWORD(wParam) == IDOK) return OkClick();
                if (LOWORD(wParam) == IDCANCEL) {
                    ShowWindow(hwnd(), SW_HIDE);  // closed, as the changer's forms are
                    return TRUE;
                }
                if (LOWORD(wParam) == IDC_FAIL) throw VekError("見本の失敗");
                break;
        }
        return FALSE;
    }

    bool initialised_ = false;
    // Whether `watched_` was enabled when OK was pressed in a form shown by ShowModal.
    HWND watched_ = nullptr;
    bool watchedEnabled_ = true;

private:
    // A user who ticks the box, types a count past the range and picks the right-hand side, then OK.
    void FormShow() {
        SampleTable().Fill(hwnd(), *record_);
        CheckDlgButton(hwnd(), IDC_CHECKBOX1, BST_CHECKED);
        SetDlgItemTextW(hwnd(), IDC_SPINEDIT1, L"250");
        CheckRadioButton(hwnd(), IDC_RADIO_LEFT, IDC_RADIO_RIGHT, IDC_RADIO_RIGHT);
        PostMessageW(hwnd(), WM_COMMAND, IDOK, 0);
    }
    INT_PTR OkClick() {
        if (!record_) {
            watchedEnabled_ = IsWindowEnabled(watched_) != FALSE;
            EndModal(8);
            return TRUE;
        }
        SampleTable().Read(hwnd(), *record_);
        EndDialog(hwnd(), 7);
        return TRUE;
    }

    Sample* record_ = nullptr;
};

// Runs the loop until the messages posted so far are handled.
void Pump(MessageLoop& loop) {
    PostQuitMessage(0);
    loop.Run();
}

void PostKey(HWND target, WPARAM key) {
    PostMessageW(target, WM_KEYDOWN, key, 1);
    PostMessageW(target, WM_KEYUP, key, 1 | (1u << 30) | (1u << 31));
}

TEST(DialogOnWindows, TemplateGivesClassCaptionAndBindsAtInitDialog) {
    MessageLoop loop;
    SampleForm form(&loop);
    ASSERT_NE(form.hwnd(), nullptr);
    EXPECT_TRUE(form.initialised_);
    wchar_t name[64] = L"";
    GetClassNameW(form.hwnd(), name, 64);
    EXPECT_STREQ(name, L"TVEKSAMPLE");
    wchar_t caption[64] = L"";
    GetWindowTextW(form.hwnd(), caption, 64);
    EXPECT_STREQ(caption, L"見本の窓");  // the UTF-8 script reaches the window unchanged
    GetDlgItemTextW(form.hwnd(), IDC_RADIO_CENTRE, caption, 64);
    EXPECT_STREQ(caption, L"中央");
}

// Tab and the arrow keys move between the controls of a modeless dialog only through the loop's
// dialog handling.
TEST(DialogOnWindows, ModelessDialogTakesTabAndArrowKeysFromTheLoop) {
    MessageLoop loop;
    SampleForm form(&loop);
    Sample record;
    SampleTable().Fill(form.hwnd(), record);
    SetFocus(form.Item(IDC_CHECKBOX1));
    PostKey(form.Item(IDC_CHECKBOX1), VK_TAB);
    Pump(loop);
    EXPECT_EQ(GetFocus(), form.Item(IDC_SPINEDIT1));
    PostKey(GetFocus(), VK_TAB);
    Pump(loop);
    EXPECT_EQ(GetFocus(), form.Item(IDC_RADIO_LEFT));
    PostKey(GetFocus(), VK_RIGHT);
    Pump(loop);
    EXPECT_EQ(GetFocus(), form.Item(IDC_RADIO_CENTRE));
    EXPECT_EQ(IsDlgButtonChecked(form.hwnd(), IDC_RADIO_CENTRE), BST_CHECKED);

    loop.RemoveDialog(form.hwnd());
    SetFocus(form.Item(IDC_CHECKBOX1));
    PostKey(form.Item(IDC_CHECKBOX1), VK_TAB);
    Pump(loop);
    EXPECT_EQ(GetFocus(), form.Item(IDC_CHECKBOX1));
}

TEST(DialogOnWindows, TableFillsTheControlsAndReadsThemBack) {
    MessageLoop loop;
    SampleForm form(&loop);
    HWND dialog = form.hwnd();
    Sample record{true, 42, Side::Centre, "C:\\\x95\x5C\\A.BMP"};
    SampleTable().Fill(dialog, record);
    EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_CHECKBOX1), BST_CHECKED);
    EXPECT_EQ(ControlText(form.Item(IDC_SPINEDIT1)), L"42");
    EXPECT_EQ(SendDlgItemMessageW(dialog, IDC_SPIN1, UDM_GETPOS32, 0, 0), 42);
    EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_RADIO_LEFT), BST_UNCHECKED);
    EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_RADIO_CENTRE), BST_CHECKED);
    EXPECT_EQ(ControlText(form.Item(IDC_EDIT1)), L"C:\\表\\A.BMP");

    Sample back;
    EXPECT_EQ(SampleTable().Read(dialog, back), 0);
    EXPECT_EQ(back.Use, true);
    EXPECT_EQ(back.Count, 42);
    EXPECT_EQ(back.Align, Side::Centre);
    EXPECT_EQ(back.Name, record.Name);

    // A text the ANSI code page cannot hold is refused, never stored mangled; the rest is read.
    SetDlgItemTextW(dialog, IDC_EDIT1, L"한국");
    CheckDlgButton(dialog, IDC_CHECKBOX1, BST_UNCHECKED);
    EXPECT_EQ(SampleTable().Read(dialog, back), IDC_EDIT1);
    EXPECT_EQ(back.Name, record.Name);
    EXPECT_FALSE(back.Use);
}

TEST(DialogOnWindows, NumbersAreKeptInTheirRange) {
    const struct {
        const wchar_t* text;
        int expected;
    } cases[] = {{L"42", 42}, {L" 7 ", 7}, {L"+8", 8},  {L"0", 1}, {L"-5", 1}, {L"100", 99}, {L"99999999999999", 99},
                 {L"", 1},    {L"abc", 1}, {L"1 2", 1}, {L"-", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(WideToUtf8(c.text));
        EXPECT_EQ(ReadNumber(c.text, 1, 99), c.expected);
    }
    EXPECT_EQ(ReadNumber(L"-99999999999999", -10, 10), -10);
}

TEST(DialogOnWindows, ModalDialogRunsUntilEndDialogAndReadsTheUsersChoice) {
    SampleForm form(nullptr);
    Sample record{false, 5, Side::Left, "A"};
    EXPECT_EQ(form.RunModal(record), 7);
    EXPECT_EQ(form.hwnd(), nullptr);
    EXPECT_TRUE(record.Use);
    EXPECT_EQ(record.Count, 99);
    EXPECT_EQ(record.Align, Side::Right);
    EXPECT_EQ(record.Name, "A");
}

// A form that lives for the whole run shows modally: the program's other windows are disabled until
// EndModal, then they come back and the form hides. An end of the program ends the modal loop too.
TEST(DialogOnWindows, LongLivedFormShowsModallyUntilEndModal) {
    MessageLoop loop;
    SampleForm other(&loop);
    SampleForm form(&loop);
    ShowWindow(form.hwnd(), SW_HIDE);
    form.watched_ = other.hwnd();
    PostMessageW(form.hwnd(), WM_COMMAND, IDOK, 0);
    EXPECT_EQ(form.ShowModal(), 8);
    EXPECT_FALSE(form.watchedEnabled_);
    EXPECT_TRUE(IsWindowEnabled(other.hwnd()));
    EXPECT_FALSE(IsWindowVisible(form.hwnd()));

    // Closed by the user: the form hides itself, and the others must not stay disabled.
    PostMessageW(form.hwnd(), WM_COMMAND, IDCANCEL, 0);
    EXPECT_EQ(form.ShowModal(), IDCANCEL);
    EXPECT_TRUE(IsWindowEnabled(other.hwnd()));

    PostQuitMessage(3);
    EXPECT_EQ(form.ShowModal(), IDCANCEL);
    EXPECT_TRUE(IsWindowEnabled(other.hwnd()));
    MSG quit;
    ASSERT_TRUE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));  // handed on to the outer loop
    EXPECT_EQ(quit.wParam, 3u);
}

TEST(DialogOnWindows, AnExceptionInAHandlerEndsInTheErrorBoxAndTheDialogGoesOn) {
    MessageLoop loop;
    SampleForm form(&loop);
    SeenBox seen = ShowAndAnswer(IDOK, "", [&] { SendMessageW(form.hwnd(), WM_COMMAND, IDC_FAIL, 0); });
    ASSERT_TRUE(seen.found);
    EXPECT_EQ(seen.text, "見本の失敗");
    EXPECT_TRUE(IsWindow(form.hwnd()));
}

}  // namespace
}  // namespace vek::win32
