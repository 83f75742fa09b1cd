// Resource ids of Vek_Chan.exe.
#pragma once

#define IDI_VEK_CHAN 1
#define IDB_SPLASH_BACKGROUND 101
#define IDB_SPLASH_STILL 102
#define IDB_SPLASH_FRAMES 103
