// The program's report list: a virtual list of rows of texts, sorted by a click on a
// column header (dates by their value).
#pragma once
#include "platform/caReportList.h"

class MyListCtrl : public caReportList {
public:
    using caReportList::caReportList;
};
