// What every page of a session's document notebook offers the shell: the object it shows
// and its text editor. Tool panels (caPanelBase) and schema-object panels implement it, so
// the notebook and the main window can caption, find and edit pages of classes they do
// not know.
#pragma once
#include "db/caObjectId.h"

class wxWindow;

class caDocumentPage {
public:
    virtual ~caDocumentPage() = default;

    // A copy of the record of the object the page works on (empty for most tools).
    virtual caObjectId GetObject() const = 0;

    // The page's text editor, or null: for a tool panel its editor; for an object panel the
    // editor of its selected page (a view panel only while its first page shows).
    virtual wxWindow* GetEditor() { return nullptr; }
};
