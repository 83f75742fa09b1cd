// Template and control ids of TMODE, the options window.
#pragma once

#define IDD_OPTIONS_WINDOW 400
