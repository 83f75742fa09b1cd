// Template and control ids of TAboutBox, the version information dialog.
#pragma once

#define IDD_ABOUT_BOX 500
#define IDC_PROGRAMICON 501
#define IDC_LOGO 502
#define IDB_ABOUT_LOGO 510
