// One immutable set of option values, and the program-wide current set. The options dialog
// publishes a new set from the GUI thread; every thread reads the current one.
#pragma once
#include "app/services/caOptionsTable.h"

#include <wx/string.h>

#include <array>
#include <memory>

struct caOptionValue {
    bool present = false;  // false for an id without property
    wxString text;         // the value text ("true"/"false", digits, a choice label, a path, ...)
    long long number = 0;  // an integer's value, a choice's index, 1/0 for a check box
    bool flag = false;     // a check box's value
};

class caOptionsValues {
public:
    std::array<caOptionValue, OptionId::Count> values;
    wxString dateFormat;  // the Oracle formats in the labels of options 0 and 1
    wxString timeFormat;

    // The defaults of the option table, choice labels showing sample.
    static caOptionsValues Defaults(const wxDateTime& sample);

    // Fills an entry from its value text, by the option's kind.
    void SetText(int id, const wxString& text, long long choiceIndex = 0);
    // Derives the Oracle formats; call once all values are set.
    void Finish();
};

namespace caOptionsValuesStore {

// The values last published (the table's defaults before the first publication).
std::shared_ptr<const caOptionsValues> Current();
void Publish(std::shared_ptr<const caOptionsValues> values);

}  // namespace caOptionsValuesStore
