// The record that names one database object, and the object type codes with their
// Oracle type words.
#pragma once
#include <wx/string.h>

// What kind of object a caObjectId names.
enum caObjectType {
    caOT_NONE = 0,
    caOT_TABLE = 1,
    caOT_CLUSTER = 2,
    caOT_VIEW = 3,
    caOT_PROCEDURE = 4,
    caOT_SEQUENCE = 5,
    caOT_PACKAGE = 6,
    caOT_PACKAGE_BODY = 7,
    caOT_TYPE = 8,
    caOT_TYPE_BODY = 9,
    caOT_COLLECTION = 10,
    caOT_FUNCTION = 11,
    caOT_TRIGGER = 12,
    caOT_CONSTRAINT = 13,
    caOT_PRIMARY_KEY = 14,
    caOT_UNIQUE_KEY = 15,
    caOT_FOREIGN_KEY = 16,
    caOT_CHECK = 17,
    caOT_INDEX = 18,
    caOT_INDEX_2 = 19,
    caOT_INDEX_3 = 20,
    caOT_SYNONYM = 21,
    caOT_NO_OBJECT = 22,
    caOT_DATABASE_LINK = 23,
    caOT_MATERIALIZED_VIEW = 24,
    caOT_USER = 25,
    caOT_MVIEW_LOG = 26,
    caOT_JAVA_SOURCE = 27,
    caOT_DIRECTORY = 28,
    caOT_LIBRARY = 29,
    caOT_QUEUE = 30,
    caOT_JAVA_CLASS = 31,
    caOT_JAVA_RESOURCE = 32,
    caOT_STORE_TABLE = 33,
};

// Edit states of an object record.
enum caObjectState {
    caOS_EXISTING = 0,  // exists and is unchanged
    caOS_NEW = 1,       // the panel creates it
    caOS_MODIFIED = 2,  // changed in the panel, not applied yet
};

// The object another one belongs to (the table of an index, constraint or trigger).
struct caObjectIdExtra {
    wxString name;
    wxString owner;
    int type = 0;
};

struct caObjectId {
    wxString name;
    wxString owner;
    int type = 0;
    int state = caOS_EXISTING;  // edit state, caObjectState
    caObjectIdExtra parent;
};

// The Oracle object-type word of a code ("NONE" for codes without one).
wxString GetObjectTypeName(int code);
// The code of an Oracle object-type word, compared exactly; 0 for any other text.
int GetObjectTypeCode(const wxString& text);
