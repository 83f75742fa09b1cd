#pragma once
// TOptionForm, the saver's settings dialog as the display control panel opens it: the change order,
// the picture interval, port monitoring, music and dropping missing music entries. OK writes those
// five keys of the settings file and nothing else; Cancel, Escape and the title bar write nothing.
#include <windows.h>

#include "platform/profile.h"
#include "platform/win32/dialog.h"
#include "saver/saver_options.h"
#include "settings/settings.h"

namespace vek::win32 {

// The application's title on this path alone.
inline constexpr wchar_t kSaverSettingsTitle[] = L"Vekｽｸﾘｰﾝｾｰﾊﾞｰ";

class TOptionForm : public Dialog<TOptionForm> {
public:
    explicit TOptionForm(Profile& profile) : profile_(profile) {}

    // Until OK or Cancel closes the dialog.
    void ShowModal();

    INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

private:
    void FormShow();
    void BitBtn1Click();
    void BitBtn2Click();
    void SpinEdit1Exit();
    void FormHelp();

    Profile& profile_;
    TSettings settings_;
    SaverOptions options_;
};

}  // namespace vek::win32
