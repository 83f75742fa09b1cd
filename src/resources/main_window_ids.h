// Template and control ids of TMAIN, the main window.
#pragma once

#define IDD_MAIN_WINDOW 200
#define IDC_BITBTN1 201
#define IDC_BITBTN2 202
#define IDC_BITBTN3 203
#define IDC_BITBTN4 204
