/*
 * Converts between the stored settings and the values the saver's dialog edits, once when the
 * dialog fills and once when it is accepted.
 */
#include "saver/saver_options.h"

namespace vek {
SaverOptions OptionsFromSettings(const TSettings& settings) {
    SaverOptions options;
    // A choice that matches no case would keep the default, list order.
    switch (settings.S_F_Flag.Chosen()) {
        case ChangeOrder::Choice::Random:
            options.order = SaverOrder::Random;
            break;
        case ChangeOrder::Choice::Round:
            options.order = SaverOrder::Round;
            break;
        case ChangeOrder::Choice::List:
            options.order = SaverOrder::ListOrder;
            break;
    }
    options.SS_C_TM = settings.SS_C_TM;
    options.CP_Check = settings.CP_Check;
    options.PlayMusic = settings.PlayMusic;
    options.Auto_LDel = settings.Auto_LDel;
    return options;
}

// Writes only the dialog's own fields and leaves the rest of `settings` as it was, so the caller
// passes settings it has already read.
void OptionsToSettings(const SaverOptions& options, TSettings& settings) {
    // Anything other than Random or Round is stored as List.
    settings.S_F_Flag.Choose(options.order == SaverOrder::Random  ? ChangeOrder::Choice::Random
                             : options.order == SaverOrder::Round ? ChangeOrder::Choice::Round
                                                                  : ChangeOrder::Choice::List);
    settings.SS_C_TM = options.SS_C_TM;
    settings.CP_Check = options.CP_Check;
    settings.PlayMusic = options.PlayMusic;
    settings.Auto_LDel = options.Auto_LDel;
}

}  // namespace vek
