/*
 * Index rules that the lists apply when rows are selected, deleted or exchanged; nothing is stored
 * here.
 */
#include "candidates/list_rows.h"

#include <string>

#include "base/errors.h"

namespace vek::list_rows {

void CheckIndex(int index, int count) {
    if (index < 0 || index >= count)
        throw VekError(FillTemplate("リストのインデックスが範囲を超えています (%s)", {std::to_string(index)}));
}

int SelectionFor(int index, int count) {
    return index >= 0 && index < count ? index : -1;
}

int SelectionAfterDelete(int current, int deleted) {
    if (current == deleted) return -1;
    // Rows after the deleted one move up: with row 4 selected, deleting row 2 gives 3, deleting
    // row 6 leaves 4.
    return current > deleted ? current - 1 : current;
}

int SelectionAfterExchange(int current, int i, int j) {
    if (current == i) return j;
    if (current == j) return i;
    return current;
}

}  // namespace vek::list_rows
