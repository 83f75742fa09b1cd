#include "shell/win32/main_tray.h"

#include "base/errors.h"
#include "platform/win32/dpi.h"
#include "resources/vek_chan_resources.h"

namespace vek::win32 {

MainTray::MainTray(TrayIconRegistry& registry, ApplicationWindow& application, MainTrayActions actions)
    : application_(application), trayIcon1_(registry), actions_(std::move(actions)) {
    LoadPicture(ScreenDpi());
    application_.SetIconsChangedHook([this](UINT dpi) { LoadPicture(dpi); });
    trayIcon1_.SetTipHelp("Vekﾁｪﾝｼﾞｬｰ");
    trayIcon1_.OnMouseDown = [this](TrayButton button, unsigned, TrayPoint) { TrayIcon1MouseDown(button); };
    trayIcon1_.OnMouseUp = [this](TrayButton button, unsigned, TrayPoint) { TrayIcon1MouseUp(button); };
    // The second press of a double click comes as the double click itself: it is a press all the same.
    trayIcon1_.OnDblClick = [this] { TrayIcon1MouseDown(TrayButton::Left); };
    trayIcon1_.OnShellRestarted = [this] {
        if (actions_.shellRestarted) actions_.shellRestarted();
    };
}

MainTray::~MainTray() {
    application_.SetIconsChangedHook(nullptr);
}

// The notification area shows small icons. The shown icon takes the new picture before the old one goes.
void MainTray::LoadPicture(UINT dpi) {
    UniqueHicon picture(LoadIconForDpi(IDI_VEK_CHAN, SM_CXSMICON, dpi));
    try {
        trayIcon1_.SetIcon(reinterpret_cast<IconHandle>(picture.get()));
    } catch (const VekError&) {
        // The shell shows no icon now: the new picture comes with the icon's next add.
    }
    picture_ = std::move(picture);
}

bool MainTray::Show() {
    // An icon the shell refused earlier is still wanted: offer it again.
    if (trayIcon1_.Visible() && !trayIcon1_.InTray()) trayIcon1_.SetVisible(false);
    try {
        trayIcon1_.SetVisible(true);
    } catch (const VekError&) {
        // The caller shows the main window instead, so the changer stays within reach.
    }
    return trayIcon1_.InTray();
}

void MainTray::Hide() {
    trayIcon1_.SetVisible(false);
}

void MainTray::TrayIcon1MouseDown(TrayButton button) {
    timing_.Press(button, GetTickCount());
}

void MainTray::TrayIcon1MouseUp(TrayButton button) {
    switch (timing_.Release(button, GetTickCount())) {
        case TrayAction::Next:
            return actions_.next();
        case TrayAction::Previous:
            return actions_.previous();
        case TrayAction::ShowMainWindow:
            return actions_.showMainWindow();
        case TrayAction::None:
            return;
    }
}

}  // namespace vek::win32
