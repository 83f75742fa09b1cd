// Template and control ids of TMAIN, the main window.
#pragma once

#define IDD_MAIN_WINDOW 200
#define IDC_BITBTN1 201
#define IDC_BITBTN2 202
#define IDC_BITBTN3 203
#define IDC_BITBTN4 204

// Asks the main window for the window of one of the changer's forms, made now when it does not exist
// yet. wParam: the form, by its place in the order of creation; the result: its window.
#define WM_FORM_WINDOW (WM_APP + 2)
#define FORM_TFLIST 2
#define FORM_TMODE 3
#define FORM_TABOUTBOX 4
#define FORM_TSCRN 5
