#include "saver/saver_options.h"

namespace vek {
SaverOptions OptionsFromSettings(const TSettings& settings) {
    SaverOptions options;
    options.order = settings.S_F_Flag.IsRandom() ? SaverOrder::Random : SaverOrder::ListOrder;
    options.SS_C_TM = settings.SS_C_TM;
    options.CP_Check = settings.CP_Check;
    options.PlayMusic = settings.PlayMusic;
    options.Auto_LDel = settings.Auto_LDel;
    return options;
}

void OptionsToSettings(const SaverOptions& options, TSettings& settings) {
    settings.S_F_Flag.ChooseRandom(options.order == SaverOrder::Random);
    settings.SS_C_TM = options.SS_C_TM;
    settings.CP_Check = options.CP_Check;
    settings.PlayMusic = options.PlayMusic;
    settings.Auto_LDel = options.Auto_LDel;
}

}  // namespace vek
