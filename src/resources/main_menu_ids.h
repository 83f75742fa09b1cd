// Ids of PopupMenu1, the main window's context menu, in the main window's range.
#pragma once

#define IDR_POPUPMENU1 250
#define IDM_KC1 251
#define IDM_KM1 252
#define IDM_K1 253
#define IDM_KC2 254
#define IDM_KA1 255
#define IDM_KX1 256
