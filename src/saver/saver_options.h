#pragma once
// The five settings the saver's own settings dialog edits, in the shape its controls show them. Of the
// change order it sets random order, the shuffled round or list order only; the directions belong to the
// changer.
#include "settings/settings.h"

namespace vek {

enum class SaverOrder { Random, ListOrder, Round };

struct SaverOptions {
    SaverOrder order = SaverOrder::ListOrder;
    int SS_C_TM = 5;
    bool CP_Check = false;
    bool PlayMusic = false;
    bool Auto_LDel = true;
};

SaverOptions OptionsFromSettings(const TSettings& settings);
void OptionsToSettings(const SaverOptions& options, TSettings& settings);

}  // namespace vek
