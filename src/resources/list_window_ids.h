// Template and control ids of TFLIST, the candidate list window.
#pragma once

#define IDD_LIST_WINDOW 300
