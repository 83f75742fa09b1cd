// Control ids of the screen saver's settings dialog TOptionForm.
#pragma once

#define IDD_OPTION_FORM 700
#define IDC_RADIOGROUP1 701
#define IDC_RADIOGROUP1_0 702
#define IDC_RADIOGROUP1_1 703
#define IDC_SPINEDIT1 704
#define IDC_SPIN1 705
#define IDC_CHECKBOX1 706
#define IDC_CHECKBOX7 707
#define IDC_CHECKBOX5 708
#define IDC_LABEL1 709
#define IDC_LABEL2 710
#define IDC_LABEL3 711
#define IDC_RADIOGROUP1_2 712
