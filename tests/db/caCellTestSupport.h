// Result cells written out for comparison in the cell tests.
#pragma once
#include "db/caValue.h"
#include <string>

namespace celltest {

// A cell as "kind:text[children]": I int, D double, S string, B binary (hex), N null.
inline std::string Render(const caValue& cell)
{
    static const char kinds[] = {'I', 'D', 'L', 'S', 'B', 'N'};
    std::string text = std::string(1, kinds[cell.GetKind()]) + ":" + cell.ToString().utf8_string();
    if (cell.GetChildCount() > 0) {
        text += "[";
        for (size_t i = 0; i < cell.GetChildCount(); ++i)
            text += (i ? "," : "") + Render(cell.GetChild(i));
        text += "]";
    }
    return text;
}

}  // namespace celltest
