// Template and control ids of TSCRN, the full-screen viewer.
#pragma once

#define IDD_VIEWER 600
