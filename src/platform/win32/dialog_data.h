#pragma once
// Data exchange between a plain record and a dialog's controls, driven by one table of control and
// field: a check box shows a bool, an edit (with its spin buttons) a number kept in its range, a group
// of radio buttons an enum, a hot-key control a key, an edit a text in the ANSI code page. Fill shows the record; Read
// takes the controls back into it.
#include <windows.h>
// after <windows.h>, which it needs
#include <commctrl.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "platform/win32/wide_text.h"

namespace vek::win32 {

// The number an edit shows: surrounding blanks are ignored, anything that is not a whole number
// gives `minimum` (as a spin edit does), and the value is kept within [minimum, maximum].
int ReadNumber(const std::wstring& text, int minimum, int maximum);
std::wstring ControlText(HWND control);

template <typename Record>
class DialogData {
public:
    DialogData& Check(int id, bool Record::*field) {
        rows_.push_back({[=](HWND dialog, const Record& record) {
                             CheckDlgButton(dialog, id, record.*field ? BST_CHECKED : BST_UNCHECKED);
                         },
                         [=](HWND dialog, Record& record) {
                             record.*field = IsDlgButtonChecked(dialog, id) == BST_CHECKED;
                             return true;
                         }});
        return *this;
    }

    // `spinId`, when not 0, is the edit's up-down control; it gets the same range.
    template <typename Integer>
    DialogData& Number(int editId, Integer Record::*field, int minimum, int maximum, int spinId = 0) {
        rows_.push_back({[=](HWND dialog, const Record& record) {
                             if (spinId) SendDlgItemMessageW(dialog, spinId, UDM_SETRANGE32, minimum, maximum);
                             SetDlgItemTextW(dialog, editId, std::to_wstring(static_cast<int>(record.*field)).c_str());
                         },
                         [=](HWND dialog, Record& record) {
                             int value = ReadNumber(ControlText(GetDlgItem(dialog, editId)), minimum, maximum);
                             record.*field = static_cast<Integer>(value);
                             return true;
                         }});
        return *this;
    }

    // Each button stands for one value; a value no button stands for leaves every button unchecked,
    // and reading with none checked leaves the field as it was.
    template <typename Enum>
    DialogData& Radio(Enum Record::*field, std::initializer_list<std::pair<int, Enum>> buttons) {
        std::vector<std::pair<int, Enum>> group(buttons);
        rows_.push_back({[=](HWND dialog, const Record& record) {
                             for (auto& [id, value] : group)
                                 CheckDlgButton(dialog, id, record.*field == value ? BST_CHECKED : BST_UNCHECKED);
                         },
                         [=](HWND dialog, Record& record) {
                             for (auto& [id, value] : group) {
                                 if (IsDlgButtonChecked(dialog, id) == BST_CHECKED) record.*field = value;
                             }
                             return true;
                         }});
        return *this;
    }

    // A hot-key control: the virtual key in the low byte of the field, its HOTKEYF_ modifiers above.
    DialogData& HotKey(int id, int Record::*field) {
        rows_.push_back(
            {[=](HWND dialog, const Record& record) {
                 SendDlgItemMessageW(dialog, id, HKM_SETHOTKEY, static_cast<WPARAM>(record.*field & 0xFFFF), 0);
             },
             [=](HWND dialog, Record& record) {
                 record.*field = static_cast<int>(SendDlgItemMessageW(dialog, id, HKM_GETHOTKEY, 0, 0) & 0xFFFF);
                 return true;
             }});
        return *this;
    }

    // The field holds text in the ANSI code page, as stored data does.
    DialogData& Text(int id, std::string Record::*field) {
        rows_.push_back(
            {[=](HWND dialog, const Record& record) { SetDlgItemTextW(dialog, id, AnsiToWide(record.*field).c_str()); },
             [=](HWND dialog, Record& record) {
                 std::string ansi;
                 if (!WideToAnsi(ControlText(GetDlgItem(dialog, id)), ansi)) return false;
                 record.*field = std::move(ansi);
                 return true;
             }});
        rows_.back().id = id;
        return *this;
    }

    void Fill(HWND dialog, const Record& record) const {
        for (const Row& row : rows_) row.fill(dialog, record);
    }

    // Returns 0, or the id of the first text control whose text the ANSI code page cannot hold; that
    // field keeps its value, never a mangled one, and the other fields are read all the same.
    int Read(HWND dialog, Record& record) const {
        int refused = 0;
        for (const Row& row : rows_) {
            if (!row.read(dialog, record) && !refused) refused = row.id;
        }
        return refused;
    }

private:
    struct Row {
        std::function<void(HWND, const Record&)> fill;
        std::function<bool(HWND, Record&)> read;
        int id = 0;
    };
    std::vector<Row> rows_;
};

}  // namespace vek::win32
