#include "saver/win32/option_form.h"

#include "platform/win32/dialog_data.h"
#include "platform/win32/html_help.h"
#include "platform/win32/window.h"
#include "resources/option_form_ids.h"

namespace vek::win32 {
namespace {

const DialogData<SaverOptions>& OptionsTable() {
    static const DialogData<SaverOptions> table =
        DialogData<SaverOptions>()
            .Radio(&SaverOptions::order, {{IDC_RADIOGROUP1_0, SaverOrder::Random},
                                          {IDC_RADIOGROUP1_1, SaverOrder::ListOrder},
                                          {IDC_RADIOGROUP1_2, SaverOrder::Round}})
            .Number(IDC_SPINEDIT1, &SaverOptions::SS_C_TM, kSlideRange.minimum, kSlideRange.maximum, IDC_SPIN1)
            .Check(IDC_CHECKBOX1, &SaverOptions::CP_Check)
            .Check(IDC_CHECKBOX7, &SaverOptions::PlayMusic)
            .Check(IDC_CHECKBOX5, &SaverOptions::Auto_LDel);
    return table;
}

// The dialog's owner: never shown, so the dialog has no task-bar entry of its own.
class HiddenOwner : public Window<HiddenOwner> {
public:
    HiddenOwner() { Create(WindowClass{L"VekSaverSettings"}, kSaverSettingsTitle, WS_POPUP, 0, 0, 0, 0, 0, nullptr); }
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) { return Default(message, wParam, lParam); }
};

}  // namespace

void TOptionForm::ShowModal() {
    RegisterDialogClass(WindowClass{L"TOptionForm"});
    HiddenOwner owner;
    RunModal(IDD_OPTION_FORM, owner.hwnd());
}

void TOptionForm::FormShow() {
    ReadSaverSettings(settings_, profile_);
    options_ = OptionsFromSettings(settings_);
    OptionsTable().Fill(hwnd(), options_);
}

void TOptionForm::BitBtn1Click() {
    OptionsTable().Read(hwnd(), options_);
    OptionsToSettings(options_, settings_);
    // A refused write throws: the error box names the file and the dialog stays open.
    WriteSaverSettings(settings_, profile_);
    EndDialog(hwnd(), IDOK);
}

void TOptionForm::BitBtn2Click() {
    EndDialog(hwnd(), IDCANCEL);
}

// A number typed outside the range is brought into it as soon as the field is left.
void TOptionForm::SpinEdit1Exit() {
    int value = ReadNumber(ControlText(Item(IDC_SPINEDIT1)), kSlideRange.minimum, kSlideRange.maximum);
    if (ControlText(Item(IDC_SPINEDIT1)) != std::to_wstring(value))
        SetDlgItemTextW(hwnd(), IDC_SPINEDIT1, std::to_wstring(value).c_str());
}

// F1: the help file's page of the screen saver and these settings.
void TOptionForm::FormHelp() {
    if (ShowHelpPage(hwnd(), "screen_saver.htm")) return;
    const std::wstring text = L"ヘルプを表示できません。\n" + HelpFileBesideProgram();
    MessageBoxW(hwnd(), text.c_str(), kSaverSettingsTitle, MB_OK | MB_ICONINFORMATION);
}

INT_PTR TOptionForm::HandleMessage(UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            FormShow();
            // Its owner is never shown, so nothing else would bring the dialog to the front.
            SetForegroundWindow(hwnd());
            return TRUE;
        case WM_HELP:
            FormHelp();
            return TRUE;
        case WM_COMMAND:
            switch (LOWORD(wParam)) {
                case IDOK:
                    BitBtn1Click();
                    return TRUE;
                case IDCANCEL:  // the Cancel button, Escape and the title bar's close
                    BitBtn2Click();
                    return TRUE;
                case IDC_SPINEDIT1:
                    if (HIWORD(wParam) == EN_KILLFOCUS) SpinEdit1Exit();
                    return TRUE;
            }
            break;
    }
    return FALSE;
}

}  // namespace vek::win32
