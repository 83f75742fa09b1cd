// Template and control ids of TAboutBox, the version information dialog.
#pragma once

#define IDD_ABOUT_BOX 500
