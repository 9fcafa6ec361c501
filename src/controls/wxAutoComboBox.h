// The program's type-ahead combo box: completes typed text from its own items.
#pragma once
#include "platform/caAutoComboBox.h"

class wxAutoComboBox : public caAutoComboBox {
public:
    using caAutoComboBox::caAutoComboBox;
};
