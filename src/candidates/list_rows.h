#pragma once
// Rules shared by the candidate and music lists. The current position behaves as the selected row of
// the list box that shows the list: it follows its entry, and an index outside the list selects nothing.
namespace vek::list_rows {

// Throws VekError (the list index error) unless 0 <= index < count.
void CheckIndex(int index, int count);
// The selection after Select(index): the index itself, or -1 when it lies outside the list.
int SelectionFor(int index, int count);
int SelectionAfterDelete(int current, int deleted);
int SelectionAfterExchange(int current, int i, int j);

}  // namespace vek::list_rows
