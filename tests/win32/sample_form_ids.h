// Control ids of the sample form the dialog toolkit's tests host.
#pragma once

#define IDD_SAMPLE_FORM 900
#define IDC_CHECKBOX1 901
#define IDC_SPINEDIT1 902
#define IDC_SPIN1 903
#define IDC_RADIO_LEFT 904
#define IDC_RADIO_CENTRE 905
#define IDC_RADIO_RIGHT 906
#define IDC_EDIT1 907
#define IDC_FAIL 908
